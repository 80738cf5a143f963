# Qt resources made of files that the build finds or generates. Files are given in pairs: the name, then its source.
#
#   brisa_compile_resources(<output> <folder> [OPTIONS <option of rcc>...] FILES <name> <source>...)
#   brisa_add_resource_library(<folder> [UNCOMPRESSED] <name> <source>...)
#
# The library is resources_<folder>. It is static: only a program that calls Q_INIT_RESOURCE(<folder>) carries it.
# UNCOMPRESSED suits files that every start reads whole, such as fonts, which would otherwise be inflated each time.

function(brisa_compile_resources output folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OPTIONS;FILES")
    set(entries)
    set(sources)
    while(arg_FILES)
        list(POP_FRONT arg_FILES name source)
        string(APPEND entries "<file alias=\"${name}\">${source}</file>\n")
        list(APPEND sources "${source}")
    endwhile()

    cmake_path(GET output STEM stem)
    cmake_path(GET output PARENT_PATH output_dir)
    set(listing "${CMAKE_CURRENT_BINARY_DIR}/${stem}.qrc")
    file(CONFIGURE OUTPUT "${listing}" CONTENT "<RCC><qresource prefix=\"/${folder}\">\n${entries}</qresource></RCC>\n")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
        COMMAND Qt6::rcc --format-version 1 ${arg_OPTIONS} --output "${output}" "${listing}"
        DEPENDS "${listing}" ${sources}
        VERBATIM)
endfunction()

function(brisa_add_resource_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "UNCOMPRESSED" "" "")
    set(compression --compress-algo zlib --threshold 0)
    if(arg_UNCOMPRESSED)
        set(compression --no-compress)
    endif()
    set(code "${CMAKE_CURRENT_BINARY_DIR}/${folder}.cpp")
    brisa_compile_resources("${code}" ${folder} OPTIONS --name ${folder} ${compression} FILES ${arg_UNPARSED_ARGUMENTS})
    add_library(resources_${folder} STATIC "${code}")
    target_link_libraries(resources_${folder} PRIVATE Qt6::Core)
endfunction()

# What reads the cameras up to 2024 and corrects the lenses up to 2023: LibRaw 0.22 and Lensfun's data 0.3.4. Where the
# system's are older, LibRaw comes from Debian's next release (scripts/build-libraw) and Lensfun's data from Debian 13,
# fetched and checked by scripts/fetch-debian-package, into a cache that every build folder and clone of the user
# shares (BRISA_CACHE_DIR, else XDG_CACHE_HOME, else ~/.cache). A build folder then neither downloads nor compiles them
# again.

# A version prefix: the latest 0.22.x, and never a 0.23 that nobody has tried.
set(BRISA_LIBRAW_VERSION 0.22)
set(BRISA_LENSFUN_DATA_VERSION 0.3.4)

if(DEFINED ENV{BRISA_CACHE_DIR})
    set(_brisa_cache "$ENV{BRISA_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(_brisa_cache "$ENV{XDG_CACHE_HOME}/arvo-brisa")
else()
    set(_brisa_cache "$ENV{HOME}/.cache/arvo-brisa")
endif()

# Runs a command that makes `made` once, unless another build is making it at the same moment.
function(_brisa_make_once made what)
    if(EXISTS "${made}")
        return()
    endif()
    file(MAKE_DIRECTORY "${_brisa_cache}")
    file(LOCK "${_brisa_cache}/lock" GUARD FUNCTION)
    if(NOT EXISTS "${made}")
        message(STATUS "${what}")
        execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Failed: ${what}")
        endif()
    endif()
endfunction()

# Lensfun's data, as BRISA_LENSFUN_DATA: the installed one when it is recent enough.
execute_process(COMMAND dpkg-query --show "--showformat=\${Version}" liblensfun-data-v1
    OUTPUT_VARIABLE _brisa_installed ERROR_QUIET RESULT_VARIABLE _brisa_unknown)
string(REGEX REPLACE "-[^-]*$" "" _brisa_installed "${_brisa_installed}")
if(NOT _brisa_unknown AND _brisa_installed VERSION_GREATER_EQUAL BRISA_LENSFUN_DATA_VERSION)
    find_path(BRISA_LENSFUN_DATA timestamp.txt PATH_SUFFIXES share/lensfun/version_1 REQUIRED)
else()
    set(_brisa_data "${_brisa_cache}/lensfun-data-${BRISA_LENSFUN_DATA_VERSION}")
    _brisa_make_once("${_brisa_data}" "Fetching Lensfun's data ${BRISA_LENSFUN_DATA_VERSION} from Debian"
        "${PROJECT_SOURCE_DIR}/scripts/fetch-debian-package" data liblensfun-data-v1 ${BRISA_LENSFUN_DATA_VERSION}
        "${_brisa_data}")
    set(BRISA_LENSFUN_DATA "${_brisa_data}/usr/share/lensfun/version_1" CACHE INTERNAL "")
endif()

# LibRaw, as the target LibRaw::LibRaw: the system's when it is recent enough, else built statically.
pkg_check_modules(LibRaw QUIET GLOBAL IMPORTED_TARGET libraw_r>=${BRISA_LIBRAW_VERSION})
if(LibRaw_FOUND)
    add_library(LibRaw::LibRaw ALIAS PkgConfig::LibRaw)
    return()
endif()

# The fuzz targets see into LibRaw only when it is instrumented as they are, which takes building it from source. Its
# own undefined behaviour (shifts of negative numbers and the like) is no finding of ours, so only the address sanitizer
# goes in.
set(_brisa_flavour gcc)
set(_brisa_toolchain)
if(BRISA_FUZZ)
    set(_brisa_flavour fuzz)
    set(_brisa_toolchain "CC=${CMAKE_C_COMPILER}" "CXX=${CMAKE_CXX_COMPILER}"
        "BRISA_LIBRAW_FLAGS=-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer")
endif()
# A new recipe makes a new library.
file(SHA256 "${PROJECT_SOURCE_DIR}/scripts/build-libraw" _brisa_recipe)
string(SUBSTRING "${_brisa_recipe}" 0 12 _brisa_recipe)
set(_brisa_libraw "${_brisa_cache}/libraw-${BRISA_LIBRAW_VERSION}-${_brisa_flavour}-${_brisa_recipe}")

_brisa_make_once("${_brisa_libraw}" "Making LibRaw ${BRISA_LIBRAW_VERSION} from Debian's packages"
    ${CMAKE_COMMAND} -E env ${_brisa_toolchain} "${PROJECT_SOURCE_DIR}/scripts/build-libraw" ${BRISA_LIBRAW_VERSION}
    "${_brisa_libraw}")
file(READ "${_brisa_libraw}/.origin" _brisa_origin)
if(BRISA_FUZZ AND NOT _brisa_origin MATCHES "source")
    message(WARNING "LibRaw is Debian's ready-made build, which cannot be instrumented: the fuzz targets see into the "
        "engine only")
endif()

add_library(LibRaw::LibRaw STATIC IMPORTED GLOBAL)
set_target_properties(LibRaw::LibRaw PROPERTIES
    IMPORTED_LOCATION "${_brisa_libraw}/lib/libraw_r.a"
    # As Debian's package does: <libraw.h> and <libraw/libraw.h> name the same header.
    INTERFACE_INCLUDE_DIRECTORIES "${_brisa_libraw}/include/libraw;${_brisa_libraw}/include"
    # Its symbols stay inside the library that takes it in, so no other LibRaw in the process can stand in for them.
    INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libraw_r.a"
    INTERFACE_LINK_LIBRARIES "OpenMP::OpenMP_CXX;PkgConfig::Lcms;JPEG::JPEG;ZLIB::ZLIB")

# Compiler, linker and output settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# -fPIC for programs too: a precompiled header serves only code compiled with the same flags.
add_compile_options(-fPIC -fno-semantic-interposition -Wall -Wextra -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these falsely inside std::string, std::optional and std::variant when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang reports each `omp simd` loop it leaves unvectorised, as it does at -O1 under the sanitizers.
    add_compile_options(-Wno-pass-failed)
endif()

if(BRISA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(BRISA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    # Each segment on pages of its own: otherwise mold 1.10 may start the part made read-only after relocation at
    # empty thread-local data on a page that no segment maps, and the loader refuses the program.
    add_link_options(-fuse-ld=mold LINKER:-z,separate-loadable-segments)
endif()
add_link_options(LINKER:--as-needed)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE_PROGRAM}")
endif()

# Programs, their libraries and their data lie side by side, so the folder can be moved as a whole.
set(BRISA_BIN_DIR "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${BRISA_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${BRISA_BIN_DIR}")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Neither moc nor a relinked library needs to hold up the targets above it.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

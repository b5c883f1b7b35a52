# Compiler policy. Debian 12's g++ 12 destroys the temporaries of a co_yield expression twice
# and rejects braced lists inside one, so only clang 19 or later is accepted.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Wrenfold needs clang 19 or later (found ${CMAKE_CXX_COMPILER_ID} "
        "${CMAKE_CXX_COMPILER_VERSION}). g++ 12 miscompiles co_yield. "
        "Use a preset (cmake --preset dev) or run scripts/setup.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# Timers and easings depend on exact float32 results: no fast-math, no FMA contraction.
add_compile_options(-ffp-contract=off -fno-fast-math -fcolor-diagnostics)

set(WRENFOLD_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)

find_program(MOLD_LINKER mold)
if(MOLD_LINKER)
    # Every test links most of the application: compressed line tables keep a build folder's
    # programs at under half their size, which a small disk with several checkouts needs.
    add_link_options(-fuse-ld=mold -Wl,--compress-debug-sections=zlib)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # base_dir makes the cache hit across checkouts of the tree in other folders.
    set(_launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_NOHASHDIR=true
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# The developer menu (F12) and its profiling overlay; the release preset leaves them out.
option(WRENFOLD_DEVELOPER_MENU "Build the developer menu into the programs" ON)

option(WRENFOLD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(WRENFOLD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

option(WRENFOLD_FUZZ "Build the libFuzzer targets" OFF)

# Build helpers shared by every folder.
#
# Layering: each layer sees only the include roots it may use, so an upward include is a
# compile error. engine sees engine; framework sees engine and framework; the rest see src/.
set(WF_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include-roots)
foreach(layer engine framework)
    file(MAKE_DIRECTORY ${WF_INCLUDE_ROOT}/${layer})
endforeach()
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/engine ${WF_INCLUDE_ROOT}/engine/engine SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/engine ${WF_INCLUDE_ROOT}/framework/engine SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/framework ${WF_INCLUDE_ROOT}/framework/framework SYMBOLIC)

set(WF_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${WF_GENERATED_DIR})

set(WF_COMMON_PCH <algorithm> <cstdint> <functional> <memory> <optional> <string>
                  <string_view> <utility> <vector> <unordered_map> <span> <coroutine>)

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, and recurses into those
# without one. A folder added later is found by the next build, with no configuring by hand.
function(wrenfold_add_folders dir)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${dir}
         ${CMAKE_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child ${children})
        set(path ${dir}/${child})
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${path})
            if(EXISTS ${CMAKE_SOURCE_DIR}/${path}/CMakeLists.txt)
                # Absolute, so that a folder may add the folders below it as well.
                add_subdirectory(${CMAKE_SOURCE_DIR}/${path} ${CMAKE_BINARY_DIR}/${path})
            else()
                wrenfold_add_folders(${path})
            endif()
        endif()
    endforeach()
endfunction()

# The layer (engine, framework or app) of a folder under src/.
function(_wf_layer_of out)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(rel MATCHES "^engine")
        set(${out} engine PARENT_SCOPE)
    elseif(rel MATCHES "^framework")
        set(${out} framework PARENT_SCOPE)
    else()
        set(${out} app PARENT_SCOPE)
    endif()
endfunction()

# Library targets pass PUBLIC; a library without sources is an INTERFACE target and passes that.
function(_wf_include_roots target layer)
    set(visibility PUBLIC)
    if(ARGC GREATER 2)
        set(visibility ${ARGV2})
    endif()
    if(layer STREQUAL "app")
        target_include_directories(${target} ${visibility} ${CMAKE_SOURCE_DIR}/src ${WF_GENERATED_DIR})
    else()
        target_include_directories(${target} ${visibility} ${WF_INCLUDE_ROOT}/${layer})
    endif()
endfunction()

# wrenfold_library(NAME [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# One static library for the current folder; sources default to every .cpp in it.
# LINK_DEPS are libraries linked for what they register rather than for a header any file
# includes (the catalogue's games, called from a file the build writes).
function(wrenfold_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS;LINK_DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    _wf_layer_of(layer)
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        _wf_include_roots(${name} ${layer})
        target_compile_options(${name} PRIVATE ${WRENFOLD_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_LINK_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        target_precompile_headers(${name} PRIVATE ${WF_COMMON_PCH})
    else()
        add_library(${name} INTERFACE)
        _wf_include_roots(${name} ${layer} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY WF_LIBRARIES ${name})
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    # Sources the build writes (under the generated folder) are checked with the library's own.
    set(generated)
    foreach(source IN LISTS ARG_SOURCES)
        if(source MATCHES "^${WF_GENERATED_DIR}/")
            file(RELATIVE_PATH source ${WF_GENERATED_DIR} ${source})
            list(APPEND generated ${source})
        endif()
    endforeach()
    wrenfold_record_library(${name} ${folder} ${folder} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS}
                            LINK_DEPS ${ARG_LINK_DEPS} GENERATED ${generated})
endfunction()

# wrenfold_record_library(NAME FOLDER RANK_FOLDER [DEPS ...] [PRIVATE_DEPS ...] [LINK_DEPS ...]
# [GENERATED ...]): one line of the library graph that the layers test reads (FOLDER "-" for a
# library without files of its own; GENERATED its sources below the generated folder).
function(wrenfold_record_library name folder rankFolder)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;LINK_DEPS;GENERATED" ${ARGN})
    string(REPLACE ";" "," public "${ARG_DEPS}")
    string(REPLACE ";" "," private "${ARG_PRIVATE_DEPS}")
    string(REPLACE ";" "," link "${ARG_LINK_DEPS}")
    string(REPLACE ";" "," generated "${ARG_GENERATED}")
    set_property(GLOBAL APPEND PROPERTY WF_LIBRARY_GRAPH
                 "${name}|${folder}|${public}|${private}|${rankFolder}|${link}|${generated}")
endfunction()

# Writes the graph of every recorded library, a line each, for the layers test.
function(wrenfold_write_library_graph)
    get_property(lines GLOBAL PROPERTY WF_LIBRARY_GRAPH)
    list(SORT lines)
    string(REPLACE ";" "\n" content "${lines}")
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/library-graph.txt CONTENT "${content}\n" @ONLY)
endfunction()

# The label of a test: the name of its top folder under tests/ (engine, world, playthroughs...).
function(_wf_test_label out)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" top "${rel}")
    set(${out} ${top} PARENT_SCOPE)
endfunction()

# wrenfold_test(NAME [SOURCES ...] DEPS ...): one GoogleTest executable for the folder,
# registered with CTest under the folder's top-level label.
function(wrenfold_test name)
    cmake_parse_arguments(ARG "NO_LEAK_CHECK" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${WRENFOLD_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock wf_test_main)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${WF_COMMON_PCH})
    _wf_test_label(label)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(_environment "SDL_VIDEODRIVER=offscreen;WRENFOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(ARG_NO_LEAK_CHECK)
        # The GL driver is unloaded when the last context closes, and what it kept until then
        # is reported from a library that is no longer there, so no suppression can name it.
        list(APPEND _environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${_environment}")
endfunction()

# wrenfold_benchmark(NAME SOURCES ... DEPS ...)
function(wrenfold_benchmark name)
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${WRENFOLD_WARNINGS})
    # The frame helpers of the tests serve the benchmarks too.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY WF_BENCHMARKS ${name})
endfunction()

# wrenfold_fuzzer(NAME SOURCES ... DEPS ...): a libFuzzer target, built with WRENFOLD_FUZZ;
# otherwise its corpus is replayed as an ordinary test so the entry point stays compiled.
function(wrenfold_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${WRENFOLD_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    _wf_test_label(label)
    if(WRENFOLD_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
        if(ARG_CORPUS)
            add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
            set_tests_properties(${name} PROPERTIES LABELS ${label})
        endif()
    endif()
endfunction()

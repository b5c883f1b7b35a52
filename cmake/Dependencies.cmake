# Third-party libraries, all from Debian 12. Each is an imported target named wf::<name>;
# only the folder that wraps a library links it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

add_library(wf::fmt ALIAS fmt::fmt)
add_library(wf::json ALIAS nlohmann_json::nlohmann_json)

# Header-only pieces: GLM and Boost.Describe are allowed in any header.
add_library(wf_glm INTERFACE)
target_compile_definitions(wf_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_FORCE_DEPTH_ZERO_TO_ONE
                                            GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)
add_library(wf::glm ALIAS wf_glm)
add_library(wf_describe INTERFACE)
add_library(wf::describe ALIAS wf_describe)

# pkg-config modules, imported on first use by wrenfold_pkg().
function(wrenfold_pkg name)
    if(NOT TARGET wf::${name})
        pkg_check_modules(WF_PKG_${name} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
        add_library(wf::${name} ALIAS PkgConfig::WF_PKG_${name})
    endif()
endfunction()

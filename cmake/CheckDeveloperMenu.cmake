# Whether a program holds the developer menu, read from its symbols:
#   cmake -DNM=nm -DPROGRAM=path -DEXPECT=present|absent -P CheckDeveloperMenu.cmake
# Development builds must hold it and release builds must not, so the check fails both ways.
foreach(variable NM PROGRAM EXPECT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "CheckDeveloperMenu needs -D${variable}=...")
    endif()
endforeach()
if(NOT EXISTS ${PROGRAM})
    message(FATAL_ERROR "no program at ${PROGRAM}")
endif()
execute_process(COMMAND ${NM} -C --defined-only ${PROGRAM}
                COMMAND grep -c -E "Client::Screens::DevMenu::(DevMenu|DebugMenuActivityItems|ProfilingController)::"
                OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE RESULTS_VARIABLE results)
list(GET results 0 nmResult)
if(NOT nmResult EQUAL 0)
    message(FATAL_ERROR "${NM} could not read the symbols of ${PROGRAM}")
endif()
if(count STREQUAL "")
    set(count 0)
endif()
get_filename_component(name ${PROGRAM} NAME)
if(EXPECT STREQUAL "present" AND count EQUAL 0)
    message(FATAL_ERROR "${name} holds no developer menu, though this build should")
elseif(EXPECT STREQUAL "absent" AND count GREATER 0)
    message(FATAL_ERROR "${name} holds the developer menu (${count} symbols), though this build must not")
endif()
message(STATUS "${name}: developer menu ${EXPECT} (${count} symbols)")

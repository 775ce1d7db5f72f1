# Checks that ctest fails a test program that ends before its first line,
# and that the emulator starts a program again only when Wine could not
# start it, noting that it did. Through ctest, as the build's entries run:
#   crashes reading through a null pointer   -> failed, not started again;
#   aborts                                   -> failed, not started again;
#   exits with status 0                      -> failed, not started again;
#   asked for nothing                        -> passed;
#   Wine cannot reserve its address space    -> started again, noted, failed.
# Arguments: PROBE, EMULATOR, WORK_DIR.

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

set(dir "${WORK_DIR}/early_crash_report")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
# The entries' own list of programs started again, not the one of the run
# that runs this check.
set(retries "${dir}/retries.log")
function(probe_entry name crash)
    file(APPEND "${dir}/CTestTestfile.cmake"
         "add_test(${name} \"${EMULATOR}\" \"${PROBE}\")\n"
         "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY \"${dir}\"\n"
         "    ENVIRONMENT \"KRX_CRASH_PROBE=${crash};KRX_RETRY_LOG=${retries}\")\n")
endfunction()
probe_entry(crashes_on_access access)
probe_entry(crashes_on_abort abort)
probe_entry(exits_early exit)
probe_entry(passes "")
# Wine's loader gives up at once when it cannot reserve its address space.
file(APPEND "${dir}/CTestTestfile.cmake"
     "add_test(cannot_start sh -c \"ulimit -v 300000; exec '${EMULATOR}' '${PROBE}'\")\n"
     "set_tests_properties(cannot_start PROPERTIES WORKING_DIRECTORY \"${dir}\"\n"
     "    ENVIRONMENT \"KRX_RETRY_LOG=${retries}\")\n")

function(run_probes regex resultVar outputVar)
    execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${dir}" -R "${regex}" -j 4 --timeout 120
                            --output-on-failure
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    set(${resultVar} "${result}" PARENT_SCOPE)
    set(${outputVar} "${output}" PARENT_SCOPE)
endfunction()

run_probes("^(crashes_on_access|crashes_on_abort|exits_early|passes)$" result output)
if(result EQUAL 0)
    fail("a run with programs that crash before their first line passed:\n${output}")
endif()
foreach(name crashes_on_access crashes_on_abort exits_early)
    if(NOT output MATCHES "${name} [. ]*\\*+(Failed|Exception)")
        fail("${name} was not reported as failed:\n${output}")
    endif()
endforeach()
if(NOT output MATCHES "passes [. ]*Passed")
    fail("the probe did not pass when asked for nothing:\n${output}")
endif()
if(EXISTS "${retries}" OR output MATCHES "starting it again")
    fail("a program that ended before its first line was started again:\n${output}")
endif()

run_probes("^cannot_start$" result output)
if(result EQUAL 0 OR NOT output MATCHES "cannot_start [. ]*\\*+Failed")
    fail("a program Wine could not start did not fail:\n${output}")
endif()
if(NOT EXISTS "${retries}")
    fail("a program Wine could not start was not started again:\n${output}")
endif()
file(READ "${retries}" noted)
get_filename_component(probeName "${PROBE}" NAME)
if(NOT noted MATCHES "^${probeName}: Wine could not start it \\(status 134 after [0-9]+ ms\\); the second start ended with status 134\n$")
    fail("the second start was not noted once with the first status:\n${noted}")
endif()

# Checks that ctest shows a test executable that skipped cases as skipped:
# every entry of the build asks for the skip status, and a run of the probe
# through ctest with that setting reports
#   passes and skips  -> skipped, and the run does not fail;
#   skips and a fail  -> failed;
#   passes alone      -> passed.
# Arguments: BUILD_DIR, PROBE, EMULATOR, WORK_DIR.

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

# Every entry of the build, and the skip status they share.
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${BUILD_DIR}" --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    fail("ctest could not list the build's tests")
endif()
string(JSON count LENGTH "${listing}" tests)
if(count LESS 2)
    fail("the build lists ${count} tests")
endif()
set(skipCode "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${listing}" tests ${i} name)
    set(code "")
    string(JSON propertyCount ERROR_VARIABLE noProperties LENGTH "${listing}" tests ${i} properties)
    if(NOT noProperties)
        math(EXPR lastProperty "${propertyCount} - 1")
        foreach(p RANGE ${lastProperty})
            string(JSON propertyName GET "${listing}" tests ${i} properties ${p} name)
            if(propertyName STREQUAL "SKIP_RETURN_CODE")
                string(JSON code GET "${listing}" tests ${i} properties ${p} value)
            endif()
        endforeach()
    endif()
    if(code STREQUAL "")
        fail("${name} does not report skipped cases")
    endif()
    if(NOT skipCode STREQUAL "" AND NOT code STREQUAL skipCode)
        fail("${name} reports skips with ${code}, others with ${skipCode}")
    endif()
    set(skipCode "${code}")
endforeach()

# The probe through ctest, as the build's entries run.
set(dir "${WORK_DIR}/skip_report")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
function(probe_entry name filter)
    file(APPEND "${dir}/CTestTestfile.cmake"
         "add_test(${name} \"${EMULATOR}\" \"${PROBE}\" \"--gtest_filter=${filter}\")\n"
         "set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${skipCode} WORKING_DIRECTORY \"${dir}\")\n")
endfunction()
probe_entry(passes_and_skips "SkipProbe.Passes:SkipProbe.Skips")
probe_entry(passes "SkipProbe.Passes")
probe_entry(skips_and_fails "SkipProbe.Skips:SkipProbe.Fails")

function(run_probes regex resultVar outputVar)
    execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${dir}" -R "${regex}" --timeout 120
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    set(${resultVar} "${result}" PARENT_SCOPE)
    set(${outputVar} "${output}" PARENT_SCOPE)
endfunction()

run_probes("^passes" result output)
if(NOT result EQUAL 0)
    fail("a run with skipped cases failed:\n${output}")
endif()
if(NOT output MATCHES "passes_and_skips[. ]*\\*+Skipped")
    fail("passed and skipped cases were not reported as skipped:\n${output}")
endif()
if(NOT output MATCHES "passes [. ]*Passed")
    fail("passed cases were not reported as passed:\n${output}")
endif()

run_probes("^skips_and_fails$" result output)
if(result EQUAL 0 OR NOT output MATCHES "skips_and_fails[. ]*\\*+Failed")
    fail("a failed case among skipped ones did not fail:\n${output}")
endif()

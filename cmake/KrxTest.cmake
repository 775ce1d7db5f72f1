# The exit status of a test executable whose cases all passed or skipped
# and at least one skipped: ctest reports such an entry as skipped, which
# does not fail the run but shows in its summary.
set(KRX_TEST_SKIP_EXIT_CODE 77)

# Makes an entry's skip status count as skipped; every test entry of the
# project has it.
function(krx_test_reports_skips name)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${KRX_TEST_SKIP_EXIT_CODE})
endfunction()

# krx_add_test(<name> SOURCES ... [LIBS ...] [LOCKS ...] [ENVIRONMENT ...] [ARGS ...]
#              [SHARDS n])
# One test executable is one ctest entry, run under Wine in a working folder
# of its own. LOCKS names shared resources (clipboard, printer, ...) that
# tests must not use at the same time; ENVIRONMENT sets variables such as
# LC_ALL=ja_JP.UTF-8, which gives the process a double-byte code page; ARGS
# are given to the executable (a filter that leaves out cases another entry
# runs, for example). SHARDS splits the executable's cases among n entries
# that ctest runs side by side (<name>_1 to <name>_n, by Google Test's
# sharding), for a program whose cases take long; they share the working
# folder.
function(krx_add_test name)
    if(NOT KRX_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LOCKS;ENVIRONMENT;ARGS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE krx_testmain ${T_LIBS})
    target_precompile_headers(${name} REUSE_FROM krx_testmain)
    set(workdir "${CMAKE_CURRENT_BINARY_DIR}/${name}.wd")
    file(MAKE_DIRECTORY "${workdir}")
    if(T_SHARDS)
        set(entries)
        foreach(shard RANGE 1 ${T_SHARDS})
            math(EXPR index "${shard} - 1")
            add_test(NAME ${name}_${shard} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY "${workdir}")
            set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
                                 "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index};${T_ENVIRONMENT}")
            list(APPEND entries ${name}_${shard})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY "${workdir}")
        set(entries ${name})
        if(T_ENVIRONMENT)
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
        endif()
    endif()
    foreach(entry ${entries})
        krx_test_reports_skips(${entry})
        if(T_LOCKS)
            set_tests_properties(${entry} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
        endif()
    endforeach()
endfunction()

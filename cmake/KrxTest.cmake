# krx_add_test(<name> SOURCES ... [LIBS ...] [LOCKS ...] [ENVIRONMENT ...])
# One test executable is one ctest entry, run under Wine in a working folder
# of its own. LOCKS names shared resources (clipboard, printer, ...) that
# tests must not use at the same time; ENVIRONMENT sets variables such as
# LC_ALL=ja_JP.UTF-8, which gives the process a double-byte code page.
function(krx_add_test name)
    if(NOT KRX_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LOCKS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE krx_testmain ${T_LIBS})
    target_precompile_headers(${name} REUSE_FROM krx_testmain)
    set(workdir "${CMAKE_CURRENT_BINARY_DIR}/${name}.wd")
    file(MAKE_DIRECTORY "${workdir}")
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${workdir}")
    if(T_LOCKS)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
    endif()
    if(T_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
endfunction()

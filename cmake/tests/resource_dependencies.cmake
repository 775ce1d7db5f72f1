# Checks that a resource object is compiled again when a bitmap, cursor or
# icon that its script names, or that a script it includes names, changes:
# ninja lists each such file as an input of the object.
# Arguments: BUILD_DIR, SOURCE_DIR, NINJA.

# "object (below BUILD_DIR)|the files it depends on (below SOURCE_DIR)"
set(cases
    "editor/CMakeFiles/editor_rc.dir/editor_all.rc.res|editor/res/gutter.cur editor/res/gutter.bmp classlib/res/hsplit.cur classlib/res/vsplit.cur foundation/res/down_arrow.bmp foundation/res/right_arrow.bmp"
    "toolkit/CMakeFiles/toolkit_rc.dir/toolkit_all.rc.res|toolkit/res/divider.cur classlib/res/hsplit.cur foundation/res/down_arrow.bmp"
    "exhibra/CMakeFiles/exhibra_rc.dir/exhibra.rc.res|exhibra/res/exhibra.ico exhibra/res/tree.bmp editor/res/gutter.cur toolkit/res/divider.cur classlib/res/vsplit.cur foundation/res/right_arrow.bmp"
    "horvane/CMakeFiles/horvane_rc.dir/horvane.rc.res|horvane/res/Horvane.ico horvane/res/Toolbar.bmp editor/res/gutter.bmp"
    "foundation/CMakeFiles/foundation_test_rc.dir/tests/foundation_test.rc.res|foundation/tests/res/greys8.bmp foundation/tests/res/true24.bmp"
)

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 object)
    list(GET parts 1 files)
    separate_arguments(files)
    execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t query "${object}"
                    OUTPUT_VARIABLE query ERROR_VARIABLE query RESULT_VARIABLE queried)
    if(NOT queried EQUAL 0)
        string(APPEND failures "ninja does not know ${object}:\n${query}\n")
        continue()
    endif()
    # The inputs come before the outputs in ninja's answer.
    string(FIND "${query}" "outputs:" outputsAt)
    string(SUBSTRING "${query}" 0 ${outputsAt} inputs)
    foreach(file IN LISTS files)
        string(FIND "${inputs}" "${SOURCE_DIR}/${file}" at)
        if(at EQUAL -1)
            string(APPEND failures "${object} does not depend on ${file}\n")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()

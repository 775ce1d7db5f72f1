# Joins source files into one, each under a line that names it: the demo
# browser shows a program's own sources as one demo source.
#   cmake -DOUTPUT=file -DINPUTS=first|second|... -P JoinSources.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(joined "")
foreach(input IN LISTS inputs)
    get_filename_component(name "${input}" NAME)
    file(READ "${input}" content)
    if(NOT joined STREQUAL "")
        string(APPEND joined "\n")
    endif()
    string(APPEND joined "// ---- ${name} ----\n" "${content}")
endforeach()
file(WRITE "${OUTPUT}" "${joined}")

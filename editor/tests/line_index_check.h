// The line index of a text store (the block buffer, the text model) against
// a plain split of its bytes at LF: the same lines, each where the split
// puts it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class STORE>
void ExpectLinesAgreeWithBytes(STORE& store, const std::string& text)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    ASSERT_EQ((int)starts.size(), store.GetLineCount());
    for (size_t line = 0; line < starts.size(); ++line) {
        const size_t end = line + 1 < starts.size() ? starts[line + 1] : text.size();
        ASSERT_EQ((int)starts[line], store.PositionToOffset((int)line, 0)) << "line " << line;
        ASSERT_EQ((int)(end - starts[line]), store.GetRawLineLength((int)line)) << "line " << line;
        int found = -1, column = -1;
        ASSERT_TRUE(store.OffsetToPosition((int)starts[line], &found, &column));
        ASSERT_EQ((int)line, found) << "line " << line;
    }
}

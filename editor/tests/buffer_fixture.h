// Helpers shared by the block-buffer tests: a buffer filled with a text, and
// the whole text read back.
#pragma once

#include "KRXEditBlockBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace buffer_test {

inline void Fill(KRXEditBlockBuffer& buffer, const std::string& text)
{
    buffer.Clear();
    KRXEditLineColPair range;
    ASSERT_TRUE(buffer.InsertText(&range, text.data(), (int)text.size()));
}

inline std::string AllText(KRXEditBlockBuffer& buffer)
{
    const int last = buffer.GetLineCount() - 1;
    CString text;
    EXPECT_TRUE(buffer.GetText(&text, 0, 0, last, buffer.GetRawLineLength(last)));
    return std::string(text.GetString(), (size_t)text.GetLength());
}

} // namespace buffer_test

// Helpers shared by the block-buffer tests: a buffer filled with a text, the
// whole text read back, the splices of a Replace All, and regular-expression
// searches made as Mark All makes them.
#pragma once

#include "KRXEditBlockBuffer.h"
#include "KRXEditRegExpSearch.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Every occurrence of find in the text replaced by replace, as splices made
// at once: the bytes they put in and take out, and the text they leave.
struct Splices
{
    KRXEditSpliceList list;
    KRXEditSpliceBytes inserted;
    KRXEditSpliceBytes removed;
    std::string expected;
};

inline Splices ReplaceEvery(const std::string& text, const std::string& find, const std::string& replace)
{
    Splices s;
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + find.size())) {
        s.list.Add(KRXEditSplice{(int)at, (int)find.size(), (int)replace.size()});
        s.inserted.Append(replace.data(), (int)replace.size());
        s.removed.Append(find.data(), (int)find.size());
        s.expected += text.substr(from, at - from) + replace;
        from = at + find.size();
    }
    s.expected += text.substr(from);
    return s;
}

// Searches by regular expression as Mark All makes them from (line,
// column), round the text: each from the start of the line after the one
// the last match began on (the first line after the last), until none is
// found or one begins on a line found before. Each search is made with one
// search kept over all of them and, with bEachFindToo, with a Find of its
// own, which must agree. The lines the matches begin on, in the order
// found.
inline std::vector<int> SearchLineByLine(KRXEditBlockBuffer& b, const char* pattern, BOOL bMatchCase, int line,
                                         int column, bool bEachFindToo = true)
{
    KRXEditRegExpSearch search(pattern, bMatchCase);
    EXPECT_TRUE(search.IsAvailable());
    const int startLine = line, startColumn = column;
    const int lastLine = b.GetLineCount() - 1;
    std::vector<int> lines;
    for (;;) {
        int keptLine = -1, keptColumn = -1;
        const int kept =
            b.FindRegExp(search, line, column, &keptLine, &keptColumn, TRUE, TRUE, startLine, startColumn);
        if (bEachFindToo) {
            int oneLine = -1, oneColumn = -1;
            const int one = b.Find(line, column, &oneLine, &oneColumn, pattern, TRUE, TRUE, bMatchCase, FALSE, TRUE,
                                   startLine, startColumn);
            EXPECT_EQ(kept, one) << "from (" << line << ", " << column << ")";
            if (kept > 0 && one > 0) {
                EXPECT_EQ(keptLine, oneLine) << "from (" << line << ", " << column << ")";
                EXPECT_EQ(keptColumn, oneColumn) << "from (" << line << ", " << column << ")";
            }
        }
        if (kept == 0 || std::find(lines.begin(), lines.end(), keptLine) != lines.end())
            break;
        lines.push_back(keptLine);
        line = keptLine < lastLine ? keptLine + 1 : 0;
        column = 0;
    }
    return lines;
}

} // namespace buffer_test

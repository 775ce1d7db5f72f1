// The block buffer over double-byte text in code page 932: searches match
// whole characters only, a stray lead byte never hides a line break, and
// positions of regular-expression matches come back in bytes.
#include "KRXEditRegExp.h"
#include "buffer_fixture.h"
#include "regexp_guard.h"

#include <mbctype.h>

#include <vector>

using buffer_test::AllText;
using buffer_test::Fill;
using regexp_test::WithTimeout;

namespace {

// Hiragana A, I and U: lead byte 0x82.
const char kA[] = "\x82\xA0";
const char kI[] = "\x82\xA2";
const char kU[] = "\x82\xA4";

} // namespace

TEST(BufferDbcs, ProcessRunsInCodePage932)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(_getmbcp(), 932);
}

TEST(BufferDbcs, StrayLeadByteBeforeALineBreakLeavesTheBreak)
{
    KRXEditBlockBuffer b;
    Fill(b, "a\x82\nb\x82");
    EXPECT_EQ(b.GetLineCount(), 2);
    EXPECT_EQ(b.GetLineLength(0), 2);
    EXPECT_EQ(b.GetRawLineLength(1), 2);
    int line = 0, column = 0;
    EXPECT_EQ(b.Find(0, 0, &line, &column, "\nb", TRUE, FALSE, TRUE, FALSE, FALSE), 2);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(b.Find(0, 0, &line, &column, "\nB", TRUE, FALSE, FALSE, FALSE, FALSE), 2);
    EXPECT_EQ(b.Find(1, 2, &line, &column, "\x82\n", FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0), 2);
    EXPECT_EQ(column, 1);
}

TEST(BufferDbcs, OnlyTheCrThatEndsALineIsLeftOutBesideDoubleByteCharacters)
{
    KRXEditBlockBuffer b;
    Fill(b, std::string(kA) + "\r" + kI + "\r\n" + "x\x82\r\n" + kU + "\r");
    EXPECT_EQ(b.GetLineLength(0), 5);
    // A stray lead byte stays a byte of its line; the CR LF after it is the
    // line break.
    EXPECT_EQ(b.GetLineLength(1), 2);
    EXPECT_EQ(b.GetLineLength(2), 2);
}

TEST(BufferDbcs, MatchesStartOnCharacterStartsOnly)
{
    // 0x82 0x61 is one character whose second byte is the letter a.
    KRXEditBlockBuffer b;
    Fill(b, std::string("\x82" "abc") + kA + kA);
    int line = 0, column = 0;
    EXPECT_EQ(b.Find(0, 0, &line, &column, "abc", TRUE, FALSE, TRUE, FALSE, FALSE), 0);
    EXPECT_EQ(b.Find(0, 0, &line, &column, "ABC", TRUE, FALSE, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(b.Find(0, 6, &line, &column, "abc", FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0), 0);
    EXPECT_EQ(b.Find(0, 0, &line, &column, "bc", TRUE, FALSE, TRUE, FALSE, FALSE), 2);
    EXPECT_EQ(column, 2);
    // The trail byte of one A and the lead byte of the next are no match.
    EXPECT_EQ(b.Find(0, 0, &line, &column, "\xA0\x82", TRUE, FALSE, TRUE, FALSE, FALSE), 0);
    EXPECT_EQ(b.Find(0, 8, &line, &column, "\xA0\x82", FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0), 0);
}

TEST(BufferDbcs, UpwardSearchFindsTheNearestDoubleByteMatch)
{
    KRXEditBlockBuffer b;
    Fill(b, std::string("x") + kA + kA);
    int line = 0, column = 0;
    EXPECT_EQ(b.Find(0, 5, &line, &column, kA, FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0), 2);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(b.Find(0, 3, &line, &column, kA, FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0), 2);
    EXPECT_EQ(column, 1);
}

TEST(BufferDbcs, DownwardSearchStepsWholeCharacters)
{
    KRXEditBlockBuffer b;
    Fill(b, std::string(kA) + kI + "x" + kU + "\r\n" + kU);
    int line = 0, column = 0;
    EXPECT_EQ(b.Find(0, 0, &line, &column, kU, TRUE, FALSE, FALSE, FALSE, FALSE), 2);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(b.Find(0, 6, &line, &column, kU, TRUE, FALSE, TRUE, FALSE, FALSE), 2);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 0);
}

namespace {

// Every match of the text, in the order a search in that direction meets
// them (each search starting where the last one ended), as offsets.
std::vector<int> AllMatches(KRXEditBlockBuffer& b, const char* pszText, BOOL bDown, BOOL bMatchCase)
{
    std::vector<int> matches;
    int line = 0, column = 0;
    if (!bDown) {
        line = b.GetLineCount() - 1;
        column = b.GetRawLineLength(line);
    }
    int foundLine = 0, foundColumn = 0;
    while (b.Find(line, column, &foundLine, &foundColumn, pszText, bDown, FALSE, bMatchCase, FALSE, FALSE) > 0) {
        const int found = b.PositionToOffset(foundLine, foundColumn);
        if (!matches.empty() && found == matches.back())
            break;
        matches.push_back(found);
        if (!b.OffsetToPosition(bDown ? found + 1 : found, &line, &column))
            break;
    }
    return matches;
}

} // namespace

TEST(BufferDbcs, FindTextEndingInALeadByteMatchesThatByteAloneAtEveryBlockLayout)
{
    // "a" and the lead byte 0x82: as the first half of a character (twice,
    // once with a capital A), then standing alone before a line break,
    // before a space (no second byte) and at the end of the text.
    std::string text = std::string("xa") + kA + "\n";
    text += std::string("A") + kI + "\n";
    const int beforeBreak = (int)text.size() + 1;
    text += "ya\x82\n";
    const int beforeSpace = (int)text.size() + 1;
    text += "zA\x82 q\n";
    const int atEnd = (int)text.size();
    text += "a\x82";
    const std::vector<int> alone = {beforeBreak, beforeSpace, atEnd};
    struct Case
    {
        const char* find;
        BOOL bMatchCase;
        std::vector<int> down;
    };
    const std::vector<Case> cases = {
        {"a\x82", TRUE, {beforeBreak, atEnd}},
        {"a\x82", FALSE, alone},
        {"A\x82", FALSE, alone},
        {"A\x82", TRUE, {beforeSpace}},
        {"\x82", TRUE, {beforeBreak + 1, beforeSpace + 1, atEnd + 1}},
        {"\x82", FALSE, {beforeBreak + 1, beforeSpace + 1, atEnd + 1}},
    };
    // Block edges fall at line breaks: every limit from one byte to the
    // whole text gives every layout.
    for (int limit = 1; limit <= (int)text.size(); ++limit) {
        KRXEditBlockBuffer b(limit);
        Fill(b, text);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "blocks of " << limit << ", \"" << c.find << "\", case "
                                            << c.bMatchCase);
            EXPECT_EQ(c.down, AllMatches(b, c.find, TRUE, c.bMatchCase));
            const std::vector<int> up(c.down.rbegin(), c.down.rend());
            EXPECT_EQ(up, AllMatches(b, c.find, FALSE, c.bMatchCase));
        }
    }
}

TEST(BufferDbcs, RegularExpressionPositionsAreBytes)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        Fill(b, std::string(kA) + kI + kU + "\n" + kA + "zz" + kU);
        int line = 0, column = 0;
        EXPECT_EQ(b.Find(0, 0, &line, &column, kI, TRUE, FALSE, TRUE, FALSE, TRUE), 2);
        EXPECT_EQ(column, 2);
        EXPECT_EQ(b.Find(0, 2, &line, &column, "z+.", TRUE, FALSE, TRUE, FALSE, TRUE), 4);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(column, 2);
        EXPECT_EQ(b.Find(0, 2, &line, &column, "^.", TRUE, FALSE, TRUE, FALSE, TRUE), 2);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(column, 0);
    });
}

// A search inside a line hands the engine the double-byte character before
// its start as context (no word character, no line break); a line longer
// than a piece is cut between two characters, and the piece after the cut
// starts with the character before it as context too.
TEST(BufferDbcs, RegularExpressionContextIsAWholeCharacter)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        Fill(b, std::string(kA) + "x" + kI + "\r\nx");
        int line = 0, column = 0;
        EXPECT_EQ(b.Find(0, 2, &line, &column, "\\bx", TRUE, FALSE, TRUE, FALSE, TRUE), 1);
        EXPECT_EQ(column, 2);
        EXPECT_EQ(b.Find(0, 2, &line, &column, "^x", TRUE, FALSE, TRUE, FALSE, TRUE), 1);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(column, 0);
        const std::string notAtBoundary = std::string("\\B") + kI;
        EXPECT_EQ(b.Find(0, 3, &line, &column, notAtBoundary.c_str(), TRUE, FALSE, TRUE, FALSE, TRUE), 0);

        std::string text;
        while (text.size() < (size_t)KRXEditRegExp::MaxPieceBytes + 4000)
            text += kA;
        const int x = (int)text.size();
        text += "x\r\nx";
        Fill(b, text);
        EXPECT_EQ(b.Find(0, 0, &line, &column, "^x", TRUE, FALSE, TRUE, FALSE, TRUE), 1);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(b.Find(0, 0, &line, &column, "\\bx", TRUE, FALSE, TRUE, FALSE, TRUE), 1);
        EXPECT_EQ(line, 0);
        EXPECT_EQ(column, x);
        const std::string acrossTheCut = std::string("^") + kA + "+x";
        EXPECT_EQ(b.Find(0, 0, &line, &column, acrossTheCut.c_str(), TRUE, FALSE, TRUE, FALSE, TRUE), 0);
    });
}

// One search kept over the searches Mark All makes cuts a line longer than a
// piece where a Find cuts it: back to the start of the character the cut
// falls in, the next piece with that whole character as context.
TEST(BufferDbcs, AKeptRegularExpressionSearchCutsDoubleByteLinesAsFindDoes)
{
    // The characters start at odd offsets: the cut a piece after the line's
    // start falls inside one and goes back to its start, where U ends and I
    // begins.
    std::string text = "x";
    while (text.size() < (size_t)KRXEditRegExp::MaxPieceBytes + 4000)
        text += kA;
    const size_t cut = (size_t)KRXEditRegExp::MaxPieceBytes - 1;
    text.replace(cut - 2, 4, std::string(kU) + kI);
    text += std::string("\r\n") + kI + "x\r\n" + kA + kI + "\r\nx";
    KRXEditBlockBuffer b;
    Fill(b, text);
    WithTimeout([&] {
        EXPECT_EQ(buffer_test::SearchLineByLine(b, kI, TRUE, 0, 0), std::vector<int>({0, 1, 2}));
        EXPECT_EQ(buffer_test::SearchLineByLine(b, (std::string("^") + kI).c_str(), TRUE, 0, 0),
                  std::vector<int>({1}));
        EXPECT_EQ(buffer_test::SearchLineByLine(b, (std::string(kU) + kI).c_str(), TRUE, 0, 0),
                  std::vector<int>());
        for (const char* pattern : {"x$", "\\Bx", "\\bx", "[^x]\\r?\\n"}) {
            SCOPED_TRACE(pattern);
            for (const int column : {0, 1, 1001, (int)cut + 2})
                buffer_test::SearchLineByLine(b, pattern, TRUE, 0, column);
        }
    });
}

TEST(BufferDbcs, RegularExpressionEngineWorksInBytes)
{
    WithTimeout([] {
        KRXEditRegExp re;
        ASSERT_TRUE(re.Create());
        re.SetPattern(kU);
        int start = 0, length = 0;
        CString matched;
        const std::string text = std::string(kA) + kI + kU;
        ASSERT_TRUE(re.Execute(text.c_str(), &start, &length, &matched));
        EXPECT_EQ(start, 4);
        EXPECT_EQ(length, 2);
        EXPECT_STREQ(matched, kU);

        re.SetPattern("X");
        CString s = (std::string(kA) + "X" + kI + "X").c_str();
        EXPECT_TRUE(re.Replace(s, "-", FALSE));
        EXPECT_STREQ(s, (std::string(kA) + "-" + kI + "X").c_str());
        EXPECT_TRUE(re.Replace(s, "[$&]", TRUE));
        EXPECT_STREQ(s, (std::string(kA) + "-" + kI + "[X]").c_str());
    });
}

TEST(BufferDbcs, UnicodeWritingNeverSplitsACharacter)
{
    KRXEditBlockBuffer b;
    std::string text = "a";
    for (int i = 0; i < 130000; ++i)
        text += kA;
    Fill(b, text);
    CMemFile file;
    b.WriteToFile(&file, TRUE);
    const ULONGLONG size = file.GetLength();
    BYTE* data = file.Detach();
    ASSERT_EQ(size, 2u + 2u * 130001u);
    const wchar_t* units = (const wchar_t*)(data + 2);
    EXPECT_EQ(units[0], L'a');
    int wrong = 0;
    for (int i = 1; i <= 130000; ++i)
        wrong += units[i] != 0x3042;
    EXPECT_EQ(wrong, 0);
    free(data);
}

// Plain search in the block buffer: direction, case, whole words, wrapping
// and the stop position.
#include "buffer_fixture.h"

using buffer_test::Fill;

namespace {

// One search and the outcome expected of it. Lines and columns count from 0.
struct FindCase
{
    const char* name;
    const char* text;
    const char* pattern;
    int startLine, startCol;
    BOOL down, wrap, matchCase, wholeWord;
    // -1, -1 in the rows that set no stop. A stop limits where a match may begin, not where it
    // ends.
    int stopLine, stopCol;
    // Line break bytes count too: "b\r\nc" has length 4.
    int length; // expected; 0 for no match
    // Where the match begins. Rows without a match hold zeros here, which the test does not read.
    int line, column;
};

// Rows often come in pairs that pin a limit from both sides: "cde" begins at column 2 of "abcdef",
// so a stop at column 2 finds it and one at column 1 does not. Upward rows count back from the
// start by the pattern's length: "ab" from column 3 of "abcabc" is first tried at 1, then found at
// 0.
const FindCase kCases[] = {
    {"down finds the next match", "ab", "b", 0, 0, TRUE, FALSE, TRUE, FALSE, -1, -1, 1, 0, 1},
    {"up from the start finds nothing", "ab", "b", 0, 0, FALSE, FALSE, TRUE, FALSE, -1, -1, 0, 0, 0},
    {"up wraps from the end", "ab", "b", 0, 0, FALSE, TRUE, TRUE, FALSE, -1, -1, 1, 0, 1},
    {"down without wrap stops at the end", "xab", "x", 0, 1, TRUE, FALSE, TRUE, FALSE, -1, -1, 0, 0, 0},
    {"down wraps to the top", "xab", "x", 0, 1, TRUE, TRUE, TRUE, FALSE, -1, -1, 1, 0, 0},
    {"up starts a text length before", "abcabc", "ab", 0, 3, FALSE, FALSE, TRUE, FALSE, -1, -1, 2,
     0, 0},
    {"up takes the nearest match", "abcabc", "bc", 0, 6, FALSE, FALSE, TRUE, FALSE, 0, 0, 2, 0, 4},
    {"up never overlaps the start", "abcabc", "bc", 0, 5, FALSE, FALSE, TRUE, FALSE, 0, 0, 2, 0,
     1},
    {"case differs", "Hello World", "world", 0, 0, TRUE, FALSE, TRUE, FALSE, -1, -1, 0, 0, 0},
    {"case ignored", "Hello World", "WORLD", 0, 0, TRUE, FALSE, FALSE, FALSE, -1, -1, 5, 0, 6},
    {"case ignored upwards", "Hello World", "hELLO", 0, 11, FALSE, FALSE, FALSE, FALSE, 0, 0, 5,
     0, 0},
    {"match may run past the stop", "abcdef", "cde", 0, 0, TRUE, FALSE, TRUE, FALSE, 0, 2, 3, 0,
     2},
    {"match must start by the stop", "abcdef", "cde", 0, 0, TRUE, FALSE, TRUE, FALSE, 0, 1, 0, 0, 0},
    {"comparing search also stops", "abcdef", "CDE", 0, 0, TRUE, FALSE, FALSE, FALSE, 0, 1, 0, 0, 0},
    {"up stops at the stop", "abcdef", "ab", 0, 6, FALSE, FALSE, TRUE, FALSE, 0, 1, 0, 0, 0},
    {"up stop reached before the length", "abcdef", "abcde", 0, 6, FALSE, FALSE, TRUE, FALSE, 0,
     2, 0, 0, 0},
    {"stop beyond the text is its end", "abc\nxyz", "z", 0, 0, TRUE, FALSE, TRUE, FALSE, 9, 9, 1,
     1, 2},
    {"stop on a missing column", "abc\nxyz", "z", 0, 0, TRUE, FALSE, TRUE, FALSE, 0, 9, 0, 0, 0},
    {"invalid start", "abc", "a", 3, 0, TRUE, TRUE, TRUE, FALSE, -1, -1, 0, 0, 0},
    {"empty text", "abc", "", 0, 0, TRUE, TRUE, TRUE, FALSE, -1, -1, 0, 0, 0},
    {"across lines", "ab\r\ncd", "b\r\nc", 0, 0, TRUE, FALSE, TRUE, FALSE, -1, -1, 4, 0, 1},
    {"up across lines", "ab\r\ncd\r\nab", "ab", 2, 0, FALSE, FALSE, TRUE, FALSE, -1, -1, 2, 0, 0},
    {"whole word: underscore delimits", "foo_x", "foo", 0, 0, TRUE, FALSE, TRUE, TRUE, -1, -1, 3,
     0, 0},
    {"whole word: hyphen delimits", "x-foo", "foo", 0, 0, TRUE, FALSE, TRUE, TRUE, -1, -1, 3, 0,
     2},
    {"whole word: letter joins", "foox foo1 xfoo", "foo", 0, 0, TRUE, FALSE, TRUE, TRUE, -1, -1,
     0, 0, 0},
    {"whole word: skips joined matches", "foox (foo)", "foo", 0, 0, TRUE, FALSE, TRUE, TRUE, -1,
     -1, 3, 0, 6},
    {"whole word: line end counts", "ab foo\r\nx", "foo", 0, 0, TRUE, FALSE, TRUE, TRUE, -1, -1, 3,
     0, 3},
    {"whole word upwards", "foo foox", "FOO", 0, 8, FALSE, FALSE, FALSE, TRUE, -1, -1, 3, 0, 0},
    {"longer than the text", "ab", "abc", 0, 0, TRUE, TRUE, TRUE, FALSE, -1, -1, 0, 0, 0},
};

} // namespace

TEST(BufferFind, Table)
{
    // Also with blocks so small that each holds a line or two, so that
    // matches and steps cross block edges.
    for (int limit : {KRXEditBlockBuffer::DefaultBlockLimit, 2, 5}) {
        for (const FindCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", blocks of " << limit);
            // A new buffer for each row, so nothing an earlier search or text left behind can
            // change the result.
            KRXEditBlockBuffer b(limit);
            Fill(b, c.text);
            // No search can report -7, so a value still there afterwards shows that Find did not
            // write it.
            int line = -7, column = -7;
            const int n = b.Find(c.startLine, c.startCol, &line, &column, c.pattern, c.down,
                                 c.wrap, c.matchCase, c.wholeWord, FALSE, c.stopLine, c.stopCol);
            EXPECT_EQ(n, c.length);
            if (c.length > 0) {
                EXPECT_EQ(line, c.line);
                EXPECT_EQ(column, c.column);
            } else {
                // A failed search must leave the caller's line as it was.
                EXPECT_EQ(line, -7);
            }
        }
    }
}

// With ";" as the only delimiter, the underscore after the first "foo" joins it to the "x", so the
// match is the second one, at column 6 between two semicolons. Under the default set the
// underscore delimits and column 0 would match.
TEST(BufferFind, DelimiterOverrideReplacesTheDefaultSet)
{
    KRXEditBlockBuffer b;
    Fill(b, "foo_x;foo;");
    int line = 0, column = 0;
    b.m_strDelimiters = ";";
    EXPECT_EQ(b.Find(0, 0, &line, &column, "foo", TRUE, FALSE, TRUE, TRUE, FALSE), 3);
    EXPECT_EQ(column, 6);
}

TEST(BufferFind, FindsAfterManyLinesWithoutRescanning)
{
    KRXEditBlockBuffer b;
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line of text\r\n";
    text += "needle";
    Fill(b, text);
    int line = 0, column = 0;
    EXPECT_EQ(b.Find(10, 3, &line, &column, "NEEDLE", TRUE, FALSE, FALSE, FALSE, FALSE), 6);
    EXPECT_EQ(line, 5000);
    EXPECT_EQ(column, 0);
    // Upwards from the end of the last line, the nearest "of" is the one in the line just above,
    // at column 5 after "line ", with a space on either side to make it a whole word.
    EXPECT_EQ(b.Find(5000, 6, &line, &column, "of", FALSE, FALSE, TRUE, TRUE, FALSE), 2);
    EXPECT_EQ(line, 4999);
    EXPECT_EQ(column, 5);
}

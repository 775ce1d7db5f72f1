// The block buffer: lines, lengths, positions, edits and writing.
#include "buffer_fixture.h"

#include <afx.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

using buffer_test::AllText;
using buffer_test::Fill;

TEST(BlockBuffer, ClearedBufferHoldsOneEmptyLine)
{
    KRXEditBlockBuffer b;
    EXPECT_TRUE(b.Clear());
    EXPECT_EQ(b.GetLineCount(), 1);
    EXPECT_EQ(b.GetLineLength(0), 0);
    EXPECT_EQ(b.GetRawLineLength(0), 0);
    EXPECT_EQ(b.PositionToOffset(0, 0), 0);
    EXPECT_EQ(b.PositionToOffset(1, 0), -1);
    EXPECT_EQ(b.GetTerminator1(), '\n');
    EXPECT_EQ(b.GetTerminator2(), '\r');
}

TEST(BlockBuffer, UnclearedBufferRefusesEverything)
{
    KRXEditBlockBuffer b;
    KRXEditLineColPair r;
    CString s;
    int line = 0, column = 0;
    EXPECT_FALSE(b.InsertText(&r, "x"));
    EXPECT_FALSE(b.DeleteText(&r));
    EXPECT_FALSE(b.GetText(&s, 0, 0, 0, 0));
    EXPECT_EQ(b.PositionToOffset(0, 0), -1);
    EXPECT_FALSE(b.OffsetToPosition(0, &line, &column));
    EXPECT_EQ(b.GetLineLength(0), -1);
    EXPECT_EQ(b.Find(0, 0, &line, &column, "x", TRUE, TRUE, TRUE, FALSE, FALSE), 0);
}

TEST(BlockBuffer, InsertingALineBreakMakesTwoLines)
{
    KRXEditBlockBuffer b;
    b.Clear();
    KRXEditLineColPair r(0, 0, 0, 0);
    ASSERT_TRUE(b.InsertText(&r, "ab\r\ncd", 6));
    EXPECT_EQ(b.GetLineCount(), 2);
    EXPECT_EQ(b.GetLineLength(0), 2);
    EXPECT_EQ(b.GetRawLineLength(0), 4);
    EXPECT_EQ(b.GetLineLength(1), 2);
    EXPECT_EQ(r.end.line, 1);
    EXPECT_EQ(r.end.column, 2);
}

TEST(BlockBuffer, InsertWithinALineKeepsTheLineCount)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncdefg");
    KRXEditLineColPair r(1, 5, 0, 0);
    ASSERT_TRUE(b.InsertText(&r, "x"));
    EXPECT_EQ(b.GetLineCount(), 2);
    EXPECT_EQ(r.end.line, 1);
    EXPECT_EQ(r.end.column, 6);
    EXPECT_EQ(AllText(b), "ab\r\ncdefgx");
}

TEST(BlockBuffer, OnlyACrThatEndsItsLineIsLeftOutOfTheVisibleLength)
{
    struct Case {
        const char* text;
        int line;
        int visible;
        int raw;
    } cases[] = {
        {"a\rb\nxyz", 0, 3, 4},
        {"a\rb\nxyz", 1, 3, 3},
        {"ab\r\ncd", 0, 2, 4},
        {"\r\n", 0, 0, 2},
        {"\r\n", 1, 0, 0},
        {"a\r", 0, 1, 2},
        {"x\na\r", 1, 1, 2},
        {"a\r\r\n", 0, 2, 4},
        {"\r\r", 0, 1, 2},
        {"a\rb\rc", 0, 5, 5},
        {"x\n\ra", 1, 2, 2},
        {"a\rb\n", 0, 3, 4},
    };
    for (size_t i = 0; i < sizeof cases / sizeof *cases; ++i) {
        const Case& c = cases[i];
        KRXEditBlockBuffer b;
        Fill(b, c.text);
        EXPECT_EQ(b.GetLineLength(c.line), c.visible) << "case " << i;
        EXPECT_EQ(b.GetRawLineLength(c.line), c.raw) << "case " << i;
    }
    KRXEditBlockBuffer b;
    Fill(b, "a\rb\nxyz");
    // Two lines are numbered 0 and 1; a line on either side of them gives -1, which no real length
    // can be.
    EXPECT_EQ(b.GetLineLength(2), -1);
    EXPECT_EQ(b.GetRawLineLength(2), -1);
    EXPECT_EQ(b.GetLineLength(-1), -1);
}

TEST(BlockBuffer, VisibleLengthFollowsEditsOnEveryLine)
{
    KRXEditBlockBuffer b;
    Fill(b, "abc\ndef");
    EXPECT_EQ(b.GetLineLength(0), 3);
    EXPECT_EQ(b.GetLineLength(1), 3);
    // An insertion (text) or a deletion (NULL) of the range, and the
    // visible length of its line after it. A CR put before the LF or at the
    // end of the text becomes part of the line break, and counts again once
    // a byte comes between.
    struct Step {
        // An insertion takes its place from the start alone and leaves the end at zero; a deletion
        // needs both ends.
        KRXEditLineColPair range;
        const char* text;
        int visible;
    } steps[] = {
        {{0, 1, 0, 0}, "XY", 5},
        {{0, 5, 0, 0}, "\r", 5},
        {{0, 6, 0, 0}, "z", 7},
        {{0, 6, 0, 7}, NULL, 5},
        {{0, 5, 0, 6}, NULL, 5},
        {{1, 0, 0, 0}, "\r", 4},
        {{1, 4, 0, 0}, "\r", 4},
        {{1, 5, 0, 0}, "g", 6},
    };
    for (size_t i = 0; i < sizeof steps / sizeof *steps; ++i) {
        // The edit gets a copy because it may rewrite the range; the table's own start still names
        // the line to measure afterwards.
        KRXEditLineColPair r = steps[i].range;
        ASSERT_TRUE(steps[i].text ? b.InsertText(&r, steps[i].text) : b.DeleteText(&r)) << "step " << i;
        EXPECT_EQ(b.GetLineLength(steps[i].range.start.line), steps[i].visible) << "step " << i;
    }
    EXPECT_EQ(b.GetRawLineLength(0), 6);
    EXPECT_EQ(AllText(b), "aXYbc\n\rdef\rg");
}

TEST(BlockBuffer, ColumnMayReachTheRawLengthButNotBeyond)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd");
    EXPECT_EQ(b.PositionToOffset(0, 4), 4);
    EXPECT_EQ(b.PositionToOffset(0, 5), -1);
    EXPECT_EQ(b.PositionToOffset(1, 2), 6);
    EXPECT_EQ(b.PositionToOffset(1, 3), -1);
    EXPECT_EQ(b.PositionToOffset(-1, 0), -1);
    EXPECT_EQ(b.PositionToOffset(0, -1), -1);
}

TEST(BlockBuffer, OffsetsMapBackToPositions)
{
    KRXEditBlockBuffer b;
    // The lines start at offsets 0, 4 and 5, and the text is 7 bytes long. Offset 4 could be named
    // (0, 4) or (1, 0); the mapping back must pick the start of the later line. Offset 7, the end
    // of the text, is still a position, but 8 is not.
    Fill(b, "ab\r\n\ncd");
    struct { int offset, line, column; } cases[] = {
        {0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {5, 2, 0}, {7, 2, 2},
    };
    for (const auto& c : cases) {
        int line = -1, column = -1;
        EXPECT_TRUE(b.OffsetToPosition(c.offset, &line, &column)) << c.offset;
        EXPECT_EQ(line, c.line) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
    int line = 0, column = 0;
    EXPECT_FALSE(b.OffsetToPosition(8, &line, &column));
    EXPECT_FALSE(b.OffsetToPosition(-1, &line, &column));
}

TEST(BlockBuffer, DeletingALineBreakJoinsTheLines)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd");
    KRXEditLineColPair r(0, 2, 1, 0);
    ASSERT_TRUE(b.DeleteText(&r));
    EXPECT_EQ(b.GetLineCount(), 1);
    EXPECT_EQ(AllText(b), "abcd");
}

TEST(BlockBuffer, DeleteEndingJustPastALineBreakCountsTheRemovedBreak)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd\r\nef");
    // (0, 4) is the position just after line 0's LF: the same place as (1, 0).
    KRXEditLineColPair r(0, 0, 0, 4);
    ASSERT_TRUE(b.DeleteText(&r));
    EXPECT_EQ(AllText(b), "cd\r\nef");
    EXPECT_EQ(b.GetLineCount(), 2);
    EXPECT_EQ(b.GetLineLength(1), 2);
    EXPECT_EQ(b.PositionToOffset(1, 2), 6);
    EXPECT_EQ(r.end.line, 1);
    EXPECT_EQ(r.end.column, 0);
}

TEST(BlockBuffer, InsertJustPastALineBreakEndsOnTheNextLine)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\ncd");
    KRXEditLineColPair r(0, 3, 0, 0);
    ASSERT_TRUE(b.InsertText(&r, "X\nY"));
    EXPECT_EQ(AllText(b), "ab\nX\nYcd");
    EXPECT_EQ(r.start.line, 1);
    EXPECT_EQ(r.start.column, 0);
    EXPECT_EQ(r.end.line, 2);
    EXPECT_EQ(r.end.column, 1);
    EXPECT_EQ(b.GetLineCount(), 3);
}

TEST(BlockBuffer, ReversedRangeIsNormalisedNotMisread)
{
    KRXEditBlockBuffer b;
    Fill(b, "abc\ndef");
    CString s;
    // The same stretch as (0, 1) to (1, 1): "bc", the LF and "d". Deleting it below leaves "a" and
    // "ef" on one line, and the range comes back with its ends in order.
    ASSERT_TRUE(b.GetText(&s, 1, 1, 0, 1));
    EXPECT_STREQ(s, "bc\nd");
    KRXEditLineColPair r(1, 1, 0, 1);
    ASSERT_TRUE(b.DeleteText(&r));
    EXPECT_EQ(AllText(b), "aef");
    EXPECT_EQ(b.GetLineCount(), 1);
    EXPECT_TRUE(r.IsNormalized());
}

// Each call has one bad part: an end on a missing line although the start is valid, a column
// beyond the raw length of 4, and a negative length other than the -1 that stands for a string up
// to its NUL. The check must precede the edit, as a valid start alone may not remove anything.
TEST(BlockBuffer, InvalidPositionsChangeNothing)
{
    KRXEditBlockBuffer b;
    Fill(b, "abc\ndef");
    KRXEditLineColPair bad(0, 1, 5, 0);
    EXPECT_FALSE(b.DeleteText(&bad));
    KRXEditLineColPair badInsert(0, 9, 0, 0);
    EXPECT_FALSE(b.InsertText(&badInsert, "x"));
    KRXEditLineColPair badLength(0, 0, 0, 0);
    EXPECT_FALSE(b.InsertText(&badLength, "x", -2));
    EXPECT_EQ(AllText(b), "abc\ndef");
    EXPECT_EQ(b.GetLineCount(), 2);
}

TEST(BlockBuffer, TextOfALineWithoutAnEndIncludesItsTerminators)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd");
    CString s;
    // With no end given, or with -1 as the end column, the text runs to the raw end of the line:
    // from column 1 of "ab\r\n" that is "b\r\n". The last line has no line break to add.
    ASSERT_TRUE(b.GetText(&s, 0, 1));
    EXPECT_STREQ(s, "b\r\n");
    ASSERT_TRUE(b.GetText(&s, 1, 0, 1, -1));
    EXPECT_STREQ(s, "cd");
    EXPECT_FALSE(b.GetText(&s, 2, 0));
}

TEST(BlockBuffer, TextPointerHandsOutTheRangeInPlace)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd");
    const char* p = NULL;
    ASSERT_EQ(b.GetTextPointer(&p, 1, 0, 1, 2), 2);
    EXPECT_EQ(std::string(p, 2), "cd");
    EXPECT_EQ(b.GetTextPointer(&p, 1, 3, 1, 2), 0);
    EXPECT_EQ(p, nullptr);
}

TEST(BlockBuffer, BlockTailsFromLineToLineCoverTheText)
{
    // Small blocks: every line's block ends at one of many places.
    for (const char* text : {"", "one\ntwo", "a\nbb\nccc\ndddd\neeeee\n\nffffff\nggggggg\nhhhhhhhh\n"}) {
        KRXEditBlockBuffer b(8);
        Fill(b, text);
        std::string walked;
        for (int line = 0; line < b.GetLineCount();) {
            const char* p = NULL;
            int next = 0;
            // The tail runs from the line's first byte to the end of its block, and next receives
            // the first line of the following block, or the line count after the last block.
            const int n = b.GetBlockTail(line, &p, &next);
            const char* start = NULL;
            // An empty range at the line's start yields the address of that start, which the tail
            // must share.
            b.GetTextPointer(&start, line, 0, line, 0);
            EXPECT_EQ(start, p) << text << " line " << line;
            // Without progress here the walk would never end, so this one is an assertion that
            // stops the test.
            ASSERT_GT(next, line) << text;
            // The tail ends where the next block's first line starts.
            if (next < b.GetLineCount()) {
                EXPECT_EQ(b.PositionToOffset(line, 0) + n, b.PositionToOffset(next, 0)) << text;
            }
            walked.append(p, (size_t)n);
            line = next;
        }
        EXPECT_EQ(text, walked);
    }
    KRXEditBlockBuffer b;
    Fill(b, "x\ny");
    const char* p = NULL;
    int next = -1;
    EXPECT_EQ(0, b.GetBlockTail(2, &p, &next)) << "no such line";
    // All of "x\ny" fits in one block: 3 bytes, and next is 2, the line count.
    EXPECT_EQ(3, b.GetBlockTail(0, &p, &next));
    EXPECT_EQ(2, next);
}

// FindLongLines is compared with a plain scan by raw length. A line is long only when it exceeds
// max: with max 7, "0123456" is not reported and "01234567" is.
TEST(BlockBuffer, LongLinesAreFoundFromTheLineStartsOfEveryBlock)
{
    // Bytes before the line's terminator1 (a CR counts), over many block
    // edges, after an edit inside a block as well.
    const std::string texts[] = {"", "abcdef", "a\nbcdefgh\r\n\ncdefg\r\nlongest line here\nxy",
                                 "0123456\n01234567\n012345678\n\n\n0123456789abcdef\n"};
    for (int limit : {8, 16, KRXEditBlockBuffer::DefaultBlockLimit})
        for (const std::string& text : texts)
            for (bool edited : {false, true}) {
                KRXEditBlockBuffer b(limit);
                Fill(b, text);
                if (edited) {
                    const int line = b.GetLineCount() > 1 ? 1 : 0;
                    KRXEditLineColPair at(line, 0, line, 0);
                    ASSERT_TRUE(b.InsertText(&at, "0123456789\nab", -1));
                }
                const int last = b.GetLineCount() - 1;
                for (int max : {0, 5, 7, 100})
                    for (int first = -1; first <= last + 1; ++first)
                        for (int to = first; to <= last + 1; ++to) {
                            // The ranges start before the first line and reach past the last one;
                            // the expected lines are clipped to those that exist. Every line but
                            // the last has one terminator1 to subtract: "bcdefgh\r\n" is 9 raw and
                            // counts as 8, its CR included.
                            std::vector<int> expected;
                            for (int line = std::max(first, 0); line <= std::min(to, last); ++line)
                                if (b.GetRawLineLength(line) - (line < last ? 1 : 0) > max)
                                    expected.push_back(line);
                            std::vector<int> found;
                            b.FindLongLines(first, to, max, &found);
                            EXPECT_EQ(expected, found) << "limit " << limit << " text " << text << " edited "
                                                       << edited << " max " << max << " lines " << first
                                                       << ".." << to;
                        }
            }
}

// The 10 bytes present and INT_MAX - 10 more add up to INT_MAX exactly, without overflowing an
// int, and a total that high is already refused. The length passed goes far beyond the one-byte
// literal, so a read before the check would run out of bounds.
TEST(BlockBuffer, TextOfTwoGigabytesOrMoreIsRefused)
{
    KRXEditBlockBuffer b;
    Fill(b, "0123456789");
    KRXEditLineColPair r(0, 5, 0, 0);
    // Refused on the length alone: the bytes are never read.
    EXPECT_FALSE(b.InsertText(&r, "x", INT_MAX - 10));
    EXPECT_EQ(AllText(b), "0123456789");
}

TEST(BlockBuffer, InsertingItsOwnTextSurvivesGrowth)
{
    // A line longer than a block, copied into itself: the block it lies in
    // grows and is laid out again while the text is read from it.
    KRXEditBlockBuffer b;
    std::string expected = std::string(70000, 'a') + "\nb";
    Fill(b, expected);
    for (int i = 0; i < 4; ++i) {
        const char* p = NULL;
        const int n = b.GetTextPointer(&p, 0, 0, 1, 0);
        ASSERT_EQ(n, b.GetRawLineLength(0));
        // The copy for the expected text must be taken before the insertion, since p points into
        // the very block that the insertion lays out again.
        const std::string line(p, (size_t)n);
        KRXEditLineColPair r(0, 1, 0, 0);
        ASSERT_TRUE(b.InsertText(&r, p, n));
        expected.insert(1, line);
    }
    EXPECT_EQ(b.GetLineCount(), 6);
    EXPECT_EQ(AllText(b), expected);
}

TEST(BlockBuffer, ATextOfMegabytesGoesInAsOneWhole)
{
    // More than a megabyte into the middle of a line, in blocks of the
    // default size and of a few bytes: lines of every length, one longer
    // than a block, a line break of two bytes at every place.
    std::string text;
    // As 7 and 90 share no factor, the lengths run through every value from 0 to 89. Every third
    // line ends in a lone LF, the others in CR LF.
    for (int n = 0; text.size() < 1300000; ++n)
        text += std::string((size_t)(n * 7 % 90), 'a' + (char)(n % 26)) + (n % 3 ? "\r\n" : "\n");
    text += std::string(200000, 'z') + "\r\nend";
    for (int limit : {16, KRXEditBlockBuffer::DefaultBlockLimit}) {
        KRXEditBlockBuffer b(limit);
        Fill(b, "head\ntail");
        KRXEditLineColPair r(1, 2, 0, 0);
        ASSERT_TRUE(b.InsertText(&r, text.data(), (int)text.size()));
        const std::string expected = "head\nta" + text + "il";
        ASSERT_EQ(expected, AllText(b)) << limit;
        int lines = 1;
        // Every LF must be followed by the start of the next line, so each one is checked through
        // OffsetToPosition and counted, and the count is then compared with the buffer's own.
        for (size_t at = 0; at < expected.size(); ++at) {
            if (expected[at] != '\n')
                continue;
            int line = -1, column = -1;
            ASSERT_TRUE(b.OffsetToPosition((int)at + 1, &line, &column)) << limit << " " << at;
            ASSERT_EQ(KRXEditLineCol(lines, 0), KRXEditLineCol(line, column)) << limit << " " << at;
            ++lines;
        }
        EXPECT_EQ(lines, b.GetLineCount()) << limit;
        // The inserted text ends in "end", directly before the "il" of the split "tail": the end
        // is column 3 of the last line.
        EXPECT_EQ(KRXEditLineColPair(1, 2, lines - 1, 3), r) << limit;
    }
}

TEST(BlockBuffer, AnotherTerminatorRecountsTheLines)
{
    KRXEditBlockBuffer b;
    Fill(b, "a;b\r;c\rd\ne\r");
    b.SetTerminator1(';');
    EXPECT_EQ(b.GetLineCount(), 3);
    EXPECT_EQ(b.GetRawLineLength(1), 3);
    EXPECT_EQ(b.GetLineLength(1), 1);
    EXPECT_EQ(b.GetLineLength(2), 5);
    b.SetTerminator2('\0');
    EXPECT_EQ(b.GetLineLength(1), 2);
    EXPECT_EQ(b.GetLineLength(2), 6);
}

namespace {

std::string Written(KRXEditBlockBuffer& b, BOOL unicode)
{
    CMemFile file;
    b.WriteToFile(&file, unicode);
    // The length has to be read before Detach, which leaves the file without its memory. From then
    // on the block belongs to this function, which copies it and frees it.
    const ULONGLONG size = file.GetLength();
    BYTE* data = file.Detach();
    std::string bytes((const char*)data, (size_t)size);
    free(data);
    return bytes;
}

} // namespace

TEST(BlockBufferWrite, PlainTextIsWrittenAsStored)
{
    KRXEditBlockBuffer b;
    Fill(b, "ab\r\ncd\n");
    EXPECT_EQ(Written(b, FALSE), "ab\r\ncd\n");
}

// No terminating zero and no line break is added, so the two bytes of the mark are the whole
// output.
TEST(BlockBufferWrite, UnicodeOfAnEmptyTextIsTheByteOrderMarkAlone)
{
    KRXEditBlockBuffer b;
    b.Clear();
    EXPECT_EQ(Written(b, TRUE), std::string("\xFF\xFE", 2));
}

TEST(BlockBufferWrite, UnicodeIsLittleEndianUtf16OverSeveralPieces)
{
    KRXEditBlockBuffer b;
    std::string text;
    // 300000 bytes in all, with a byte above 0x7F at the end of every group. Each byte becomes one
    // two-byte unit, hence 2 + 2 * 300000 bytes written.
    for (int i = 0; i < 60000; ++i)
        text += "ab\r\n\xE9";
    Fill(b, text);
    const std::string w = Written(b, TRUE);
    ASSERT_EQ(w.size(), 2 + 2 * text.size());
    // The explicit length keeps the zero bytes, at which a plain C string would stop. The literal
    // is split after \xFE because the following 'a' would otherwise be read as another hex digit.
    EXPECT_EQ(w.substr(0, 12), std::string("\xFF\xFE" "a\0b\0\r\0\n\0\xE9\0", 12));
    EXPECT_EQ(w.substr(w.size() - 2), std::string("\xE9\0", 2));
}

namespace
{
// The vtable slot a pointer to a virtual member names: the compilers here
// store one more than the slot's byte offset.
template <typename Member> std::ptrdiff_t SlotOf(Member member)
{
    struct
    {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(member) == sizeof(raw), "a pointer to a member function is two words");
    // The language has no cast from a member pointer to an integer, so the bytes are copied out.
    // The assertion above stops the build where the two sizes differ.
    std::memcpy(&raw, &member, sizeof(raw));
    return (raw.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
} // namespace

// Callers built against the buffer's interface call its operations by slot,
// so operations of our own come after the published ones.
TEST(BlockBuffer, InterfaceKeepsItsSlotOrder)
{
    const std::ptrdiff_t slots[] = {
        SlotOf(&IKRXEditBuffer::InsertText),       SlotOf(&IKRXEditBuffer::DeleteText),
        SlotOf(&IKRXEditBuffer::GetLineCount),     SlotOf(&IKRXEditBuffer::GetRawLineLength),
        SlotOf(&IKRXEditBuffer::GetLineLength),    SlotOf(&IKRXEditBuffer::SetTerminator1),
        SlotOf(&IKRXEditBuffer::GetTerminator1),   SlotOf(&IKRXEditBuffer::SetTerminator2),
        SlotOf(&IKRXEditBuffer::GetTerminator2),   SlotOf(&IKRXEditBuffer::GetText),
        SlotOf(&IKRXEditBuffer::GetTextPointer),   SlotOf(&IKRXEditBuffer::Clear),
        SlotOf(&IKRXEditBuffer::PositionToOffset), SlotOf(&IKRXEditBuffer::OffsetToPosition),
    };
    for (std::size_t i = 0; i < sizeof(slots) / sizeof(slots[0]); ++i)
        EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i));
    // The virtual destructor takes two slots: destroying, and destroying and freeing.
    EXPECT_EQ(SlotOf(&IKRXEditBuffer::Find), 16);
    EXPECT_EQ(SlotOf(&IKRXEditBuffer::WriteToFile), 17);
    // FindEach and FindRegExp are held only to their order after slot 17, not to exact slots.
    EXPECT_GT(SlotOf(&IKRXEditBuffer::FindEach), 17);
    EXPECT_GT(SlotOf(&IKRXEditBuffer::FindRegExp), SlotOf(&IKRXEditBuffer::FindEach));
}

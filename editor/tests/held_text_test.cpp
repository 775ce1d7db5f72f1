// Text taken out of the block buffer and put back (an edit command's text):
// the blocks wholly inside the range leave whole and come back as they
// are, the bytes around them are copied, and where the blocks cannot go
// back as they are their bytes are copied in.
#include "block_invariants.h"
#include "buffer_fixture.h"
#include "line_index_check.h"

#include <KRXEditHeldText.h>

#include <algorithm>
#include <string>
#include <vector>

using buffer_test::AllText;
using buffer_test::Fill;

namespace {

const int kLimit = 64;

// Lines of 10 to 29 bytes, LF and CR LF ends.
std::string Lines(int nLines)
{
    std::string text;
    for (int i = 0; i < nLines; ++i)
        text += std::to_string(i) + std::string((size_t)(8 + i * 7 % 20), (char)('a' + i % 26)) +
                (i % 3 ? "\n" : "\r\n");
    return text;
}

std::vector<const KRXEditBufferArray*> Blocks(KRXEditBlockBuffer& buffer)
{
    std::vector<const KRXEditBufferArray*> blocks;
    for (int i = 0; i < (int)buffer.GetSize(); ++i)
        blocks.push_back(buffer.GetBlock(i));
    return blocks;
}

bool Holds(const std::vector<const KRXEditBufferArray*>& blocks, const KRXEditBufferArray* pBlock)
{
    return std::find(blocks.begin(), blocks.end(), pBlock) != blocks.end();
}

KRXEditLineColPair RangeOf(KRXEditBlockBuffer& buffer, int nFrom, int nTo)
{
    KRXEditLineColPair range;
    EXPECT_TRUE(buffer.OffsetToPosition(nFrom, &range.start.line, &range.start.column));
    EXPECT_TRUE(buffer.OffsetToPosition(nTo, &range.end.line, &range.end.column));
    return range;
}

struct TakeCase
{
    const char* name;
    int from, to;
    // The range holds whole blocks: they are handed over.
    bool handsOver;
};

} // namespace

TEST(HeldText, TakenBlocksComeBackAsTheyAreAndTheBytesAroundThemAreCopied)
{
    const std::string text = Lines(60) + "last line";
    const int size = (int)text.size();
    const TakeCase cases[] = {
        {"from inside a line to inside another far below", 37, size - 200, true},
        {"from the start of the text", 0, size / 2, true},
        {"to the end of the text", size / 3, size, true},
        {"the whole text", 0, size, true},
        {"a few bytes within a line", 40, 45, false},
        {"a line break", 27, 29, false},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        KRXEditBlockBuffer buffer(kLimit);
        Fill(buffer, text);
        KRXEditLineColPair range = RangeOf(buffer, c.from, c.to);
        const KRXEditLineCol start = range.start;
        const std::vector<const KRXEditBufferArray*> before = Blocks(buffer);
        KRXEditHeldText held;
        ASSERT_TRUE(buffer.TakeText(&range, &held));
        // The blocks handed over.
        std::vector<const KRXEditBufferArray*> gone;
        for (const KRXEditBufferArray* pBlock : before)
            if (!Holds(Blocks(buffer), pBlock))
                gone.push_back(pBlock);
        const std::string taken = text.substr((size_t)c.from, (size_t)(c.to - c.from));
        const std::string rest = text.substr(0, (size_t)c.from) + text.substr((size_t)c.to);
        EXPECT_EQ(taken, std::string(held.GetCopy().GetString(), (size_t)held.GetLength()));
        EXPECT_EQ(c.handsOver, (bool)held.HasBlocks());
        ASSERT_EQ(rest, AllText(buffer));
        ExpectLinesAgreeWithBytes(buffer, rest);
        ExpectBlocksWhole(buffer, kLimit);

        KRXEditLineColPair back(start, start);
        ASSERT_TRUE(buffer.PutText(&back, &held));
        ASSERT_EQ(text, AllText(buffer));
        EXPECT_EQ(range.end, back.end);
        ExpectLinesAgreeWithBytes(buffer, text);
        ExpectBlocksWhole(buffer, kLimit);
        if (!c.handsOver) {
            // Bytes of its own are copied in and stay.
            EXPECT_EQ(taken, std::string(held.GetCopy().GetString(), (size_t)held.GetLength()));
            continue;
        }
        // The blocks are the buffer's again; a neighbour too small may have
        // taken in the bytes of the first or the last.
        EXPECT_TRUE(held.IsEmpty());
        ASSERT_GT(gone.size(), 2u);
        int returned = 0;
        for (const KRXEditBufferArray* pBlock : gone)
            returned += Holds(Blocks(buffer), pBlock) ? 1 : 0;
        EXPECT_GE(returned, (int)gone.size() - 2);
    }
}

TEST(HeldText, BlocksGoBackElsewhereAsTheyAreOnlyAfterALineBreak)
{
    const std::string text = Lines(40);
    struct Case
    {
        const char* name;
        // The range taken begins inside a line, or where a block begins.
        bool fromBlockStart;
        // Where the text goes back, as an offset in the rest.
        int at;
        // The line break the buffer goes over to before the text goes back.
        char terminator;
        // The blocks cannot go in as they are: their bytes are copied.
        bool copied;
    };
    const Case cases[] = {
        {"a text that begins inside a line, into another line", false, 5, '\n', false},
        {"a text that begins with a block, into a line", true, 5, '\n', true},
        {"a text that begins with a block, where a line begins", true, 0, '\n', false},
        {"after the line breaks became others", false, 33, '\r', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRXEditBlockBuffer buffer(kLimit);
        Fill(buffer, text);
        const int from = c.fromBlockStart ? buffer.GetBlock(2)->m_nStart : 33;
        const int to = (int)text.size() - 100;
        const std::string taken = text.substr((size_t)from, (size_t)(to - from));
        const std::string rest = text.substr(0, (size_t)from) + text.substr((size_t)to);
        KRXEditLineColPair range = RangeOf(buffer, from, to);
        KRXEditHeldText held;
        ASSERT_TRUE(buffer.TakeText(&range, &held));
        ASSERT_TRUE(held.HasBlocks());
        buffer.SetTerminator1(c.terminator);
        KRXEditLineColPair back;
        ASSERT_TRUE(buffer.OffsetToPosition(c.at, &back.start.line, &back.start.column));
        ASSERT_TRUE(buffer.PutText(&back, &held));
        const std::string now = rest.substr(0, (size_t)c.at) + taken + rest.substr((size_t)c.at);
        ASSERT_EQ(now, AllText(buffer));
        EXPECT_EQ(c.at + (int)taken.size(), buffer.PositionToOffset(back.end.line, back.end.column));
        ExpectBlocksWhole(buffer, kLimit);
        if (c.copied)
            EXPECT_EQ(taken, std::string(held.GetCopy().GetString(), (size_t)held.GetLength())) << "the text keeps its own";
        else
            EXPECT_TRUE(held.IsEmpty()) << "the blocks went in";
    }
}

TEST(HeldText, ReadsAsOneText)
{
    KRXEditBlockBuffer buffer(kLimit);
    const std::string text = Lines(30);
    Fill(buffer, text);
    KRXEditLineColPair range = RangeOf(buffer, 50, (int)text.size() - 50);
    KRXEditHeldText held;
    ASSERT_TRUE(buffer.TakeText(&range, &held));
    const std::string taken = text.substr(50, text.size() - 100);
    ASSERT_EQ((int)taken.size(), held.GetLength());
    for (int i : {0, 1, 200, (int)taken.size() - 1})
        EXPECT_EQ(taken[(size_t)i], held[i]) << i;
    // Appended bytes follow the blocks.
    held.Preallocate(held.GetLength() + 3);
    held += "xyz";
    EXPECT_EQ(taken + "xyz", std::string(held.GetCopy().GetString(), (size_t)held.GetLength()));
    // Bytes given become all of it.
    held = "abc";
    EXPECT_FALSE(held.HasBlocks());
    EXPECT_EQ(3, held.GetLength());
    EXPECT_STREQ("abc", held.GetCopy());
}

// TakeText takes into an empty text only: one that holds something keeps
// it, and the text is not changed, whether it holds bytes of its own, blocks
// taken before, or blocks lent to the buffer by pending edits not kept yet.
TEST(HeldText, TakeTextRefusesATextThatIsNotEmpty)
{
    const std::string text = Lines(60);
    const int from = 37, to = (int)text.size() - 200;
    const std::string taken = text.substr((size_t)from, (size_t)(to - from));
    const std::string rest = text.substr(0, (size_t)from) + text.substr((size_t)to);
    enum Holds
    {
        OwnBytes,
        TakenBlocks,
        LentBlocks,
    };
    for (Holds holds : {OwnBytes, TakenBlocks, LentBlocks}) {
        SCOPED_TRACE(holds == OwnBytes ? "bytes of its own" : holds == TakenBlocks ? "blocks taken" : "blocks lent");
        KRXEditBlockBuffer buffer(kLimit);
        Fill(buffer, text);
        KRXEditHeldText held;
        std::string now = text;
        std::string heldBytes = "its own";
        if (holds == OwnBytes) {
            held = heldBytes.c_str();
        } else {
            KRXEditLineColPair range = RangeOf(buffer, from, to);
            ASSERT_TRUE(buffer.TakeText(&range, &held));
            ASSERT_TRUE(held.HasBlocks());
            now = rest;
            heldBytes = taken;
        }
        KRXEditBlockBuffer::PendingEdits edits(&buffer);
        if (holds == LentBlocks) {
            KRXEditLineColPair back = RangeOf(buffer, from, from);
            ASSERT_TRUE(buffer.PutText(&back, &held));
            ASSERT_TRUE(held.HasBlocks()) << "lent until the edits are kept";
            now = text;
        }
        KRXEditLineColPair range = RangeOf(buffer, 5, 30);
        const KRXEditLineColPair asked = range;
        EXPECT_FALSE(buffer.TakeText(&range, &held));
        EXPECT_EQ(asked, range);
        EXPECT_EQ(heldBytes, std::string(held.GetCopy().GetString(), (size_t)held.GetLength()));
        EXPECT_EQ(now, AllText(buffer));
        edits.Keep();
        EXPECT_EQ(now, AllText(buffer));
        ExpectLinesAgreeWithBytes(buffer, now);
        ExpectBlocksWhole(buffer, kLimit);
        if (holds == LentBlocks) {
            EXPECT_TRUE(held.IsEmpty()) << "the blocks lent are the buffer's";
        }
    }
}

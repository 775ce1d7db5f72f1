// The held text's transfers alone, with the test in the buffer's place: an
// empty text takes blocks and the bytes around them, lends its blocks,
// keeps what it lent or gives its blocks back, and owns every block it lists
// meanwhile, lent or not: it frees them when it goes, and none it has let go
// of. Running out of memory while it takes them leaves it empty and the
// blocks the caller's.
#include <KRXEditHeldText.h>
#include <allocation_failure.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A block that counts the blocks alive.
class CountedBlock : public KRXEditBufferArray
{
public:
    explicit CountedBlock(const std::string& bytes)
    {
        SetSize((INT_PTR)bytes.size() + 1);
        std::memcpy(GetData(), bytes.data(), bytes.size());
        ElementAt((INT_PTR)bytes.size()) = '\0';
        ++alive;
    }
    ~CountedBlock() override { --alive; }

    static int alive;
};

int CountedBlock::alive = 0;

std::string Read(const KRXEditHeldText& text)
{
    const CString copy = text.GetCopy();
    return std::string(copy.GetString(), (size_t)copy.GetLength());
}

std::vector<KRXEditBufferArray*> MakeBlocks(const std::vector<std::string>& bytes)
{
    std::vector<KRXEditBufferArray*> blocks;
    for (const std::string& b : bytes)
        blocks.push_back(new CountedBlock(b));
    return blocks;
}

void Take(KRXEditHeldText& text, const char* pszHead, const std::vector<KRXEditBufferArray*>& blocks,
          const char* pszTail)
{
    CString head(pszHead), tail(pszTail);
    text.Take(head, (int)blocks.size(), [&blocks](int i) { return blocks[(size_t)i]; }, tail);
}

std::vector<KRXEditBufferArray*> Lent(KRXEditHeldText& text)
{
    std::vector<KRXEditBufferArray*> lent;
    text.Lend([&lent](KRXEditBufferArray* pBlock) { lent.push_back(pBlock); });
    return lent;
}

std::vector<KRXEditBufferArray*> GivenBack(KRXEditHeldText& text)
{
    std::vector<KRXEditBufferArray*> given;
    text.GiveBack([&given](KRXEditBufferArray* pBlock) { given.push_back(pBlock); });
    return given;
}

void Free(const std::vector<KRXEditBufferArray*>& blocks)
{
    for (KRXEditBufferArray* pBlock : blocks)
        delete pBlock;
}

void ExpectEmpty(const KRXEditHeldText& text)
{
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(text.HasBlocks());
    EXPECT_EQ(0, text.GetBlockCount());
    EXPECT_EQ("", Read(text));
}

const std::vector<std::string> kLines = {"one\n", "two\nthree\n", "four\n"};

} // namespace

TEST(HeldTextTransfers, TakesBlocksBetweenBytesOfItsOwnAndFreesThemWhenItGoes)
{
    struct Case
    {
        const char* name;
        const char* head;
        std::vector<std::string> blocks;
        const char* tail;
    };
    const Case cases[] = {
        {"bytes before and after the blocks", "zero\nand ", kLines, "fi"},
        {"blocks alone", "", {"one\n"}, ""},
        {"bytes alone", "a few bytes", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KRXEditBufferArray*> blocks = MakeBlocks(c.blocks);
        {
            KRXEditHeldText text;
            Take(text, c.head, blocks, c.tail);
            std::string all = c.head;
            for (const std::string& b : c.blocks)
                all += b;
            const std::string tail = c.blocks.empty() ? "" : c.tail;
            EXPECT_EQ(all + tail, Read(text));
            EXPECT_STREQ(c.head, text.GetHead());
            EXPECT_EQ(tail, text.GetTail().GetString());
            EXPECT_EQ(!c.blocks.empty(), (bool)text.HasBlocks());
            ASSERT_EQ((int)blocks.size(), text.GetBlockCount());
            for (size_t i = 0; i < blocks.size(); ++i)
                EXPECT_EQ(blocks[i], &text.GetBlock((int)i)) << "the block itself, not a copy";
            EXPECT_EQ((int)blocks.size(), CountedBlock::alive);
        }
        EXPECT_EQ(0, CountedBlock::alive) << "the text frees the blocks it took";
    }
}

TEST(HeldTextTransfers, GivesItsBlocksBackInOrderAndIsEmptyAgain)
{
    const std::vector<KRXEditBufferArray*> blocks = MakeBlocks(kLines);
    {
        KRXEditHeldText text;
        Take(text, "zero\n", blocks, "fi");
        EXPECT_EQ(blocks, GivenBack(text));
        ExpectEmpty(text);
    }
    EXPECT_EQ((int)blocks.size(), CountedBlock::alive) << "the blocks given back are not the text's to free";
    EXPECT_EQ("two\nthree\n", std::string(blocks[1]->GetData()));
    Free(blocks);
}

// Lent blocks are in the buffer and still the text's, which reads as before,
// until the edit that lent them is kept. An edit that fails after lending
// them is taken back, which only takes them out of the buffer again: the
// text goes on as if it had not lent them.
TEST(HeldTextTransfers, LentBlocksStayTheTextsUntilTheLendingIsKept)
{
    enum End
    {
        Kept,
        TakenBackThenTheTextGoes,
        TakenBackThenGivenBack,
        TakenBackThenLentAgainAndKept,
    };
    const struct
    {
        const char* name;
        End end;
    } cases[] = {
        {"kept", Kept},
        {"taken back, then the text goes", TakenBackThenTheTextGoes},
        {"taken back, then the text's own taking too", TakenBackThenGivenBack},
        {"taken back, then lent again and kept", TakenBackThenLentAgainAndKept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KRXEditBufferArray*> blocks = MakeBlocks(kLines);
        const std::string all = "zero\none\ntwo\nthree\nfour\nfi";
        // The blocks the buffer holds and frees.
        std::vector<KRXEditBufferArray*> buffer;
        {
            KRXEditHeldText text;
            Take(text, "zero\n", blocks, "fi");
            ASSERT_EQ(blocks, Lent(text));
            EXPECT_EQ(all, Read(text)) << "lent, it reads as before";
            EXPECT_EQ((int)blocks.size(), text.GetBlockCount());
            switch (c.end) {
            case Kept:
                text.KeepLent();
                ExpectEmpty(text);
                buffer = blocks;
                break;
            case TakenBackThenTheTextGoes:
                EXPECT_EQ(all, Read(text));
                break;
            case TakenBackThenGivenBack:
                EXPECT_EQ(blocks, GivenBack(text));
                ExpectEmpty(text);
                buffer = blocks;
                break;
            case TakenBackThenLentAgainAndKept:
                EXPECT_EQ(all, Read(text));
                EXPECT_EQ(blocks, Lent(text));
                text.KeepLent();
                ExpectEmpty(text);
                buffer = blocks;
                break;
            }
        }
        EXPECT_EQ((int)buffer.size(), CountedBlock::alive) << "the text frees the blocks it lists, and no other";
        Free(buffer);
        EXPECT_EQ(0, CountedBlock::alive);
    }
}

TEST(HeldTextTransfers, TakingIsWholeOrNotMadeWhereverMemoryRunsOut)
{
    std::vector<KRXEditBufferArray*> blocks;
    CString head, tail;
    KRXEditHeldText text;
    const int runs = alloc_test::ForEachFailingAllocation(
        50,
        [&] {
            text = "";
            blocks = MakeBlocks(kLines);
            head = "zero\n";
            tail = "fi";
        },
        [&] { text.Take(head, (int)blocks.size(), [&blocks](int i) { return blocks[(size_t)i]; }, tail); },
        [&](int n, const alloc_test::Outcome& outcome) {
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            if (outcome.threw) {
                ExpectEmpty(text);
                EXPECT_EQ((int)blocks.size(), CountedBlock::alive) << "the blocks are the caller's still";
                Free(blocks);
            } else {
                EXPECT_EQ("zero\none\ntwo\nthree\nfour\nfi", Read(text));
                text = "";
            }
            EXPECT_EQ(0, CountedBlock::alive);
        });
    EXPECT_GE(runs, 2) << "taking allocates";
}

// The block buffer running out of memory in the middle of an edit: at every
// allocation the edit makes, the text is the old one or the new one, never
// something between, and its line index agrees with its bytes. Edits of many
// stretches in one pass (as Replace All makes them), a large insertion that
// is spread over new blocks, a deletion across blocks, and text taken out
// and put back in whole blocks, in blocks of a few dozen bytes and of the
// usual size.
#include "block_invariants.h"
#include "buffer_fixture.h"
#include "line_index_check.h"

#include <KRXEditHeldText.h>
#include <allocation_failure.h>

#include <functional>
#include <string>
#include <vector>

using namespace buffer_test;

namespace {

// Lines of several lengths with LF and CR LF ends, "ab" and "ab;" here and
// there.
std::string LinesText(int nLines)
{
    std::string text;
    for (int i = 0; i < nLines; ++i) {
        text += std::string((size_t)(i * 7 % 23), (char)('c' + i % 20));
        text += i % 3 == 0 ? "ab;" : i % 3 == 1 ? " ab x ab" : "";
        text += i % 4 == 0 ? "\r\n" : "\n";
    }
    return text + "last ab";
}

struct Edit
{
    const char* name;
    std::string text;
    std::string expected;
    std::function<void(KRXEditBlockBuffer&)> run;
};

// A text of several blocks, and edits of it.
std::vector<Edit> Edits(int nBlockLimit)
{
    std::vector<Edit> edits;
    const bool small = nBlockLimit < 1000;
    const std::string text = LinesText(small ? 120 : 8000);
    for (const auto& [name, find, replace] :
         {std::make_tuple("longer replacements", "ab", "abcd"), std::make_tuple("replacements with a line break", "ab", "a\r\nb"),
          std::make_tuple("deletions", "ab;", "")}) {
        auto splices = std::make_shared<Splices>(ReplaceEvery(text, find, replace));
        edits.push_back({name, text, splices->expected, [splices](KRXEditBlockBuffer& b) {
                             KRXEditSpliceBytes removed;
                             ASSERT_TRUE(b.Splice(splices->list, FALSE, splices->inserted, &removed));
                         }});
    }
    // 600 KB of lines into the middle of a line (3 KB into small blocks).
    auto pasted = std::make_shared<std::string>();
    for (int i = 0; pasted->size() < (small ? 3 : 600) * 1024; ++i)
        *pasted += std::string((size_t)(20 + i % 70), (char)('a' + i % 26)) + (i % 5 ? "\n" : "\r\n");
    edits.push_back({"a large insertion", text, text.substr(0, 100) + *pasted + text.substr(100),
                     [pasted](KRXEditBlockBuffer& b) {
                         int line = 0, column = 0;
                         ASSERT_TRUE(b.OffsetToPosition(100, &line, &column));
                         KRXEditLineColPair range(line, column, line, column);
                         ASSERT_TRUE(b.InsertText(&range, pasted->data(), (int)pasted->size()));
                     }});
    edits.push_back({"a deletion across blocks", text, text.substr(0, 40) + text.substr(text.size() - 40),
                     [size = text.size()](KRXEditBlockBuffer& b) {
                         KRXEditLineColPair range;
                         ASSERT_TRUE(b.OffsetToPosition(40, &range.start.line, &range.start.column));
                         ASSERT_TRUE(b.OffsetToPosition((int)size - 40, &range.end.line, &range.end.column));
                         ASSERT_TRUE(b.DeleteText(&range));
                     }});
    return edits;
}

} // namespace

TEST(BlockBufferOutOfMemory, EveryEditIsWholeOrNotMadeWhereverMemoryRunsOut)
{
    for (int limit : {48, KRXEditBlockBuffer::DefaultBlockLimit})
        for (const Edit& edit : Edits(limit)) {
            SCOPED_TRACE(testing::Message() << edit.name << ", blocks of " << limit);
            KRXEditBlockBuffer buffer(limit);
            int changed = 0;
            const int runs = alloc_test::ForEachFailingAllocation(
                5000, [&] { Fill(buffer, edit.text); }, [&] { edit.run(buffer); },
                [&](int n, const alloc_test::Outcome& outcome) {
                    SCOPED_TRACE(testing::Message() << "allocation " << n);
                    const std::string& now = outcome.threw ? edit.text : edit.expected;
                    ASSERT_EQ(now, AllText(buffer));
                    ExpectLinesAgreeWithBytes(buffer, now);
                    // The buffer goes on: an edit after it lands where it should.
                    KRXEditLineColPair end(buffer.GetLineCount() - 1, 0, 0, 0);
                    ASSERT_TRUE(buffer.InsertText(&end, "z\n", 2));
                    ExpectLinesAgreeWithBytes(buffer, now.substr(0, now.rfind('\n') + 1) + "z\n" +
                                                  now.substr(now.rfind('\n') + 1));
                    changed += outcome.threw ? 0 : 1;
                });
            EXPECT_GT(runs, 3) << "the edit allocates";
            EXPECT_GE(changed, 1);
        }
}

namespace {

// A keystroke's edits: each makes its room (the block's bytes, its line
// starts, the record that takes it back) before it changes anything.
struct SmallEdit
{
    const char* name;
    std::function<void(KRXEditBlockBuffer&)> run;
    // The text after it, from the text before.
    std::function<std::string(const std::string&)> apply;
    // Alone it allocates: the block it goes into is full.
    bool growsBlock;
};

std::vector<SmallEdit> SmallEdits()
{
    auto insert = [](int line, int column, std::string text) {
        return [=](KRXEditBlockBuffer& b) {
            KRXEditLineColPair range(line, column, line, column);
            ASSERT_TRUE(b.InsertText(&range, text.data(), (int)text.size()));
        };
    };
    auto erase = [](int line1, int column1, int line2, int column2) {
        return [=](KRXEditBlockBuffer& b) {
            KRXEditLineColPair range(line1, column1, line2, column2);
            ASSERT_TRUE(b.DeleteText(&range));
        };
    };
    // Lines of 12 bytes: blocks of 48 bytes are laid out with three of them,
    // which fill the room they are made with.
    auto at = [](int line, int column) { return (size_t)(line * 12 + column); };
    return {
        {"a character typed into a full block", insert(0, 3, "x"),
         [=](std::string t) { return t.insert(at(0, 3), "x"); }, true},
        {"a line break typed", insert(4, 5, "\n"), [=](std::string t) { return t.insert(at(4, 5), "\n"); }, true},
        {"a line typed at the end", insert(30, 0, "tail\n"), [=](std::string t) { return t + "tail\n"; }, false},
        {"a character deleted", erase(7, 1, 7, 2), [=](std::string t) { return t.erase(at(7, 1), 1); }, false},
        {"the line break between two blocks deleted", erase(2, 11, 3, 0),
         [=](std::string t) { return t.erase(at(2, 11), 1); }, false},
    };
}

std::string TwelveByteLines()
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(10 + i) + " abc\n";
    return text;
}

} // namespace

namespace {

// How an edit runs.
enum Way
{
    // As the buffer's own edit.
    Alone,
    // In pending edits that are kept, as the text model makes an edit.
    Kept,
    // In pending edits that end without Keep, after a second edit.
    TakenBack,
};

const char* NameOf(Way way)
{
    return way == Alone ? "" : way == Kept ? ", kept" : ", taken back";
}

void RunAs(Way way, KRXEditBlockBuffer& buffer, const std::function<void()>& edit)
{
    if (way == Alone) {
        edit();
        return;
    }
    KRXEditBlockBuffer::PendingEdits edits(&buffer);
    edit();
    if (way == Kept) {
        edits.Keep();
        return;
    }
    KRXEditLineColPair range(1, 0, 1, 0);
    ASSERT_TRUE(buffer.InsertText(&range, "y", 1));
}

} // namespace

TEST(BlockBufferOutOfMemory, AKeystrokeIsWholeOrNotMadeAlsoWhereItsRoomIsMade)
{
    const std::string text = TwelveByteLines();
    for (const SmallEdit& edit : SmallEdits())
        for (Way way : {Alone, Kept, TakenBack}) {
            SCOPED_TRACE(testing::Message() << edit.name << NameOf(way));
            const std::string expected = way == TakenBack ? text : edit.apply(text);
            KRXEditBlockBuffer buffer(48);
            const int runs = alloc_test::ForEachFailingAllocation(
                100, [&] { Fill(buffer, text); }, [&] { RunAs(way, buffer, [&] { edit.run(buffer); }); },
                [&](int n, const alloc_test::Outcome& outcome) {
                    SCOPED_TRACE(testing::Message() << "allocation " << n);
                    const std::string& now = outcome.threw ? text : expected;
                    ASSERT_EQ(now, AllText(buffer));
                    ExpectLinesAgreeWithBytes(buffer, now);
                    KRXEditLineColPair end(buffer.GetLineCount() - 1, 0, 0, 0);
                    ASSERT_TRUE(buffer.InsertText(&end, "z\n", 2));
                    ExpectLinesAgreeWithBytes(buffer, now + "z\n");
                });
            // Recording the edit makes room for the records the first time;
            // a character typed into a full block makes room for itself.
            if (way != Alone || edit.growsBlock) {
                EXPECT_GE(runs, 2) << "the edit allocates";
            }
        }
}

// Text taken out of the buffer and put back, its whole blocks handed over
// and lent back, alone, in pending edits that are kept, and in pending edits
// taken back after another edit: wherever memory runs out, the text and
// the text held are both as before or both as after.
TEST(BlockBufferOutOfMemory, TextTakenOutOrPutBackIsWholeOrNotMovedWhereverMemoryRunsOut)
{
    for (int limit : {48, KRXEditBlockBuffer::DefaultBlockLimit})
        for (bool bPut : {false, true})
            for (Way way : {Alone, Kept, TakenBack}) {
                SCOPED_TRACE(testing::Message() << (bPut ? "put back" : "taken out") << ", blocks of " << limit
                                                << NameOf(way));
                const std::string text = LinesText(limit < 1000 ? 120 : 8000);
                const int from = 40, to = (int)text.size() - 40;
                const std::string taken = text.substr((size_t)from, (size_t)(to - from));
                const std::string rest = text.substr(0, (size_t)from) + text.substr((size_t)to);
                KRXEditBlockBuffer buffer(limit);
                KRXEditHeldText held;
                KRXEditLineColPair range;
                auto heldText = [&held] { return std::string(held.GetCopy().GetString(), (size_t)held.GetLength()); };
                const int runs = alloc_test::ForEachFailingAllocation(
                    200,
                    [&] {
                        Fill(buffer, text);
                        held = "";
                        ASSERT_TRUE(buffer.OffsetToPosition(from, &range.start.line, &range.start.column));
                        ASSERT_TRUE(buffer.OffsetToPosition(to, &range.end.line, &range.end.column));
                        if (bPut) {
                            ASSERT_TRUE(buffer.TakeText(&range, &held));
                            ASSERT_TRUE(held.HasBlocks());
                        }
                    },
                    [&] {
                        KRXEditLineColPair r(range.start, bPut ? range.start : range.end);
                        RunAs(way, buffer,
                              [&] { ASSERT_TRUE(bPut ? buffer.PutText(&r, &held) : buffer.TakeText(&r, &held)); });
                    },
                    [&](int n, const alloc_test::Outcome& outcome) {
                        SCOPED_TRACE(testing::Message() << "allocation " << n);
                        const bool moved = !outcome.threw && way != TakenBack;
                        const std::string& now = moved == bPut ? text : rest;
                        ASSERT_EQ(now, AllText(buffer));
                        ExpectLinesAgreeWithBytes(buffer, now);
                        ExpectBlocksWhole(buffer, limit);
                        ASSERT_EQ(moved == bPut ? "" : taken, heldText());
                        KRXEditLineColPair end(buffer.GetLineCount() - 1, 0, 0, 0);
                        ASSERT_TRUE(buffer.InsertText(&end, "z\n", 2));
                        ExpectLinesAgreeWithBytes(buffer, now.substr(0, now.rfind('\n') + 1) + "z\n" +
                                                              now.substr(now.rfind('\n') + 1));
                    });
                EXPECT_GE(runs, 2) << "the move allocates";
            }
}

// Many replacements made as one command (as Replace All makes them) against
// the same replacements made one edit at a time (as it made them before):
// on random texts with LF, CR LF and lone CR line ends, in a model with
// blocks of a few bytes, the text, every line's marks, marker data and
// colours, and where positions move must agree after the command, its undo
// and its redo; each is one undo step, alone or among the other edits
// of a group.
#include "textmodel_fixture.h"

#include <KRXEditGroupScope.h>
#include <KRXEditItemData.h>
#include <KRXEditSpliceCommand.h>
#include <KRXEditSpliceMap.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

// Moves the positions it holds as the model's notifications say the text
// changed: edit by edit, or by the map of many replacements at once.
class PositionFollower : public skarven::foundation::IObserver
{
public:
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = IsEqualGUID(iid, skarven::foundation::IID_IObserver) ? this : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
    {
        if (!message)
            return;
        if (KRXEditCommand* command = dynamic_cast<KRXEditCommand*>(message)) {
            for (KRXEditLineCol& p : positions)
                p.AdjustForEdit(command->Normalize(), command->m_bLastWasInsert);
        } else if (KRXEditSpliceCommand* splices = dynamic_cast<KRXEditSpliceCommand*>(message)) {
            ASSERT_NE(nullptr, splices->GetMap());
            for (KRXEditLineCol& p : positions)
                splices->GetMap()->MapPosition(&p);
            ++spliceNotes;
        }
    }

    std::vector<KRXEditLineCol> positions;
    int spliceNotes = 0;
};

std::string RandomText(std::mt19937& rng, int length)
{
    static const char* const pieces[] = {"a", "b", "x", " ", "\t", "\n", "\r\n", "\r", "ab", "  if", "/*", "*/"};
    std::string text;
    while ((int)text.size() < length)
        text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
    return text;
}

std::vector<Replacement> RandomReplacements(std::mt19937& rng, const std::string& text)
{
    static const char* const inserts[] = {"", "Q", "zz", "\n", "\r\n", "a\nb", "\r", " \t", "\n\n", "k\r"};
    std::vector<Replacement> out;
    int at = (int)(rng() % 8);
    while (at < (int)text.size()) {
        const int removed = 1 + (int)(rng() % 4);
        if (at + removed > (int)text.size())
            break;
        out.push_back(Replacement{at, removed, inserts[rng() % (sizeof inserts / sizeof *inserts)]});
        // Some replacements follow on directly.
        at += removed + (rng() % 3 == 0 ? 0 : (int)(rng() % 30));
    }
    return out;
}

KRXEditLineCol PositionOf(KRXEdit& model, int offset)
{
    KRXEditLineCol p;
    EXPECT_TRUE(model.OffsetToPosition(offset, &p.line, &p.column));
    return p;
}

// Delete, then insert where the deletion began, one replacement after
// another in one group.
void ReplaceOneByOne(KRXEdit& model, const std::vector<Replacement>& replacements)
{
    KRXEditGroupScope group(&model);
    int shift = 0;
    for (const Replacement& r : replacements) {
        const KRXEditLineCol start = PositionOf(model, r.offset + shift);
        const KRXEditLineCol end = PositionOf(model, r.offset + shift + r.removed);
        ASSERT_TRUE(model.DeleteText(start.line, start.column, end.line, end.column));
        if (!r.inserted.empty()) {
            KRXEditLineColPair range(start, start);
            ASSERT_TRUE(model.InsertText(&range, r.inserted.data(), (int)r.inserted.size()));
        }
        shift += (int)r.inserted.size() - r.removed;
    }
}

// A few lines lose the changed mark in both models, as the lines a caret
// leaves do.
void UnmarkSomeLines(std::mt19937& rng, KRXEdit& a, KRXEdit& b)
{
    for (int k = (int)(rng() % 4); k > 0; --k) {
        const int line = (int)(rng() % (unsigned)a.GetLineCount());
        a.SetLineBit(line, KRXEDIT_BIT_CHANGED, FALSE);
        b.SetLineBit(line, KRXEDIT_BIT_CHANGED, FALSE);
    }
}

// Marks and marker data on some lines, the same in both models.
void MarkLines(std::mt19937& rng, KRXEdit& a, KRXEdit& b)
{
    for (int line = 0; line < a.GetLineCount(); ++line) {
        const unsigned pick = rng() % 6;
        for (KRXEdit* model : {&a, &b}) {
            if (pick == 0)
                model->SetLineBit(line, KRXEDIT_BIT_BOOKMARK, TRUE);
            else if (pick == 1)
                model->SetLineBit(line, KRXEDIT_BIT_CHANGED, TRUE);
            else if (pick == 2)
                model->SetLineData(line, 1000 + (DWORD)line);
        }
    }
}

void ExpectSame(KRXEdit& oneByOne, KRXEdit& atOnce, const char* step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(TextOf(oneByOne), TextOf(atOnce));
    ASSERT_EQ(oneByOne.GetLineCount(), atOnce.GetLineCount());
    for (int line = 0; line < oneByOne.GetLineCount(); ++line) {
        for (UINT bit = KRXEDIT_BIT_BREAKPOINT; bit <= KRXEDIT_BIT_HIGHLIGHT; ++bit)
            EXPECT_EQ(oneByOne.TestLineBit(line, bit), atOnce.TestLineBit(line, bit)) << "line " << line << " bit " << bit;
        EXPECT_EQ(oneByOne.GetLineData(line), atOnce.GetLineData(line)) << "line " << line;
        EXPECT_EQ(RunsOf(oneByOne.GetLineColors(line)), RunsOf(atOnce.GetLineColors(line))) << "line " << line;
    }
    EXPECT_EQ(oneByOne.IsModified(), atOnce.IsModified());
}

// One round on a random text: the replacements one by one in one model and
// at once in the other, then their undo and their redo. With bAmongEdits,
// an insertion comes before them and a deletion after them, all in one
// group that the models undo and redo as one step.
void CompareRound(std::mt19937& rng, bool bAmongEdits)
{
    const std::string text = RandomText(rng, 40 + (int)(rng() % 400));
    const std::string put = bAmongEdits ? RandomText(rng, 1 + (int)(rng() % 8)) : "";
    const int putAt = bAmongEdits ? (int)(rng() % (text.size() + 1)) : 0;
    const std::vector<Replacement> replacements =
        RandomReplacements(rng, text.substr(0, (size_t)putAt) + put + text.substr((size_t)putAt));
    if (replacements.empty())
        return;
    SmallPartsModel oneByOne, atOnce;
    PositionFollower followOneByOne, followAtOnce;
    for (KRXEdit* model : {(KRXEdit*)&oneByOne, (KRXEdit*)&atOnce}) {
        ASSERT_TRUE(model->InitNewWithLanguage(kLanguage));
        ASSERT_TRUE(model->InsertTextAt(0, 0, text.data(), (int)text.size()));
        model->ClearHistoryKeepModified();
        model->SetModified(FALSE);
        model->ClearBitAllLines(KRXEDIT_BIT_CHANGED);
        // Colours computed before, so that those of the changed lines
        // must go.
        for (int line = 0; line < model->GetLineCount(); ++line)
            model->GetLineColors(line);
    }
    MarkLines(rng, oneByOne, atOnce);
    for (int k = 0; k < 6; ++k)
        followOneByOne.positions.push_back(PositionOf(oneByOne, (int)(rng() % (text.size() + 1))));
    followAtOnce.positions = followOneByOne.positions;
    oneByOne.AddObserver(&followOneByOne);
    atOnce.AddObserver(&followAtOnce);

    if (bAmongEdits) {
        for (KRXEdit* model : {(KRXEdit*)&oneByOne, (KRXEdit*)&atOnce}) {
            model->BeginGroup(1);
            KRXEditLineColPair range(PositionOf(*model, putAt), PositionOf(*model, putAt));
            ASSERT_TRUE(model->InsertText(&range, put.data(), (int)put.size()));
        }
    }
    ReplaceOneByOne(oneByOne, replacements);
    ReplaceAtOnce(atOnce, replacements);
    if (bAmongEdits) {
        const int length = (int)TextOf(atOnce).size();
        const int from = (int)(rng() % (unsigned)(length + 1));
        const int to = std::min(length, from + (int)(rng() % 6));
        for (KRXEdit* model : {(KRXEdit*)&oneByOne, (KRXEdit*)&atOnce}) {
            const KRXEditLineCol start = PositionOf(*model, from);
            const KRXEditLineCol end = PositionOf(*model, to);
            ASSERT_TRUE(model->DeleteText(start.line, start.column, end.line, end.column));
            model->BeginGroup(0);
        }
    }
    ExpectSame(oneByOne, atOnce, "replaced");
    EXPECT_EQ(followOneByOne.positions, followAtOnce.positions);
    EXPECT_EQ(1, followAtOnce.spliceNotes);

    UnmarkSomeLines(rng, oneByOne, atOnce);
    ASSERT_TRUE(oneByOne.Undo());
    ASSERT_TRUE(atOnce.Undo());
    EXPECT_EQ(text, TextOf(atOnce));
    EXPECT_FALSE(atOnce.CanUndo());
    ExpectSame(oneByOne, atOnce, "undone");
    EXPECT_EQ(followOneByOne.positions, followAtOnce.positions);

    UnmarkSomeLines(rng, oneByOne, atOnce);
    ASSERT_TRUE(oneByOne.Redo());
    ASSERT_TRUE(atOnce.Redo());
    ExpectSame(oneByOne, atOnce, "redone");
    EXPECT_EQ(followOneByOne.positions, followAtOnce.positions);
    EXPECT_EQ(3, followAtOnce.spliceNotes);

    oneByOne.RemoveObserver(&followOneByOne);
    atOnce.RemoveObserver(&followAtOnce);
}

// The rounds of a seed, up to the first that fails.
void CompareRounds(unsigned seed, int rounds, bool bAmongEdits)
{
    TestLanguage();
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CompareRound(rng, bAmongEdits);
    }
}

TEST(SpliceRandomTest, ManyReplacementsAtOnceAgreeWithThemOneByOne)
{
    CompareRounds(20261217, 150, false);
}

// The same among the other edits of a group, which is undone and redone as
// one step: the replacements keep what they promise alone.
TEST(SpliceRandomTest, ManyReplacementsAmongTheEditsOfAGroupAgreeWithThemOneByOne)
{
    CompareRounds(20261218, 100, true);
}

// A group that is closed still refuses what it holds, also within a group
// it holds, once it no longer keeps the set of its members.
TEST(SpliceRandomTest, AClosedGroupStillKnowsItsMembers)
{
    KRXEditCompositeCommand outer;
    KRXEditCompositeCommand* inner = new KRXEditCompositeCommand;
    KRXEditCommand* a = new KRXEditCommand(nullptr, TRUE);
    KRXEditCommand* b = new KRXEditCommand(nullptr, TRUE);
    ASSERT_TRUE(inner->Add(a));
    inner->Close();
    ASSERT_TRUE(outer.Add(inner));
    ASSERT_TRUE(outer.Add(b));
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        if (closed)
            outer.Close();
        EXPECT_FALSE(outer.CanAdd(a));
        EXPECT_FALSE(outer.CanAdd(b));
        EXPECT_FALSE(outer.CanAdd(inner));
        EXPECT_FALSE(outer.Add(b));
        KRXEditCommand other(nullptr, TRUE);
        EXPECT_TRUE(outer.CanAdd(&other));
    }
    EXPECT_EQ(2, outer.GetCount());
}

} // namespace

// The undo history alone (KRXEditHistory), over a text of its own: random
// edits, typing runs, groups (a host's group, a scope inside it or alone,
// a group of edits made beforehand, a Replace All among them), Undo, Redo,
// Save at any depth and inside groups, the host's SetModified both ways,
// emptying the histories, new history sizes, commands joined to the newest
// step either way round, commands the history holds handed to it again,
// steps the editor did not make, and memory running out once or twice in a
// step. After every call it is compared with a reference, a string with
// capped histories of its own and the text of the file: the text, whether
// there is a step to undo and one to redo, and the modified flag must
// agree, and the flag reads modified whenever the text differs from the
// file. Where it reads modified at the file's own text (the text came back
// by another way, or no step leads back to the saved state) the question
// is needless; such cases are counted and must stay rare. The rounds go on
// for a while, each from its own seed, which a failure names; the
// environment variable KRX_HISTORY_RANDOM_SEED runs the round it gives.
#include <KRXEditCompositeCommand.h>
#include <KRXEditHistory.h>
#include <KRXEditHistorySerial.h>
#include <MvcTransactionModel.h>
#include <allocation_failure.h>
#include <seeded_rounds.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using skarven::foundation::CMvcCommand;

// The edits alive, each held by the history, the open group or (while it
// is made) the host.
std::set<CMvcCommand*> g_liveEdits;

// An insertion of bytes at an offset of the text, or (bInsert FALSE) a
// deletion of them: a step the editor did not make, with no states.
class ByteEdit : public CMvcCommand
{
public:
    ByteEdit(std::string& text, size_t at, std::string bytes, bool bInsert)
        : m_text(text), m_at(at), m_bytes(std::move(bytes)), m_bInsert(bInsert)
    {
        g_liveEdits.insert(this);
    }
    ~ByteEdit() override { g_liveEdits.erase(this); }
    UINT GetTypeID() override { return 0; }
    void Describe(CString& text) override { text = "ByteEdit"; }
    // A deletion leaves the string its room, so that putting the bytes back
    // while the text is as the deletion left it cannot fail.
    BOOL Execute() override { return m_bInsert ? Put() : Take(); }
    BOOL Unexecute() override { return m_bInsert ? Take() : Put(); }

    size_t End() const { return m_at + m_bytes.size(); }
    // One more typed byte: room for it first, then taking it cannot fail.
    void MakeRoom() { m_bytes.reserve(m_bytes.size() + 1); }
    void Grow(char ch) { m_bytes += ch; }

private:
    BOOL Put()
    {
        m_text.insert(m_at, m_bytes);
        return TRUE;
    }
    BOOL Take()
    {
        m_text.erase(m_at, m_bytes.size());
        return TRUE;
    }

    std::string& m_text;
    size_t m_at;
    std::string m_bytes;
    bool m_bInsert;
};

// An edit the editor made, carrying the states it joins.
class TextEdit : public ByteEdit, public KRXEditHistorySerial
{
public:
    using ByteEdit::ByteEdit;
};

// Every occurrence of a byte replaced at once, whole or not at all, as a
// Replace All: a group that holds no commands and takes none.
class ReplaceEvery : public KRXEditCompositeCommand
{
public:
    ReplaceEvery(std::string& text, char find, const std::string& put) : m_text(text), m_before(text)
    {
        for (char ch : text)
            m_after += ch == find ? put : std::string(1, ch);
    }
    BOOL Execute() override { return SetText(m_after); }
    BOOL Unexecute() override { return SetText(m_before); }
    BOOL Add(CMvcCommand*) override { return FALSE; }
    BOOL CanAdd(CMvcCommand*) override { return FALSE; }

private:
    BOOL SetText(const std::string& text)
    {
        std::string copy = text;
        m_text.swap(copy);
        return TRUE;
    }

    std::string& m_text;
    std::string m_before;
    std::string m_after;
};

// What the text model does around its history, over a string.
class Host : public skarven::foundation::MvcTransactionModel
{
public:
    Host() : history(m_undoStack, m_redoStack) {}

    // BeginGroup(0): the open group is logged when it has members.
    void CloseGroup()
    {
        if (std::unique_ptr<KRXEditCompositeCommand> pGroup = history.CloseGroup())
            history.Log(pGroup.release());
    }
    void OpenGroup()
    {
        CloseGroup();
        history.OpenGroup();
    }
    // An edit of the host's own: made, then logged, and taken back when the
    // history does not take it.
    void Edit(std::unique_ptr<CMvcCommand> pEdit)
    {
        pEdit->Execute();
        BOOL bLogged = FALSE;
        try {
            bLogged = history.Log(pEdit.get());
        } catch (...) {
            pEdit->Unexecute();
            throw;
        }
        ASSERT_TRUE(bLogged);
        pEdit.release();
    }
    // ExecuteCommand.
    BOOL Execute(CMvcCommand* pCommand)
    {
        if (history.Holds(pCommand))
            return FALSE;
        if (history.IsGroupOpen())
            return history.RunInGroup(pCommand);
        if (!pCommand->Execute())
            return FALSE;
        return history.Log(pCommand);
    }
    BOOL ExecuteNew(std::unique_ptr<CMvcCommand> pCommand)
    {
        if (!Execute(pCommand.get()))
            return FALSE;
        pCommand.release();
        return TRUE;
    }
    // A typed byte at the offset, joining the typing step when it may.
    void Type(size_t at, char ch)
    {
        CloseGroup();
        const bool bGrow = history.CanGrowTyping(typing) && typing->End() == at;
        auto pEdit = std::make_unique<TextEdit>(text, at, std::string(1, ch), true);
        if (bGrow)
            typing->MakeRoom();
        pEdit->Execute();
        if (bGrow) {
            typing->Grow(ch);
            history.GrowTyping();
            return;
        }
        history.Log(pEdit.get());
        history.TypingLogged();
        typing = pEdit.release();
    }
    // LogCommandJoined of an edit made just now, after the newest step;
    // FALSE when refused.
    BOOL JoinNew(std::unique_ptr<CMvcCommand> pEdit)
    {
        CloseGroup();
        if (!history.CanUndo()) {
            Edit(std::move(pEdit));
            return TRUE;
        }
        pEdit->Execute();
        BOOL bJoined = FALSE;
        try {
            bJoined = history.Join(pEdit.get(), FALSE);
        } catch (...) {
            pEdit->Unexecute();
            throw;
        }
        if (!bJoined) {
            pEdit->Unexecute();
            return FALSE;
        }
        pEdit.release();
        return TRUE;
    }

    // LogCommandJoined(PopLastCommand(), FALSE); a step that cannot be
    // joined goes back as it was.
    void JoinNewestTwo()
    {
        CloseGroup();
        CMvcCommand* pNewest = history.TakeNewest();
        if (!history.CanUndo()) {
            history.Log(pNewest);
            return;
        }
        try {
            history.Join(pNewest, FALSE);
        } catch (...) {
            history.Log(pNewest);
            throw;
        }
    }
    CMvcCommand* NextRedo() { return m_redoStack.Peek(); }

    std::string text;
    KRXEditHistory history;
    // The command typing last logged; it may have been freed.
    ByteEdit* typing = nullptr;
};

// The reference: the text with capped histories of whole texts, each step
// between two states of its own naming.
struct Step
{
    std::string before, after;
    unsigned from = 0, to = 0;
    // A step the editor did not make names no state.
    bool foreign = false;
    bool typing = false;
};

class Reference
{
public:
    std::string text;
    std::string file;
    std::vector<Step> undo, redo;
    size_t cap = 256;
    unsigned state = 1, saved = 1, typingState = 0;
    bool groupOpen = false;
    int groupMembers = 0;
    unsigned groupBefore = 0;
    std::string groupBeforeText;

    unsigned NewState() { return ++m_last; }
    void PushUndo(const Step& step)
    {
        undo.push_back(step);
        if (undo.size() > cap)
            undo.erase(undo.begin());
    }
    void PushRedo(const Step& step)
    {
        redo.push_back(step);
        if (redo.size() > cap)
            redo.erase(redo.begin());
    }
    void LogStep(const Step& step)
    {
        PushUndo(step);
        redo.clear();
    }
    // The text changed from before by a command logged now.
    void Logged(const std::string& before, bool foreign = false, bool typing = false)
    {
        if (groupOpen) {
            ++groupMembers;
            state = NewState();
            return;
        }
        Step step{before, text, state, NewState(), foreign, typing};
        state = step.to;
        LogStep(step);
    }
    void CloseGroup()
    {
        if (groupOpen && groupMembers > 0)
            LogStep(Step{groupBeforeText, text, groupBefore, state});
        groupOpen = false;
    }
    void OpenGroup()
    {
        CloseGroup();
        groupOpen = true;
        groupMembers = 0;
        groupBefore = state;
        groupBeforeText = text;
    }
    bool CanGrowTyping() const
    {
        return !groupOpen && !undo.empty() && undo.back().typing && undo.back().to == typingState &&
               state == typingState && redo.empty() && state != saved;
    }
    void GrowTyping()
    {
        undo.back().after = text;
        state = typingState = undo.back().to = NewState();
    }
    // Undo (bUndo) or Redo of the next step.
    void StepThrough(bool bUndo)
    {
        CloseGroup();
        std::vector<Step>& from = bUndo ? undo : redo;
        if (from.empty())
            return;
        const Step step = from.back();
        from.pop_back();
        text = bUndo ? step.before : step.after;
        state = step.foreign ? NewState() : bUndo ? step.from : step.to;
        if (bUndo)
            PushRedo(step);
        else
            PushUndo(step);
    }
    // The group atop `from` stopped where the text is and was split there.
    void Split(bool bUndo)
    {
        std::vector<Step>& from = bUndo ? undo : redo;
        const Step step = from.back();
        from.pop_back();
        const unsigned between = NewState();
        PushUndo(Step{step.before, text, step.from, between});
        PushRedo(Step{text, step.after, between, step.to});
        state = between;
    }
    // The newest step and a command, which has changed the text or not
    // (bChanged), are one step.
    void Join(bool bChanged)
    {
        const Step previous = undo.back();
        undo.pop_back();
        const unsigned before = previous.foreign ? NewState() : previous.from;
        if (bChanged)
            state = NewState();
        LogStep(Step{previous.before, text, before, state});
    }
    // Whether a step leads to the saved state, or the text is in it.
    bool SavedReachable() const
    {
        if (saved == 0)
            return false;
        if (state == saved || (groupOpen && groupBefore == saved))
            return true;
        for (const std::vector<Step>* pSteps : {&undo, &redo})
            for (const Step& step : *pSteps)
                if (!step.foreign && (step.from == saved || step.to == saved))
                    return true;
        return false;
    }
    void SetHistorySize(size_t size)
    {
        cap = std::max<size_t>(size, 1);
        while (undo.size() > cap)
            undo.erase(undo.begin());
        while (redo.size() > cap - undo.size())
            redo.erase(redo.begin());
    }

private:
    unsigned m_last = 1;
};

// What the rounds met.
struct Tally
{
    int steps = 0;
    // Calls that ran out of memory, and groups that were split where they
    // stopped, or left a part when taken back.
    int failures = 0;
    int splits = 0;
    // Needless questions: where no step leads back to the saved state, and
    // where one does but the text came back by another way.
    int needlessOutOfReach = 0;
    int needlessOtherWay = 0;
};

class Round
{
public:
    Round(unsigned seed, Tally& tally) : m_rng(seed), m_tally(tally) {}

    void Run(int nSteps)
    {
        for (int n = 0; n < nSteps && !testing::Test::HasFailure(); ++n) {
            OneStep();
            SCOPED_TRACE(testing::Message() << "step " << n << ", call " << m_nOp);
            Compare();
            ++m_tally.steps;
        }
    }

private:
    int Pick(int n) { return (int)(m_rng() % (unsigned)n); }
    char Letter() { return (char)('a' + Pick(4)); }
    size_t Offset() { return (size_t)Pick((int)m_host.text.size() + 1); }
    std::string Letters()
    {
        std::string bytes;
        for (int n = 1 + Pick(3); n > 0; --n)
            bytes += Letter();
        return bytes;
    }
    // A new edit of the text as it is: an insertion or a deletion, made by
    // the editor or not.
    std::unique_ptr<ByteEdit> NewEdit(bool* pForeign)
    {
        *pForeign = Pick(12) == 0;
        const bool bInsert = m_host.text.empty() || Pick(3) != 0;
        size_t at = Offset();
        std::string bytes = Letters();
        if (!bInsert) {
            at = std::min(at, m_host.text.size() - 1);
            bytes = m_host.text.substr(at, 1 + (size_t)Pick(3));
        }
        if (*pForeign)
            return std::make_unique<ByteEdit>(m_host.text, at, bytes, bInsert);
        return std::make_unique<TextEdit>(m_host.text, at, bytes, bInsert);
    }

    // Runs the call; memory may run out once, or twice, at an allocation
    // of it. TRUE when it did and the call raised.
    bool Failing(const std::function<void()>& call)
    {
        if (Pick(3) != 0) {
            call();
            return false;
        }
        const alloc_test::Outcome outcome = alloc_test::RunFailingAt(1 + Pick(6), call, Pick(2) ? 1 + Pick(4) : 0);
        m_tally.failures += outcome.threw;
        return outcome.threw;
    }

    void OneStep()
    {
        Host& h = m_host;
        Reference& r = m_reference;
        const std::string before = h.text;
        m_nOp = Pick(20);
        switch (m_nOp) {
        case 0:
        case 1:
        case 2: {
            bool bForeign = false;
            if (!Failing([&] { h.Edit(NewEdit(&bForeign)); }))
                r.text = h.text, r.Logged(before, bForeign);
            break;
        }
        case 3:
        case 4: {
            // A typing run, at the typing step's end or anywhere; typing
            // closes an open group first.
            h.CloseGroup();
            r.CloseGroup();
            for (int n = 1 + Pick(4); n > 0; --n) {
                const std::string was = h.text;
                ASSERT_EQ(r.CanGrowTyping(), (bool)h.history.CanGrowTyping(h.typing));
                const bool bGrow = r.CanGrowTyping() && Pick(4) != 0;
                const size_t at = bGrow ? h.typing->End() : Offset();
                const bool bJoins = r.CanGrowTyping() && h.typing->End() == at;
                if (Failing([&] { h.Type(at, Letter()); }))
                    break;
                r.text = h.text;
                if (bJoins)
                    r.GrowTyping();
                else
                    r.Logged(was, false, true), r.typingState = r.state;
            }
            break;
        }
        case 5:
        case 6:
        case 7: {
            const bool bUndo = Pick(2) == 0;
            std::vector<Step>& from = bUndo ? r.undo : r.redo;
            r.CloseGroup();
            h.CloseGroup();
            CMvcCommand* pOther = bUndo ? h.NextRedo() : h.history.GetNewest();
            if (!Failing([&] { bUndo ? h.history.Step(TRUE) : h.history.Step(FALSE); })) {
                r.StepThrough(bUndo);
            } else if ((bUndo ? h.NextRedo() : h.history.GetNewest()) != pOther) {
                ASSERT_FALSE(from.empty());
                ++m_tally.splits;
                r.text = h.text;
                r.Split(bUndo);
            }
            break;
        }
        case 8:
        case 9:
            h.history.MarkSaved();
            r.saved = r.state;
            r.file = r.text;
            break;
        case 10: {
            const BOOL bModified = Pick(2) == 0;
            h.history.SetModified(bModified);
            if (!bModified) {
                r.saved = r.state;
                r.file = r.text;
            } else if (r.state == r.saved) {
                r.saved = 0;
            }
            break;
        }
        case 11:
            // A host's group; or, when one is open, it closes.
            if (h.history.IsGroupOpen() && Pick(2) == 0) {
                h.CloseGroup();
                r.CloseGroup();
            } else if (!Failing([&] { h.OpenGroup(); })) {
                r.OpenGroup();
            } else {
                r.CloseGroup();
            }
            break;
        case 12:
            Scope();
            break;
        case 13: {
            // A Replace All, or a group of edits made beforehand.
            std::unique_ptr<KRXEditCompositeCommand> pCommand;
            const bool bReplace = Pick(2) == 0;
            if (Failing([&] {
                    if (bReplace) {
                        pCommand = std::make_unique<ReplaceEvery>(h.text, Letter(), Letters());
                    } else {
                        pCommand = std::make_unique<KRXEditCompositeCommand>();
                        for (int n = 1 + Pick(3); n > 0; --n) {
                            auto pMember = std::make_unique<TextEdit>(h.text, Offset(), Letters(), true);
                            pCommand->Add(pMember.get());
                            pMember.release();
                        }
                    }
                    ASSERT_TRUE(h.ExecuteNew(std::move(pCommand)));
                }))
                break;
            r.text = h.text;
            r.Logged(before);
            break;
        }
        case 14: {
            // A command joined to the newest step, after it; or made before
            // another, which the history takes first, and joined to it as
            // the first.
            bool bForeign = false;
            h.CloseGroup();
            r.CloseGroup();
            if (Pick(2) == 0) {
                const bool bAlone = r.undo.empty();
                if (Failing([&] { ASSERT_TRUE(h.JoinNew(NewEdit(&bForeign))); }))
                    break;
                r.text = h.text;
                if (bAlone)
                    r.Logged(before, bForeign);
                else
                    r.Join(true);
                break;
            }
            std::unique_ptr<ByteEdit> pFirst = NewEdit(&bForeign);
            pFirst->Execute();
            const std::string afterFirst = h.text;
            bool bThenForeign = false;
            h.Edit(NewEdit(&bThenForeign));
            ASSERT_TRUE(h.history.Join(pFirst.get(), TRUE));
            pFirst.release();
            r.text = h.text;
            r.Logged(afterFirst, bThenForeign);
            r.Join(true);
            r.undo.back().before = before;
            break;
        }
        case 15: {
            // The newest step taken off and joined to the one before it; put
            // back as it was when it cannot be.
            h.CloseGroup();
            r.CloseGroup();
            if (r.undo.empty())
                break;
            const Step newest = r.undo.back();
            if (Failing([&] { h.JoinNewestTwo(); }) || r.undo.size() == 1) {
                if (newest.foreign)
                    r.state = r.NewState();
                r.undo.back().to = r.state;
                r.redo.clear();
                break;
            }
            r.undo.pop_back();
            r.Join(newest.foreign);
            break;
        }
        case 16:
            // A command the history holds, handed to it again.
            HeldAgain();
            break;
        case 17:
            h.history.Empty();
            r.undo.clear();
            r.redo.clear();
            break;
        case 18: {
            const int size = Pick(4) == 0 ? 256 : 1 + Pick(6);
            h.SetHistorySize(size);
            r.SetHistorySize((size_t)size);
            break;
        }
        default: {
            bool bForeign = false;
            if (!Failing([&] { ASSERT_TRUE(h.ExecuteNew(NewEdit(&bForeign))); }))
                r.text = h.text, r.Logged(before, bForeign);
            break;
        }
        }
    }

    // The edits of one operation as one step, as a group scope makes them:
    // it opens a group unless one is open, and a failure takes back what it
    // opened.
    void Scope()
    {
        Host& h = m_host;
        Reference& r = m_reference;
        const bool bOpens = !h.history.IsGroupOpen();
        if (bOpens) {
            if (Failing([&] { h.OpenGroup(); })) {
                r.CloseGroup();
                return;
            }
            r.OpenGroup();
        }
        bool bFailed = false;
        for (int n = 1 + Pick(3); n > 0 && !bFailed; --n) {
            const std::string was = h.text;
            bool bForeign = false;
            bFailed = Failing([&] {
                if (Pick(4) == 0)
                    ASSERT_TRUE(h.ExecuteNew(std::make_unique<ReplaceEvery>(h.text, Letter(), Letters())));
                else
                    h.Edit(NewEdit(&bForeign));
            });
            if (!bFailed) {
                r.text = h.text;
                r.Logged(was, bForeign);
            }
        }
        if (!bOpens)
            return;
        if (!bFailed) {
            h.CloseGroup();
            r.CloseGroup();
            return;
        }
        std::unique_ptr<KRXEditCompositeCommand> pRest;
        alloc_test::RunFailingAt(Pick(2) ? 1 + Pick(3) : 0, [&] { pRest = h.history.TakeBackGroup(); });
        r.groupOpen = false;
        r.text = h.text;
        if (!pRest) {
            ASSERT_EQ(r.groupBeforeText, h.text) << "taken back";
            r.state = r.groupBefore;
            return;
        }
        ++m_tally.splits;
        h.history.Log(pRest.release());
        r.state = r.NewState();
        r.LogStep(Step{r.groupBeforeText, r.text, r.groupBefore, r.state});
    }

    // A command that the open group or a step holds does not run again and
    // is not joined to the newest step: either way round, nothing changes.
    void HeldAgain()
    {
        Host& h = m_host;
        if (CMvcCommand* pCommand = PickHeld()) {
            const std::string before = h.text;
            ASSERT_FALSE(h.Execute(pCommand));
            ASSERT_EQ(before, h.text);
        }
        // Joining closes an open group first, which may push a step off.
        m_reference.CloseGroup();
        h.CloseGroup();
        CMvcCommand* pCommand = PickHeld();
        if (pCommand && h.history.CanUndo()) {
            ASSERT_FALSE(h.history.Join(pCommand, Pick(2) == 0));
        }
    }
    // An edit alive, or the newest step; NULL when there is none.
    CMvcCommand* PickHeld()
    {
        std::vector<CMvcCommand*> held(g_liveEdits.begin(), g_liveEdits.end());
        if (CMvcCommand* pNewest = m_host.history.GetNewest())
            held.push_back(pNewest);
        return held.empty() ? NULL : held[(size_t)Pick((int)held.size())];
    }

    void Compare()
    {
        Host& h = m_host;
        Reference& r = m_reference;
        ASSERT_EQ(r.text, h.text);
        ASSERT_EQ(!r.undo.empty(), (bool)h.history.CanUndo());
        ASSERT_EQ(!r.redo.empty(), (bool)h.history.CanRedo());
        ASSERT_EQ(r.groupOpen, (bool)h.history.IsGroupOpen());
        const bool bModified = h.history.IsModified() != FALSE;
        if (h.text != r.file) {
            ASSERT_TRUE(bModified) << "the text differs from the file";
        }
        ASSERT_EQ(r.state != r.saved, bModified) << "the text reads unmodified exactly in the saved state";
        if (bModified && h.text == r.file)
            ++(r.SavedReachable() ? m_tally.needlessOtherWay : m_tally.needlessOutOfReach);
    }

    std::mt19937 m_rng;
    Tally& m_tally;
    // The kind of call the step made, for a failure to name.
    int m_nOp = 0;
    Host m_host;
    Reference m_reference;
};

} // namespace

TEST(HistoryRandom, TheTextReadsModifiedWheneverItDiffersFromTheFile)
{
    krx::test::SeededRounds rounds("KRX_HISTORY_RANDOM_SEED", 15000);
    Tally tally;
    for (unsigned seed = 0; rounds.Next(&seed);) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Round(seed, tally).Run(400);
        if (testing::Test::HasFailure())
            break;
    }
    std::printf("%d rounds, %d steps, %d ran out of memory, %d groups split; needless questions: %d where no step "
                "leads back to the saved state, %d where the text came back by another way\n",
                rounds.Count(), tally.steps, tally.failures, tally.splits, tally.needlessOutOfReach, tally.needlessOtherWay);
    EXPECT_LT((tally.needlessOutOfReach + tally.needlessOtherWay) * 50, tally.steps) << "needless questions";
}

// Undo, redo, command groups, typing merge and the modified flag.
#include "textmodel_fixture.h"

#include <IKRXEditUpdateBatch.h>
#include <KRXEditCompositeCommand.h>
#include <KRXEditGroupScope.h>
#include <editor_resource.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

class HistoryTest : public ModelTest
{
protected:
    // Types the characters one at a time at the end of line 0, as the
    // controller does.
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            const KRXEditLineCol caret(0, model.GetLineLength(0));
            ASSERT_TRUE(model.InsertTyped(&typing, caret, one));
        }
    }
    int UndoSteps()
    {
        int steps = 0;
        while (model.Undo())
            ++steps;
        return steps;
    }
    // Saving is the ordinary way to mark the text unmodified.
    void Save() { ASSERT_TRUE(model.Save("history.txt")); }

    KRXEditCommand* typing = nullptr;
};

} // namespace

TEST_F(HistoryTest, TypedLettersJoinIntoOneStep)
{
    Type("a");
    Type("bc");
    EXPECT_EQ("abc", TextOf(model));
    ASSERT_NE(nullptr, typing);
    EXPECT_STREQ("abc", typing->m_strText.GetCopy());
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ("", TextOf(model));
}

TEST_F(HistoryTest, CharacterClassesSeparateSteps)
{
    Type("ab cd");
    EXPECT_EQ(3, UndoSteps());
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ("ab", TextOf(model));
}

TEST_F(HistoryTest, FirstCharacterAfterSaveStartsAStep)
{
    Type("ab");
    Save();
    EXPECT_FALSE(model.IsModified());
    Type("c");
    EXPECT_TRUE(model.IsModified());
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ("ab", TextOf(model));
    EXPECT_FALSE(model.IsModified());
    ASSERT_TRUE(model.Redo());
    EXPECT_TRUE(model.IsModified());
}

TEST_F(HistoryTest, TypingAfterUndoWithRedoPendingStartsAStep)
{
    // The typing command stays newest while the later edit waits for redo;
    // joining would leave that redo with positions that no longer fit.
    Type("ab");
    ASSERT_TRUE(model.InsertTextAt(0, 0, "X"));
    ASSERT_TRUE(model.Undo());
    ASSERT_EQ(typing, model.GetLastCommand());
    ASSERT_TRUE(model.CanRedo());
    Type("c");
    EXPECT_EQ("abc", TextOf(model));
    EXPECT_FALSE(model.CanRedo());
    EXPECT_EQ(2, UndoSteps());
    EXPECT_EQ("", TextOf(model));
}

TEST_F(HistoryTest, ModifiedFlagFollowsTheSavedStateNotAnAddress)
{
    // Save, undo the saved step, make a new one: the freed command's memory
    // may well hold the new command, and the text is still modified.
    ASSERT_TRUE(model.InsertTextAt(0, 0, "saved"));
    Save();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(model.Undo());
        EXPECT_TRUE(model.IsModified());
        ASSERT_TRUE(model.InsertTextAt(0, 0, "other"));
        EXPECT_TRUE(model.IsModified()) << "round " << i;
        ASSERT_TRUE(model.Undo());
        ASSERT_TRUE(model.InsertTextAt(0, 0, "saved"));
        EXPECT_TRUE(model.IsModified()) << "same text, but not the saved step";
    }
}

TEST_F(HistoryTest, GroupUndoesAsOneStep)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    ASSERT_TRUE(model.Undo());
    ASSERT_TRUE(model.CanRedo());
    ASSERT_NE(nullptr, model.BeginGroup(1));
    EXPECT_TRUE(model.IsGroupOpen());
    ASSERT_TRUE(model.InsertTextAt(0, 0, "one "));
    ASSERT_TRUE(model.InsertTextAt(0, 4, "two"));
    EXPECT_FALSE(model.CanUndo()) << "the open group is not in the history yet";
    EXPECT_NE(nullptr, model.BeginGroup(0));
    EXPECT_FALSE(model.CanRedo()) << "logging the group empties the redo history";
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ("", TextOf(model));
}

TEST_F(HistoryTest, EmptyGroupLeavesTheHistoryAlone)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    skarven::foundation::CMvcCommand* last = model.GetLastCommand();
    model.BeginGroup(1);
    EXPECT_EQ(nullptr, model.BeginGroup(0));
    EXPECT_EQ(last, model.GetLastCommand());
}

TEST_F(HistoryTest, UndoClosesAnOpenGroupFirst)
{
    {
        KRXEditGroupScope outer(&model);
        KRXEditGroupScope inner(&model);
        ASSERT_TRUE(model.InsertTextAt(0, 0, "a"));
        ASSERT_TRUE(model.InsertTextAt(0, 1, "b"));
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ("", TextOf(model));
        EXPECT_FALSE(model.IsGroupOpen());
    }
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(HistoryTest, JoinedLoggingMakesOneStepOfTwo)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "first "));
    KRXEditCommand* second = new KRXEditCommand(&model, TRUE);
    second->SetStart(0, 6);
    second->m_strText = "second";
    ASSERT_TRUE(second->Execute());
    ASSERT_TRUE(model.LogCommandJoined(second, FALSE));
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ("", TextOf(model));
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ("first second", TextOf(model));
}

TEST_F(HistoryTest, ClearingTheHistoryKeepsAModifiedTextModified)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "a"));
    model.ClearHistoryKeepModified();
    EXPECT_TRUE(model.IsModified());
    ASSERT_TRUE(model.InsertTextAt(0, 1, "b"));
    ASSERT_TRUE(model.Undo());
    EXPECT_TRUE(model.IsModified()) << "no undo reaches the saved text";
}

TEST_F(HistoryTest, GroupRefusesItsOwnMembers)
{
    KRXEditCompositeCommand outer;
    KRXEditCompositeCommand* inner = new KRXEditCompositeCommand;
    KRXEditCommand* command = new KRXEditCommand(&model, TRUE);
    ASSERT_TRUE(inner->Add(command));
    ASSERT_TRUE(outer.Add(inner));
    EXPECT_FALSE(outer.Add(command));
    EXPECT_FALSE(outer.Add(inner));
    EXPECT_EQ(1, outer.GetCount());
}

TEST_F(HistoryTest, LineTooWideForTypingIsBrokenByTheModel)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, std::string(2048, 'a').c_str()));
    Type("b");
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_EQ(2048, model.GetLineLength(0));
    EXPECT_EQ(1, model.GetLineLength(1));
    EXPECT_EQ(nullptr, typing);
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(std::string(2048, 'a'), TextOf(model));
}

namespace {

// An observer that runs out of memory when it is told of the next edit
// command, or when it resumes the updates it was asked to hold back.
class FailingObserver : public skarven::foundation::IObserver, public IKRXEditUpdateBatch
{
public:
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = IsEqualGUID(iid, IID_IKRXEditUpdateBatch) ? static_cast<IKRXEditUpdateBatch*>(this) : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
    {
        if (failOnCommand && message && message->GetTypeID() == EDITMSG_COMMAND) {
            failOnCommand = false;
            AfxThrowMemoryException();
        }
    }
    void HoldUpdates() override {}
    void ResumeUpdates() override
    {
        if (failOnResume) {
            failOnResume = false;
            throw std::bad_alloc();
        }
    }

    bool failOnCommand = false;
    bool failOnResume = false;
};

} // namespace

// A step whose observer fails while it is told of the change is made and
// logged all the same; the failure is raised once it is.
TEST_F(HistoryTest, AnObserverThatFailsDoesNotKeepAChangeFromTheHistory)
{
    SetText("one two");
    FailingObserver failing;
    model.AddObserver(&failing);
    KRXEditCommand* insert = new KRXEditCommand(&model, TRUE);
    insert->SetStart(0, 3);
    insert->SetEnd(0, 3);
    insert->m_strText = "!";
    failing.failOnCommand = true;
    {
        KRXEditGroupScope group(&model);
        EXPECT_THROW(model.ExecuteCommand(insert), CMemoryException*);
    }
    EXPECT_EQ("one! two", TextOf(model));
    failing.failOnCommand = true;
    EXPECT_THROW(model.Undo(), CMemoryException*);
    EXPECT_EQ("one two", TextOf(model));
    EXPECT_FALSE(model.CanUndo());
    ASSERT_TRUE(model.Redo()) << "the undone step can be redone";
    EXPECT_EQ("one! two", TextOf(model));
    model.RemoveObserver(&failing);
}

namespace {

int g_nCountedDeleted = 0;

// A command that counts its deletions; it can also run out of memory when
// it runs, before it has changed anything.
class CountedCommand : public KRXEditCommand
{
public:
    CountedCommand(KRXEdit* pModel, bool bFailToRun) : KRXEditCommand(pModel, TRUE), m_bFailToRun(bFailToRun) {}
    ~CountedCommand() override { ++g_nCountedDeleted; }
    BOOL Execute() override
    {
        if (m_bFailToRun)
            throw std::bad_alloc();
        return KRXEditCommand::Execute();
    }

private:
    bool m_bFailToRun;
};

std::unique_ptr<skarven::foundation::CMvcCommand> NewInsert(KRXEdit* pModel, bool bFailToRun)
{
    auto command = std::make_unique<CountedCommand>(pModel, bFailToRun);
    command->SetStart(0, 3);
    command->SetEnd(0, 3);
    command->m_strText = "!";
    return command;
}

} // namespace

// A new command handed to the model is deleted exactly once: by the model
// when it fails to run, by the history once it is logged, also when an
// observer fails after it ran.
TEST_F(HistoryTest, ANewCommandIsDeletedOnceWhetherItRunsOrFails)
{
    SetText("one two");
    FailingObserver failing;
    model.AddObserver(&failing);
    g_nCountedDeleted = 0;
    {
        KRXEditGroupScope group(&model);
        EXPECT_THROW(model.ExecuteNewCommand(NewInsert(&model, true)), std::bad_alloc);
        EXPECT_EQ(1, g_nCountedDeleted) << "it never ran";
        failing.failOnCommand = true;
        EXPECT_THROW(model.ExecuteNewCommand(NewInsert(&model, false)), CMemoryException*);
        EXPECT_EQ(1, g_nCountedDeleted) << "the open group holds it";
    }
    EXPECT_EQ("one! two", TextOf(model));
    failing.failOnCommand = true;
    EXPECT_THROW(model.ExecuteNewCommand(NewInsert(&model, false)), CMemoryException*);
    EXPECT_EQ(1, g_nCountedDeleted) << "the history holds it";
    EXPECT_EQ("one!! two", TextOf(model));
    model.RemoveObserver(&failing);
    model.Reset();
    EXPECT_EQ(3, g_nCountedDeleted);
}

// Resuming the updates held back during an undo fails without ending the
// program, whatever it raises.
TEST_F(HistoryTest, ResumingHeldUpdatesMayFail)
{
    SetText("one");
    ASSERT_TRUE(model.InsertTextAt(0, 3, " two"));
    FailingObserver failing;
    model.AddObserver(&failing);
    failing.failOnResume = true;
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ("one", TextOf(model));
    EXPECT_FALSE(failing.failOnResume) << "it was asked";
    model.RemoveObserver(&failing);
}

namespace {

const char kThreeLines[] = "alpha one\r\nbeta two\r\ngamma three";

struct ReplaceAllGroupCase
{
    const char* name;
    // Makes the edits, a Replace All among them, as one step.
    std::function<void(KRXEdit&)> makeStep;
    std::string after;
};

// A command that inserts the text at the position; the caller runs it.
KRXEditCommand* NewInsert(KRXEdit& model, int line, int column, const char* text)
{
    KRXEditCommand* command = new KRXEditCommand(&model, TRUE);
    command->SetStart(line, column);
    command->SetEnd(line, column);
    command->m_strText = text;
    return command;
}

std::vector<ReplaceAllGroupCase> ReplaceAllGroupCases()
{
    auto group = [](std::function<void(KRXEdit&)> edits) {
        return [edits](KRXEdit& m) {
            ASSERT_NE(nullptr, m.BeginGroup(1));
            edits(m);
            ASSERT_NE(nullptr, m.BeginGroup(0));
        };
    };
    return {
        {"Replace All, then an insertion", group([](KRXEdit& m) {
             ReplaceAll(m, "a", "A");
             ASSERT_TRUE(m.InsertTextAt(1, 0, "NEW "));
         }),
         "AlphA one\r\nNEW betA two\r\ngAmmA three"},
        {"Replace All, then a deletion", group([](KRXEdit& m) {
             ReplaceAll(m, "a", "A");
             ASSERT_TRUE(m.DeleteText(1, 0, 2, 2));
         }),
         "AlphA one\r\nmmA three"},
        {"Replace All first, an insertion and a deletion after it", group([](KRXEdit& m) {
             ReplaceAll(m, "a", "A");
             ASSERT_TRUE(m.InsertTextAt(1, 0, "NEW "));
             ASSERT_TRUE(m.DeleteText(2, 0, 2, 2));
         }),
         "AlphA one\r\nNEW betA two\r\nmmA three"},
        {"Replace All between an insertion and a deletion", group([](KRXEdit& m) {
             ASSERT_TRUE(m.InsertTextAt(0, 0, "a "));
             ReplaceAll(m, "a", "A");
             ASSERT_TRUE(m.DeleteText(1, 0, 1, 5));
         }),
         "A AlphA one\r\ntwo\r\ngAmmA three"},
        {"Replace All last, after a deletion and an insertion", group([](KRXEdit& m) {
             ASSERT_TRUE(m.DeleteText(0, 0, 0, 6));
             ASSERT_TRUE(m.InsertTextAt(2, 5, "\r\na"));
             ReplaceAll(m, "a", "A");
         }),
         "one\r\nbetA two\r\ngAmmA\r\nA three"},
        {"Replace All putting in line breaks between line breaks put in and taken out", group([](KRXEdit& m) {
             ASSERT_TRUE(m.InsertTextAt(0, 0, "x\r\n"));
             ReplaceAll(m, "o", "o\r\n");
             ASSERT_TRUE(m.DeleteText(0, 0, 1, 0));
         }),
         "alpha o\r\nne\r\nbeta two\r\n\r\ngamma three"},
        {"two Replace Alls with an insertion between them, in a group scope", [](KRXEdit& m) {
             KRXEditGroupScope scope(&m);
             ReplaceAll(m, "a", "b");
             ASSERT_TRUE(m.InsertTextAt(0, 0, "a"));
             ReplaceAll(m, "b", "ab");
         },
         "aablphab one\r\nabetab two\r\ngabmmab three"},
        {"an insertion joined to the step of a Replace All", [](KRXEdit& m) {
             ReplaceAll(m, "a", "A");
             KRXEditCommand* insert = NewInsert(m, 0, 0, "Z");
             ASSERT_TRUE(insert->Execute());
             ASSERT_TRUE(m.LogCommandJoined(insert, FALSE));
         },
         "ZAlphA one\r\nbetA two\r\ngAmmA three"},
        {"an insertion joined to a group holding a Replace All among edits", [](KRXEdit& m) {
             ASSERT_NE(nullptr, m.BeginGroup(1));
             ASSERT_TRUE(m.InsertTextAt(0, 0, "a "));
             ReplaceAll(m, "a", "A");
             ASSERT_TRUE(m.DeleteText(1, 0, 1, 5));
             KRXEditCommand* insert = NewInsert(m, 2, 0, "Z");
             ASSERT_TRUE(insert->Execute());
             ASSERT_TRUE(m.LogCommandJoined(insert, FALSE)) << "joined as the group closes";
         },
         "A AlphA one\r\ntwo\r\nZgAmmA three"},
    };
}

} // namespace

// A group takes every command run while it is open, a Replace All among
// them, in order: one Undo gives the text before it, one Redo the text
// after it, and the flag reads modified exactly when the text is not the
// one saved.
TEST_F(HistoryTest, AGroupHoldingAReplaceAllIsUndoneAndRedoneWhole)
{
    for (const ReplaceAllGroupCase& c : ReplaceAllGroupCases()) {
        SCOPED_TRACE(c.name);
        SetText(kThreeLines);
        Save();
        c.makeStep(model);
        ASSERT_EQ(c.after, TextOf(model));
        EXPECT_FALSE(model.IsGroupOpen());
        EXPECT_TRUE(model.IsModified());
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(kThreeLines, TextOf(model));
        EXPECT_FALSE(model.IsModified());
        EXPECT_FALSE(model.CanUndo()) << "one step";
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(c.after, TextOf(model));
        EXPECT_TRUE(model.IsModified());
        EXPECT_FALSE(model.CanRedo());
        Save();
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(kThreeLines, TextOf(model));
        EXPECT_TRUE(model.IsModified());
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(c.after, TextOf(model));
        EXPECT_FALSE(model.IsModified());
    }
}

// A command an open group already holds is not run again: nothing would
// record the change. Joining a command to the step that holds it changes
// nothing either.
TEST_F(HistoryTest, ACommandThatCannotBeRecordedDoesNotRun)
{
    SetText(kThreeLines);
    KRXEditCommand* insert = NewInsert(model, 0, 0, "Z");
    model.BeginGroup(1);
    ASSERT_TRUE(model.ExecuteCommand(insert));
    EXPECT_FALSE(model.ExecuteCommand(insert));
    EXPECT_EQ("Zalpha one\r\nbeta two\r\ngamma three", TextOf(model));
    model.BeginGroup(0);
    EXPECT_FALSE(model.LogCommandJoined(insert, FALSE));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(kThreeLines, TextOf(model));
    EXPECT_FALSE(model.CanUndo());
}

namespace {

// A model whose history takes no command while it refuses.
class RefusingModel : public KRXEdit
{
public:
    BOOL LogCommand(skarven::foundation::CMvcCommand* pCommand) override
    {
        return refuse ? FALSE : KRXEdit::LogCommand(pCommand);
    }

    bool refuse = false;
};

} // namespace

// An insertion or deletion whose command the history does not take is not
// made.
TEST(RefusedHistoryTest, AnEditWhoseCommandIsNotLoggedLeavesTheText)
{
    TestLanguage();
    RefusingModel model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    ASSERT_TRUE(model.InsertTextAt(0, 0, kThreeLines));
    model.refuse = true;
    EXPECT_FALSE(model.InsertTextAt(1, 2, "x"));
    EXPECT_FALSE(model.InsertTextAt(1, 2, "\r\n"));
    EXPECT_FALSE(model.DeleteText(0, 1, 1, 2));
    EXPECT_EQ(kThreeLines, TextOf(model));
    model.refuse = false;
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ("", TextOf(model));
    EXPECT_FALSE(model.CanUndo());
}

/*
 * Drives an undo and redo model with commands that note each execute, unexecute and delete in a
 * shared journal. The tests log or execute commands, move them between the two histories, resize
 * or reset the model, and then compare the returned ids and the journal. The journal shows what a
 * returned pointer can't: which command ran, which was deleted and in what order. A command
 * belongs to the model once it has been logged, so the tests delete only one that the model
 * refused.
 */
#include "MvcTransactionModel.h"
#include "counting_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace skarven::foundation;

namespace {

// The journal is a fixture member and the models are locals of the test bodies, so it is still
// there when a model's destructor deletes its commands and they write their last entry.
class TransactionModelTest : public testing::Test {
protected:
    std::vector<std::string> journal;

    // The caller owns the result until a model takes it. With executes set to FALSE the command
    // notes its execution but reports failure.
    CountingCommand* Make(int id, BOOL executes = TRUE)
    {
        return new CountingCommand(id, journal, executes);
    }

    // Null becomes -1, so a missing command shows up as a wrong id and not as a crash. The cast
    // holds because the commands made in these tests are CountingCommand objects or derived from
    // it.
    static int IdOf(CMvcCommand* command)
    {
        return command == nullptr ? -1 : static_cast<CountingCommand*>(command)->Id();
    }

    // Compares whole entries, so counting "delete 1" does not pick up "delete 10".
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    // Undoes until nothing is left; returns the ids in the order undone.
    static std::vector<int> UndoAll(MvcTransactionModel& model)
    {
        std::vector<int> ids;
        // Undo also gives null after moving nothing but non-undoable commands, so the loop ends
        // there too. The returned pointers still belong to the model.
        while (CMvcCommand* command = model.Undo())
            ids.push_back(IdOf(command));
        return ids;
    }

    static std::vector<int> RedoAll(MvcTransactionModel& model)
    {
        std::vector<int> ids;
        while (CMvcCommand* command = model.Redo())
            ids.push_back(IdOf(command));
        return ids;
    }
};

// The default size is 256. Logging 257 commands deletes only command 1, and undoing then yields
// 257 down to 2, which is 256 commands.
TEST_F(TransactionModelTest, The257thLoggedCommandPushesOutAndDeletesTheFirst)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 257; ++id)
        EXPECT_TRUE(model.LogCommand(Make(id)));

    EXPECT_EQ((std::vector<std::string>{"delete 1"}), journal);

    std::vector<int> expected;
    for (int id = 257; id >= 2; --id)
        expected.push_back(id);
    EXPECT_EQ(expected, UndoAll(model));
    EXPECT_EQ(nullptr, model.Undo());
}

TEST_F(TransactionModelTest, UndoAndRedoRunCommandsNewestFirstThenInReverse)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 3; ++id)
        model.LogCommand(Make(id));
    EXPECT_TRUE(journal.empty()) << "logging must not execute";

    EXPECT_EQ((std::vector<int>{3, 2, 1}), UndoAll(model));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), RedoAll(model));
    EXPECT_EQ((std::vector<std::string>{"unexecute 3", "unexecute 2", "unexecute 1", "execute 1",
                                        "execute 2", "execute 3"}),
              journal);
}

// After two undos, command 1 can be undone and 2 and 3 can be redone. Logging 4 starts a new
// branch, so 2 and 3 are deleted; the count of two entries shows that 1 and 4 were left alone.
TEST_F(TransactionModelTest, LoggingDeletesEveryRedoableCommand)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 3; ++id)
        model.LogCommand(Make(id));
    model.Undo();
    model.Undo();
    journal.clear();

    model.LogCommand(Make(4));

    EXPECT_EQ(1, Count("delete 2"));
    EXPECT_EQ(1, Count("delete 3"));
    EXPECT_EQ(2u, journal.size());
    EXPECT_EQ(nullptr, model.Redo());
    EXPECT_EQ((std::vector<int>{4, 1}), UndoAll(model));
}

TEST_F(TransactionModelTest, UndoAndRedoCarryNonUndoableCommandsOverWithoutRunningThem)
{
    MvcTransactionModel model;
    model.LogCommand(Make(1));
    CountingCommand* fixedPoint = Make(2);
    fixedPoint->SetUndoable(FALSE);
    model.LogCommand(fixedPoint);

    // Command 2 is newest but not undoable, so it moves to the redo history without running and
    // the same call goes on to undo command 1.
    EXPECT_EQ(1, IdOf(model.Undo()));
    EXPECT_EQ((std::vector<std::string>{"unexecute 1"}), journal);

    // Command 1 was moved last and is therefore redone first. The redo stops there and leaves
    // command 2 waiting.
    EXPECT_EQ(1, IdOf(model.Redo()));
    // The next redo moves command 2 back without executing it.
    EXPECT_EQ(nullptr, model.Redo());
    EXPECT_EQ((std::vector<std::string>{"unexecute 1", "execute 1"}), journal);
    EXPECT_EQ(1, IdOf(model.Undo())) << "command 2 is back below the top of the undo history";
}

TEST_F(TransactionModelTest, UndoOverOnlyNonUndoableCommandsMovesThemAllAndYieldsNull)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 3; ++id) {
        CountingCommand* command = Make(id);
        command->SetUndoable(FALSE);
        model.LogCommand(command);
    }

    // The first call moves the three commands and finds nothing to run; the second finds the
    // history already empty.
    EXPECT_EQ(nullptr, model.Undo());
    EXPECT_EQ(nullptr, model.Undo());
    EXPECT_TRUE(journal.empty());
    // All three now wait in the redo history; logging deletes them.
    model.LogCommand(Make(4));
    EXPECT_EQ(3, static_cast<int>(journal.size()));
}

// A failed execution must not count as a new step: command 2 can still be redone, and command 3
// appears in neither history.
TEST_F(TransactionModelTest, FailedExecutionLogsNothingAndLeavesTheCommandWithTheCaller)
{
    MvcTransactionModel model;
    model.LogCommand(Make(1));
    model.LogCommand(Make(2));
    model.Undo();
    journal.clear();

    CountingCommand* failing = Make(3, FALSE);
    EXPECT_FALSE(model.ExecuteCommand(failing));

    EXPECT_EQ((std::vector<std::string>{"execute 3"}), journal);
    EXPECT_EQ(2, IdOf(model.Redo())) << "the redo history was not emptied";
    EXPECT_EQ((std::vector<int>{2, 1}), UndoAll(model));
    // The model refused the command, so it still belongs to the test.
    delete failing;
}

// A subclass that overrides LogCommand must also see the commands that arrive through
// ExecuteCommand. The single "execute 1" shows that logging does not run the command a second
// time.
TEST_F(TransactionModelTest, ExecuteCommandExecutesOnceThenLogsThroughTheOverride)
{
    struct RecordingModel : MvcTransactionModel {
        int logged = 0;
        BOOL LogCommand(CMvcCommand* command) override
        {
            ++logged;
            return MvcTransactionModel::LogCommand(command);
        }
    } model;

    EXPECT_TRUE(model.ExecuteCommand(Make(1)));

    EXPECT_EQ(1, model.logged);
    EXPECT_EQ((std::vector<std::string>{"execute 1"}), journal);
    EXPECT_EQ(1, IdOf(model.Undo()));
}

TEST_F(TransactionModelTest, ResetDeletesBothHistoriesAndTheModelStaysModified)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 4; ++id)
        model.LogCommand(Make(id));
    model.Undo();
    model.Undo();
    journal.clear();

    model.Reset();

    // Two undos left 1 and 2 to undo and 3 and 4 to redo. The undo history is emptied first, and
    // each history from its top: 2, 1, then 3, 4.
    EXPECT_EQ((std::vector<std::string>{"delete 2", "delete 1", "delete 3", "delete 4"}), journal);
    EXPECT_EQ(nullptr, model.Undo());
    EXPECT_EQ(nullptr, model.Redo());
    EXPECT_TRUE(model.IsModified());
}

// The inner block ends the model's life before the journal is compared. One undo had put command 3
// in the redo history, so it is deleted last.
TEST_F(TransactionModelTest, DestructionDeletesEveryCommandOfBothHistories)
{
    {
        MvcTransactionModel model;
        for (int id = 1; id <= 3; ++id)
            model.LogCommand(Make(id));
        model.Undo();
        journal.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"delete 2", "delete 1", "delete 3"}), journal);
}

// Both sizes act like a size of one: the second command pushes out the first, and the survivor can
// still go back and forth.
TEST_F(TransactionModelTest, HistorySizeOfZeroOrLessStillKeepsTheLatestCommand)
{
    for (int size : {0, -3}) {
        journal.clear();
        {
            MvcTransactionModel model;
            model.SetHistorySize(size);
            model.LogCommand(Make(1));
            EXPECT_TRUE(journal.empty()) << size;
            model.LogCommand(Make(2));
            EXPECT_EQ((std::vector<std::string>{"delete 1"}), journal) << size;
            EXPECT_EQ((std::vector<int>{2}), UndoAll(model)) << size;
            EXPECT_EQ((std::vector<int>{2}), RedoAll(model)) << size;
        }
        // One entry after the model's end shows that the trip through both histories neither lost
        // the command nor deleted it twice.
        EXPECT_EQ(1, Count("delete 2")) << size;
    }
}

// Going from ten commands to three deletes 1 to 7 and keeps 8, 9 and 10.
TEST_F(TransactionModelTest, ShrinkingTheHistoryDeletesTheOldestCommands)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 10; ++id)
        model.LogCommand(Make(id));

    model.SetHistorySize(3);

    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(1, Count("delete " + std::to_string(id))) << id;
    EXPECT_EQ(7u, journal.size());
    EXPECT_EQ((std::vector<int>{10, 9, 8}), UndoAll(model));
    journal.clear();
    model.LogCommand(Make(11));
    EXPECT_EQ(3u, journal.size()) << "logging deletes the three redoable commands";
}

// The size limits both histories together. Three commands to undo and three to redo make six, so a
// size of 4 removes two, and they come from the redo side while the undo side stays whole.
TEST_F(TransactionModelTest, ShrinkingKeepsBothHistoriesWithinOneRing)
{
    MvcTransactionModel model;
    for (int id = 1; id <= 6; ++id)
        model.LogCommand(Make(id));
    for (int i = 0; i < 3; ++i)
        model.Undo(); // undo: 1 2 3, redo: 4 5 6 (4 next)
    journal.clear();

    model.SetHistorySize(4);

    // The redo commands furthest from the current state go.
    EXPECT_EQ((std::vector<std::string>{"delete 6", "delete 5"}), journal);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), UndoAll(model));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), RedoAll(model));
    EXPECT_EQ(0, Count("delete 4"));
}

// Size 2 has already dropped command 1. Growing to 5 keeps 2 and 3, and 4 to 6 then fill the
// history exactly, so nothing more is deleted.
TEST_F(TransactionModelTest, GrowingTheHistoryKeepsEveryCommand)
{
    MvcTransactionModel model;
    model.SetHistorySize(2);
    for (int id = 1; id <= 3; ++id)
        model.LogCommand(Make(id));
    journal.clear();

    model.SetHistorySize(5);
    for (int id = 4; id <= 6; ++id)
        model.LogCommand(Make(id));

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2}), UndoAll(model));
}

// A model that puts a command on its redo history itself, as one does that
// makes two steps of one.
class SplittingModel : public MvcTransactionModel {
public:
    // Whatever Push returns is the caller's to delete; deleting null does nothing.
    void PushRedo(CMvcCommand* command) { delete m_redoStack.Push(command); }
};

// The undo history is already full when a third command waits to be redone. Redo runs command 3
// first and only then makes room for it by deleting command 1.
TEST_F(TransactionModelTest, AStepIntoAFullHistoryPushesOutAndDeletesTheOldestCommand)
{
    SplittingModel model;
    model.SetHistorySize(2);
    model.LogCommand(Make(1));
    model.LogCommand(Make(2));
    model.PushRedo(Make(3));
    journal.clear();

    EXPECT_EQ(3, IdOf(model.Redo()));
    EXPECT_EQ((std::vector<std::string>{"execute 3", "delete 1"}), journal);
    EXPECT_EQ((std::vector<int>{3, 2}), UndoAll(model));
}

// Runs out of memory the first time it is undone and the first time it is
// redone, without changing anything; then it runs.
class FailingOnceCommand : public CountingCommand {
public:
    using CountingCommand::CountingCommand;

    BOOL Execute() override
    {
        // Fails only after an undo, so that it is the redo that fails. Clearing the flag before
        // the throw lets the next attempt succeed.
        if (m_bFailRedo && m_bUndone) {
            m_bFailRedo = false;
            AfxThrowMemoryException();
        }
        return CountingCommand::Execute();
    }
    BOOL Unexecute() override
    {
        // The throw comes before the base class writes to the journal, so a failed undo leaves no
        // entry.
        if (m_bFailUndo) {
            m_bFailUndo = false;
            AfxThrowMemoryException();
        }
        m_bUndone = true;
        return CountingCommand::Unexecute();
    }

private:
    bool m_bFailUndo = true;
    bool m_bFailRedo = true;
    bool m_bUndone = false;
};

// If the model took a command off its history before running it, the exception would lose the
// step. Each failed call is therefore repeated and must find command 2 again.
// AfxThrowMemoryException throws a pointer, hence the pointer type in the expectations.
TEST_F(TransactionModelTest, ACommandThatCannotRunStaysInItsHistory)
{
    MvcTransactionModel model;
    model.LogCommand(Make(1));
    model.LogCommand(new FailingOnceCommand(2, journal));
    journal.clear();

    EXPECT_THROW(model.Undo(), CMemoryException*);
    EXPECT_TRUE(journal.empty()) << "nothing ran, nothing was deleted";
    EXPECT_EQ(2, IdOf(model.Undo())) << "still the newest step";
    EXPECT_THROW(model.Redo(), CMemoryException*);
    EXPECT_EQ(2, IdOf(model.Redo())) << "still the step to redo";
    EXPECT_EQ((std::vector<int>{2, 1}), UndoAll(model));
    EXPECT_EQ((std::vector<std::string>{"unexecute 2", "execute 2", "unexecute 2", "unexecute 1"}), journal);
}

} // namespace

// The text model's undo history: what the text model adds to the
// foundation's transaction model, whose two rings hold the steps. The open
// group the commands of one operation collect in, the typing step later
// characters may join, the serials each step carries, the state the
// histories were emptied at and the saved state are kept here, and the
// text model only calls it.
//
// The saved mark names the state of the text last loaded or saved, never a
// place in the histories: the text reads unmodified exactly when the step
// beside it names that state. The text is named by the newest step to
// undo, else by the state the next step to redo leads from, else by the
// state the histories were emptied at.
#pragma once

#include <afx.h>

#include <MvcCommand.h>
#include <RingStack.h>

#include <memory>

class KRXEditCompositeCommand;

class KRXEditHistory
{
public:
    using CMvcCommand = skarven::foundation::CMvcCommand;
    using Stack = skarven::foundation::CCStack_T<CMvcCommand*, CMvcCommand*>;

    // The transaction model's undo and redo histories, which it owns.
    KRXEditHistory(Stack& undo, Stack& redo);
    ~KRXEditHistory();
    KRXEditHistory(const KRXEditHistory&) = delete;
    KRXEditHistory& operator=(const KRXEditHistory&) = delete;

    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }
    // The text as it is now is the one the file holds.
    void MarkSaved();
    // The flag follows the step beside the text.
    void FollowSteps();
    // The flag as it reads holds from now on: a text that reads unmodified
    // is the saved one.
    void TakeFlagAtItsWord();

    // While a group is open, the command joins it (FALSE when the group
    // holds it already); otherwise it is a new step of the undo history,
    // which empties the redo history.
    BOOL Log(CMvcCommand* pCommand);
    // Empties both histories; the text keeps the name of its state.
    void Empty();
    // Runs the command into the open group, where its place is made before
    // it runs; a command the group holds already does not run, and one
    // that does not run (or raises) leaves the group as it was.
    BOOL RunInGroup(CMvcCommand* pCommand);
    // Undo (bUndo) or Redo: the steps that are not undoable are carried
    // over, and the next one runs and moves to the other history. A group
    // whose run memory ran out for part-way is taken back to where it was;
    // when even that fails, it is split where it stopped: the members made
    // stay a step to undo, the rest become a step to redo.
    CMvcCommand* Step(BOOL bUndo);
    // The command and the newest step become one step, the command first
    // when bNewFirst; FALSE, the histories as they were, when it is that
    // step or one of its members. There must be a newest step.
    BOOL Join(CMvcCommand* pCommand, BOOL bNewFirst);

    CMvcCommand* GetNewest() { return m_undo.Peek(); }
    // Takes the newest step off the undo history; the caller owns it.
    CMvcCommand* TakeNewest() { return m_undo.Pop(); }
    BOOL CanUndo() { return m_undo.Peek() != NULL; }
    BOOL CanRedo() { return m_redo.Peek() != NULL; }

    BOOL IsGroupOpen() const { return m_pOpenGroup != nullptr; }
    // A new empty group, open; none may be open already.
    KRXEditCompositeCommand* OpenGroup();
    // The open group, closed, for the caller to log; NULL when none is
    // open or it has no member (it is then deleted).
    std::unique_ptr<KRXEditCompositeCommand> CloseGroup();
    // Closes the open group and takes its commands back; what stays of it
    // when that fails too (the members it could not undo) is returned, for
    // the caller to log as one step. Cannot fail.
    std::unique_ptr<KRXEditCompositeCommand> TakeBackGroup();

    // Whether the typed character may join the typing step: the caller's
    // command is still the newest step, the one logged as typing, the text
    // is in the state it leads to, and nothing can be redone (joining would
    // leave the redo history with positions that no longer fit the text).
    // The caller's pointer may be stale: a freed typing command's address
    // can come back as another command, so its serial must match too.
    BOOL CanGrowTyping(CMvcCommand* pTyping);
    // The typing step just logged is the one later characters may join.
    void TypingLogged(CMvcCommand* pTyping);

private:
    // The serial that names the state of the text.
    ULONGLONG GetNewestSerial();
    // The serial of the state the step leads to (bAfter) or from;
    // ForeignSerial for a step the editor did not make.
    static ULONGLONG StepSerial(CMvcCommand* pStep, BOOL bAfter);
    // Logs the command as a step of the undo history that leads from the
    // state nBefore to a new one.
    void LogStep(CMvcCommand* pCommand, ULONGLONG nBefore);
    // Undoes (bUndo) or redoes the group atop `from`, moving it to `to`.
    void StepGroup(KRXEditCompositeCommand& group, Stack& from, Stack& to, BOOL bUndo);
    // Runs the command atop `from` and moves it to `to`; one that raises
    // stays in `from`.
    static void RunAndMove(CMvcCommand* pCommand, Stack& from, Stack& to, BOOL bUndo);
    static void DeleteAll(Stack& history);

    Stack& m_undo;
    Stack& m_redo;
    // The group being collected, the history's until it is logged.
    std::unique_ptr<KRXEditCompositeCommand> m_pOpenGroup;
    BOOL m_bModified;
    // The serial of the state of the text when it was last loaded or saved;
    // SavedUnreachable for a state that no undo or redo reaches.
    ULONGLONG m_nSavedSerial;
    ULONGLONG m_nLastSerial;
    // The serial of the state of the text when both histories were last
    // emptied: it names the text while they are.
    ULONGLONG m_nEmptiedSerial;
    // The serial of the newest command logged as typing.
    ULONGLONG m_nTypingSerial;

    static const ULONGLONG SavedUnreachable = ~0ULL;
    // A step the editor did not make has no serials: the states it joins
    // are named by this one, which is never saved.
    static const ULONGLONG ForeignSerial = ~0ULL - 1;
};

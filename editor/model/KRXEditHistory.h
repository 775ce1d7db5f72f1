// The text model's undo history: what the text model adds to the
// foundation's transaction model, whose two rings hold the steps. The open
// group the commands of one operation collect in, the typing step later
// characters may join, the names of the states of the text and the saved
// state are kept here, and the text model only calls it.
//
// The rule: the text reads unmodified exactly when it is in the saved
// state, whatever a host calls in whatever order.
//
// Every state of the text has a serial of its own, never used again. The
// history keeps the state the text is in, and each step carries the states
// it leads from and to, so that undoing or redoing it names the state it
// reaches whatever has fallen off the ends of the histories (a step the
// editor did not make carries none, and one that did not run whole names
// nothing: either leaves the text in a new state). Every change made
// through the history puts the text in a new state: a step logged, a
// command joining the open group, the typing step taking another
// character, a command joined to the newest step, a group split where it
// stopped. A group taken back returns it to the state it was in when the
// group opened, and a step taken off and logged again goes back as it
// was. Nothing else moves the text to another state: not emptying the
// histories, nor taking the newest step off, nor saving. A text put in
// place whole (InitNew, an Open) is a new state, the saved one.
//
// The saved state is the one the text was in when it was last loaded or
// saved, or when the host said it was the file's (SetModified(FALSE)); a
// host that says the text is modified while it is in the saved state
// (SetModified(TRUE)) leaves no state saved. A state no step leads to any
// more is never reached again, so once the step that led away from the
// saved state falls off a full history, the text reads modified until the
// next Save, also where it happens to read as the file does.
#pragma once

#include <afx.h>

#include <MvcCommand.h>
#include <RingStack.h>

#include <memory>

class KRXEditCompositeCommand;
class KRXEditHistorySerial;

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

    BOOL IsModified() const { return m_nState != m_nSaved; }
    // The text as it is now is the file's.
    void MarkSaved() { m_nSaved = m_nState; }
    // The host's word: FALSE, the text is the file's; TRUE, it is not.
    void SetModified(BOOL bModified);

    // While a group is open, the command joins it (FALSE when the group
    // holds it already); otherwise it is a new step of the undo history,
    // which empties the redo history. The command has just changed the
    // text: the step leads from the state the text was in to a new one;
    // but one that carries states already (a step taken off the history, a
    // group closed) goes back in as the step it was, from the state it led
    // from to the state the text is in.
    BOOL Log(CMvcCommand* pCommand);
    // Empties both histories; the text stays in its state.
    void Empty();
    // The text was put in place whole: both histories are emptied, an open
    // group is dropped, and the text is in a new state, the saved one.
    void NewText();
    // Whether the open group or a step of either history is the command or
    // holds it: a command the history owns already.
    BOOL Holds(CMvcCommand* pCommand);
    // Runs the command into the open group, where its place is made before
    // it runs; a command the group holds already does not run, and one
    // that does not run (or raises) leaves the group as it was.
    BOOL RunInGroup(CMvcCommand* pCommand);
    // Undo (bUndo) or Redo: the steps that are not undoable are carried
    // over, and the next one runs and moves to the other history. A group
    // whose run memory ran out for part-way is taken back to where it was;
    // when even that fails, it is split where it stopped: the members made
    // stay a step to undo, the rest become a step to redo, and the text is
    // in the new state between them.
    CMvcCommand* Step(BOOL bUndo);
    // The command, which has changed the text (or a step taken off, which
    // has not), and the newest step become one step, the command first
    // when bNewFirst. FALSE, the histories as they were, when the command
    // is already the history's, or holds the newest step. There must be a
    // newest step.
    BOOL Join(CMvcCommand* pCommand, BOOL bNewFirst);

    CMvcCommand* GetNewest() { return m_undo.Peek(); }
    // Takes the newest step off the undo history; the caller owns it, and
    // the text stays in its state.
    CMvcCommand* TakeNewest() { return m_undo.Pop(); }
    BOOL CanUndo() { return m_undo.Peek() != NULL; }
    BOOL CanRedo() { return m_redo.Peek() != NULL; }

    BOOL IsGroupOpen() const { return m_pOpenGroup != nullptr; }
    // A new empty group, open; none may be open already.
    KRXEditCompositeCommand* OpenGroup();
    // The open group, closed, for the caller to log: a step from the state
    // the text was in when it opened to the state it is in. NULL when none
    // is open or it has no member (it is then deleted).
    std::unique_ptr<KRXEditCompositeCommand> CloseGroup();
    // Closes the open group and takes its commands back, which returns the
    // text to the state it was in when the group opened. When that fails
    // too, what stays of it (the members it could not undo) is returned,
    // for the caller to log as one step, to the new state it leaves. Cannot
    // fail.
    std::unique_ptr<KRXEditCompositeCommand> TakeBackGroup();

    // Whether a typed character may join the typing step: the caller's
    // command is still the newest step, the one logged as typing, and the
    // text is in the state it leads to; nothing can be redone (joining
    // would leave the redo history with positions that no longer fit the
    // text); and the text is not in the saved state, which joining would
    // take out of reach. The caller's pointer may be stale: a freed typing
    // command's address can come back as another command, so the state
    // must match too.
    BOOL CanGrowTyping(CMvcCommand* pTyping);
    // The typing step took another character: it leads to a new state.
    void GrowTyping();
    // The step just logged is the typing later characters may join.
    void TypingLogged() { m_nTyping = m_nState; }

private:
    // A state no other has been named by.
    ULONGLONG NewState() { return ++m_nLastState; }
    // Whether the command (its serials, NULL for a command the editor did
    // not make) is one the history has named the states of, a step once,
    // not a change made just now.
    static BOOL CarriesStates(const KRXEditHistorySerial* pSerial);
    // The state the step leads to (bAfter) or from; a new one for a step
    // the editor did not make.
    ULONGLONG StateOf(CMvcCommand* pStep, BOOL bAfter);
    // Pushes the step onto the undo history, empties the redo history.
    void Push(CMvcCommand* pStep);
    // Pushes the step onto the history, marked as taken, and deletes the
    // step a full ring pushes out.
    static void PushOnto(Stack& history, CMvcCommand* pStep);
    // Undoes (bUndo) or redoes the step atop `from` and moves it to `to`;
    // a group that stopped part-way and could not be made whole is split.
    void RunStep(CMvcCommand* pStep, Stack& from, Stack& to, BOOL bUndo);
    static void DeleteAll(Stack& history);
    // Whether the step is the command or holds it.
    static BOOL StepHolds(CMvcCommand* pStep, CMvcCommand* pCommand);

    Stack& m_undo;
    Stack& m_redo;
    // The group being collected, the history's until it is logged, and the
    // state the text was in when it opened.
    std::unique_ptr<KRXEditCompositeCommand> m_pOpenGroup;
    ULONGLONG m_nGroupBefore;
    ULONGLONG m_nLastState;
    // The state the text is in.
    ULONGLONG m_nState;
    // The state the file holds; NoState when none does.
    ULONGLONG m_nSaved;
    // The state the typing step leads to.
    ULONGLONG m_nTyping;

    static const ULONGLONG NoState = 0;
};

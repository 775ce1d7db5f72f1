#pragma once

#include "MvcCommand.h"
#include "MvcModel.h"
#include "RingStack.h"

namespace skarven::foundation {

// A model changed by commands, with an undo and a redo history. Every
// command in either history belongs to the model, which deletes it when it
// leaves the histories for good.
class MvcTransactionModel : public CMvcModel {
public:
    enum { DefaultHistorySize = 256 };

    MvcTransactionModel();
    ~MvcTransactionModel() override;

    BOOL IsModified() override;
    // Deletes every command of both histories.
    void Reset() override;

    // Pushes the command onto the undo history without executing it and
    // empties the redo history.
    virtual BOOL LogCommand(CMvcCommand* command);
    // Executes the command and logs it when that succeeded; a command that
    // failed stays with the caller.
    virtual BOOL ExecuteCommand(CMvcCommand* command);
    // Both return the command undone or redone (still the model's), skipping
    // over commands that are not undoable, or null when nothing is left.
    virtual CMvcCommand* Undo();
    virtual CMvcCommand* Redo();

    void SetHistorySize(int size);

protected:
    using History = CCStack_T<CMvcCommand*, CMvcCommand*>;

    History m_undoStack;
    History m_redoStack;

    // Undo and Redo in two parts, for a derived model that runs some
    // commands its own way. First the commands atop `from` that are not
    // undoable are carried over to `to` without running; the command to
    // run next (still in `from`) is returned, or null when none is left.
    static CMvcCommand* CarryOverNotUndoable(History& from, History& to);
    // Then that command (atop `from`) is undone (undo) or redone and moved
    // to `to`. One that raises stays in `from`.
    static void RunAndMove(CMvcCommand* command, History& from, History& to, bool undo);

private:
    static void DeleteAll(History& history);
    static CMvcCommand* Transfer(History& from, History& to, bool undo);
};

} // namespace skarven::foundation

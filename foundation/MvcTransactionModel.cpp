#include "MvcTransactionModel.h"

#include <algorithm>
#include <vector>

namespace skarven::foundation {

namespace {

// Takes every command off a history, newest first.
std::vector<CMvcCommand*> TakeAll(CCStack_T<CMvcCommand*, CMvcCommand*>& history)
{
    std::vector<CMvcCommand*> newestFirst;
    while (CMvcCommand* command = history.Pop())
        newestFirst.push_back(command);
    return newestFirst;
}

// Puts back the newest `keep` commands in their old order and deletes the rest.
void Restore(CCStack_T<CMvcCommand*, CMvcCommand*>& history,
             const std::vector<CMvcCommand*>& newestFirst, std::size_t keep)
{
    for (std::size_t i = newestFirst.size(); i > keep; --i)
        delete newestFirst[i - 1];
    for (std::size_t i = keep; i > 0; --i)
        history.Push(newestFirst[i - 1]);
}

} // namespace

MvcTransactionModel::MvcTransactionModel()
{
    m_undoStack.SetCapacity(DefaultHistorySize);
    m_redoStack.SetCapacity(DefaultHistorySize);
}

MvcTransactionModel::~MvcTransactionModel()
{
    DeleteAll(m_undoStack);
    DeleteAll(m_redoStack);
}

BOOL MvcTransactionModel::IsModified()
{
    return TRUE;
}

void MvcTransactionModel::Reset()
{
    DeleteAll(m_undoStack);
    DeleteAll(m_redoStack);
}

BOOL MvcTransactionModel::LogCommand(CMvcCommand* command)
{
    delete m_undoStack.Push(command);
    DeleteAll(m_redoStack);
    return TRUE;
}

BOOL MvcTransactionModel::ExecuteCommand(CMvcCommand* command)
{
    if (!command->Execute())
        return FALSE;
    return LogCommand(command);
}

CMvcCommand* MvcTransactionModel::Undo()
{
    return Transfer(m_undoStack, m_redoStack, true);
}

CMvcCommand* MvcTransactionModel::Redo()
{
    return Transfer(m_redoStack, m_undoStack, false);
}

void MvcTransactionModel::SetHistorySize(int size)
{
    // At least one slot: a command that was just logged must stay alive
    // until the next one is logged, since callers go on using it. The two
    // histories together must not hold more than one ring can, or moving a
    // command between them would displace another: the undo history keeps
    // its newest commands first, the redo history those nearest to them.
    const std::size_t capacity = static_cast<std::size_t>(std::max(size, 1));
    const std::vector<CMvcCommand*> undo = TakeAll(m_undoStack);
    const std::vector<CMvcCommand*> redo = TakeAll(m_redoStack);
    m_undoStack.SetCapacity(static_cast<int>(capacity));
    m_redoStack.SetCapacity(static_cast<int>(capacity));
    const std::size_t keepUndo = std::min(undo.size(), capacity);
    Restore(m_undoStack, undo, keepUndo);
    Restore(m_redoStack, redo, std::min(redo.size(), capacity - keepUndo));
}

void MvcTransactionModel::DeleteAll(History& history)
{
    while (CMvcCommand* command = history.Pop())
        delete command;
}

CMvcCommand* MvcTransactionModel::CarryOverNotUndoable(History& from, History& to)
{
    CMvcCommand* command = nullptr;
    while ((command = from.Peek()) != nullptr && !command->IsUndoable())
        delete to.Push(from.Pop());
    return command;
}

void MvcTransactionModel::RunAndMove(CMvcCommand* command, History& from, History& to, bool undo)
{
    from.Pop();
    // A command that cannot run (out of memory) has not changed the model:
    // it stays where it was, to be undone or redone later.
    try {
        if (undo)
            command->Unexecute();
        else
            command->Execute();
    } catch (...) {
        from.Push(command);
        throw;
    }
    // Histories that together hold more than a ring (a derived model may
    // have made two steps of one) push the oldest command out for good.
    delete to.Push(command);
}

CMvcCommand* MvcTransactionModel::Transfer(History& from, History& to, bool undo)
{
    CMvcCommand* command = CarryOverNotUndoable(from, to);
    if (command)
        RunAndMove(command, from, to, undo);
    return command;
}

} // namespace skarven::foundation

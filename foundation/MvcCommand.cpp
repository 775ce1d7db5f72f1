/*
 * Supplies command defaults: commands start undoable, and Execute and Unexecute report success
 * without doing anything, so derived classes override them to change a model.
 */
#include "MvcCommand.h"

namespace skarven::foundation {

bool CMvcCommand::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (iid == IID_IMessage)
        *out = static_cast<IMessage*>(this);
    return *out != nullptr;
}

BOOL CMvcCommand::IsUndoable()
{
    return m_undoable;
}

void CMvcCommand::SetUndoable(BOOL undoable)
{
    m_undoable = undoable;
}

BOOL CMvcCommand::Execute()
{
    return TRUE;
}

BOOL CMvcCommand::Unexecute()
{
    return TRUE;
}

} // namespace skarven::foundation

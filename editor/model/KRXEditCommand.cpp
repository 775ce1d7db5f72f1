/*
 * Carries out one text edit through the model and reverses it with the opposite operation. Execute
 * and Unexecute first name the command in the model's m_pExecutingCommand, then choose DoInsert or
 * DoDelete by m_bInsert. Both of these record their direction and success in the command, and
 * IsUndoable reports the latter.
 */
#include "KRXEditCommand.h"

#include "KRXEdit.h"
#include "editor_resource.h"

#include <ScopedValue.h>

using skarven::foundation::CScopedValue_T;

KRXEditCommand::KRXEditCommand(KRXEdit* pModel, BOOL bInsert)
    : m_pModel(pModel), m_bInsert(bInsert), m_bLastWasInsert(bInsert), m_bValid(TRUE)
{
}

KRXEditCommand::~KRXEditCommand()
{
}

UINT KRXEditCommand::GetTypeID()
{
    return EDITMSG_COMMAND;
}

void KRXEditCommand::Describe(CString& text)
{
    if (m_bInsert)
        text.Format("Insert text having length %d at line %d, column %d", m_strText.GetLength(),
                    start.line, start.column);
    else
        text.Format("Delete text from line %d, column %d to line %d, column %d", start.line,
                    start.column, end.line, end.column);
}

BOOL KRXEditCommand::IsUndoable()
{
    return m_bValid;
}

BOOL KRXEditCommand::Execute()
{
    const CScopedValue_T<KRXEditCommand*> executing(m_pModel->m_pExecutingCommand, this);
    return m_bInsert ? DoInsert() : DoDelete();
}

BOOL KRXEditCommand::Unexecute()
{
    const CScopedValue_T<KRXEditCommand*> executing(m_pModel->m_pExecutingCommand, this);
    return m_bInsert ? DoDelete() : DoInsert();
}

BOOL KRXEditCommand::DoDelete()
{
    // Set before the model is called, so that whoever reads the command during the edit sees the
    // direction under way.
    m_bLastWasInsert = FALSE;
    // A command without its text yet takes what the deletion takes out.
    const BOOL result = m_pModel->DeleteText(start.line, start.column, end.line, end.column);
    // One failure sticks, whatever later operations return. The operator is bitwise, so a result
    // of 2 would clear the flag as well.
    m_bValid &= result;
    return result;
}

BOOL KRXEditCommand::DoInsert()
{
    m_bLastWasInsert = TRUE;
    const BOOL result = m_pModel->InsertHeldText(this, &m_strText);
    m_bValid &= result;
    return result;
}

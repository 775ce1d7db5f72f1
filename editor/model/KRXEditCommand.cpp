#include "KRXEditCommand.h"

#include "KRXEdit.h"
#include "editor_resource.h"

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
    KRXEditCommand* pOuter = m_pModel->m_pExecutingCommand;
    m_pModel->m_pExecutingCommand = this;
    const BOOL result = m_bInsert ? DoInsert() : DoDelete();
    m_pModel->m_pExecutingCommand = pOuter;
    return result;
}

BOOL KRXEditCommand::Unexecute()
{
    KRXEditCommand* pOuter = m_pModel->m_pExecutingCommand;
    m_pModel->m_pExecutingCommand = this;
    const BOOL result = m_bInsert ? DoDelete() : DoInsert();
    m_pModel->m_pExecutingCommand = pOuter;
    return result;
}

BOOL KRXEditCommand::DoDelete()
{
    m_bLastWasInsert = FALSE;
    if (m_strText.IsEmpty() &&
        !m_pModel->GetText(&m_strText, start.line, start.column, end.line, end.column))
        m_bValid = FALSE;
    const BOOL result = m_pModel->DeleteText(start.line, start.column, end.line, end.column);
    m_bValid &= result;
    return result;
}

BOOL KRXEditCommand::DoInsert()
{
    m_bLastWasInsert = TRUE;
    const KRXEditLineColPair before(start, end);
    BOOL result = m_pModel->InsertText(this, m_strText, m_strText.GetLength());
    // Line breaks added for long lines become part of the command.
    if (result && *this != before)
        result = m_pModel->GetText(&m_strText, start.line, start.column, end.line, end.column);
    m_bValid &= result;
    return result;
}

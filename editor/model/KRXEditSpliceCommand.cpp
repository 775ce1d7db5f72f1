#include "KRXEditSpliceCommand.h"

#include "KRXEdit.h"
#include "KRXEditCommand.h"

#include <utility>

using skarven::foundation::CMvcCommand;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;

KRXEditSpliceCommand::KRXEditSpliceCommand(KRXEdit* pModel)
    : m_pModel(pModel), m_bRemovedKept(FALSE), m_nFirstEdited(-1), m_nLastEdited(-1)
{
}

void KRXEditSpliceCommand::SetEditOrder(int nFirstEdited, int nLastEdited)
{
    m_nFirstEdited = nFirstEdited;
    m_nLastEdited = nLastEdited;
}

KRXEditSpliceCommand::~KRXEditSpliceCommand()
{
}

void KRXEditSpliceCommand::AddReplacement(int nOffset, int nRemoved, const char* pInserted, int nInserted)
{
    m_splices.push_back(KRXEditSplice{nOffset, nRemoved, nInserted});
    m_inserted.append(pInserted, (size_t)nInserted);
}

void KRXEditSpliceCommand::KeepRemoved(std::string removed)
{
    m_removed = std::move(removed);
    m_bRemovedKept = TRUE;
}

BOOL KRXEditSpliceCommand::Execute()
{
    return m_pModel->ApplySplices(this, TRUE);
}

BOOL KRXEditSpliceCommand::Unexecute()
{
    return m_pModel->ApplySplices(this, FALSE);
}

int KRXEditSpliceCommand::GetCount()
{
    return (int)m_splices.size();
}

BOOL KRXEditSpliceCommand::AreAllUndoable()
{
    return TRUE;
}

void KRXEditSpliceCommand::ForEachCommand(ISubject* pSubject, IObserver* pObserver)
{
    if (!m_pMap || m_pMap->IsEmpty())
        return;
    const int last = m_pMap->GetCount() - 1;
    KRXEditCommand removed(m_pModel, FALSE);
    removed.start = m_pMap->GetStartBefore(0);
    removed.end = m_pMap->GetEndBefore(last);
    pObserver->OnUpdate(pSubject, &removed);
    KRXEditCommand inserted(m_pModel, TRUE);
    inserted.start = m_pMap->GetStartAfter(0);
    inserted.end = m_pMap->GetEndAfter(last);
    pObserver->OnUpdate(pSubject, &inserted);
}

BOOL KRXEditSpliceCommand::Add(CMvcCommand*)
{
    return FALSE;
}

BOOL KRXEditSpliceCommand::CanAdd(CMvcCommand*)
{
    return FALSE;
}

BOOL KRXEditSpliceCommand::IsDeletionNearLineStart(int nIndex, BOOL bExecute) const
{
    return !m_nearLineStart.empty() && (m_nearLineStart[(size_t)nIndex] & (bExecute ? 1 : 2)) != 0;
}

BOOL KRXEditSpliceCommand::IsInsertionNearLineStart(int nIndex) const
{
    return !m_nearLineStart.empty() && (m_nearLineStart[(size_t)nIndex] & 4) != 0;
}

void KRXEditSpliceCommand::SetNearLineStart(int nIndex, BOOL bDeletionOnExecute, BOOL bDeletionOnUnexecute,
                                            BOOL bInsertion)
{
    m_nearLineStart.resize(m_splices.size());
    m_nearLineStart[(size_t)nIndex] =
        (unsigned char)((bDeletionOnExecute ? 1 : 0) | (bDeletionOnUnexecute ? 2 : 0) | (bInsertion ? 4 : 0));
}

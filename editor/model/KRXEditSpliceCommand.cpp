/*
 * Carries many text replacements as one undoable command and leaves the change itself to the
 * model. Execute and Unexecute both hand the command to ApplySplices and differ only in the
 * direction flag. What KeepFirstExecute stores then serves either direction, while ForEachCommand
 * depends on the map set through SetMap.
 */
#include "KRXEditSpliceCommand.h"

#include "KRXEdit.h"
#include "KRXEditCommand.h"

#include <utility>

using skarven::foundation::CMvcCommand;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;

KRXEditSpliceCommand::KRXEditSpliceCommand(KRXEdit* pModel, KRXEditSpliceList splices,
                                           KRXEditSpliceBytes inserted,
                                           int nFirstEdited, int nLastEdited)
    : m_pModel(pModel), m_splices(std::move(splices)), m_inserted(std::move(inserted)), m_bRemovedKept(FALSE),
      m_nFirstEdited(nFirstEdited), m_nLastEdited(nLastEdited), m_pMap(NULL)
{
}

KRXEditSpliceCommand::~KRXEditSpliceCommand()
{
}

void KRXEditSpliceCommand::KeepFirstExecute(KRXEditSpliceBytes&& removed, KRXEditSpliceMap::Summary&& executed,
                                            KRXEditSpliceMap::Summary&& unexecuted, NearLineStarts&& nearLineStarts)
{
    m_removed = std::move(removed);
    m_executed = std::move(executed);
    m_unexecuted = std::move(unexecuted);
    m_nearLineStarts = std::move(nearLineStarts);
    m_bRemovedKept = TRUE;
}

const KRXEditSpliceMap::Summary* KRXEditSpliceCommand::GetSummary(BOOL bExecute) const
{
    // Until the first run is kept both summaries are merely default-built, so NULL tells the
    // caller to work them out.
    if (!m_bRemovedKept)
        return NULL;
    return bExecute ? &m_executed : &m_unexecuted;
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
    // Counts replacements, although ForEachCommand passes on at most two edits.
    return m_splices.GetCount();
}

BOOL KRXEditSpliceCommand::AreAllUndoable()
{
    return TRUE;
}

void KRXEditSpliceCommand::ForEachCommand(ISubject* pSubject, IObserver* pObserver)
{
    if (!m_pMap || m_pMap->IsEmpty())
        return;
    // The deletion is in positions before the change and the insertion in positions after it, so
    // the order matters. Turning "a-a" into "bb-bb" reports columns 0 to 3 removed, then 0 to 5
    // inserted, the untouched "-" included.
    KRXEditCommand removed(m_pModel, FALSE);
    removed.start = m_pMap->GetFirst().beforeStart;
    removed.end = m_pMap->GetLast().beforeEnd;
    pObserver->OnUpdate(pSubject, &removed);
    KRXEditCommand inserted(m_pModel, TRUE);
    inserted.start = m_pMap->GetFirst().afterStart;
    inserted.end = m_pMap->GetLast().afterEnd;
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

void KRXEditSpliceCommand::NearLineStarts::Set(int nIndex, int nCount, BOOL bDeletionOnExecute,
                                               BOOL bDeletionOnUnexecute, BOOL bInsertion)
{
    // Repeated calls must pass the same count: a smaller one would drop entries already set.
    m_bits.resize((size_t)nCount);
    m_bits[(size_t)nIndex] =
        (unsigned char)((bDeletionOnExecute ? 1 : 0) | (bDeletionOnUnexecute ? 2 : 0) | (bInsertion ? 4 : 0));
}

BOOL KRXEditSpliceCommand::NearLineStarts::IsDeletionNear(int nIndex, BOOL bExecute) const
{
    // With no entries the answer is FALSE for any index; otherwise the index must be below the
    // count given to Set.
    return !m_bits.empty() && (m_bits[(size_t)nIndex] & (bExecute ? 1 : 2)) != 0;
}

BOOL KRXEditSpliceCommand::NearLineStarts::IsInsertionNear(int nIndex) const
{
    return !m_bits.empty() && (m_bits[(size_t)nIndex] & 4) != 0;
}

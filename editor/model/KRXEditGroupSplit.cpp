/*
 * Collects the commands a stopped run leaves unmade: the constructor lays out NULL places in a
 * spare group, Take fills them in order, and TakeRest trims the unused ones and gives the group
 * away.
 */
#include "KRXEditGroupSplit.h"

#include "KRXEditCompositeCommand.h"

using skarven::foundation::CMvcCommand;

KRXEditGroupSplit::KRXEditGroupSplit() : m_next(NULL), m_bSplit(FALSE)
{
}

KRXEditGroupSplit::KRXEditGroupSplit(KRXEditCompositeCommand& group)
    : m_pRest(std::make_unique<KRXEditCompositeCommand>()), m_next(NULL), m_bSplit(FALSE)
{
    // The spare's places are list entries made empty now: filling one
    // allocates nothing.
    m_pRest->Close();
    for (int room = group.GetSplitRoom(); room > 0; --room)
        m_pRest->m_commands.AddTail(static_cast<CMvcCommand*>(NULL));
    m_next = m_pRest->m_commands.GetHeadPosition();
}

KRXEditGroupSplit::~KRXEditGroupSplit() = default;

void KRXEditGroupSplit::Take(CMvcCommand* pCommand)
{
    m_bSplit = TRUE;
    if (!m_pRest) {
        delete pCommand;
        return;
    }
    m_pRest->m_commands.SetAt(m_next, pCommand);
    m_pRest->m_commands.GetNext(m_next);
}

std::unique_ptr<KRXEditCompositeCommand> KRXEditGroupSplit::TakeRest()
{
    if (!m_bSplit || !m_pRest)
        return nullptr;
    // m_next stands at the first unfilled place: with room for 5 and 2 taken, the last 3 go, so
    // the group holds no NULL member.
    while (m_next != NULL) {
        const POSITION empty = m_next;
        m_pRest->m_commands.GetNext(m_next);
        m_pRest->m_commands.RemoveAt(empty);
    }
    return std::move(m_pRest);
}

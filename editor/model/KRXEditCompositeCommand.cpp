#include "KRXEditCompositeCommand.h"

#include "KRXEditCommandCast.h"
#include "editor_resource.h"

#include <DropFailure.h>

#include <algorithm>

using skarven::foundation::CMvcCommand;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;
using skarven::foundation::RunDroppingFailure;

KRXEditCompositeCommand::KRXEditCompositeCommand()
    : m_commands(10), m_bClosed(FALSE), m_nUnmade(0), m_bInterrupted(FALSE)
{
}

KRXEditCompositeCommand::~KRXEditCompositeCommand()
{
    while (!m_commands.IsEmpty())
        delete m_commands.RemoveHead();
}

UINT KRXEditCompositeCommand::GetTypeID()
{
    return EDITMSG_COMPOSITE_COMMAND;
}

void KRXEditCompositeCommand::Describe(CString& text)
{
    text = "KRXEditCompositeCommand";
}

BOOL KRXEditCompositeCommand::Execute()
{
    return Run(TRUE);
}

BOOL KRXEditCompositeCommand::Unexecute()
{
    return Run(FALSE);
}

BOOL KRXEditCompositeCommand::Run(BOOL bForward)
{
    // Unless an interrupted run left it part-way, no member is made before
    // Execute, and every member before Unexecute.
    if (!m_bInterrupted)
        m_nUnmade = bForward ? GetCount() : 0;
    const int made = GetMade();
    try {
        const BOOL bDone = bForward ? RunForward(GetCount()) : RunBackward(0);
        m_bInterrupted = FALSE;
        return bDone;
    } catch (...) {
        if (!RunDroppingFailure([&] { bForward ? RunBackward(made) : RunForward(made); }))
            m_bInterrupted = TRUE;
        throw;
    }
}

void KRXEditCompositeCommand::KeepMade()
{
    if (!m_bInterrupted)
        return;
    if (KRXEditCompositeCommand* pGroup = InterruptedAt(GetMade() - 1)) {
        pGroup->KeepMade();
    } else if (KRXEditCompositeCommand* pGroup = InterruptedAt(GetMade())) {
        pGroup->KeepMade();
        --m_nUnmade;
    }
    for (; m_nUnmade > 0; --m_nUnmade)
        delete m_commands.RemoveTail();
    m_bInterrupted = FALSE;
}

KRXEditCompositeCommand* KRXEditCompositeCommand::InterruptedAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    KRXEditCompositeCommand* pGroup =
        KRXEditCommandCast<KRXEditCompositeCommand>(m_commands.GetAt(m_commands.FindIndex(nIndex)));
    return pGroup && pGroup->IsInterrupted() ? pGroup : NULL;
}

BOOL KRXEditCompositeCommand::RunForward(int nMade)
{
    // A member an Unexecute stopped in is still counted as made.
    if (KRXEditCompositeCommand* pGroup = InterruptedAt(GetMade() - 1))
        if (!pGroup->Execute())
            return FALSE;
    for (POSITION pos = m_commands.FindIndex(GetMade()); pos != NULL && GetMade() < nMade;) {
        if (!m_commands.GetNext(pos)->Execute())
            return FALSE;
        --m_nUnmade;
    }
    return TRUE;
}

BOOL KRXEditCompositeCommand::RunBackward(int nMade)
{
    // A member an Execute stopped in is not counted as made yet.
    if (KRXEditCompositeCommand* pGroup = InterruptedAt(GetMade()))
        if (!pGroup->Unexecute())
            return FALSE;
    for (POSITION pos = GetMade() > 0 ? m_commands.FindIndex(GetMade() - 1) : NULL; pos != NULL && GetMade() > nMade;) {
        if (!m_commands.GetPrev(pos)->Unexecute())
            return FALSE;
        ++m_nUnmade;
    }
    return TRUE;
}

int KRXEditCompositeCommand::GetCount()
{
    return (int)m_commands.GetCount();
}

BOOL KRXEditCompositeCommand::AreAllUndoable()
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        if (!m_commands.GetNext(pos)->IsUndoable())
            return FALSE;
    return TRUE;
}

void KRXEditCompositeCommand::ForEachCommand(ISubject* pSubject, IObserver* pObserver)
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        pObserver->OnUpdate(pSubject, m_commands.GetNext(pos));
}

BOOL KRXEditCompositeCommand::Add(CMvcCommand* pCommand)
{
    if (!CanAdd(pCommand))
        return FALSE;
    if (m_bClosed) {
        m_commands.AddTail(pCommand);
        return TRUE;
    }
    // Each step that may run out of memory is taken back when a later one
    // does: the group either holds the command or is as it was.
    KRXEditCompositeCommand* pGroup = KRXEditCommandCast<KRXEditCompositeCommand>(pCommand);
    m_members.insert(pCommand);
    try {
        if (pGroup)
            m_groups.push_back(pGroup);
        try {
            m_commands.AddTail(pCommand);
        } catch (...) {
            if (pGroup)
                m_groups.pop_back();
            throw;
        }
    } catch (...) {
        m_members.erase(pCommand);
        throw;
    }
    return TRUE;
}

void KRXEditCompositeCommand::Remove(CMvcCommand* pCommand)
{
    for (POSITION pos = m_commands.GetTailPosition(); pos != NULL;) {
        const POSITION at = pos;
        if (m_commands.GetPrev(pos) != pCommand)
            continue;
        m_commands.RemoveAt(at);
        m_members.erase(pCommand);
        m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), pCommand), m_groups.end());
        return;
    }
}

BOOL KRXEditCompositeCommand::CanAdd(CMvcCommand* pCommand)
{
    if (m_bClosed) {
        for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;) {
            CMvcCommand* pMember = m_commands.GetNext(pos);
            if (pMember == pCommand)
                return FALSE;
            KRXEditCompositeCommand* pGroup = KRXEditCommandCast<KRXEditCompositeCommand>(pMember);
            if (pGroup && !pGroup->CanAdd(pCommand))
                return FALSE;
        }
        return TRUE;
    }
    if (m_members.count(pCommand) != 0)
        return FALSE;
    for (KRXEditCompositeCommand* pGroup : m_groups)
        if (!pGroup->CanAdd(pCommand))
            return FALSE;
    return TRUE;
}

void KRXEditCompositeCommand::Close()
{
    m_bClosed = TRUE;
    std::unordered_set<CMvcCommand*>().swap(m_members);
    std::vector<KRXEditCompositeCommand*>().swap(m_groups);
}

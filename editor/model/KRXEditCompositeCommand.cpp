/*
 * Runs an ordered list of owned commands as one step, forward or back, and keeps track of which
 * commands it holds. Execute and Unexecute both go through Run, which counts the members made so
 * far and uses that count to take a run back or to split the group after an exception. Nested
 * groups run through the same path and share one split object. Add and Holds keep a command from
 * entering twice, by a set while the group is open and by walking the list once Close has dropped
 * it.
 */
#include "KRXEditCompositeCommand.h"

#include "KRXEditCommandCast.h"
#include "KRXEditGroupSplit.h"
#include "editor_resource.h"

#include <DropFailure.h>

#include <algorithm>

using skarven::foundation::CMvcCommand;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;
using skarven::foundation::RunDroppingFailure;

KRXEditCompositeCommand::KRXEditCompositeCommand()
    : m_commands(10), m_bClosed(FALSE)
{
}

// Members given back by Remove or handed to a split have left the list, so only those still owned
// are deleted.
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
    KRXEditGroupSplit dropped;
    return Run(TRUE, dropped);
}

BOOL KRXEditCompositeCommand::Unexecute()
{
    KRXEditGroupSplit dropped;
    return Run(FALSE, dropped);
}

// With three members, if the third throws in Execute, nMade is 2 and members 2 and 1 are
// unexecuted, which brings nMade back to 0. If unexecuting member 1 throws too, nMade stays 1: the
// group keeps member 1 and hands over 2 and 3. A member that merely returns FALSE ends the run
// with nothing taken back.
BOOL KRXEditCompositeCommand::Run(BOOL bForward, KRXEditGroupSplit& split)
{
    // No member is made before Execute, and every member before Unexecute.
    const int nStart = bForward ? 0 : (int)m_commands.GetCount();
    int nMade = nStart;
    try {
        return RunMembers(bForward, nMade, bForward ? (int)m_commands.GetCount() : 0, split);
    } catch (...) {
        // A member group that split cannot be made whole again: the group
        // splits after it. Otherwise what ran is taken back; where that
        // stops, the group splits.
        if (!split.HasSplit())
            RunDroppingFailure([&] { RunMembers(!bForward, nMade, nStart, split); });
        // Taking back may also stop because a member returned FALSE; nMade then differs from
        // nStart just as after an exception.
        if (split.HasSplit() || nMade != nStart)
            SplitAfter(nMade, split);
        throw;
    }
}

BOOL KRXEditCompositeCommand::RunMembers(BOOL bForward, int& nMade, int nTarget, KRXEditGroupSplit& split)
{
    // nMade is a count, so going forward the next member has index nMade, and going back the last
    // one made has index nMade - 1. An empty group has nothing to run and returns TRUE.
    POSITION pos = nMade == nTarget ? NULL : MemberAt(bForward ? nMade : nMade - 1);
    for (; nMade != nTarget; nMade += bForward ? 1 : -1) {
        CMvcCommand* pMember = bForward ? m_commands.GetNext(pos) : m_commands.GetPrev(pos);
        BOOL bDone = FALSE;
        try {
            bDone = RunMember(pMember, bForward, split);
        } catch (...) {
            // Split, a member group holds only members it has made.
            if (bForward && split.HasSplit())
                ++nMade;
            // Going back needs no correction: nMade is lowered only after a member succeeds, so it
            // still counts the group that split.
            throw;
        }
        if (!bDone)
            return FALSE;
    }
    return TRUE;
}

// Gives NULL for an index equal to the count, where FindIndex finds nothing. SplitAfter then hands
// over no member, as when the last member is the group that split.
POSITION KRXEditCompositeCommand::MemberAt(int nIndex)
{
    // The last member, where Unexecute starts, without a walk.
    return nIndex == (int)m_commands.GetCount() - 1 ? m_commands.GetTailPosition() : m_commands.FindIndex(nIndex);
}

BOOL KRXEditCompositeCommand::RunMember(CMvcCommand* pMember, BOOL bForward, KRXEditGroupSplit& split)
{
    // Calling Execute here would give the member group a split of its own, and its unmade members
    // would not reach the caller's.
    if (KRXEditCompositeCommand* pGroup = AsGroupOfMembers(pMember))
        return pGroup->Run(bForward, split);
    return bForward ? pMember->Execute() : pMember->Unexecute();
}

// A nested group splits before the exception reaches the group around it, so the split receives
// the members in the order Execute would run them.
void KRXEditCompositeCommand::SplitAfter(int nMade, KRXEditGroupSplit& split)
{
    // The open group's set and group list would still name the members that leave; without them
    // Holds goes by m_commands alone.
    Close();
    for (POSITION pos = MemberAt(nMade); pos != NULL;) {
        // GetNext moves pos on before RemoveAt frees the node it came from.
        const POSITION at = pos;
        CMvcCommand* pMember = m_commands.GetNext(pos);
        m_commands.RemoveAt(at);
        split.Take(pMember);
    }
}

// The largest room is added, not the sum, because the exception from one split ends the run before
// another member group can split. Four members, two of them groups with room for 2 and 5, give 4 +
// 5 = 9.
int KRXEditCompositeCommand::GetSplitRoom()
{
    int nMost = 0;
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        if (KRXEditCompositeCommand* pGroup = AsGroupOfMembers(m_commands.GetNext(pos)))
            nMost = std::max(nMost, pGroup->GetSplitRoom());
    return (int)m_commands.GetCount() + nMost;
}

KRXEditCompositeCommand* KRXEditCompositeCommand::AsGroupOfMembers(CMvcCommand* pCommand)
{
    return KRXEditIsOfClass<KRXEditCompositeCommand>(pCommand) ? static_cast<KRXEditCompositeCommand*>(pCommand)
                                                                 : NULL;
}

int KRXEditCompositeCommand::GetCount()
{
    return (int)m_commands.GetCount();
}

// An empty group counts as undoable.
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
    // Marked first: a mark on a command the group then fails to take only
    // sends a later question about it the long way.
    if (KRXEditHistorySerial* pSerial = KRXEditCommandCast<KRXEditHistorySerial>(pCommand))
        pSerial->MarkTaken();
    // A closed group has no set or group list to keep in step, so the list is all that changes.
    if (m_bClosed) {
        m_commands.AddTail(pCommand);
        return TRUE;
    }
    // Each step that may run out of memory is taken back when a later one
    // does: the group either holds the command or is as it was.
    KRXEditCompositeCommand* pGroup = KRXEditCommandCast<KRXEditCompositeCommand>(pCommand);
    // Comes first of the three containers; if it throws, nothing else has been touched yet.
    m_members.insert(pCommand);
    try {
        if (pGroup)
            m_groups.push_back(pGroup);
        try {
            m_commands.AddTail(pCommand);
        } catch (...) {
            // The group pushed just above is still the last entry, so this takes out that one and
            // no other.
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

// Looks only at direct members, from the newest back; a command inside a member group is not found
// and nothing changes. It can stop at the first match because CanAdd lets no command in twice.
void KRXEditCompositeCommand::Remove(CMvcCommand* pCommand)
{
    for (POSITION pos = m_commands.GetTailPosition(); pos != NULL;) {
        const POSITION at = pos;
        if (m_commands.GetPrev(pos) != pCommand)
            continue;
        m_commands.RemoveAt(at);
        // On a closed group both containers are empty and these two steps do nothing.
        m_members.erase(pCommand);
        m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), pCommand), m_groups.end());
        return;
    }
}

BOOL KRXEditCompositeCommand::CanAdd(CMvcCommand* pCommand)
{
    return pCommand != this && !Holds(pCommand);
}

// Does not count the group itself, which CanAdd checks separately.
BOOL KRXEditCompositeCommand::Holds(CMvcCommand* pCommand)
{
    if (m_bClosed) {
        for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;) {
            CMvcCommand* pMember = m_commands.GetNext(pos);
            if (pMember == pCommand)
                return TRUE;
            KRXEditCompositeCommand* pGroup = KRXEditCommandCast<KRXEditCompositeCommand>(pMember);
            if (pGroup && pGroup->Holds(pCommand))
                return TRUE;
        }
        return FALSE;
    }
    if (m_members.count(pCommand) != 0)
        return TRUE;
    // Member groups are asked afresh each time, since they may have gained or lost members after
    // joining this one.
    for (KRXEditCompositeCommand* pGroup : m_groups)
        if (pGroup->Holds(pCommand))
            return TRUE;
    return FALSE;
}

void KRXEditCompositeCommand::Close()
{
    m_bClosed = TRUE;
    // Swapping with an empty container releases the memory, which clear may keep allocated.
    std::unordered_set<CMvcCommand*>().swap(m_members);
    std::vector<KRXEditCompositeCommand*>().swap(m_groups);
}

// A group of commands that is undone and redone as one step. Undone or
// redone whole: when a member raises an exception (memory runs out), the
// members already run this time are taken back before it goes on. Taking
// them back needs memory too; when that fails as well, the group splits
// where it stopped (KRXEditGroupSplit): it keeps the members that are made
// and hands over the others, so that it holds no member it has not made
// and keeps no account of a run from one call to the next.
#pragma once

#include <afxtempl.h>

#include <MvcCommand.h>

#include "KRXEditHistorySerial.h"

#include <unordered_set>
#include <vector>

class KRXEditGroupSplit;

class KRXEditCompositeCommand : public skarven::foundation::CMvcCommand, public KRXEditHistorySerial
{
public:
    KRXEditCompositeCommand();

    UINT GetTypeID() override;
    void Describe(CString& text) override;
    // Deletes the members.
    ~KRXEditCompositeCommand() override;
    // Members in order; stops at the first that fails and returns FALSE.
    // Split where it stopped, it deletes the members not made: no history
    // is there to keep them.
    BOOL Execute() override;
    // Members from the last to the first, stopping at the first failure.
    BOOL Unexecute() override;
    // Execute (bForward) or Unexecute; split where it stopped, it hands the
    // members not made to the split.
    BOOL Run(BOOL bForward, KRXEditGroupSplit& split);
    // How many members a run can hand to a split: its own and those a
    // member group can hand over.
    int GetSplitRoom();
    // The command when it is a group whose members run one by one, as this
    // class runs them; NULL for any other, also for a class derived from
    // it that runs in its own way (a splice command, whole or not at all).
    static KRXEditCompositeCommand* AsGroupOfMembers(skarven::foundation::CMvcCommand* pCommand);
    virtual int GetCount();
    virtual BOOL AreAllUndoable();
    // Hands each member, in order, to the observer's update.
    virtual void ForEachCommand(skarven::foundation::ISubject* pSubject,
                                skarven::foundation::IObserver* pObserver);
    // Appends the command (owned from then on) when CanAdd allows it;
    // otherwise FALSE and the caller keeps it.
    virtual BOOL Add(skarven::foundation::CMvcCommand* pCommand);
    // FALSE for the group itself and for a command that already is a
    // member, also of a member group.
    virtual BOOL CanAdd(skarven::foundation::CMvcCommand* pCommand);
    // Gives a member back to the caller, who owns it again; cannot fail.
    void Remove(skarven::foundation::CMvcCommand* pCommand);
    // The group is complete: it forgets the set of its members that made
    // adding to it cheap (a closed group kept in the history would hold it
    // for nothing). Asking whether a command is a member then walks them.
    void Close();

private:
    friend class KRXEditGroupSplit;
    friend class KRXEditHistory;

    // Runs members forward, or back, from nMade of them made (from the
    // first) until nTarget are; a member group that split where it stopped
    // counts as made.
    BOOL RunMembers(BOOL bForward, int& nMade, int nTarget, KRXEditGroupSplit& split);
    POSITION MemberAt(int nIndex);
    static BOOL RunMember(skarven::foundation::CMvcCommand* pMember, BOOL bForward, KRXEditGroupSplit& split);
    // The members after the first nMade leave the group for the split.
    void SplitAfter(int nMade, KRXEditGroupSplit& split);
    // Whether the command is a member, also of a member group. A member
    // group is asked what it holds, not whether it takes more: a splice
    // command holds no command and takes none, and the commands after it
    // in a group are no members of it.
    BOOL Holds(skarven::foundation::CMvcCommand* pCommand);

    CTypedPtrList<CPtrList, skarven::foundation::CMvcCommand*> m_commands;
    // While the group is open, the members again, and those of them that
    // are groups: asking whether a command is already a member costs the
    // same however many there are.
    std::unordered_set<skarven::foundation::CMvcCommand*> m_members;
    std::vector<KRXEditCompositeCommand*> m_groups;
    BOOL m_bClosed;
};

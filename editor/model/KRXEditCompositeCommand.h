// A group of commands that is undone and redone as one step. Undone or
// redone whole: when a member raises an exception (memory runs out), the
// members already run this time are taken back before it goes on. Taking
// them back needs memory too; when that fails as well, the group knows how
// many of its members are made, and the next Execute or Unexecute goes on
// from there, so that no member runs twice.
#pragma once

#include <afxtempl.h>

#include <MvcCommand.h>

#include "KRXEditHistorySerial.h"

#include <unordered_set>
#include <vector>

class KRXEditCompositeCommand : public skarven::foundation::CMvcCommand, public KRXEditHistorySerial
{
public:
    KRXEditCompositeCommand();

    UINT GetTypeID() override;
    void Describe(CString& text) override;
    // Deletes the members.
    ~KRXEditCompositeCommand() override;
    // Members in order; stops at the first that fails and returns FALSE.
    BOOL Execute() override;
    // Members from the last to the first, stopping at the first failure.
    BOOL Unexecute() override;
    virtual int GetCount();
    virtual BOOL AreAllUndoable();
    // Hands each member, in order, to the observer's update.
    virtual void ForEachCommand(skarven::foundation::ISubject* pSubject,
                                skarven::foundation::IObserver* pObserver);
    // Appends the command (owned from then on) when CanAdd allows it;
    // otherwise FALSE and the caller keeps it.
    virtual BOOL Add(skarven::foundation::CMvcCommand* pCommand);
    // FALSE for a command that already is a member, also of a member group.
    virtual BOOL CanAdd(skarven::foundation::CMvcCommand* pCommand);
    // Gives a member back to the caller, who owns it again; cannot fail.
    void Remove(skarven::foundation::CMvcCommand* pCommand);
    // The group is complete: it forgets the set of its members that made
    // adding to it cheap (a closed group kept in the history would hold it
    // for nothing). Asking whether a command is a member then walks them.
    void Close();
    // An exception ended its last Execute or Unexecute part-way and the
    // members it had run could not be taken back.
    BOOL IsInterrupted() const { return m_bInterrupted; }
    // Drops the members an interrupted group has not made, so that it holds
    // what it made, whole. Cannot fail.
    void KeepMade();

private:
    // Execute (bForward) or Unexecute; when a member raises, the members
    // run so far are taken back.
    BOOL Run(BOOL bForward);
    // Runs members forward, or back, until nMade of them are made. A member
    // group interrupted next to the point reached is brought to the same
    // side first.
    BOOL RunForward(int nMade);
    BOOL RunBackward(int nMade);
    int GetMade() const { return (int)m_commands.GetCount() - m_nUnmade; }
    // The member at the index when it is an interrupted group.
    KRXEditCompositeCommand* InterruptedAt(int nIndex);

    CTypedPtrList<CPtrList, skarven::foundation::CMvcCommand*> m_commands;
    // While the group is open, the members again, and those of them that
    // are groups: asking whether a command is already a member costs the
    // same however many there are.
    std::unordered_set<skarven::foundation::CMvcCommand*> m_members;
    std::vector<KRXEditCompositeCommand*> m_groups;
    BOOL m_bClosed;
    // How many members, from the last back, are not made: counted from
    // none made at the start of Execute and all made at the start of
    // Unexecute, and kept from one to the next while interrupted.
    int m_nUnmade;
    BOOL m_bInterrupted;
};

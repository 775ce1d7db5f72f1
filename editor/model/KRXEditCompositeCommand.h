// A group of commands that is undone and redone as one step.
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

private:
    CTypedPtrList<CPtrList, skarven::foundation::CMvcCommand*> m_commands;
    // The members again, and those of them that are groups: asking whether
    // a command is already a member costs the same however many there are
    // (a Replace All gathers two for every match).
    std::unordered_set<skarven::foundation::CMvcCommand*> m_members;
    std::vector<KRXEditCompositeCommand*> m_groups;
};

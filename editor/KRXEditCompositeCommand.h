// A group of commands that is undone and redone as one step.
#pragma once

#include <afxtempl.h>

#include <MvcCommand.h>

#include "KRXEditHistorySerial.h"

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

    CTypedPtrList<CPtrList, skarven::foundation::CMvcCommand*> m_commands;
};

// One undoable insertion or deletion of text in the text model. The command
// is also the message that tells observers which lines changed.
#pragma once

#include <afx.h>

#include <MvcCommand.h>

#include "KRXEditHeldText.h"
#include "KRXEditHistorySerial.h"
#include "KRXEditLineCol.h"

class KRXEdit;

class KRXEditCommand : public skarven::foundation::CMvcCommand,
                       public KRXEditLineColPair,
                       public KRXEditHistorySerial
{
public:
    // bInsert: Execute inserts the text, Unexecute deletes it; FALSE the
    // other way round.
    KRXEditCommand(KRXEdit* pModel, BOOL bInsert);

    UINT GetTypeID() override;
    void Describe(CString& text) override;
    ~KRXEditCommand() override;
    // FALSE once one of its operations has failed.
    BOOL IsUndoable() override;
    BOOL Execute() override;
    BOOL Unexecute() override;
    virtual BOOL DoDelete();
    virtual BOOL DoInsert();

    // The inserted or the deleted text. Empty while it lies in the text at
    // the command's range: an insertion logged as it is made, or a text of
    // whole blocks put back in by its last operation; the next deletion
    // takes it out into the command, handing over the blocks it can.
    KRXEditHeldText m_strText;
    KRXEdit* m_pModel;      // not owned
    BOOL m_bInsert;         // the direction of Execute
    BOOL m_bLastWasInsert;  // what the latest operation performed was
    BOOL m_bValid;          // every operation so far succeeded
};

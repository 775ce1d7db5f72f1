#pragma once

#include "RefCountImpl.h"
#include "SubjectObserver.h"

namespace skarven::foundation {

// An undoable change of a model; also a message, so observers can be told
// which command changed the model.
class CMvcCommand : public CRefCountImpl<IMessage> {
public:
    bool QueryGuid(const GUID& iid, void** out) override;
    UINT GetTypeID() override = 0;
    void Describe(CString& text) override = 0;
    ~CMvcCommand() override = default;
    virtual BOOL IsUndoable();
    virtual void SetUndoable(BOOL undoable);
    virtual BOOL Execute();
    virtual BOOL Unexecute();

private:
    BOOL m_undoable = TRUE;
};

} // namespace skarven::foundation

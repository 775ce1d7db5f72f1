#pragma once

#include <afx.h>

#include <RefCountImpl.h>
#include <SubjectObserver.h>

// A notification of the text model or of a language configuration: a type
// number, which is also the string resource that describes it.
class KRXEditMsg : public skarven::foundation::CRefCountImpl<skarven::foundation::IMessage> {
public:
    explicit KRXEditMsg(UINT type) : m_type(type) {}

    bool QueryGuid(const GUID& iid, void** out) override;
    UINT GetTypeID() override;
    void Describe(CString& text) override;

private:
    UINT m_type;
};

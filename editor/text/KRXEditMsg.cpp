/*
 * Answers interface queries for IMessage alone, and serves both type and description from one
 * stored number.
 */
#include "KRXEditMsg.h"

using skarven::foundation::IID_IMessage;
using skarven::foundation::IMessage;

bool KRXEditMsg::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IMessage))
        return false;
    *out = static_cast<IMessage*>(this);
    // No reference is added here.
    return true;
}

UINT KRXEditMsg::GetTypeID()
{
    return m_type;
}

void KRXEditMsg::Describe(CString& text)
{
    text.LoadString(m_type);
}

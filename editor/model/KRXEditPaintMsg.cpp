/*
 * Answers as an IMessage whose type number also names the string resource that Describe fills with
 * the first and last line, a last line of -1 included as it stands.
 */
#include "KRXEditPaintMsg.h"

#include "editor_resource.h"

using skarven::foundation::IID_IMessage;
using skarven::foundation::IMessage;

bool KRXEditPaintMsg::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IMessage))
        return false;
    *out = static_cast<IMessage*>(this);
    return true;
}

UINT KRXEditPaintMsg::GetTypeID()
{
    return EDITMSG_INVALIDATE_LINES;
}

void KRXEditPaintMsg::Describe(CString& text)
{
    CString format;
    format.LoadString(EDITMSG_INVALIDATE_LINES);
    text.Format(format, m_nFirstLine, m_nLastLine);
}

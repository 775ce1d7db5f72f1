// The text model's request to repaint a range of lines.
#pragma once

#include <afx.h>

#include <RefCountImpl.h>
#include <SubjectObserver.h>

class KRXEditPaintMsg : public skarven::foundation::CRefCountImpl<skarven::foundation::IMessage>
{
public:
    // nLastLine -1 means down to the last line.
    KRXEditPaintMsg(int nFirstLine, int nLastLine) : m_nFirstLine(nFirstLine), m_nLastLine(nLastLine) {}

    bool QueryGuid(const GUID& iid, void** out) override;
    UINT GetTypeID() override;
    void Describe(CString& text) override;

    int m_nFirstLine;
    int m_nLastLine;
};

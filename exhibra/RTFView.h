// The description pane: the selected demo's Rich Text page, streamed from
// its file below "rtf\", or the blank page when that file is missing.
#pragma once
#include "afxrich.h"

class CRTFView : public CRichEditView {
    DECLARE_DYNCREATE(CRTFView)
public:
    CRTFView();

    // Replaces the pane's text with the page file's; a file that cannot be
    // opened gives the blank page, and without that the text stays.
    void LoadRtf(LPCTSTR lpszPath);
    static DWORD CALLBACK ReadRtfCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

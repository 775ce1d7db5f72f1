/*
 * Reloads the pane when the document announces a new selection. OnUpdate takes the page path from
 * the record, and LoadRtf has the rich edit control pull the file in through ReadRtfCallback.
 */
#include "RTFView.h"

#include "DemoData.h"

namespace {

// The path is relative, so finding the page depends on the working folder.
constexpr char kBlankPage[] = "rtf\\blank.rtf";

} // namespace

IMPLEMENT_DYNCREATE(CRTFView, CRichEditView)

BEGIN_MESSAGE_MAP(CRTFView, CRichEditView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CRTFView::CRTFView() = default;

int CRTFView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CRichEditView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CRTFView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == (LPARAM)TVN_SELCHANGED) {
        // With this hint pHint must be a DemoData, since the cast is unchecked.
        LoadRtf(static_cast<DemoData*>(pHint)->m_strPagePath);
        lHint = 0;
    }
    CView::OnUpdate(pSender, lHint, pHint);
}

void CRTFView::LoadRtf(LPCTSTR lpszPath)
{
    try {
        CFile file(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
        EDITSTREAM stream = {};
        // The cookie may point to a local because StreamIn returns only when the reading is over.
        stream.dwCookie = (DWORD_PTR)&file;
        stream.pfnCallback = &CRTFView::ReadRtfCallback;
        GetRichEditCtrl().StreamIn(SF_RTF, stream);
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        // Without this test a missing blank page would make the function call itself without end.
        if (CString(lpszPath) != kBlankPage)
            LoadRtf(kBlankPage);
    }
}

DWORD CALLBACK CRTFView::ReadRtfCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    CFile* pFile = reinterpret_cast<CFile*>(dwCookie);
    try {
        *pcb = (LONG)pFile->Read(pbBuff, (UINT)cb);
        // Zero lets the control ask for more until a read yields 0 bytes; any other value stops
        // the stream.
        return 0;
    } catch (CFileException* e) {
        e->Delete();
        AfxMessageBox("Error Reading RTF string from File", MB_OK);
        *pcb = 0;
        return 1;
    }
}

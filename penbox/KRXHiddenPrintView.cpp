/*
 * Runs the editor view's printing on a model borrowed from the parent frame, with an embedded
 * dummy document standing behind the view. The document pointer is set once the base window exists
 * and is cleared by ReleaseDocument, which may be called repeatedly.
 */
#include "KRXHiddenPrintView.h"

#include "KRXHiddenFrameWnd.h"

IMPLEMENT_DYNCREATE(KRXHiddenPrintView, KRXEditView)

BEGIN_MESSAGE_MAP(KRXHiddenPrintView, KRXEditView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

KRXHiddenPrintView::KRXHiddenPrintView() : m_bDirect(FALSE) {}

KRXHiddenPrintView::~KRXHiddenPrintView()
{
    // The embedded document goes before the view's base does.
    ReleaseDocument();
}

KRXEdit* KRXHiddenPrintView::GetEdit()
{
    // A missing parent frame or one of another class gives null, and so no model.
    auto* pFrame = dynamic_cast<KRXHiddenFrameWnd*>(GetParentFrame());
    return pFrame ? pFrame->m_pEdit : nullptr;
}

int KRXHiddenPrintView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (KRXEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDocument = &m_dummyDoc;
    return 0;
}

BOOL KRXHiddenPrintView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The flag is only raised here, so a direct job already requested in pInfo stays direct.
    if (m_bDirect)
        pInfo->m_bDirect = TRUE;
    return DoPreparePrinting(pInfo);
}

void KRXHiddenPrintView::OnDraw(CDC*) {}

void KRXHiddenPrintView::RunPrintCommand()
{
    OnFilePrint();
}

void KRXHiddenPrintView::ReleaseDocument()
{
    m_pDocument = nullptr;
}

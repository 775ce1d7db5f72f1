// Rich-edit documents and views.
#include "afxwin.h"
#include "afxrich.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, CCmdTarget, 0)
IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)
IMPLEMENT_DYNAMIC(CRichEditDoc, CDocument)

BEGIN_MESSAGE_MAP(CRichEditView, CCtrlView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CRichEditCntrItem::CRichEditCntrItem(REOBJECT*, CRichEditDoc* pContainer) : m_pDocument(pContainer)
{
}

CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASSA, AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                    ES_MULTILINE | ES_NOHIDESEL)
{
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!AfxInitRichEdit2())
        return FALSE;
    if (!CCtrlView::PreCreateWindow(cs))
        return FALSE;
    cs.lpszName = "";
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CRichEditView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CCtrlView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // No limit short of the largest text: pages of any length stream in.
    GetRichEditCtrl().LimitText(0x7FFFFFFE);
    GetRichEditCtrl().SetEventMask(ENM_SELCHANGE | ENM_CHANGE | ENM_SCROLL);
    return 0;
}

CRichEditDoc* CRichEditView::GetDocument() const
{
    return m_pDocument != nullptr && m_pDocument->IsKindOf(RUNTIME_CLASS(CRichEditDoc))
               ? static_cast<CRichEditDoc*>(m_pDocument)
               : nullptr;
}

void CRichEditView::DeleteContents()
{
    SetWindowText("");
    GetRichEditCtrl().EmptyUndoBuffer();
    GetRichEditCtrl().SetModify(FALSE);
}

CRichEditView* CRichEditDoc::GetView() const
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (pView->IsKindOf(RUNTIME_CLASS(CRichEditView)))
            return static_cast<CRichEditView*>(pView);
    }
    return nullptr;
}

void CRichEditDoc::DeleteContents()
{
    CDocument::DeleteContents();
    if (CRichEditView* pView = GetView())
        pView->DeleteContents();
}

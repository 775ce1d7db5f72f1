// Rich-edit documents and views.
#include "afxwin.h"
#include "afxrich.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, CCmdTarget, 0)
IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)
IMPLEMENT_DYNAMIC(CRichEditDoc, CDocument)

BEGIN_MESSAGE_MAP(CRichEditView, CCtrlView)
    ON_WM_CREATE()
    ON_COMMAND(ID_EDIT_CUT, &CRichEditView::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CRichEditView::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CRichEditView::OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, &CRichEditView::OnEditClear)
    ON_COMMAND(ID_EDIT_UNDO, &CRichEditView::OnEditUndo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CRichEditView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CRichEditView::OnUpdateNeedWritableSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CRichEditView::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CRichEditView::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CRichEditView::OnUpdateNeedWritableSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CRichEditView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CRichEditView::OnUpdateEditSelectAll)
END_MESSAGE_MAP()

CRichEditCntrItem::CRichEditCntrItem(REOBJECT*, CRichEditDoc* pContainer) : m_pDocument(pContainer)
{
}

// ES_NOHIDESEL keeps the selection visible when the focus goes elsewhere, for example to a dialog.
CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASSA, AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                    ES_MULTILINE | ES_NOHIDESEL)
{
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The library must be loaded before the window is created, since it registers the class this
    // view is based on. Returning FALSE stops the creation.
    if (!AfxInitRichEdit2())
        return FALSE;
    if (!CCtrlView::PreCreateWindow(cs))
        return FALSE;
    // The window name of an edit control becomes its text, so an empty name makes the view start
    // empty.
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
    // The control sends these notifications to its parent only when their mask bits are set.
    GetRichEditCtrl().SetEventMask(ENM_SELCHANGE | ENM_CHANGE | ENM_SCROLL);
    // The wrap setting is sent to the control, so it can be applied only now that the window
    // exists.
    WrapChanged();
    return 0;
}

// Changing m_nWordWrap alone has no effect on the screen; this must be called afterwards. Width 1
// switches wrapping off and width 0 wraps at the window.
void CRichEditView::WrapChanged()
{
    GetRichEditCtrl().SetTargetDevice(nullptr, m_nWordWrap == WrapNone ? 1 : 0);
}

// A bare caret is reported as a range whose two ends are equal.
BOOL CRichEditView::HasSelection() const
{
    long nStart = 0;
    long nEnd = 0;
    GetRichEditCtrl().GetSel(nStart, nEnd);
    return nStart != nEnd;
}

// The style is read from the window each time, so no separate flag has to be kept in step.
BOOL CRichEditView::IsReadOnly() const
{
    return (GetStyle() & ES_READONLY) != 0;
}

// The edit commands pass straight to the control without tests of their own. The update handlers
// below decide when their menu items are available.
void CRichEditView::OnEditCut()
{
    GetRichEditCtrl().Cut();
}

void CRichEditView::OnEditCopy()
{
    GetRichEditCtrl().Copy();
}

void CRichEditView::OnEditPaste()
{
    GetRichEditCtrl().Paste();
}

void CRichEditView::OnEditClear()
{
    GetRichEditCtrl().Clear();
}

void CRichEditView::OnEditUndo()
{
    GetRichEditCtrl().Undo();
}

void CRichEditView::OnEditSelectAll()
{
    GetRichEditCtrl().SetSel(0, -1);
}

void CRichEditView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

// Serves both Cut and Clear, which need the same two conditions. Copy has its own handler because
// it also works on read-only text.
void CRichEditView::OnUpdateNeedWritableSel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection() && !IsReadOnly());
}

void CRichEditView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // The read-only test comes first, so the clipboard is not examined when pasting is impossible
    // anyway.
    pCmdUI->Enable(!IsReadOnly() && GetRichEditCtrl().CanPaste());
}

void CRichEditView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetRichEditCtrl().CanUndo());
}

void CRichEditView::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetRichEditCtrl().GetTextLength() != 0);
}

// The result is null when no document is attached or when it is of another class, so callers must
// test it.
CRichEditDoc* CRichEditView::GetDocument() const
{
    return m_pDocument != nullptr && m_pDocument->IsKindOf(RUNTIME_CLASS(CRichEditDoc))
               ? static_cast<CRichEditDoc*>(m_pDocument)
               : nullptr;
}

void CRichEditView::DeleteContents()
{
    // The text goes first, because replacing it can itself count as a change. The two calls after
    // it then leave nothing to undo and an unmodified control.
    SetWindowText("");
    GetRichEditCtrl().EmptyUndoBuffer();
    GetRichEditCtrl().SetModify(FALSE);
}

// Returns the first rich-edit view in the document's list and passes over views of other classes.
CRichEditView* CRichEditDoc::GetView() const
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // GetNextView also moves pos on, and pos becomes null after the last view, which ends the
        // loop.
        CView* pView = GetNextView(pos);
        if (pView->IsKindOf(RUNTIME_CLASS(CRichEditView)))
            return static_cast<CRichEditView*>(pView);
    }
    return nullptr;
}

void CRichEditDoc::DeleteContents()
{
    CDocument::DeleteContents();
    // A document can be emptied while it has no rich-edit view, in which case there is no control
    // text to clear.
    if (CRichEditView* pView = GetView())
        pView->DeleteContents();
}

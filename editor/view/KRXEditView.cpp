/*
 * Runs the editor as a view that can also be a pane of a dynamic splitter. Creation attaches the
 * model, the drop target and the scroll bars; the initial update then finds the splitter and takes
 * over the origins of neighbouring panes. Afterwards SetLogOrigin in the active pane broadcasts a
 * sync message through the model, and OnModelUpdate in the other panes copies the coordinate they
 * share with it. Both depend on m_pSplitter, which stays null outside a dynamic splitter.
 */
#include "KRXEditView.h"

#include "KRXEdit.h"
#include "KRXEditMsg.h"
#include "editor_resource.h"

#include <afxext.h>

IMPLEMENT_DYNCREATE(KRXEditView, CView)

BEGIN_MESSAGE_MAP(KRXEditView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

KRXEditView::KRXEditView() : m_pPrintState(nullptr), m_pSplitter(nullptr), m_nRow(0), m_nCol(0) {}

// Frees the print state if the view goes away while one is still held; deleting null does nothing.
KRXEditView::~KRXEditView()
{
    delete m_pPrintState;
}

KRXEdit* KRXEditView::GetEdit()
{
    return nullptr;
}

int KRXEditView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The window is created after construction has finished, so this virtual call reaches a
    // derived class's GetEdit.
    SetModel(GetEdit());
    RegisterDropTarget();
    // A pane of a splitter uses the splitter's shared scroll bars.
    DWORD dwAdd = 0;
    if (!GetScrollBarCtrl(SB_HORZ))
        dwAdd |= WS_HSCROLL;
    if (!GetScrollBarCtrl(SB_VERT))
        dwAdd |= WS_VSCROLL;
    // UpdateScrollBar skips a bar that has neither a control nor the window style, so a view
    // outside a splitter needs both styles.
    if (dwAdd)
        ModifyStyle(0, dwAdd);
    return 0;
}

void KRXEditView::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL KRXEditView::OnEraseBkgnd(CDC*)
{
    return TRUE;    // the viewport paints the whole window
}

void KRXEditView::OnSize(UINT nType, int cx, int cy)
{
    // Paints what is already pending, because ValidateRect below empties the update region.
    UpdateWindow();
    CView::OnSize(nType, cx, cy);
    if (GetModel()) {
        SetSize(cx, cy);
        SetLogSize(cx, cy);
        UpdateScrollBars();
    }
    CWnd::ValidateRect(nullptr);

    // Only the strips the new size exposes are painted again, as long as
    // the window kept its top-left corner.
    CRect client;
    GetClientRect(&client);
    // The rectangle was kept in screen coordinates, so converting it with the window's present
    // position shows whether the top-left corner moved.
    CRect previous(m_previousClientRect);
    ScreenToClient(&previous);
    if (client.TopLeft() == previous.TopLeft()) {
        CRgn now, before, exposed;
        // XOR leaves the area found in just one rectangle: growing from 400x300 to 500x300
        // invalidates only x from 400 to 499.
        if (now.CreateRectRgnIndirect(&client) && before.CreateRectRgnIndirect(&previous) &&
            exposed.CreateRectRgn(0, 0, 0, 0) && exposed.CombineRgn(&now, &before, RGN_XOR) != ERROR)
            CWnd::InvalidateRgn(&exposed, TRUE);
        else
            CWnd::Invalidate(TRUE);
    } else {
        CWnd::Invalidate(TRUE);
    }
    UpdateWindow();
    ClientToScreen(&client);
    m_previousClientRect = client;
}

void KRXEditView::OnInitialUpdate()
{
    KRXEditViewWrapper_T<CView, KRXEditViewport>::OnInitialUpdate();
    CWnd* pParent = GetParent();
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) || !(pParent->GetStyle() & SPLS_DYNAMIC_SPLIT))
        return;
    m_pSplitter = static_cast<CSplitterWnd*>(pParent);
    m_pSplitter->IsChildPane(this, &m_nRow, &m_nCol);
    if (m_nRow == 0 && m_nCol == 0)
        return;
    CWnd* pTopLeft = m_pSplitter->GetPane(0, 0);
    if (!pTopLeft || !pTopLeft->IsKindOf(RUNTIME_CLASS(KRXEditView)))
        return;
    // A new pane starts where the panes it shares a scroll bar with stand.
    if (m_nRow > 0) {
        // Panes of one column share x, so the pane at row 1, column 0 takes x from row 0 and keeps
        // its own y.
        CWnd* pAbove = m_pSplitter->GetPane(0, m_nCol);
        if (pAbove && pAbove->IsKindOf(RUNTIME_CLASS(KRXEditView)))
            SetLogOrigin(static_cast<KRXEditView*>(pAbove)->GetLogOrigin().x, GetLogOrigin().y);
    }
    if (m_nCol > 0) {
        CWnd* pLeft = m_pSplitter->GetPane(m_nRow, 0);
        if (pLeft && pLeft->IsKindOf(RUNTIME_CLASS(KRXEditView)))
            SetLogOrigin(GetLogOrigin().x, static_cast<KRXEditView*>(pLeft)->GetLogOrigin().y);
    }
}

void KRXEditView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CView::OnUpdate(pSender, lHint, pHint);
}

POINT KRXEditView::SetLogOrigin(int x, int y)
{
    const POINT previous = KRXEditViewport::SetLogOrigin(x, y);
    if (m_pSplitter) {
        m_pSplitter->IsChildPane(this, &m_nRow, &m_nCol);
        // The shared scroll bars move every pane themselves.
        if (m_pSplitter->GetActivePane() == static_cast<CWnd*>(this) && !m_bScrolling && GetModel()) {
            KRXEditMsg message(EDITMSG_SPLITTER_SYNC);
            GetModel()->UpdateAllObservers(static_cast<IObserver*>(this), &message);
        }
    }
    return previous;
}

void KRXEditView::OnUpdate(ISubject* pSubject, IMessage* pMessage)
{
    OnModelUpdate(pSubject, pMessage);
}

void KRXEditView::OnModelUpdate(ISubject* pSubject, IMessage* pMessage)
{
    if (!pMessage || pMessage->GetTypeID() != EDITMSG_SPLITTER_SYNC) {
        KRXEditViewport::OnUpdate(pSubject, pMessage);
        return;
    }
    if (!m_pSplitter)
        return;
    int nRow = 0;
    int nCol = 0;
    CWnd* pActive = m_pSplitter->GetActivePane(&nRow, &nCol);
    if (!pActive || pActive == static_cast<CWnd*>(this) || !pActive->IsKindOf(RUNTIME_CLASS(KRXEditView)))
        return;
    // With the active pane at row 0, column 1, a pane at row 1, column 1 copies x but not y; one
    // at row 1, column 0 copies neither.
    const POINT theirs = static_cast<KRXEditView*>(pActive)->GetLogOrigin();
    bool bChanged = false;
    if (nCol == m_nCol && theirs.x != GetLogOrigin().x) {
        SetLogOrigin(theirs.x, GetLogOrigin().y);
        bChanged = true;
    }
    if (nRow == m_nRow && theirs.y != GetLogOrigin().y) {
        SetLogOrigin(GetLogOrigin().x, theirs.y);
        bChanged = true;
    }
    if (bChanged)
        CWnd::Invalidate(TRUE);
}

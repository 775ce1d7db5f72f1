// Print preview: the print view's pages recorded on the printer's terms
// and shown scaled in a view that takes the frame's place, under a bar of
// page and zoom buttons.
#include "afxwin.h"
#include "afxext.h"

// Shows a print view's pages on screen by running its own printing code into metafiles.
// DoPrintPreview switches the frame to preview mode, creates the button bar and the preview view,
// and lets SetPrintView prepare the print job. PageMetafile then records a page the first time it
// is needed and keeps it, OnDraw plays it scaled into the rectangle PageRect computes, and the
// page and zoom commands change the current page, the page count or the zoom state and repaint.
// OnPreviewClose goes back through the print view's OnEndPrintPreview, which restores the frame
// and destroys the preview view with everything it owns.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

const int kMargin = 8;  // grey around and between the pages, in pixels

BOOL ClosePreviewOfFrame(CFrameWnd* pFrame)
{
    // The preview view is created under this pane id, so it is found here while the preview is up;
    // with any other pane there is nothing to close.
    CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        static_cast<CPreviewView*>(pPane)->OnPreviewClose();
    return TRUE;
}

} // namespace

CPreviewDC::CPreviewDC(HDC hPrinterDC)
{
    // Output and attributes both start on the printer. PageMetafile redirects only the output, so
    // measurements still come from the printer while a page is being recorded.
    m_hDC = m_hAttribDC = hPrinterDC;
    m_bPrinting = TRUE;
}

// ---- Starting and ending the preview ------------------------------------------

void CView::OnFilePrintPreview()
{
    auto* pState = new CPrintPreviewState;
    // On FALSE the state still belongs to this function; on success the preview view owns it.
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        delete pState;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    CFrameWnd* pFrame = pPrintView->GetParentFrame();
    if (pFrame == nullptr)
        return FALSE;
    CObject* pObject = pPreviewViewClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
        delete pObject;
        return FALSE;
    }
    auto* pView = static_cast<CPreviewView*>(pObject);
    if (pState->lpfnCloseProc == nullptr)
        pState->lpfnCloseProc = &ClosePreviewOfFrame;
    pState->pViewActiveOld = pFrame->GetActiveView();
    // From here on each failure return has to be paired with OnSetPreviewMode(FALSE), or the frame
    // would stay in preview mode without a preview.
    pFrame->OnSetPreviewMode(TRUE, pState);

    auto* pBar = new CDialogBar;
    // Once its window exists, the bar is deleted along with it, so later code calls DestroyWindow.
    // Only a bar whose creation failed is deleted by hand.
    pBar->m_bAutoDelete = TRUE;
    if (!pBar->Create(pFrame, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        delete pBar;
        delete pView;
        pFrame->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    pView->m_pToolBar = pBar;

    CCreateContext context;
    context.m_pCurrentFrame = pFrame;
    context.m_pLastView = pPrintView;
    // A view that fails to be created deletes itself.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST,
                       &context)) {
        pBar->DestroyWindow();
        pFrame->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    // The frame is given back when the print view declines or fails.
    auto giveBack = [&]() {
        // The bar's object goes with its window, so the view must not keep the pointer.
        pView->m_pToolBar = nullptr;
        pBar->DestroyWindow();
        pView->DestroyWindow();
        pFrame->OnSetPreviewMode(FALSE, pState);
        pFrame->SetActiveView(pState->pViewActiveOld);
    };
    BOOL bReady = FALSE;
    try {
        bReady = pView->SetPrintView(pPrintView);
    } catch (CException*) {
        giveBack();
        throw;
    }
    if (!bReady) {
        giveBack();
        return FALSE;
    }
    // Ownership of the state passes only now. The view's destructor deletes it, so setting this
    // before the failure returns above would have it deleted here and again in OnFilePrintPreview.
    pView->m_pPreviewState = pState;
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->ShowPageDescription();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    // Comes first, while the device context and print information still exist; the print view may
    // release here what it made in OnBeginPrinting.
    OnEndPrinting(pDC, pInfo);
    CFrameWnd* pFrame = pView->GetParentFrame();
    // The frame and the state are fetched up front because both are reached through a view that is
    // destroyed further down.
    CPrintPreviewState* pState = pView->m_pPreviewState;
    if (pView->m_pToolBar != nullptr) {
        pView->m_pToolBar->DestroyWindow();
        pView->m_pToolBar = nullptr;
    }
    pFrame->OnSetPreviewMode(FALSE, pState);
    // Null also keeps the view's destructor from destroying a menu that is in use again.
    pState->hMenu = nullptr;    // the frame has it again
    CView* pActive = pState->pViewActiveOld != nullptr ? pState->pViewActiveOld : this;
    // The old view is made active before the preview view goes, so the frame is not left pointing
    // at a deleted one.
    pFrame->SetActiveView(pActive);
    // Deletes the preview view with the state, the device context and the print information.
    pView->DestroyWindow();
    pFrame->RecalcLayout();
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

// ---- The preview view -----------------------------------------------------------

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    for (auto& page : m_pages) {
        // An entry can be null, because PageMetafile stores whatever closing the metafile
        // returned.
        if (page.second != nullptr)
            ::DeleteEnhMetaFile(page.second);
    }
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    // A frame destroyed during the preview never took its menu back.
    if (m_pPreviewState != nullptr && m_pPreviewState->hMenu != nullptr)
        ::DestroyMenu(m_pPreviewState->hMenu);
    delete m_pPreviewState;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    // Preparing may be declined by the user or the view. Nothing can be measured or recorded
    // without a printer context, so that counts as failure too, and DoPrintPreview gives the frame
    // back.
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || m_pPreviewInfo->m_pPD->m_pd.hDC == nullptr)
        return FALSE;
    m_pPreviewDC = new CPreviewDC(m_pPreviewInfo->m_pPD->m_pd.hDC);
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    // Any request other than two pages shows one.
    m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    m_nCurrentPage = std::max(1u, m_pPreviewInfo->GetMinPage());
    return TRUE;
}

HENHMETAFILE CPreviewView::PageMetafile(UINT nPage)
{
    // m_nLastPage is the end found by recording; it can lie below the highest page the print
    // information names.
    if (m_pPreviewInfo == nullptr || m_pPreviewDC == nullptr || nPage < m_pPreviewInfo->GetMinPage() ||
        nPage > m_pPreviewInfo->GetMaxPage() || nPage > m_nLastPage)
        return nullptr;
    auto found = m_pages.find(nPage);
    if (found != m_pages.end())
        return found->second;

    // The sizes come from the printer's context, so the recording has the proportions of the
    // printed page. For example, 4800 dots at 600 per inch make a frame 4800 * 2540 / 600 = 20320
    // wide, which is 203.2 mm.
    HDC hPrinter = m_pPreviewDC->m_hAttribDC;
    const int cx = ::GetDeviceCaps(hPrinter, HORZRES);
    const int cy = ::GetDeviceCaps(hPrinter, VERTRES);
    // The frame in hundredths of a millimetre: the printable area.
    RECT frame = {0, 0, ::MulDiv(cx, 2540, std::max(1, ::GetDeviceCaps(hPrinter, LOGPIXELSX))),
                  ::MulDiv(cy, 2540, std::max(1, ::GetDeviceCaps(hPrinter, LOGPIXELSY)))};
    HDC hMeta = ::CreateEnhMetaFileA(hPrinter, nullptr, &frame, nullptr);
    if (hMeta == nullptr)
        return nullptr;
    // What a page sets up on the printer's context ends with the page.
    const int nSaved = ::SaveDC(hPrinter);
    m_pPreviewDC->SetOutputDC(hMeta);
    m_pPreviewInfo->m_nCurPage = nPage;
    // Set afresh for each page, since OnPrepareDC clears it to say that the document has ended. It
    // is read right after that call, before anything is printed.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    const BOOL bExists = m_pPreviewInfo->m_bContinuePrinting;
    if (bExists) {
        // The printable area is set in device units and converted with the mapping OnPrepareDC has
        // just chosen, so this cannot move above that call.
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, cx, cy);
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    }
    // Output returns to the printer before the metafile is closed, because its handle is no longer
    // valid afterwards.
    m_pPreviewDC->SetOutputDC(hPrinter);
    ::RestoreDC(hPrinter, nSaved);
    HENHMETAFILE hPage = ::CloseEnhMetaFile(hMeta);
    if (!bExists) {
        ::DeleteEnhMetaFile(hPage);
        // Remembers the end so that it is not probed again: if page 4 turns out not to exist, this
        // becomes 3, and requests for 4 or beyond return at the top.
        m_nLastPage = nPage - 1;
        return nullptr;
    }
    // Kept for the life of the view, so repainting, scrolling and zooming do not run the print
    // view's code again.
    m_pages[nPage] = hPage;
    return hPage;
}

BOOL CPreviewView::PageExists(UINT nPage)
{
    if (m_pPreviewInfo == nullptr || nPage < m_pPreviewInfo->GetMinPage())
        return FALSE;
    // 0xFFFF means that no last page was given. The only way to learn whether a page exists is
    // then to record it, so a mere question can run the print view's code.
    if (m_pPreviewInfo->GetMaxPage() != 0xFFFF)
        return nPage <= m_pPreviewInfo->GetMaxPage();
    return PageMetafile(nPage) != nullptr;
}

CSize CPreviewView::PageSizeOnScreen(const CRect& client) const
{
    // There is no device context until SetPrintView has made one; an empty size is returned until
    // then.
    HDC hPrinter = m_pPreviewDC != nullptr ? m_pPreviewDC->m_hAttribDC : nullptr;
    if (hPrinter == nullptr)
        return CSize(0, 0);
    HDC hScreen = ::GetDC(nullptr);
    // The printed size on this screen.
    CSize printed(::MulDiv(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hScreen, LOGPIXELSX),
                           std::max(1, ::GetDeviceCaps(hPrinter, LOGPIXELSX))),
                  ::MulDiv(::GetDeviceCaps(hPrinter, VERTRES), ::GetDeviceCaps(hScreen, LOGPIXELSY),
                           std::max(1, ::GetDeviceCaps(hPrinter, LOGPIXELSY))));
    ::ReleaseDC(nullptr, hScreen);
    if (printed.cx <= 0 || printed.cy <= 0)
        return CSize(0, 0);
    // Two pages side by side appear only in the fitted state; the larger zoom states show one.
    const int nShown = m_nZoomState == 0 ? (int)m_nPages : 1;
    const int cxEach = (client.Width() - kMargin * (nShown + 1)) / nShown;
    const int cyEach = client.Height() - 2 * kMargin;
    CSize fitted;
    // Compares the proportions by cross-multiplying, in 64 bits so that large sizes cannot
    // overflow. A page of 800 by 1000 in a client area of 1000 by 600 has 984 by 584 to fill;
    // 984000 is more than 467200, so the height decides and the result is 467 by 584.
    if ((long long)cxEach * printed.cy <= (long long)cyEach * printed.cx)
        fitted = CSize(cxEach, ::MulDiv(cxEach, printed.cy, printed.cx));
    else
        fitted = CSize(::MulDiv(cyEach, printed.cx, printed.cy), cyEach);
    // A window smaller than its margins would give zero or negative sizes.
    fitted.cx = std::max(1, (int)fitted.cx);
    fitted.cy = std::max(1, (int)fitted.cy);
    switch (m_nZoomState) {
    case 0:
        return fitted;
    case 1:
        // Halfway between fitted and printed size: 467 by 584 and 800 by 1000 give 633 by 792.
        return CSize((fitted.cx + printed.cx) / 2, (fitted.cy + printed.cy) / 2);
    default:
        return printed;
    }
}

CRect CPreviewView::PageRect(int nIndex, const CRect& client) const
{
    const CSize size = PageSizeOnScreen(client);
    const int nShown = m_nZoomState == 0 ? (int)m_nPages : 1;
    // Two pages 467 wide take 942 with the gap. In a client width of 1000 the first starts at
    // (1000 - 942) / 2 = 29 and the second at 29 + 475 = 504.
    const int cxAll = nShown * size.cx + (nShown - 1) * kMargin;
    // Centred while it fits, else from the margin moved by the scroll position.
    int x = cxAll + 2 * kMargin <= client.Width() ? (client.Width() - cxAll) / 2 : kMargin - m_ptScroll.x;
    int y = size.cy + 2 * kMargin <= client.Height() ? (client.Height() - size.cy) / 2 : kMargin - m_ptScroll.y;
    x += nIndex * (size.cx + kMargin);
    return CRect(x, y, x + size.cx, y + size.cy);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    const UINT nShown = m_nZoomState == 0 ? m_nPages : 1;
    for (UINT i = 0; i < nShown; ++i) {
        HENHMETAFILE hPage = PageMetafile(m_nCurrentPage + i);
        // After the last page there is nothing to draw. In two-page mode a single last page keeps
        // its left-hand place, since PageRect still counts both.
        if (hPage == nullptr)
            break;
        CRect page = PageRect((int)i, client);
        CRect shadow = page;
        shadow.OffsetRect(3, 3);
        pDC->FillSolidRect(&shadow, RGB(0, 0, 0));
        pDC->FillSolidRect(&page, RGB(255, 255, 255));
        // Playing the page may change the context, and the clipping keeps its drawing on the
        // paper; restoring undoes both before the border is drawn.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&page);
        ::PlayEnhMetaFile(pDC->m_hDC, hPage, &page);
        pDC->RestoreDC(nSaved);
        pDC->Draw3dRect(&page, RGB(0, 0, 0), RGB(0, 0, 0));
    }
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;    // OnDraw covers the whole window
}

void CPreviewView::UpdateScrollBars()
{
    CRect client;
    GetClientRect(&client);
    if (m_nZoomState == 0) {
        m_ptScroll = CPoint(0, 0);
        ShowScrollBar(SB_BOTH, FALSE);
        return;
    }
    const CSize size = PageSizeOnScreen(client);
    const int cxAll = size.cx + 2 * kMargin;
    const int cyAll = size.cy + 2 * kMargin;
    // Keeps the position valid after a resize or zoom. With a content width of 816 in a window of
    // 500 the limit is 316; when everything fits, the outer max gives 0.
    m_ptScroll.x = std::max(0, std::min((int)m_ptScroll.x, cxAll - client.Width()));
    m_ptScroll.y = std::max(0, std::min((int)m_ptScroll.y, cyAll - client.Height()));
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // nMax is inclusive, hence the - 1. With 815 and a page of 500 the furthest position is 815 -
    // 500 + 1 = 316, the same limit as above.
    info.nMax = cxAll - 1;
    info.nPage = (UINT)std::max(0, client.Width());
    info.nPos = m_ptScroll.x;
    SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = cyAll - 1;
    info.nPage = (UINT)std::max(0, client.Height());
    info.nPos = m_ptScroll.y;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

namespace {

// The scroll position a scroll-bar request leads to.
int ScrollTarget(CWnd* pWnd, int nBar, UINT nSBCode, int nPos, int nLine)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    pWnd->GetScrollInfo(nBar, &info, SIF_ALL);
    int nNew = nPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew -= nLine;
        break;
    case SB_LINEDOWN:
        nNew += nLine;
        break;
    case SB_PAGEUP:
        nNew -= (int)info.nPage;
        break;
    case SB_PAGEDOWN:
        nNew += (int)info.nPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Taken from the scroll information because the position that comes with the message has
        // only 16 bits.
        nNew = info.nTrackPos;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = info.nMax;
        break;
    default:
        break;
    }
    // Every request ends in this clamp, so the cases above may overshoot; SB_BOTTOM relies on it
    // to turn nMax into the last reachable position.
    return std::max(0, std::min(nNew, info.nMax - (int)info.nPage + 1));
}

} // namespace

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (m_nZoomState == 0)
        return;
    m_ptScroll.x = ScrollTarget(this, SB_HORZ, nSBCode, m_ptScroll.x, 16);
    SetScrollPos(SB_HORZ, m_ptScroll.x, TRUE);
    Invalidate(FALSE);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    if (m_nZoomState == 0)
        return;
    m_ptScroll.y = ScrollTarget(this, SB_VERT, nSBCode, m_ptScroll.y, 16);
    SetScrollPos(SB_VERT, m_ptScroll.y, TRUE);
    Invalidate(FALSE);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The fitted size depends on the window, so the scroll ranges have to be worked out again.
    UpdateScrollBars();
    Invalidate(FALSE);
}

void CPreviewView::SetCurrentPage(UINT nPage)
{
    // Callers may pass a page past either end; it is ignored here.
    if (nPage == m_nCurrentPage || !PageExists(nPage))
        return;
    m_nCurrentPage = nPage;
    m_ptScroll = CPoint(0, 0);
    UpdateScrollBars();
    ShowPageDescription();
    Invalidate(FALSE);
}

void CPreviewView::ShowPageDescription()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || m_pPreviewInfo == nullptr)
        return;
    // "Page %u\nPages %u-%u\n": one page, or the two shown.
    CString desc = m_pPreviewInfo->m_strPageDesc;
    int nBreak = desc.Find('\n');
    CString format;
    CString text;
    // A last page standing alone gets the one-page text even in two-page mode.
    const bool bTwo = m_nZoomState == 0 && m_nPages == 2 && PageExists(m_nCurrentPage + 1);
    if (!bTwo) {
        format = nBreak < 0 ? desc : desc.Left(nBreak);
        text.Format(format, m_nCurrentPage);
    } else {
        // For page 3, the break at 7 leaves "Pages %u-%u\n", and cutting at the next break gives
        // "Pages 3-4". A description without any break is used whole.
        format = nBreak < 0 ? desc : desc.Mid(nBreak + 1);
        int nEnd = format.Find('\n');
        if (nEnd >= 0)
            format = format.Left(nEnd);
        text.Format(format, m_nCurrentPage, m_nCurrentPage + 1);
    }
    pFrame->SetMessageText(text);
}

void CPreviewView::OnNextPage()
{
    // Moves one page even when two are shown, so 1-2 is followed by 2-3.
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage()
{
    // The page number is unsigned; the test keeps it from going below 1.
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    ShowPageDescription();
    Invalidate(FALSE);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState < 2) {
        ++m_nZoomState;
        // Must follow the change of state, which decides the page size and whether there are
        // scroll bars at all.
        UpdateScrollBars();
        ShowPageDescription();
        Invalidate(FALSE);
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > 0) {
        --m_nZoomState;
        UpdateScrollBars();
        ShowPageDescription();
        Invalidate(FALSE);
    }
}

void CPreviewView::OnPreviewClose()
{
    // This view is destroyed during the call, so no member may be used after it, here or in the
    // callers.
    if (m_pPrintView != nullptr)
        m_pPrintView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint()
{
    // Fetched before closing, while this view can still be asked for its parent.
    CFrameWnd* pFrame = GetParentFrame();
    OnPreviewClose();   // destroys this view
    // The print command reaches the print view, active again.
    if (pFrame != nullptr)
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    const UINT nShown = m_nZoomState == 0 ? m_nPages : 1;
    // Asks for the first page beyond those shown: with 3-4 on screen, page 5. If no last page is
    // known, this records that page.
    pCmdUI->Enable(PageExists(m_nCurrentPage + nShown));
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The button offers the other choice.
    CString text;
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(text);
    // The page count has no effect in the larger zoom states.
    pCmdUI->Enable(m_nZoomState == 0);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState < 2);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState > 0);
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_ESCAPE:
        OnPreviewClose();
        // Returns at once, because the view no longer exists.
        return;
    case VK_NEXT:
        OnNextPage();
        return;
    case VK_PRIOR:
        OnPrevPage();
        return;
    default:
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// Splitter windows: creation, panes, activation and the shared scroll bars.
#include "afxwin.h"
#include "afxext.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {
const int kMaxPanes = 16;   // rows or columns: the pane identifiers hold 16 of each
} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

// CreateCommon passes no class name, so the class is supplied here. CS_DBLCLKS is needed for the
// window to receive double-click messages.
BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The splitter draws its bars and borders itself; panes cover the rest.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

// Makes a splitter that starts with one pane and can be split up to nMaxRows by nMaxCols. The view
// class in pContext is required, because it is kept for the panes that later splits create.
BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                          DWORD dwStyle, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr || nMaxRows < 1 || nMaxCols < 1 ||
        nMaxRows > kMaxPanes || nMaxCols > kMaxPanes)
        return FALSE;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    // The counts must be set before CreateCommon, which makes one scroll bar for each current row
    // and column.
    m_nRows = m_nCols = 1;
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    if (!CreateCommon(pParentWnd, sizeMin, dwStyle | SPLS_DYNAMIC_SPLIT, nID))
        return FALSE;
    // The first pane takes the whole window; its size comes with the layout.
    if (!CreateView(0, 0, m_pDynamicViewClass, CSize(0, 0), pContext)) {
        // Without its first pane the splitter is of no use, so the window already created is
        // removed before failure is reported.
        DestroyWindow();
        return FALSE;
    }
    m_colInfo[0].nIdealSize = m_rowInfo[0].nIdealSize = 0;
    return TRUE;
}

// All rows and columns exist from the start here, but no panes are made. The caller fills each
// cell with CreateView, which accepts every position because m_nRows and m_nCols already hold the
// full counts.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes || (dwStyle & SPLS_DYNAMIC_SPLIT))
        return FALSE;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    return CreateCommon(pParentWnd, CSize(0, 0), dwStyle, nID);
}

BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID)
{
    // The arrays are sized for the maximum, not the current count, so a split can read the minimum
    // size of a row or column that does not exist yet.
    m_rowInfo.assign(m_nMaxRows, CRowColInfo());
    m_colInfo.assign(m_nMaxCols, CRowColInfo());
    for (CRowColInfo& info : m_rowInfo)
        info.nMinSize = sizeMin.cy;
    for (CRowColInfo& info : m_colInfo)
        info.nMinSize = sizeMin.cx;
    // The scroll styles are taken off the window because the bars are separate child controls.
    // SetScrollStyle below still gets them from the unchanged dwStyle.
    DWORD dwCreateStyle = (dwStyle & ~(WS_HSCROLL | WS_VSCROLL)) | WS_CHILD;
    if (!CreateEx(0, nullptr, nullptr, dwCreateStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The bars are children of this window and can only be made once it exists.
    SetScrollStyle(dwStyle);
    // The cells draw their own sunken borders; the frame need not.
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pParentWnd->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD dwStyle, UINT nID)
{
    auto pBar = std::make_unique<CScrollBar>();
    if (!pBar->Create(dwStyle | WS_CHILD, CRect(0, 0, 1, 1), this, nID))
        return FALSE;
    // SBS_HORZ is 0 and cannot be tested, so a bar without SBS_VERT is horizontal. The bar joins
    // its list only after it was created, so the lists hold no bars without windows.
    if (dwStyle & SBS_VERT)
        m_vScrollBars.push_back(std::move(pBar));
    else
        m_hScrollBars.push_back(std::move(pBar));
    return TRUE;
}

DWORD CSplitterWnd::GetScrollStyle() const
{
    return (m_bHasHScroll ? WS_HSCROLL : 0) | (m_bHasVScroll ? WS_VSCROLL : 0);
}

void CSplitterWnd::SetScrollStyle(DWORD dwStyle)
{
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    // Bars are created even if they are to be hidden, so that the bar at index i always belongs to
    // column i. The identifier follows the index, and OnHScroll computes the column back from it.
    while ((int)m_hScrollBars.size() < m_nCols) {
        if (!CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + (UINT)m_hScrollBars.size()))
            AfxThrowResourceException();
    }
    while ((int)m_vScrollBars.size() < m_nRows) {
        if (!CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + (UINT)m_vScrollBars.size()))
            AfxThrowResourceException();
    }
    for (auto& pBar : m_hScrollBars)
        pBar->ShowWindow(m_bHasHScroll ? SW_SHOW : SW_HIDE);
    for (auto& pBar : m_vScrollBars)
        pBar->ShowWindow(m_bHasVScroll ? SW_SHOW : SW_HIDE);
}

// A hidden bar is reported as null just like an index out of range, so callers need only one test.
CScrollBar* CSplitterWnd::GetScrollBar(int nBar, int index) const
{
    if (nBar == SB_HORZ)
        return m_bHasHScroll && index >= 0 && index < (int)m_hScrollBars.size() ? m_hScrollBars[index].get() : nullptr;
    return m_bHasVScroll && index >= 0 && index < (int)m_vScrollBars.size() ? m_vScrollBars[index].get() : nullptr;
}

// Fills one cell, which must be within the current counts and still empty. With pContext null the
// new view joins the document of the active pane; with a context given, the caller's settings are
// used unchanged.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == nullptr ||
        ::GetDlgItem(m_hWnd, IdFromRowCol(row, col)) != nullptr)
        return FALSE;
    // The sizes are only noted as wishes here; placing the panes is left to the layout.
    m_colInfo[col].nIdealSize = sizeInit.cx;
    m_rowInfo[row].nIdealSize = sizeInit.cy;

    // A pane made later shows the document of the pane that is active now.
    BOOL bSendInitialUpdate = FALSE;
    CCreateContext contextActive;
    if (pContext == nullptr) {
        CWnd* pActive = GetActivePane();
        if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CView))) {
            CView* pOldView = static_cast<CView*>(pActive);
            contextActive.m_pLastView = pOldView;
            contextActive.m_pCurrentDoc = pOldView->GetDocument();
            if (contextActive.m_pCurrentDoc != nullptr)
                contextActive.m_pNewDocTemplate = contextActive.m_pCurrentDoc->GetDocTemplate();
        }
        contextActive.m_pCurrentFrame = GetParentFrame();
        pContext = &contextActive;
        // Only a pane made without a caller's context gets its initial update from here. The
        // message must wait until the window exists.
        bSendInitialUpdate = TRUE;
    }
    CObject* pObject = pViewClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    // A class that is not a window cannot be a pane, and the object is deleted because nothing
    // else owns it yet.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return FALSE;
    }
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    // The border style is removed because the splitter draws the borders of its cells. The control
    // identifier encodes the cell, and GetPane finds the pane through it.
    if (!pWnd->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(CPoint(0, 0), sizeInit), this,
                      (UINT)IdFromRowCol(row, col), pContext))
        return FALSE;
    if (bSendInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

// The index is not checked here, so it must lie below the maximum number of rows given at
// creation.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = m_rowInfo[row].nCurSize;
    cyMin = m_rowInfo[row].nMinSize;
}

// This changes only the stored wishes; the panes keep their places until the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    m_rowInfo[row].nIdealSize = cyIdeal;
    m_rowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = m_colInfo[col].nCurSize;
    cxMin = m_colInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    m_colInfo[col].nIdealSize = cxIdeal;
    m_colInfo[col].nMinSize = cxMin;
}

// The identifier is the only link between a pane and its cell. Giving a pane a new identifier
// therefore moves it within the grid, which DeleteRow and DeleteColumn make use of.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const
{
    // Both outputs start at -1, so a caller that ignores the result does not see an old position.
    if (pRow != nullptr)
        *pRow = -1;
    if (pCol != nullptr)
        *pCol = -1;
    // Only direct children count; a window inside a pane is not itself a pane.
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int nID = ::GetDlgCtrlID(pWnd->m_hWnd);
    // The scroll bars are children of this window too, and the identifier range keeps them out.
    if (nID < AFX_IDW_PANE_FIRST || nID > AFX_IDW_PANE_LAST)
        return FALSE;
    // Each row takes 16 identifiers: AFX_IDW_PANE_FIRST + 35 is row 35 / 16 = 2 and column 35 % 16
    // = 3.
    if (pRow != nullptr)
        *pRow = (nID - AFX_IDW_PANE_FIRST) / 16;
    if (pCol != nullptr)
        *pCol = (nID - AFX_IDW_PANE_FIRST) % 16;
    return TRUE;
}

// Asks the frame for its active view first and uses the focus window only if there is none. A
// window that is not a pane of this splitter gives null. If neither source yields a window, pRow
// and pCol are left untouched, so test the result before using them.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pPane = nullptr;
    if (CFrameWnd* pFrame = GetParentFrame())
        pPane = pFrame->GetActiveView();
    if (pPane == nullptr)
        pPane = GetFocus();
    if (pPane != nullptr && !IsChildPane(pPane, pRow, pCol))
        pPane = nullptr;
    return pPane;
}

// When pWnd is given, row and col are ignored; DoScroll passes -1 for both.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // Views are activated through the frame, so that its record of the active view stays right.
    // Other windows just get the focus.
    if (pFrame != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView)))
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return GetActivePane() != nullptr && (m_nRows > 1 || m_nCols > 1);
}

// Walks the cells along each row and wraps at the ends. In a 2 by 2 grid, going forward from row
// 0, column 1 leads to row 1, column 0, and going back from row 0, column 0 leads to row 1, column
// 1. Does nothing when no pane is active.
void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0;
    int col = 0;
    if (GetActivePane(&row, &col) == nullptr)
        return;
    if (bPrev) {
        if (--col < 0) {
            col = m_nCols - 1;
            if (--row < 0)
                row = m_nRows - 1;
        }
    } else if (++col >= m_nCols) {
        col = 0;
        if (++row >= m_nRows)
            row = 0;
    }
    SetActivePane(row, col);
}

// ---- Dynamic splitting ---------------------------------------------------------------

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nRows >= m_nMaxRows)
        return FALSE;
    int rowNew = m_nRows;
    // The last row gives up what the new one and the bar between them take.
    int cyNew = m_rowInfo[rowNew - 1].nCurSize - cyBefore - m_cySplitter;
    // Both parts must keep their minimum. A row of 200 split at 120 with a bar of 7 leaves 73 for
    // the new one, which is refused if the minimum is 80.
    if (cyBefore < m_rowInfo[rowNew - 1].nMinSize || cyNew < m_rowInfo[rowNew].nMinSize)
        return FALSE;
    if ((int)m_vScrollBars.size() <= rowNew && !CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + rowNew))
        return FALSE;
    m_vScrollBars[rowNew]->ShowWindow(m_bHasVScroll ? SW_SHOW : SW_HIDE);
    // The count goes up before the panes are made, because CreateView rejects a row that is not
    // below m_nRows.
    ++m_nRows;
    for (int col = 0; col < m_nCols; ++col) {
        // The null context makes each new pane show the document of the active one and receive its
        // initial update.
        if (!CreateView(rowNew, col, m_pDynamicViewClass, CSize(m_colInfo[col].nCurSize, cyNew), nullptr)) {
            // Pane col was not made, so only those before it are deleted. The bar and the row
            // count are then taken back, which restores the old grid.
            while (col > 0)
                DeleteView(rowNew, --col);
            m_vScrollBars.pop_back();
            --m_nRows;
            return FALSE;
        }
    }
    m_rowInfo[rowNew - 1].nIdealSize = cyBefore;
    m_rowInfo[rowNew].nIdealSize = cyNew;
    // Until now the sizes are only ideal values; the layout turns them into positions.
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nCols >= m_nMaxCols)
        return FALSE;
    int colNew = m_nCols;
    // As in SplitRow, the last column gives up the space: 300 wide and split at 100 with a bar of
    // 7, it leaves 193 for the new one.
    int cxNew = m_colInfo[colNew - 1].nCurSize - cxBefore - m_cxSplitter;
    if (cxBefore < m_colInfo[colNew - 1].nMinSize || cxNew < m_colInfo[colNew].nMinSize)
        return FALSE;
    if ((int)m_hScrollBars.size() <= colNew && !CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + colNew))
        return FALSE;
    m_hScrollBars[colNew]->ShowWindow(m_bHasHScroll ? SW_SHOW : SW_HIDE);
    // Raised first for the same reason as in SplitRow: CreateView checks the column against it.
    ++m_nCols;
    for (int row = 0; row < m_nRows; ++row) {
        if (!CreateView(row, colNew, m_pDynamicViewClass, CSize(cxNew, m_rowInfo[row].nCurSize), nullptr)) {
            // Removes the panes already made in the rows above the one that failed.
            while (row > 0)
                DeleteView(--row, colNew);
            m_hScrollBars.pop_back();
            --m_nCols;
            return FALSE;
        }
    }
    m_colInfo[colNew - 1].nIdealSize = cxBefore;
    m_colInfo[colNew].nIdealSize = cxNew;
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pPane = GetPane(row, col);
    if (pPane == nullptr)
        return;
    // The activation moves on while the pane still exists, so the frame is not left with an active
    // view that has been destroyed.
    if (GetActivePane() == pPane)
        ActivateNext(FALSE);
    // Views delete themselves with their window.
    pPane->DestroyWindow();
}

// Removes a row of a dynamic splitter and moves the rows below it up by one. The last remaining
// row cannot be deleted.
void CSplitterWnd::DeleteRow(int rowDelete)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nRows < 2 || rowDelete < 0 || rowDelete >= m_nRows)
        return;
    int rowActive = 0;
    int colActive = 0;
    // Activation moves to the same column of a row that stays. Left to DeleteView, it would step
    // to the next pane of the row being deleted, and again for each pane.
    if (GetActivePane(&rowActive, &colActive) != nullptr && rowActive == rowDelete) {
        if (++rowActive >= m_nRows)
            rowActive = 0;
        SetActivePane(rowActive, colActive);
    }
    for (int col = 0; col < m_nCols; ++col) {
        DeleteView(rowDelete, col);
        // The deleted pane has freed its identifier, and going downwards each pane takes the one
        // just freed above it. In the opposite order two panes would share an identifier for a
        // time.
        for (int row = rowDelete + 1; row < m_nRows; ++row) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row - 1, col));
        }
    }
    m_vScrollBars[rowDelete]->DestroyWindow();
    m_vScrollBars.erase(m_vScrollBars.begin() + rowDelete);
    // The remaining bars are renumbered so that OnVScroll still finds the right row from a bar's
    // identifier.
    for (size_t row = rowDelete; row < m_vScrollBars.size(); ++row)
        m_vScrollBars[row]->SetDlgCtrlID(AFX_IDW_VSCROLL_FIRST + (int)row);
    m_rowInfo.erase(m_rowInfo.begin() + rowDelete);
    // A new entry at the end keeps the array at m_nMaxRows elements, which SplitRow needs for its
    // next row. It takes over the minimum size of the entry before it.
    m_rowInfo.push_back(CRowColInfo{m_rowInfo.back().nMinSize, 0, 0});
    // The count is lowered only after the loops above, which still have to reach the old last row.
    --m_nRows;
    RecalcLayout();
}

// The counterpart of DeleteRow for columns: deleting column 1 of three gives the panes of column 2
// the identifiers of column 1.
void CSplitterWnd::DeleteColumn(int colDelete)
{
    if (!(GetStyle() & SPLS_DYNAMIC_SPLIT) || m_nCols < 2 || colDelete < 0 || colDelete >= m_nCols)
        return;
    int rowActive = 0;
    int colActive = 0;
    // The active pane moves to the next column in its own row, or to column 0 after the last one,
    // before its column is removed.
    if (GetActivePane(&rowActive, &colActive) != nullptr && colActive == colDelete) {
        if (++colActive >= m_nCols)
            colActive = 0;
        SetActivePane(rowActive, colActive);
    }
    for (int row = 0; row < m_nRows; ++row) {
        DeleteView(row, colDelete);
        // Columns are renumbered from left to right, so each identifier is free before it is given
        // to another pane.
        for (int col = colDelete + 1; col < m_nCols; ++col) {
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col - 1));
        }
    }
    m_hScrollBars[colDelete]->DestroyWindow();
    m_hScrollBars.erase(m_hScrollBars.begin() + colDelete);
    // OnHScroll derives the column from the bar's identifier, so the bars after the deleted one
    // move down by one as well.
    for (size_t col = colDelete; col < m_hScrollBars.size(); ++col)
        m_hScrollBars[col]->SetDlgCtrlID(AFX_IDW_HSCROLL_FIRST + (int)col);
    m_colInfo.erase(m_colInfo.begin() + colDelete);
    // Keeps m_colInfo at its full m_nMaxCols entries, ready for another SplitColumn.
    m_colInfo.push_back(CRowColInfo{m_colInfo.back().nMinSize, 0, 0});
    --m_nCols;
    RecalcLayout();
}

// ---- Scrolling ----------------------------------------------------------------------------

BOOL CSplitterWnd::DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll)
{
    int rowFrom = 0;
    int colFrom = 0;
    // The low byte of nScrollCode holds the horizontal code and the high byte the vertical one;
    // 0xFF means no movement in that direction.
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    CWnd* pOldActive = GetActivePane();
    BOOL bResult = FALSE;
    // Across: every view of the column, which shares the horizontal bar.
    if (LOBYTE(nScrollCode) != 0xFF) {
        CScrollBar* pBar = GetScrollBar(SB_HORZ, colFrom);
        int nOldPos = pBar != nullptr ? pBar->GetScrollPos() : 0;
        for (int row = 0; row < m_nRows; ++row) {
            CWnd* pPane = GetPane(row, colFrom);
            if (pPane == nullptr || !pPane->IsKindOf(RUNTIME_CLASS(CView)))
                continue;
            // Handling the scroll can move the shared bar. It is set back before each further
            // view, so that all start from the same position; the first view needs no reset.
            if (pBar != nullptr && row > 0 && bDoScroll)
                pBar->SetScrollPos(nOldPos, FALSE);
            // The vertical half is set to 0xFF, so the other views of this column move across
            // only.
            if (static_cast<CView*>(pPane)->OnScroll(MAKEWORD(LOBYTE(nScrollCode), 0xFF), 0, bDoScroll))
                bResult = TRUE;
        }
    }
    // Down: every view of the row, which shares the vertical bar.
    if (HIBYTE(nScrollCode) != 0xFF) {
        CScrollBar* pBar = GetScrollBar(SB_VERT, rowFrom);
        int nOldPos = pBar != nullptr ? pBar->GetScrollPos() : 0;
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pPane = GetPane(rowFrom, col);
            if (pPane == nullptr || !pPane->IsKindOf(RUNTIME_CLASS(CView)))
                continue;
            if (pBar != nullptr && col > 0 && bDoScroll)
                pBar->SetScrollPos(nOldPos, FALSE);
            // Here the horizontal half is 0xFF, so the views of the row move only up or down.
            if (static_cast<CView*>(pPane)->OnScroll(MAKEWORD(0xFF, HIBYTE(nScrollCode)), 0, bDoScroll))
                bResult = TRUE;
        }
    }
    // Scrolling the other views may have changed the active pane, so the one active before is
    // restored.
    if (pOldActive != nullptr && GetActivePane() != pOldActive)
        SetActivePane(-1, -1, pOldActive);
    // One view that reports success is enough for TRUE.
    return bResult;
}

BOOL CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll)
{
    int rowFrom = 0;
    int colFrom = 0;
    if (!IsChildPane(pViewFrom, &rowFrom, &colFrom))
        return FALSE;
    BOOL bResult = FALSE;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pPane = GetPane(row, col);
            // Panes that share neither row nor column with the source stay still. In a 2 by 2
            // grid, scrolling by 10 across and 20 down from row 0, column 0 gives that pane both,
            // its right neighbour only the 20, the pane below only the 10, and the diagonal one
            // nothing.
            if (pPane == nullptr || !pPane->IsKindOf(RUNTIME_CLASS(CView)) || (row != rowFrom && col != colFrom))
                continue;
            // Panes of the same column move across, those of the same row down.
            CSize size(col == colFrom ? sizeScroll.cx : 0, row == rowFrom ? sizeScroll.cy : 0);
            if (static_cast<CView*>(pPane)->OnScrollBy(size, bDoScroll))
                bResult = TRUE;
        }
    }
    return bResult;
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A null bar means the message came from a window's own standard scroll bar, not from one of
    // the shared controls.
    if (pScrollBar == nullptr)
        return;
    // The identifier gives the column, because bars are numbered from AFX_IDW_HSCROLL_FIRST in
    // column order.
    int col = pScrollBar->GetDlgCtrlID() - AFX_IDW_HSCROLL_FIRST;
    if (col < 0 || col >= m_nCols)
        return;
    // Each pane of the column scrolls from the same position.
    int nOldPos = pScrollBar->GetScrollPos();
    for (int row = 0; row < m_nRows; ++row) {
        if (row > 0)
            pScrollBar->SetScrollPos(nOldPos, FALSE);
        // The message carries the shared bar's handle, so that the pane can tell which control it
        // came from.
        if (CWnd* pPane = GetPane(row, col))
            pPane->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)pScrollBar->m_hWnd);
    }
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr)
        return;
    int row = pScrollBar->GetDlgCtrlID() - AFX_IDW_VSCROLL_FIRST;
    if (row < 0 || row >= m_nRows)
        return;
    // As with the horizontal bar, the position is remembered and restored, so that every pane of
    // the row moves from the same starting point.
    int nOldPos = pScrollBar->GetScrollPos();
    for (int col = 0; col < m_nCols; ++col) {
        if (col > 0)
            pScrollBar->SetScrollPos(nOldPos, FALSE);
        if (CWnd* pPane = GetPane(row, col))
            pPane->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)pScrollBar->m_hWnd);
    }
}

// Commands and notifications of the panes' controls belong to the frame.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The splitter's own handling comes first, and only what it leaves unhandled is sent on to the
    // frame.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    // A nonzero answer from the frame counts as handled; without a frame the command stays
    // unhandled.
    return pFrame != nullptr && pFrame->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return FALSE;
    *pResult = pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
    // Once a frame has received the notification it counts as handled, even if the answer stored
    // in *pResult is 0.
    return TRUE;
}

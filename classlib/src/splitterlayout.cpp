// Splitter windows: layout, drawing, and dragging the bars.
#include "afxwin.h"
#include "afxext.h"

namespace {

// Fills the rectangle with the halftone pattern by inversion.
void PatInvert(HDC hDC, const CRect& rect)
{
    // CreateBitmap expects rows padded to 16 bits, so a row 8 pixels wide at one bit per pixel
    // still takes a whole WORD.
    static const WORD kPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, kPattern);
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    // PATINVERT XORs the brush into the target, so a second call with the same rectangle brings
    // the old pixels back; InvertTracker depends on that. The old brush is selected again before
    // the delete because a brush must not be deleted while a DC holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBrush);
    ::DeleteObject(hBitmap);
}

} // namespace

// Gives each row (or column) its ideal size in turn and the last one the
// rest. One too small for its minimum gives its space to the one before.
void CSplitterWnd::LayoutRowCol(std::vector<CRowColInfo>& info, int nCount, int nSize, int nSplitter)
{
    // With nSize 200, a bar of 7 and two rows of ideal 80 and minimum 20, the first row gets 80,
    // the bar 7 and the last row 113. A negative size counts as zero and leaves every entry at 0.
    int nLeft = std::max(nSize, 0);
    for (int i = 0; i < nCount; ++i) {
        CRowColInfo& cur = info[i];
        bool bLast = i == nCount - 1;
        if (nLeft == 0) {
            cur.nCurSize = 0;
            continue;
        }
        // The same rows in nSize 100 leave 100 - 80 - 7 = 13 for the second, below its minimum of
        // 20: it gets 0 and the first grows to 80 + 13 + 7 = 100. The first entry is exempt, as
        // nothing before it could take the space.
        if (i > 0 && nLeft < cur.nMinSize) {
            // Not worth showing: the previous one takes the space and the bar.
            cur.nCurSize = 0;
            info[i - 1].nCurSize += nLeft + nSplitter;
            nLeft = 0;
            continue;
        }
        // An ideal size below the minimum means hidden; TrackRowSize and TrackColumnSize set 0 to
        // collapse a pane in a static splitter. The last entry ignores its ideal size.
        int nWant = bLast ? nLeft : (cur.nIdealSize < cur.nMinSize ? 0 : cur.nIdealSize);
        cur.nCurSize = std::min(std::max(nWant, 0), nLeft);
        nLeft -= cur.nCurSize;
        if (!bLast) {
            // The comparison is strict so that at least one pixel remains beyond the bar.
            // Otherwise the later entries all get 0 from the test at the top of the loop.
            if (nLeft > nSplitter) {
                nLeft -= nSplitter;
            } else {
                // No room for a bar and another pane.
                cur.nCurSize += nLeft;
                nLeft = 0;
            }
        }
    }
}

// The client area less the shared scroll bars. The clamps matter when the window is smaller than a
// scroll bar: without them the width or height would turn negative.
void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
    if (m_bHasVScroll)
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHasHScroll)
        rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
}

// Adds up the current sizes and bars in front of the cell, so the result is only as fresh as the
// last layout. Hidden cells still count a bar: if column 0 fills an inside width of 100 and the
// bar is 7, column 1 starts at 107, outside the inside rectangle. Both indexes must exist.
CRect CSplitterWnd::CellRect(int row, int col) const
{
    CRect inside;
    GetInsideRect(inside);
    int x = inside.left;
    for (int c = 0; c < col; ++c)
        x += m_colInfo[c].nCurSize + m_cxSplitter;
    int y = inside.top;
    for (int r = 0; r < row; ++r)
        y += m_rowInfo[r].nCurSize + m_cySplitter;
    return CRect(x, y, x + m_colInfo[col].nCurSize, y + m_rowInfo[row].nCurSize);
}

// The two LayoutRowCol calls must come first, because each CellRect below reads the nCurSize
// values they write. Code that changes an ideal size has to call this before the change shows.
// Without a window, or before there are rows and columns, it does nothing.
void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0 || m_nCols == 0)
        return;
    CRect client;
    GetClientRect(&client);
    CRect inside;
    GetInsideRect(inside);
    LayoutRowCol(m_colInfo, m_nCols, inside.Width(), m_cxSplitter);
    LayoutRowCol(m_rowInfo, m_nRows, inside.Height(), m_cySplitter);

    AFX_SIZEPARENTPARAMS layout = {};
    // The moves are collected and applied in one go, so panes and scroll bars don't shift one by
    // one. The count is a starting size: one entry for each pane and one for each possible scroll
    // bar.
    layout.hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols + m_nRows + m_nCols);
    bool bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    // Each column has its own scroll bar, as wide as the column. The flag in the condition keeps
    // m_hScrollBars from being read when there are none.
    for (int col = 0; col < m_nCols && m_bHasHScroll; ++col) {
        CRect cell = CellRect(0, col);
        CRect bar(cell.left, inside.bottom, cell.right, client.bottom);
        // The split box sits left of the first bar while another column fits.
        if (col == 0 && bDynamic && m_nCols < m_nMaxCols)
            bar.left = std::min(bar.left + m_cxSplitter, bar.right);
        AfxRepositionWindow(&layout, m_hScrollBars[col]->m_hWnd, &bar);
    }
    for (int row = 0; row < m_nRows && m_bHasVScroll; ++row) {
        CRect cell = CellRect(row, 0);
        CRect bar(inside.right, cell.top, client.right, cell.bottom);
        if (row == 0 && bDynamic && m_nRows < m_nMaxRows)
            bar.top = std::min(bar.top + m_cySplitter, bar.bottom);
        AfxRepositionWindow(&layout, m_vScrollBars[row]->m_hWnd, &bar);
    }
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            // Panes are found by their child ID alone, so a cell without a window is simply passed
            // over.
            HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            if (hPane == nullptr)
                continue;
            CRect pane = CellRect(row, col);
            // The border stays free for the edge that OnPaint draws. A hidden cell of width 0 with
            // a border of 2 would end up with right 4 less than left; the clamps bring it back to
            // an empty rectangle.
            pane.DeflateRect(m_cxBorder, m_cyBorder);
            pane.right = std::max(pane.right, pane.left);
            pane.bottom = std::max(pane.bottom, pane.top);
            AfxRepositionWindow(&layout, hPane, &pane);
        }
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
    Invalidate(TRUE);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized or empty window would set every nCurSize to 0, so the last real layout is kept
    // instead.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // Without a DC the call is a request to repaint the rectangle later.
    if (pDC == nullptr) {
        InvalidateRect(&rect);
        return;
    }
    CRect r = rect;
    switch (nType) {
    // Only the edge is drawn here, as the inside of the cell belongs to the pane.
    case splitBorder:
        pDC->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
        break;
    case splitBox:
        pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT);
        break;
    case splitBar:
    case splitIntersection:
        pDC->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        break;
    }
}

// The fill in the bar colour comes first and covers the whole client area outside the visible
// children. Cell edges and split boxes go on top of it; in the other order the fill would wipe
// them out.
void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Panes and scroll bars paint themselves; everything between them is the splitter's.
    int nSaved = dc.SaveDC();
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        ScreenToClient(&rect);
        dc.ExcludeClipRect(&rect);
    }
    OnDrawSplitter(&dc, splitBar, client);
    // Lifts the child exclusions again before the edges are drawn.
    dc.RestoreDC(nSaved);
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            CRect cell = CellRect(row, col);
            if (!cell.IsRectEmpty())
                OnDrawSplitter(&dc, splitBorder, cell);
        }
    }
    CRect inside;
    GetInsideRect(inside);
    bool bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    // The split boxes fill the gap RecalcLayout leaves before the first scroll bar. HitTestPoint
    // tests these same rectangles, so the three places must change together.
    if (bDynamic && m_bHasVScroll && m_nRows < m_nMaxRows)
        OnDrawSplitter(&dc, splitBox, CRect(inside.right, client.top, client.right, client.top + m_cySplitter));
    if (bDynamic && m_bHasHScroll && m_nCols < m_nMaxCols)
        OnDrawSplitter(&dc, splitBox, CRect(client.left, inside.bottom, client.left + m_cxSplitter, client.bottom));
}

// Turns a client point into a hit code that SetSplitCursor, StartTracking and StopTracking take
// apart again. The split boxes are tested first, since they lie beside the scroll bars and the
// test against the inside rectangle would reject them.
int CSplitterWnd::HitTestPoint(CPoint pt) const
{
    CRect client;
    GetClientRect(&client);
    CRect inside;
    GetInsideRect(inside);
    bool bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    if (bDynamic && m_bHasVScroll && m_nRows < m_nMaxRows &&
        CRect(inside.right, client.top, client.right, client.top + m_cySplitter).PtInRect(pt))
        return vSplitterBox;
    if (bDynamic && m_bHasHScroll && m_nCols < m_nMaxCols &&
        CRect(client.left, inside.bottom, client.left + m_cxSplitter, client.bottom).PtInRect(pt))
        return hSplitterBox;
    if (!inside.PtInRect(pt))
        return noHit;
    int rowBar = -1;
    // The last row has no bar below it, so the loop stops one short. Bars of hidden rows at the
    // end lie outside the inside rectangle and were ruled out above.
    for (int row = 0; row < m_nRows - 1; ++row) {
        int y = CellRect(row, 0).bottom;
        if (pt.y >= y && pt.y < y + m_cySplitter)
            rowBar = row;
    }
    int colBar = -1;
    for (int col = 0; col < m_nCols - 1; ++col) {
        int x = CellRect(0, col).right;
        if (pt.x >= x && pt.x < x + m_cxSplitter)
            colBar = col;
    }
    // Row and column share one number: row bar 2 and column bar 3 give an offset of 35, which / 16
    // and % 16 split into 2 and 3 again. This holds only while the column index stays below 16.
    if (rowBar >= 0 && colBar >= 0)
        return splitterIntersection + rowBar * 16 + colBar;
    if (rowBar >= 0)
        return vSplitterBar + rowBar;
    if (colBar >= 0)
        return hSplitterBar + colBar;
    return noHit;
}

void CSplitterWnd::SetSplitCursor(int ht)
{
    UINT nIDCursor = 0;
    LPCSTR lpszSystem = IDC_ARROW;
    // The range tests here and in the tracking code need the codes in the order vSplitterBar,
    // hSplitterBar, splitterIntersection, with each row or column offset staying below the next
    // base.
    if (ht == vSplitterBox || (ht >= vSplitterBar && ht < hSplitterBar)) {
        nIDCursor = AFX_IDC_VSPLITBAR;
        lpszSystem = IDC_SIZENS;
    } else if (ht == hSplitterBox || (ht >= hSplitterBar && ht < splitterIntersection)) {
        nIDCursor = AFX_IDC_HSPLITBAR;
        lpszSystem = IDC_SIZEWE;
    } else if (ht >= splitterIntersection) {
        lpszSystem = IDC_SIZEALL;
    }
    HCURSOR hCursor = nullptr;
    if (nIDCursor != 0) {
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDCursor), RT_GROUP_CURSOR);
        hCursor = ::LoadCursorA(hInst, MAKEINTRESOURCEA(nIDCursor));
    }
    // Used when the resource cursor can't be loaded, and for the crossing and the plain arrow,
    // which have no resource ID here.
    if (hCursor == nullptr)
        hCursor = ::LoadCursorA(nullptr, lpszSystem);
    ::SetCursor(hCursor);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Children pass this message up to their parent, so pWnd is checked to leave the cursor over a
    // pane alone. TRUE ends the processing; otherwise the default handling could set another
    // cursor.
    if (nHitTest == HTCLIENT && pWnd == this && !m_bTracking) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        SetSplitCursor(HitTestPoint(pt));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Draws the tracker or, called again with the same rectangle, removes it. Calls must therefore
// pair up: StartTracking draws, OnMouseMove removes and redraws, StopTracking removes.
void CSplitterWnd::InvertTracker(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    // Over the panes too: the splitter's own context is not clipped by them.
    HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE);
    PatInvert(hDC, rect);
    ::ReleaseDC(m_hWnd, hDC);
}

void CSplitterWnd::StartTracking(int ht, CPoint pt)
{
    if (ht == noHit)
        return;
    CRect inside;
    GetInsideRect(inside);
    m_rectLimit = inside;
    // A new bar from a split box starts at the mouse itself, whereas an existing bar starts where
    // it lies now.
    if (ht == vSplitterBox) {
        m_rectTracker.SetRect(inside.left, pt.y, inside.right, pt.y + m_cySplitter);
    } else if (ht == hSplitterBox) {
        m_rectTracker.SetRect(pt.x, inside.top, pt.x + m_cxSplitter, inside.bottom);
    } else if (ht >= vSplitterBar && ht < hSplitterBar) {
        int y = CellRect(ht - vSplitterBar, 0).bottom;
        m_rectTracker.SetRect(inside.left, y, inside.right, y + m_cySplitter);
    } else if (ht >= hSplitterBar && ht < splitterIntersection) {
        int x = CellRect(0, ht - hSplitterBar).right;
        m_rectTracker.SetRect(x, inside.top, x + m_cxSplitter, inside.bottom);
    } else {
        // The crossing of two bars moves both: a small square stands for them.
        int row = (ht - splitterIntersection) / 16;
        int col = (ht - splitterIntersection) % 16;
        int x = CellRect(0, col).right;
        int y = CellRect(row, 0).bottom;
        m_rectTracker.SetRect(x, y, x + m_cxSplitter, y + m_cySplitter);
    }
    // Keeps the bar from jumping to the mouse: a bar at 80 grabbed at 83 has offset 3, so moving
    // the mouse to 120 puts it at 117.
    m_ptTrackOffset = pt - m_rectTracker.TopLeft();
    m_htTrack = ht;
    m_bTracking = TRUE;
    // Capture brings in mouse moves from outside the window, and the focus lets OnKeyDown see
    // Escape.
    SetCapture();
    SetFocus();
    InvertTracker(m_rectTracker);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CRect rectNew = m_rectTracker;
    CPoint topLeft = point - m_ptTrackOffset;
    bool bMovesDown = m_htTrack == vSplitterBox || (m_htTrack >= vSplitterBar && m_htTrack < hSplitterBar) ||
                      m_htTrack >= splitterIntersection;
    // There is no upper limit here, so a crossing counts as moving across as well as down.
    bool bMovesAcross = m_htTrack == hSplitterBox || m_htTrack >= hSplitterBar;
    if (bMovesDown) {
        // The whole bar stays within the limits: with a bottom of 200 and a height of 7, the top
        // stops at 193. If the bar doesn't fit at all, the outer max lets the top limit win.
        int y = std::max(m_rectLimit.top, std::min(topLeft.y, m_rectLimit.bottom - rectNew.Height()));
        rectNew.OffsetRect(0, y - rectNew.top);
    }
    if (bMovesAcross) {
        int x = std::max(m_rectLimit.left, std::min(topLeft.x, m_rectLimit.right - rectNew.Width()));
        rectNew.OffsetRect(x - rectNew.left, 0);
    }
    // An unchanged position is skipped, as removing and redrawing the same tracker would only
    // flicker.
    if (rectNew != m_rectTracker) {
        InvertTracker(m_rectTracker);
        m_rectTracker = rectNew;
        InvertTracker(m_rectTracker);
    }
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        return;
    int ht = HitTestPoint(point);
    if (ht == noHit) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    StartTracking(ht, point);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The drop uses the tracker's last place, not the point passed in.
    if (m_bTracking)
        StopTracking(TRUE);
    else
        CWnd::OnLButtonUp(nFlags, point);
}

void CSplitterWnd::OnCancelMode()
{
    // The system cancels the mode, for example when a dialog opens, so the drag ends with the
    // layout unchanged.
    if (m_bTracking)
        StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bTracking && nChar == VK_ESCAPE)
        StopTracking(FALSE);
    else
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // The tracker must go before any pane moves, since the XOR only restores pixels that are still
    // the same. The flag is cleared before ReleaseCapture, which sends a message at once; a nested
    // call then returns at the top.
    InvertTracker(m_rectTracker);
    m_bTracking = FALSE;
    ReleaseCapture();
    if (!bAccept)
        return;
    int ht = m_htTrack;
    CRect inside;
    GetInsideRect(inside);
    if (ht == vSplitterBox) {
        // The new row's bar splits the last row, so the height is measured from that row's top:
        // top 100 and tracker 150 give 50.
        SplitRow(m_rectTracker.top - CellRect(m_nRows - 1, 0).top);
    } else if (ht == hSplitterBox) {
        SplitColumn(m_rectTracker.left - CellRect(0, m_nCols - 1).left);
    } else if (ht >= vSplitterBar && ht < hSplitterBar) {
        TrackRowSize(m_rectTracker.top, ht - vSplitterBar);
        RecalcLayout();
    } else if (ht >= hSplitterBar && ht < splitterIntersection) {
        TrackColumnSize(m_rectTracker.left, ht - hSplitterBar);
        RecalcLayout();
    } else if (ht >= splitterIntersection) {
        // Both sizes are recorded first and one layout then serves the two.
        TrackRowSize(m_rectTracker.top, (ht - splitterIntersection) / 16);
        TrackColumnSize(m_rectTracker.left, (ht - splitterIntersection) % 16);
        RecalcLayout();
    }
}

// The bar below row now lies at y: the row takes the space above it. A
// row dragged below its minimum goes (or, in a static splitter, shows
// nothing); so does the next one when it is left too small.
void CSplitterWnd::TrackRowSize(int y, int row)
{
    // Dragging above the row's own top makes this negative, which ends in the same branch as a
    // size that is too small. There must be a row + 1; HitTestPoint reports bars only between two
    // rows.
    int nSize = y - CellRect(row, 0).top;
    int nBoth = m_rowInfo[row].nCurSize + m_rowInfo[row + 1].nCurSize;
    bool bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    m_rowInfo[row].nIdealSize = nSize;
    if (nSize < m_rowInfo[row].nMinSize) {
        m_rowInfo[row].nIdealSize = 0;
        if (bDynamic)
            DeleteRow(row);
    } else if (nBoth - nSize < m_rowInfo[row + 1].nMinSize && bDynamic) {
        DeleteRow(row + 1);
    }
}

// The same rules as in TrackRowSize, measured from the column's left edge. The next column's ideal
// size isn't touched, so the change in width is settled by the layout that follows.
void CSplitterWnd::TrackColumnSize(int x, int col)
{
    int nSize = x - CellRect(0, col).left;
    int nBoth = m_colInfo[col].nCurSize + m_colInfo[col + 1].nCurSize;
    bool bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
    m_colInfo[col].nIdealSize = nSize;
    if (nSize < m_colInfo[col].nMinSize) {
        m_colInfo[col].nIdealSize = 0;
        if (bDynamic)
            DeleteColumn(col);
    } else if (nBoth - nSize < m_colInfo[col + 1].nMinSize && bDynamic) {
        DeleteColumn(col + 1);
    }
}

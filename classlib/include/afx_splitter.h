// CSplitterWnd: a window divided into rows and columns of panes by bars the
// user drags. A static splitter has a fixed grid of panes made by
// CreateView; a dynamic one (SPLS_DYNAMIC_SPLIT) starts with one view and
// splits off more of the same class up to its maximum. Scroll bars of the
// splitter (WS_HSCROLL, WS_VSCROLL) are shared: one per column along the
// bottom, one per row along the right, used by the panes through
// GetScrollBarCtrl.
#pragma once
#include "afx_view.h"

#include <memory>
#include <vector>

#define SPLS_DYNAMIC_SPLIT 0x0100L

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // A dynamic splitter with one pane of the context's view class; rows and
    // columns narrower than sizeMin are not shown.
    BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                UINT nID = AFX_IDW_PANE_FIRST);
    // A static splitter of nRows by nCols panes (at most 16 each); the
    // panes are made with CreateView afterwards.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A pane of class pViewClass (any window class) with the initial size
    // as its ideal size. Without a context the new view shows the active
    // pane's document and gets its initial update at once.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    // Current and minimum size; the ideal size takes effect at RecalcLayout.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    DWORD GetScrollStyle() const;
    // Adds or removes the shared scroll bars (WS_HSCROLL, WS_VSCROLL).
    void SetScrollStyle(DWORD dwStyle);

    CWnd* GetPane(int row, int col) const;
    // Whether pWnd is a pane of this splitter, and where.
    BOOL IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // The shared bar of a column (SB_HORZ) or a row (SB_VERT), or null.
    CScrollBar* GetScrollBar(int nBar, int index) const;

    // Sizes rows and columns from their ideal sizes and places panes and bars.
    virtual void RecalcLayout();

    // The pane that is the frame's active view or has the focus, or null.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // Makes the pane (pWnd, or the one at row and col) the frame's active
    // view, or gives it the focus when it is not a view.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    virtual void ActivateNext(BOOL bPrev = FALSE);

    // Dynamic splitters: a new row below the last (a new column right of
    // the last), the last row (column) keeping cyBefore (cxBefore).
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);
    virtual void DeleteView(int row, int col);

    // Scrolls every pane that shares a scroll bar with pViewFrom (its column
    // across, its row down); with bDoScroll FALSE only whether one can.
    virtual BOOL DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll = TRUE);
    virtual BOOL DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // What lies under a point of the splitter.
    enum HitTest { noHit = 0, vSplitterBox = 1, hSplitterBox = 2, vSplitterBar = 100, hSplitterBar = 200,
                   splitterIntersection = 300 };
    // What OnDrawSplitter draws.
    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

    static void LayoutRowCol(std::vector<CRowColInfo>& info, int nCount, int nSize, int nSplitter);
    BOOL CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID);
    virtual BOOL CreateScrollBarCtrl(DWORD dwStyle, UINT nID);
    // The client area less the shared scroll bars.
    void GetInsideRect(CRect& rect) const;
    // The cell of a row and column (pane plus its border).
    CRect CellRect(int row, int col) const;
    int HitTestPoint(CPoint pt) const;
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    void SetSplitCursor(int ht);

    // Dragging a bar or a split box: the inverted line follows the mouse;
    // the layout changes when the button is released.
    void StartTracking(int ht, CPoint pt);
    void StopTracking(BOOL bAccept);
    void InvertTracker(const CRect& rect);
    void TrackRowSize(int y, int row);
    void TrackColumnSize(int x, int col);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CRuntimeClass* m_pDynamicViewClass = nullptr;
    int m_nMaxRows = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    BOOL m_bHasHScroll = FALSE;
    BOOL m_bHasVScroll = FALSE;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    std::vector<std::unique_ptr<CScrollBar>> m_hScrollBars;  // one per column
    std::vector<std::unique_ptr<CScrollBar>> m_vScrollBars;  // one per row

    // Metrics: the bar between cells, and the sunken border inside a cell.
    int m_cxSplitter = 7;
    int m_cySplitter = 7;
    int m_cxBorder = 2;
    int m_cyBorder = 2;

    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CRect m_rectTracker;
    CRect m_rectLimit;
    CPoint m_ptTrackOffset;

    DECLARE_MESSAGE_MAP()
};

#pragma once

#include "KRXTabControl.h"
#include "KRXTabWndBase.h"

// Creation styles of KRXTabWnd::Create, removed before the window is made.
#define TABWND_TWOBUTTONS 0x0001  // previous and next buttons on the strip
#define TABWND_FOURBUTTONS 0x0002 // first, previous, next and last buttons (wins)

// The tab window: the two-dimensional strip at the bottom left, a draggable
// divider right of it, and one horizontal and one vertical scroll bar that
// all pages share. Each tab remembers its page's state of those bars.
class KRXTabWnd : public KRXTabWndBase {
    DECLARE_DYNCREATE(KRXTabWnd)

public:
    KRXTabWnd();
    ~KRXTabWnd() override;

    using KRXTabWndBase::ActivateTab;
    using KRXTabWndBase::Create;
    using KRXTabWndBase::InsertTab;
    using KRXTabWndBase::RemoveTab;

    // Decodes TABWND_TWOBUTTONS and TABWND_FOURBUTTONS and adds the two
    // hidden scroll bars; a bar that cannot be made raises the class
    // library's resource exception.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    BOOL CreateTabCtrl(DWORD dwStyle, UINT nID) override;
    KRXTab* InsertTab(CWnd* pPage, int nIndex, LPCTSTR lpszLabel) override;
    // Replaces the tab's entry; an index past the entries appends one.
    void SetScrollStyle(int nIndex, DWORD dwStyle) override;
    BOOL RemoveTab(int nIndex) override;
    // Saves the shared bars' state under the page going and restores the
    // state of the page coming.
    BOOL ActivateTab(CWnd* pPage, int nIndex) override;
    // Less the strip at the bottom and the active page's vertical bar.
    void GetInsideRect(RECT* pRect) override;
    void RecalcLayout() override;
    // The shared horizontal (nBar 0) or vertical (1) bar when the page (null:
    // the active page) asked for it, else null.
    virtual CWnd* GetScrollBar(int nBar, CWnd* pPage = nullptr);

    CFont* GetNormalFont();
    CFont* GetSelectedFont();
    CFont* GetActiveFont();
    BOOL SetNormalFont(CFont* pFont, BOOL bRedraw = TRUE);
    BOOL SetSelectedFont(CFont* pFont, BOOL bRedraw = TRUE);
    BOOL SetActiveFont(CFont* pFont, BOOL bRedraw = TRUE);

protected:
    // The strip, when it is the two-dimensional one.
    KRXTabControl* GetStrip() const;
    // The divider beside the strip, for the inside rectangle given.
    CRect GetDividerRect(const CRect& inside) const;
    // Moves a child unless it is there already; a scroll bar thinner than 2
    // pixels gets a border.
    void PlaceChild(HDWP& hdwp, HWND hChild, const CRect& target, UINT nExtraFlags, BOOL bScrollBar);
    void UpdateOverDivider(CPoint point);
    void DeleteScrollStates();

    int m_nDividerPos;
    int m_nStripHeight;
    int m_nVScrollWidth;
    int m_nHScrollHeight;
    int m_nDividerWidth;
    int m_nDragOffset;
    BOOL m_bDragging;
    BOOL m_bOverDivider;
    BOOL m_bFirstSize;
    HCURSOR m_hDividerCursor;
    // 0, 1 or 2: the strip's creation style (no, two or four buttons).
    int m_nTabStyle;
    // One entry per tab, owned.
    CTypedPtrArray<CPtrArray, SCROLLINFO*> m_hScrollStates;
    CTypedPtrArray<CPtrArray, SCROLLINFO*> m_vScrollStates;
    CArray<DWORD, DWORD> m_scrollStyles;

    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Scroll-bar messages go to the active page unchanged.
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    // Activates the page and passes the notification on to the notify window
    // with this window's identifier in the record.
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Behaves exactly as KRXTabWnd, under a run-time class of its own.
class KRX2DTabWnd : public KRXTabWnd {
    DECLARE_DYNCREATE(KRX2DTabWnd)
};

#pragma once

#include "KRXTabControlBase.h"
#include "KRXToolTipRelay.h"

#include <uxtheme.h>

// A tab of the three-dimensional strip: its place, an optional icon, an
// enabled flag and the whole label beside the label shown, which layout may
// shorten.
class KRX3DTab : public KRXTab {
    DECLARE_DYNAMIC(KRX3DTab)

public:
    KRX3DTab();
    ~KRX3DTab() override;

    // Replaces the icon, destroying the old one.
    void SetIcon(HICON hIcon);

    RECT m_rect;
    // Owned.
    HICON m_hIcon;
    BOOL m_bEnabled;
    // The label the caller gave; m_strLabel holds the text shown.
    CString m_strFullLabel;
    // The shown label differs from the whole label because of shortening.
    BOOL m_bShortened;
};

// Window styles of the three-dimensional strip (low word).
#define KRX3DTAB_FLAT 0x0008          // Tahoma, lighter backgrounds, raised outline for marked tabs only
#define KRX3DTAB_TOP 0x0010           // tabs hang from the top edge; the page lies above
#define KRX3DTAB_BOTTOM 0x0020        // tabs stand on the bottom edge
#define KRX3DTAB_RIGHT 0x0040         // tabs at the right edge, labels reading upward
#define KRX3DTAB_LEFT 0x0080          // tabs at the left edge, labels reading downward
#define KRX3DTAB_NOENLARGE 0x0100     // the active tab keeps its size
#define KRX3DTAB_INSETEDGE 0x0200     // bevelled look: the far edge of the outline one pixel further in
#define KRX3DTAB_NOOUTEREDGE 0x0400   // the two outermost lines along the attached side are left out
#define KRX3DTAB_DRAGGABLE 0x0800     // the active tab can be dragged to another place

// The toolkit's second tab strip: rectangular tabs with bevelled corners
// along any one edge, optional icons, labels that turn with the side and
// shorten with "..." when the strip is too short, tabs that can be
// disabled, arrow-key navigation and optional reordering by dragging. It
// paints through an off-screen bitmap in a flat or a bevelled look.
class KRX3DTabControl : public KRXTabControlBase {
    DECLARE_DYNAMIC(KRX3DTabControl)

public:
    // Indexes of the fonts, pens and text colours.
    enum { stateNormal = 0, stateActive = 1 };

    KRX3DTabControl();
    ~KRX3DTabControl() override;

    void Initialize(DWORD dwStyle) override;
    KRXTab* CreateNewTab() override;
    void RecalcLayout() override;
    void OnActivateTab(int nIndex) override;
    void DeleteGdiObjects() override;
    KRXTab* InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2) override;
    KRXTab* AddTab(LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2) override;
    // An icon that cannot be loaded leaves the tab without one.
    void SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy) override;
    void SetTabIcon(int nIndex, UINT nResourceID, int cx, int cy) override;
    // Stores a copy of the icon.
    void SetTabIcon(int nIndex, HICON hIcon) override;
    void RenameTab(int nIndex, LPCTSTR lpszLabel) override;
    void InvalidateTab(int nIndex) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A shortened tab (any tab while labels are hidden and not shortened)
    // answers index + 1 with its whole label, allocated with malloc; -1
    // elsewhere.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;

    virtual void CreateFonts(DWORD dwStyle);
    virtual void EnableTab(int nIndex, BOOL bEnable);
    virtual BOOL IsTabEnabled(int nIndex);
    // ModifyStyle; a new side makes the fonts again and lays the strip out.
    virtual BOOL ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    // Fits the labels into the available length, widest first.
    virtual void ShortenLabels(int nFullLength, int nIconLength, int nAvailable);
    // nWhich 0 normal, 1 active; the copy turns with the strip's side.
    virtual BOOL SetFontIndirect(CFont* pFont, int nWhich, BOOL bRedraw);
    virtual void GetTabRect(int nIndex, RECT* pRect);
    virtual void PlaceTab(int nIndex, int x, int y, DWORD dwStyle);
    virtual void DrawTab(CDC* pDC, int nIndex);
    virtual void FillSolidRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF colour);
    virtual void DrawTopTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags);
    virtual void DrawBottomTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags);
    virtual void DrawRightTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags);
    virtual void DrawLeftTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags);
    virtual void DrawTabContents(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags);
    // Embosses the cx by cy image in pDC as a disabled image.
    virtual void DrawDisabledImage(CDC* pDC, int cx, int cy);

    // Shown labels become the whole labels again; the caller lays out.
    void SetShortenLabels(BOOL bShorten);
    void MeasureTabs(int& nLength, int& nIconLength, BOOL bFull);
    // Extent of the whole or the shown label in the active font.
    int MeasureLabel(int nIndex, BOOL bFull);
    // Index of the widest shown label, the first of equals.
    int GetWidestTab();
    // The point lies in the tab's rectangle and the tab is enabled.
    BOOL TabHitTest(int nIndex, POINT* pPoint);
    KRX3DTab* GetTab(int nIndex) const;

protected:
    BOOL IsVertical() const;
    DWORD GetSide() const;
    // Index of the widest shown label among those the filter accepts, or -1.
    template <class Filter>
    int FindWidestLabel(Filter accept);
    void FillTabBackground(CDC* pDC, KRX3DTab* pTab, BOOL bActive, DWORD dwSide);
    void PaintBackground(CDC* pDC, const CRect& client, DWORD dwSide);
    void PaintEdge(CDC* pDC, const CRect& client, DWORD dwSide);
    // Draws the icon and label of the tab at their places.
    void DrawIconAndLabel(CDC* pDC, KRX3DTab* pTab, int dx, int dy);
    HTHEME GetTabTheme();
    // Index of the nearest enabled tab from nFrom in steps of nStep, or -1.
    int FindEnabledTab(int nFrom, int nStep) const;
    void MoveActiveTab(int nTo);
    // Hands a mouse message to the tool tip.
    void RelayToolTip(UINT message, UINT nFlags, CPoint point);

    BOOL m_bShortenLabels;
    int m_nHorzTabHeight;
    int m_nVertTabWidth;
    int m_nHorzFirstOffset;
    int m_nVertFirstOffset;
    HTHEME m_hTabTheme;
    CFont m_fonts[2];
    CPen m_pens[2];
    CPen m_penShadow;
    CPen m_penHighlight;
    COLORREF m_textColours[2];
    BOOL m_bLabelsShown;
    // The tip that shows a shortened tab's whole label.
    KRXToolTipRelay m_toolTip;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnThemeChanged();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

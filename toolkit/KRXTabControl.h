#pragma once

#include "KRXTabControlBase.h"

#include <uxtheme.h>

// The flat tab strip of the tab window: trapezoid tabs hanging from the
// strip's top edge, the active one in bold and joined to the page above,
// optional scroll buttons at the left end that shift the row when it is
// wider than the strip, and multiple selection by Ctrl and Shift clicks.
class KRXTabControl : public KRXTabControlBase {
    DECLARE_DYNAMIC(KRXTabControl)

public:
    // Scroll buttons, in their order from the left.
    enum {
        buttonFirst = 0x1,
        buttonPrevious = 0x2,
        buttonNext = 0x4,
        buttonLast = 0x8,
    };
    // Creation styles: previous and next buttons, or all four.
    enum {
        styleTwoButtons = 0x1,
        styleFourButtons = 0x2,
    };
    // Indexes of the fonts, pens, brushes and text colours.
    enum { stateNormal = 0, stateSelected = 1, stateActive = 2 };

    KRXTabControl();
    ~KRXTabControl() override;

    void Initialize(DWORD dwStyle) override;
    // Every tab's width: its label in the active font plus the label space.
    void RecalcLayout() override;
    // The active tab stays the same tab.
    KRXTab* InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2) override;
    void ScrollToTab(int nIndex) override;
    void InvalidateTab(int nIndex) override;

    // Draws one tab with the pass's objects selected in pDC.
    virtual void DrawTab(CDC* pDC, int nIndex, CRgn* pRgn);
    virtual BOOL TabHitTest(int nIndex, POINT* pPoint);
    // Replaces font nWhich (a state index) by a copy of pFont; FALSE, with
    // the old font kept, when either font cannot be read or made.
    virtual BOOL SetFontIndirect(CFont* pFont, int nWhich, BOOL bRedraw);
    // Fills through ExtTextOut and restores the background colour.
    virtual void FillSolidRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF colour);
    virtual void DrawScrollButton(CDC* pDC, UINT nButton);
    // The tab's trapezoid; pRgn must not hold a region yet or is replaced.
    virtual void GetTabRgn(int nIndex, CRgn* pRgn);
    virtual void GetTabsRect(RECT* pRect);
    virtual void GetButtonsRect(RECT* pRect);
    // Computed whether or not the strip has the button.
    virtual void GetButtonRect(UINT nButton, RECT* pRect);
    // Keeps the scroll offset between the row's two ends and enables or
    // disables the buttons accordingly.
    virtual void UpdateButtons();
    // Scrolls one step, then repeats while the left button is held: after
    // 300 ms, then every 20 ms. Messages of the thread are dispatched
    // meanwhile; the loop ends with a button-up or when the strip loses the
    // mouse capture.
    virtual void TrackScrollButton(UINT nButton);
    virtual int GetTabTextWidth(int nIndex);

    CFont* GetNormalFont() { return &m_fonts[stateNormal]; }
    CFont* GetSelectedFont() { return &m_fonts[stateSelected]; }
    CFont* GetActiveFont() { return &m_fonts[stateActive]; }
    BOOL SetNormalFont(CFont* pFont, BOOL bRedraw = TRUE) { return SetFontIndirect(pFont, stateNormal, bRedraw); }
    BOOL SetSelectedFont(CFont* pFont, BOOL bRedraw = TRUE) { return SetFontIndirect(pFont, stateSelected, bRedraw); }
    BOOL SetActiveFont(CFont* pFont, BOOL bRedraw = TRUE) { return SetFontIndirect(pFont, stateActive, bRedraw); }

protected:
    // x of the tab's left end.
    int GetTabX(int nIndex) const;
    // Box of the tab's region.
    CRect GetTabBox(int nIndex);
    // The first tab (index order) whose region holds the point, or -1.
    int HitTestTabs(CPoint point);
    // The first scroll button of the strip whose rectangle holds the point, or 0.
    UINT HitTestButtons(CPoint point);
    int GetButtonsWidth() const;
    // Disables or enables those of the buttons the strip has, repainting each.
    void SetButtonsDisabled(DWORD dwButtons, BOOL bDisabled);
    // The offset that brings the last tab's right end to the strip's right edge.
    int GetEndOffset();
    // First and previous are disabled at the row's start, next and last at its end.
    void UpdateButtonStates(int nEndOffset);
    // The offset after a resize: a whole tab first at the left edge, the
    // active tab in full view.
    int GetResizedOffset();
    // Moves the pixels of the tabs by the change of the offset since
    // nOldOffset and repaints at once.
    void ScrollTabs(int nOldOffset);
    // One step of a button; FALSE when the button has no step.
    BOOL StepButton(UINT nButton);
    void PressButton(UINT nButton);
    void MakeColourObjects();
    void CloseThemes();

    // 0 or negative: the row is shifted left by that many pixels.
    int m_nScrollOffset;
    int m_nStripHeight;
    CFont m_fonts[3];
    CPen m_pens[3];
    CPen m_penShadow;
    CBrush m_brushes[3];
    COLORREF m_textColours[3];
    DWORD m_dwButtons;
    DWORD m_dwPressed;
    DWORD m_dwDisabled;
    int m_nButtonWidth;
    int m_nButtonHeight;
    HTHEME m_hButtonTheme;
    HTHEME m_hTabTheme;
    // Each tab starts this far after the previous one ends (negative: before).
    int m_nTabOverlap;
    // Horizontal run of each slanted side.
    int m_nSlant;
    int m_nScrollStep;
    int m_nLabelSpace;
    // Kept between a tab scrolled into view and the strip's edge.
    int m_nScrollMargin;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnThemeChanged();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

#pragma once

#include <afxwin.h>
#include <uxtheme.h>

namespace skarven::foundation {

// A push button that draws itself: the visual-styles face when styles are
// active, the classic three-dimensional look otherwise, optionally flat with
// a raised edge under the mouse. Drawing goes through an off-screen bitmap;
// derived buttons only draw their contents. While it has the focus the
// button takes over its dialog's default-button role.
class KRXOwnerDrawButton : public CButton {
    DECLARE_DYNAMIC(KRXOwnerDrawButton)

public:
    KRXOwnerDrawButton();
    ~KRXOwnerDrawButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // extra: bit 0 makes the focused button answer as the default push button.
    virtual BOOL SubclassDlgItem(UINT nID, CWnd* pParent, DWORD dwExtra = 0);
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        DWORD dwExtra = 0);
    // A press completed by the mouse, the space bar or Enter.
    virtual void OnClicked();
    // Only adds bits (and BS_OWNERDRAW), so the button stays owner-drawn.
    virtual void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // The button is not repainted by this.
    virtual void SetFlat(BOOL bFlat);
    virtual BOOL IsFlat() const;
    virtual void PrepareDC(CDC* pScreenDC, CDC* pMemoryDC);
    // Draws the face and returns the content rectangle left inside it.
    virtual RECT* DrawFrame(RECT* pContent, CDC* pDC, DRAWITEMSTRUCT* pItem);
    virtual void RestoreDC(CDC* pScreenDC, CDC* pMemoryDC);
    virtual void DrawDisabled(CDC* pDC, int cx, int cy);
    virtual void DrawFocusRect(CDC* pDC, RECT* pRect) = 0;
    virtual void DrawFocus(CDC* pDC, DRAWITEMSTRUCT* pItem);
    virtual void DrawContents(CDC* pDC, DRAWITEMSTRUCT* pItem, RECT* pContent) = 0;

    // Reads the shared button colours from the system.
    static void UpdateColors();

protected:
    // The button colours shared by every owner-drawn button.
    static COLORREF s_clrShadow;
    static COLORREF s_clrFace;
    static COLORREF s_clrHighlight;
    static COLORREF s_clrDarkShadow;
    static COLORREF s_clrFrame;

    // Both visual-style tests answer non-zero.
    static BOOL VisualStylesActive();

    BOOL m_bNewLook;
    BOOL m_bFlat = FALSE;
    DWORD m_dwSavedDefId = 0;
    DWORD m_dwPrevDefStyle = 0;
    HTHEME m_hTheme = nullptr;
    DWORD m_dwExtra = 0;
    BOOL m_bHot = FALSE;
    // The space bar or Enter was already down when the focus arrived (it
    // chose something in a window that has closed): its release is no press.
    BOOL m_bSpaceHeldAtFocus = FALSE;
    BOOL m_bEnterHeldAtFocus = FALSE;

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysColorChange();
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnThemeChanged();
    afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Whether the mouse capture belongs to this button.
    BOOL HasCapture() const;
    void DrawRoundedFrame(CDC* pDC, const RECT& rect) const;
    void DrawThemedFace(CDC* pDC, const RECT& rect, int state) const;
};

} // namespace skarven::foundation

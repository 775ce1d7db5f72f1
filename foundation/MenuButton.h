#pragma once

#include "BitmapButton.h"

namespace skarven::foundation {

// A bitmap button that shows an arrow and drops a popup menu below it, or
// to its right, when pressed. The menu belongs to the caller: the button
// never destroys it.
class KRXMenuButton : public KRXBitmapButton {
    DECLARE_DYNAMIC(KRXMenuButton)

public:
    KRXMenuButton();
    ~KRXMenuButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Drops the menu; commands go to the parent, or to the frame when the
    // parent is a view.
    void OnClicked() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The menu stays with its owner.
    void PostNcDestroy() override;

    virtual BOOL SubclassWithMenu(UINT nID, CWnd* pParent, HMENU hMenu, BOOL bRight = FALSE, DWORD dwExtra = 0);
    virtual BOOL CreateWithMenu(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                HMENU hMenu, BOOL bRight = FALSE, DWORD dwExtra = 0);
    // Takes the menu and the side; answers the placement for the caption and
    // sets *pBitmapID to the arrow bitmap.
    virtual int AttachMenu(LPCTSTR lpszCaption, HMENU hMenu, BOOL bRight, UINT* pBitmapID);

    void SetRightSide(BOOL bRight);
    BOOL IsRightSide() const;
    void SetMenu(HMENU hMenu);

protected:
    CMenu m_menu;
    BOOL m_bRightSide = FALSE;
    BOOL m_bDrawingEnabled = TRUE;
    BOOL m_bMenuShowing = FALSE;
    BOOL m_bAcceptKeyRelease = TRUE;

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    static UINT ArrowBitmap(BOOL bRight);
};

} // namespace skarven::foundation

#pragma once

#include "ColorWell.h"

namespace skarven::foundation {

class KRXWellButton;

// The colour grid as a pop-up window dropped from a well button. The mouse
// only moves the highlight until a cell is clicked (or Enter or the space
// bar chooses it); the choice goes to the owner button and the popup
// closes. Escape, a click elsewhere and the loss of the focus close it
// without a choice. The object belongs to its well button and is reused.
class KRXPopupColorWell : public KRXColorWell {
    DECLARE_DYNAMIC(KRXPopupColorWell)

public:
    KRXPopupColorWell();

    void Reset() override;
    void NotifyColorChanged() override;
    void SelectCell(int nColumn, int nRow, int nHow) override;
    UINT GetClassStyle() override;
    BOOL HasBorder() override;
    // Only marks the popup inactive: the object outlives its window.
    void PostNcDestroy() override;

    // button is the dropping button's screen rectangle: the popup opens
    // below it, or above it and right-aligned where the screen ends.
    virtual BOOL CreatePopup(DWORD dwStyle, const RECT& button, CWnd* pParentWnd, BOOL bOtherButton,
                             LPVOID lpParam = nullptr);
    virtual void OnOtherButton();

    // From a successful CreatePopup until the window is gone.
    BOOL IsActive() const { return m_bActive; }
    void SetOwnerButton(KRXWellButton* pButton) { m_pOwnerButton = pButton; }
    KRXWellButton* GetOwnerButton() const { return m_pOwnerButton; }

protected:
    KRXWellButton* m_pOwnerButton = nullptr;
    BOOL m_bActive = FALSE;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    friend class KRXOtherButton;

    // Releases the mouse and destroys the window, once.
    void Close();
    // Whether the focus going to pWnd leaves the popup: its own Other
    // button keeps it open.
    BOOL FocusLeaves(const CWnd* pWnd) const;

    BOOL m_bClosing = FALSE;
};

} // namespace skarven::foundation

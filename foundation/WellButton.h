#pragma once

#include "OwnerDrawButton.h"
#include "PopupColorWell.h"

namespace skarven::foundation {

// An owner-drawn button showing the current colour as a swatch beside a
// drop-down arrow. Pressed, it drops a popup colour well below itself; the
// colour chosen there, or in the colour dialog reached through the popup's
// "&Other..." button, becomes the button's colour and is reported to the
// parent with WM_KRX_COLORSELECTED (the button's identifier, the colour).
class KRXWellButton : public KRXOwnerDrawButton {
    DECLARE_DYNAMIC(KRXWellButton)

public:
    KRXWellButton();
    ~KRXWellButton() override;

    void OnClicked() override;
    void PrepareDC(CDC* pScreenDC, CDC* pMemoryDC) override;
    void RestoreDC(CDC* pScreenDC, CDC* pMemoryDC) override;
    void DrawFocusRect(CDC* pDC, RECT* pRect) override;
    void DrawContents(CDC* pDC, DRAWITEMSTRUCT* pItem, RECT* pContent) override;

    virtual void SetColorDialogFlags(DWORD dwFlags);
    virtual DWORD GetColorDialogFlags() const;
    // Sixteen colours for the colour dialog; null for the class library's own.
    virtual void SetCustomColors(COLORREF* pColors);
    // Makes a new one-entry palette holding black.
    virtual void CreatePalette();
    virtual void DropDown();

    void SetColor(COLORREF colour);
    COLORREF GetColor() const;
    // Whether the dropped well shows "&Other...".
    void SetOtherButton(BOOL bOther) { m_bOtherButton = bOther; }
    BOOL GetOtherButton() const { return m_bOtherButton; }
    // Whether the swatch is painted through the button's palette.
    void SetUsePalette(BOOL bUse) { m_bUsePalette = bUse; }
    BOOL GetUsePalette() const { return m_bUsePalette; }
    COLORREF* GetCustomColors() const { return m_pCustomColors; }
    // Deletes the previous popup well and keeps this one.
    void SetPopupWell(KRXPopupColorWell* pPopup);
    KRXPopupColorWell* GetPopupWell() const { return m_pPopup; }
    CPalette* GetPalette() { return &m_palette; }

protected:
    KRXPopupColorWell* m_pPopup;
    CPalette m_palette;
    HPALETTE m_hOldScreenPalette = nullptr;
    HPALETTE m_hOldMemoryPalette = nullptr;
    BOOL m_bUsePalette = FALSE;
    BOOL m_bOtherButton = TRUE;
    DWORD m_dwColorDialogFlags = CC_RGBINIT | CC_FULLOPEN;
    COLORREF* m_pCustomColors = nullptr;

    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorOther(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Draws a filled down-pointing triangle cx wide and cy high at (x, y) with
// the pen and brush, which stay selected.
void KRXDrawDownArrow(CDC* pDC, CPen* pPen, CBrush* pBrush, int x, int y, int cx, int cy);

// Reads the button's colour into the variable when saving, else sets it.
void KRXDDXWellButton(CDataExchange* pDX, KRXWellButton& button, COLORREF& colour);

} // namespace skarven::foundation

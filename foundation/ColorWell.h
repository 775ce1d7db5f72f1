#pragma once

#include <afxwin.h>

// A well (or well button) tells its parent which colour was chosen:
// wParam is the sender's control identifier (0 from a popup well), lParam
// the COLORREF. Sent.
#define WM_KRX_COLORSELECTED (WM_USER + 101)
// A popup well asks its owner button to open the colour dialog. Posted.
#define WM_KRX_COLOROTHER (WM_USER + 102)

namespace skarven::foundation {

class KRXOtherButton;

// A grid of colour cells from which the user picks one with the mouse or
// the arrow keys. With an "&Other..." button it opens the system's colour
// dialog and shows a colour picked there in an extra custom cell below the
// grid. Each cell's colour is an entry of the well's palette.
class KRXColorWell : public CWnd {
    DECLARE_DYNAMIC(KRXColorWell)

public:
    // Style bit 0: the well draws a sunken frame inside its edge.
    static constexpr DWORD kSunkenStyle = 0x0001;
    // Control identifier of the "&Other..." button inside a well.
    static constexpr UINT kOtherButtonID = 59953;

    // How a cell was selected.
    enum SelectHow { ByKeyboard = 0, ByTracking = 1, ByFinalChoice = 2 };

    KRXColorWell();
    ~KRXColorWell() override;

    // x and y are in dialog units when bDialogUnits is set.
    virtual BOOL Create(DWORD dwStyle, int x, int y, CWnd* pParentWnd, UINT nID, BOOL bDialogUnits = TRUE,
                        BOOL bOtherButton = FALSE, LPVOID lpParam = nullptr);
    virtual void SetColorDialogFlags(DWORD dwFlags);
    // Sixteen colours for the colour dialog; null for the class library's own.
    virtual void SetCustomColors(COLORREF* pColors);
    // Back to the state of a new well, without a palette or an Other button.
    virtual void Reset();
    virtual void DrawCell(CDC* pDC, CDC* pPaintDC, const RECT& inner, int nColumn, int nRow);
    virtual void DrawSelection(CDC* pDC, CDC* pPaintDC, const RECT& inner, int nColumn, int nRow);
    virtual void NotifyColorChanged();
    virtual void SelectCell(int nColumn, int nRow, int nHow);
    virtual void CreatePalette();
    virtual void SetDefaultGrid();
    // Colours the entries from `filled` up to `total`; empty here.
    virtual void FillPalette(PALETTEENTRY* pEntries, int nTotal, int nFilled);
    virtual UINT GetClassStyle();
    // A well with a border draws a one-pixel focus frame.
    virtual BOOL HasBorder();
    virtual RECT* CalcWindowRect(RECT* pRect, CWnd* pParentWnd, int x, int y, BOOL bDialogUnits);

    // Selects the first cell of that colour, or shows it in the custom cell
    // when there is an Other button. Nobody is notified.
    void SetColor(COLORREF colour);
    COLORREF GetColor() const;
    // Black for a cell that does not exist.
    COLORREF GetColorAt(int nColumn, int nRow) const;
    // -1 for a cell that does not exist.
    int GetPaletteIndex(int nColumn, int nRow) const;
    // The cell at the client point, the custom cell included while it is shown.
    BOOL HitTest(int x, int y, int* pColumn, int* pRow) const;
    void SetSelection(int nColumn, int nRow);
    void GetSelection(int* pColumn, int* pRow) const;
    void InvalidateCell(int nColumn, int nRow);
    // The cell's rectangle, placed from the inner rectangle.
    void GetCellRect(const RECT& inner, int nColumn, int nRow, RECT* pRect) const;
    void GetCellRectInClient(int nColumn, int nRow, RECT* pRect) const;
    // The client rectangle less the margins.
    void GetInnerRect(RECT* pRect) const;
    void Paint(CDC* pDC, CDC* pPaintDC);
    void DrawFocusFrame();

    void SetTrackSelection(BOOL bTrack) { m_bTrackSelection = bTrack; }
    BOOL GetTrackSelection() const { return m_bTrackSelection; }
    void SetUsePalette(BOOL bUse) { m_bUsePalette = bUse; }
    BOOL GetUsePalette() const { return m_bUsePalette; }
    DWORD GetColorDialogFlags() const { return m_dwColorDialogFlags; }
    COLORREF* GetCustomColors() const { return m_pCustomColors; }
    CPalette* GetPalette() { return &m_palette; }
    KRXOtherButton* GetOtherButton() const { return m_pOtherButton; }
    BOOL IsCustomCellShown() const { return m_bCustomShown; }

    // Reads the shared well colours from the system.
    static void UpdateColors();

protected:
    // The colours shared by every well.
    static COLORREF s_clrHighlight;
    static COLORREF s_clrShadow;
    static COLORREF s_clrFace;
    static COLORREF s_clrDarkShadow;
    static COLORREF s_clrLight;
    static COLORREF s_clrFrame;
    static COLORREF s_clrBackground;

    BOOL IsCustomCell(int nColumn, int nRow) const;
    // The custom cell can be reached: there is an Other button and the cell is shown.
    BOOL CustomCellAvailable() const;
    // The cell an arrow key moves to from the selection.
    void NextCell(UINT nKey, int* pColumn, int* pRow) const;

    CPalette m_palette;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nCustomColumn = 0;
    int m_nCustomRow = 0;
    int m_cyCell = 0;
    int m_cxCell = 0;
    int m_cxMargin = 2;
    int m_cyMargin = 2;
    int m_cyOtherRow = 0;
    int m_nSelRow = 0;
    int m_nSelColumn = 0;
    int m_nCustomIndex = 0;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bTrackSelection = FALSE;
    BOOL m_bOtherButton = FALSE;
    BOOL m_bCustomShown = FALSE;
    BOOL m_bUsePalette = FALSE;
    DWORD m_dwColorDialogFlags = CC_RGBINIT | CC_FULLOPEN;
    COLORREF* m_pCustomColors = nullptr;
    CBrush m_brBackground;
    KRXOtherButton* m_pOtherButton = nullptr;

    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnOtherClicked();
    afx_msg void OnSysColorChange();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteOtherButton();
    // Fills the inside of a cell with its colour.
    void FillCell(CDC* pDC, const RECT& rect, int nColumn, int nRow) const;
};

// The "&Other..." push button inside a well. In a popup well it hands the
// keyboard back to the popup; in a child well Tab leaves the well.
class KRXOtherButton : public CButton {
    DECLARE_DYNAMIC(KRXOtherButton)

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Reads the well's colour into the variable when saving, else sets it.
void KRXDDXColorWell(CDataExchange* pDX, KRXColorWell& well, COLORREF& colour);

// Fills up to 20 entries with the default colours (the system's stock
// palette, else a built-in table of the same colours); answers how many.
int KRXGetDefaultColors(PALETTEENTRY* pEntries, int nCount);

} // namespace skarven::foundation

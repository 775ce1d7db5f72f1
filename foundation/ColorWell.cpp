/*
 * Shows a grid of colour cells and lets the user choose one by mouse, arrow keys or colour dialog.
 * Create settles the grid, margins, cell size and palette before the window exists; painting and
 * hit testing then derive their rectangles from those numbers through GetCellRect. Mouse and
 * keyboard handlers work out a cell and pass it to SelectCell, which moves the selection and
 * notifies the parent, while SetColor moves it silently. Cell colours are read back from the
 * palette, and the frame and face colours are static, shared by the wells. The Other button has
 * its own focus handling, which cooperates with the well's.
 */
#include "ColorWell.h"

#include "ColorTables.h"
#include "FoundationResource.h"
#include "PopupColorWell.h"
#include "ThemeApi.h"
#include "VisualStyle.h"

#include <algorithm>
#include <vector>

namespace skarven::foundation {

namespace {

// Four columns by five rows give 20 cells, one for each default colour.
constexpr int kDefaultColumns = 4;
constexpr int kDefaultRows = 5;
// Applied to both width and height, but a horizontal dialog unit is a quarter of the base width
// and a vertical one an eighth of the base height.
constexpr int kCellDialogUnits = 10;
// In pixels. It is exactly filled by the one-pixel surround that HitTest adds to two neighbouring
// cells.
constexpr int kCellGap = 2;
// The custom cell sits this much lower than a row below the grid would.
constexpr int kCustomCellDrop = 5;
constexpr int kDefaultColourCount = 20;

// The stock palette's colours, for systems that answer none.
const PALETTEENTRY kDefaultColours[kDefaultColourCount] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
BOOL ShiftDown()
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

// Compares handles rather than CWnd pointers, because the class library may pass a temporary
// object for a window. A null pointer matches nothing.
BOOL SameWindow(const CWnd* pWnd, HWND hWnd)
{
    return pWnd != nullptr && pWnd->m_hWnd == hWnd;
}

// Shrinks the caller's rectangle by the pixel just drawn, so consecutive calls nest their frames.
void Frame(CDC* pDC, CRect& rect, COLORREF colour)
{
    pDC->Draw3dRect(&rect, colour, colour);
    rect.DeflateRect(1, 1);
}

} // namespace

int KRXGetDefaultColors(PALETTEENTRY* pEntries, int nCount)
{
    // A negative count becomes 0 and a count above 20 becomes 20, so the table below is not
    // overrun. The caller's buffer must hold that many entries.
    const int n = std::clamp(nCount, 0, kDefaultColourCount);
    if (n == 0)
        return 0;
    // Answers how many entries were copied, 0 on failure. The loop then starts at that index, so a
    // complete failure takes the whole result from the table.
    const UINT nStock = ::GetPaletteEntries((HPALETTE)::GetStockObject(DEFAULT_PALETTE), 0, (UINT)n, pEntries);
    for (int i = (int)nStock; i < n; ++i)
        pEntries[i] = kDefaultColours[i];
    for (int i = 0; i < n; ++i)
        pEntries[i].peFlags = 0;
    return n;
}

void KRXDDXColorWell(CDataExchange* pDX, KRXColorWell& well, COLORREF& colour)
{
    if (pDX->m_bSaveAndValidate)
        colour = well.GetColor();
    else
        well.SetColor(colour);
}

// ---- KRXColorWell ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(KRXColorWell, CWnd)

COLORREF KRXColorWell::s_clrHighlight = 0;
COLORREF KRXColorWell::s_clrShadow = 0;
COLORREF KRXColorWell::s_clrFace = 0;
COLORREF KRXColorWell::s_clrDarkShadow = 0;
COLORREF KRXColorWell::s_clrLight = 0;
COLORREF KRXColorWell::s_clrFrame = 0;
COLORREF KRXColorWell::s_clrBackground = 0;

BEGIN_MESSAGE_MAP(KRXColorWell, CWnd)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_BN_CLICKED(KRXColorWell::kOtherButtonID, &KRXColorWell::OnOtherClicked)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

KRXColorWell::KRXColorWell()
{
    // Must come before the brush is made, since the brush uses s_clrBackground.
    UpdateColors();
    m_brBackground.CreateSolidBrush(s_clrBackground);
}

KRXColorWell::~KRXColorWell()
{
    DeleteOtherButton();
}

// Changes the colours for all wells at once, but neither repaints a well nor rebuilds its
// background brush; OnSysColorChange does both for its own well.
void KRXColorWell::UpdateColors()
{
    s_clrHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    s_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    s_clrFace = ::GetSysColor(COLOR_BTNFACE);
    s_clrDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    s_clrLight = ::GetSysColor(COLOR_3DLIGHT);
    s_clrFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    s_clrBackground = ::GetSysColor(COLOR_BTNFACE);
}

void KRXColorWell::DeleteOtherButton()
{
    // The CWnd destructor also destroys the button's window. Clearing the pointer matters because
    // other methods test it to learn whether there is an Other button, and it makes a second call
    // harmless.
    delete m_pOtherButton;
    m_pOtherButton = nullptr;
}

BOOL KRXColorWell::Create(DWORD dwStyle, int x, int y, CWnd* pParentWnd, UINT nID, BOOL bDialogUnits,
                          BOOL bOtherButton, LPVOID lpParam)
{
    // The grid size, the button flag and the margins must be set before CalcWindowRect, which
    // computes the window size from them. CreatePalette needs the grid size too.
    SetDefaultGrid();
    m_bOtherButton = bOtherButton;
    // Leaves room for the frames that Paint draws: a sunken well with a border gets 4 + 1 = 5
    // pixels, a flat one with a border 2 + 1 = 3.
    int margin = (dwStyle & kSunkenStyle) ? 4 : 2;
    if (HasBorder())
        ++margin;
    m_cxMargin = margin;
    m_cyMargin = margin;

    CRect window;
    CalcWindowRect(&window, pParentWnd, x, y, bDialogUnits);
    CreatePalette();

    // Clipping children keeps the well's full-client BitBlt from painting over the Other button.
    DWORD dwWindowStyle = dwStyle | WS_CLIPCHILDREN;
    if (!(dwStyle & WS_POPUP))
        dwWindowStyle |= WS_CHILD;
    LPCTSTR lpszClass = AfxRegisterWndClass(GetClassStyle());
    if (!CreateEx(0, lpszClass, nullptr, dwWindowStyle, window.left, window.top, window.Width(), window.Height(),
                  pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam)) {
        // The palette was made before the window, so a failed creation has to release it here.
        m_palette.DeleteObject();
        return FALSE;
    }

    if (m_bOtherButton) {
        // The button first fills the whole bottom strip between the margins. SetColor narrows it
        // when the custom cell appears.
        CRect client;
        GetClientRect(&client);
        const CRect buttonRect(m_cxMargin, client.Height() - m_cyMargin - m_cyOtherRow, client.Width() - m_cxMargin,
                               client.Height() - m_cyMargin);
        CString caption;
        caption.LoadString(IDS_KRX_OTHER_BUTTON);
        m_pOtherButton = new KRXOtherButton;
        if (!m_pOtherButton->Create(caption, WS_CHILD | WS_VISIBLE, buttonRect, this, kOtherButtonID)) {
            // Undoes the steps so far: button object, palette, then the well's own window.
            DeleteOtherButton();
            m_palette.DeleteObject();
            DestroyWindow();
            return FALSE;
        }
        if (CFont* pFont = pParentWnd != nullptr ? pParentWnd->GetFont() : nullptr)
            m_pOtherButton->SetFont(pFont);
    }
    return TRUE;
}

// Also stores the cell size and the height of the button row, which painting, hit testing and
// Create rely on. With base units of 8 by 16, a cell is 10 * 8 / 4 = 20 by 10 * 16 / 8 = 20
// pixels.
RECT* KRXColorWell::CalcWindowRect(RECT* pRect, CWnd* pParentWnd, int x, int y, BOOL bDialogUnits)
{
    CRect cell(0, 0, kCellDialogUnits, kCellDialogUnits);
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
        const CDialog* pDialog = static_cast<const CDialog*>(pParentWnd);
        // A dialog scales by its own font, so its mapping is used instead of the system-wide base
        // units. The cell is mapped even when x and y are already pixels.
        pDialog->MapDialogRect(&cell);
        if (bDialogUnits) {
            CRect position(x, y, x, y);
            pDialog->MapDialogRect(&position);
            x = position.left;
            y = position.top;
        }
    } else {
        const LONG units = ::GetDialogBaseUnits();
        const int cxBase = LOWORD(units);
        const int cyBase = HIWORD(units);
        cell.right = kCellDialogUnits * cxBase / 4;
        cell.bottom = kCellDialogUnits * cyBase / 8;
        if (bDialogUnits) {
            x = x * cxBase / 4;
            y = y * cyBase / 8;
        }
    }
    m_cxCell = cell.Width();
    m_cyCell = cell.Height();

    // The last column and row have no gap after them. With 20-pixel cells and margins of 3, the
    // width is 6 + 4 * 22 - 2 = 92 and the height 6 + 5 * 22 - 2 = 114, or 142 with the Other
    // button.
    const int cx = 2 * m_cxMargin + m_nColumns * (m_cxCell + kCellGap) - kCellGap;
    int cy = 2 * m_cyMargin + m_nRows * (m_cyCell + kCellGap) - kCellGap;
    if (m_bOtherButton)
        cy += m_cyCell + 8;
    m_cyOtherRow = m_cyCell + kCellGap;
    ::SetRect(pRect, x, y, x + cx, y + cy);
    return pRect;
}

void KRXColorWell::SetColorDialogFlags(DWORD dwFlags)
{
    m_dwColorDialogFlags = dwFlags;
}

void KRXColorWell::SetCustomColors(COLORREF* pColors)
{
    // Only the pointer is kept, so the array must outlive its use by the colour dialog, which also
    // writes the user's custom colours back into it.
    m_pCustomColors = pColors;
}

void KRXColorWell::Reset()
{
    m_nSelColumn = 0;
    m_nSelRow = 0;
    m_cxMargin = 2;
    m_cyMargin = 2;
    m_bTrackSelection = FALSE;
    m_bUsePalette = FALSE;
    m_bOtherButton = FALSE;
    m_bCustomShown = FALSE;
    m_bHasFocus = FALSE;
    DeleteOtherButton();
    // With the palette gone, GetColor answers black and SetColor does nothing until a palette is
    // created again.
    m_palette.DeleteObject();
}

void KRXColorWell::SetDefaultGrid()
{
    m_nColumns = kDefaultColumns;
    m_nRows = kDefaultRows;
    // The custom cell gets the last column and the row just below the grid, so its coordinates
    // cannot clash with a grid cell. Its palette index follows the grid's: 20 after 0-19.
    m_nCustomColumn = m_nColumns - 1;
    m_nCustomRow = m_nRows;
    m_nCustomIndex = m_nColumns * m_nRows;
}

void KRXColorWell::FillPalette(PALETTEENTRY*, int, int)
{
}

void KRXColorWell::CreatePalette()
{
    const int nGrid = m_nColumns * m_nRows;
    const int nEntries = nGrid + 1;
    // Zero-filled, so grid entries that neither the defaults nor FillPalette set stay black.
    // LOGPALETTE already contains one entry, which leaves one to spare.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + nEntries * sizeof(PALETTEENTRY), 0);
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = (WORD)nEntries;
    PALETTEENTRY* pEntries = pLog->palPalEntry;

    const int nFilled = KRXGetDefaultColors(pEntries, nGrid);
    FillPalette(pEntries, nGrid, nFilled);
    // The custom entry starts black and hidden, whatever FillPalette wrote there.
    pEntries[m_nCustomIndex] = {0, 0, 0, 0};
    for (int i = 0; i < nEntries; ++i)
        pEntries[i].peFlags = 0;
    m_bCustomShown = FALSE;

    // The old palette has to go first, because CreatePalette attaches its new handle to an empty
    // object.
    m_palette.DeleteObject();
    m_palette.CreatePalette(pLog);
}

UINT KRXColorWell::GetClassStyle()
{
    // Without CS_DBLCLKS, the second press of a fast double click arrives as another ordinary
    // button-down message.
    return 0;
}

BOOL KRXColorWell::HasBorder()
{
    return TRUE;
}

BOOL KRXColorWell::IsCustomCell(int nColumn, int nRow) const
{
    return nColumn == m_nCustomColumn && nRow == m_nCustomRow;
}

BOOL KRXColorWell::CustomCellAvailable() const
{
    return m_pOtherButton != nullptr && m_bCustomShown;
}

int KRXColorWell::GetPaletteIndex(int nColumn, int nRow) const
{
    // Tested first, because the custom row lies outside the grid and would fail the range check
    // below.
    if (IsCustomCell(nColumn, nRow))
        return m_nCustomIndex;
    if (nColumn < 0 || nColumn >= m_nColumns || nRow < 0 || nRow >= m_nRows)
        return -1;
    // Row by row: column 2 of row 3 in a four-column grid is 3 * 4 + 2 = 14.
    return nRow * m_nColumns + nColumn;
}

COLORREF KRXColorWell::GetColorAt(int nColumn, int nRow) const
{
    const int nIndex = GetPaletteIndex(nColumn, nRow);
    PALETTEENTRY entry = {};
    // A missing cell, a missing palette and a failed read all give black, so the result alone
    // cannot tell them from a black cell.
    if (nIndex < 0 || m_palette.m_hObject == nullptr || m_palette.GetPaletteEntries((UINT)nIndex, 1, &entry) != 1)
        return RGB(0, 0, 0);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

COLORREF KRXColorWell::GetColor() const
{
    return GetColorAt(m_nSelColumn, m_nSelRow);
}

void KRXColorWell::GetSelection(int* pColumn, int* pRow) const
{
    *pColumn = m_nSelColumn;
    *pRow = m_nSelRow;
}

void KRXColorWell::SetSelection(int nColumn, int nRow)
{
    // Both the old and the new cell need repainting. The coordinates are stored unchecked, and no
    // message is sent.
    InvalidateCell(m_nSelColumn, m_nSelRow);
    m_nSelColumn = nColumn;
    m_nSelRow = nRow;
    InvalidateCell(nColumn, nRow);
}

void KRXColorWell::SetColor(COLORREF colour)
{
    if (m_palette.m_hObject == nullptr)
        return;
    // Drops the high byte, which marks PALETTERGB and similar values, so that the rest compares
    // equal to GetColorAt's plain RGB.
    const COLORREF rgb = colour & 0x00FFFFFF;
    // Searches down each column in turn, so of two equal colours the one further left wins, even
    // if it is in a lower row.
    for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
        for (int nRow = 0; nRow < m_nRows; ++nRow) {
            if (GetColorAt(nColumn, nRow) == rgb) {
                SetSelection(nColumn, nRow);
                return;
            }
        }
    }
    // Without an Other button there is no custom cell, and an unmatched colour leaves the
    // selection as it was.
    if (m_pOtherButton == nullptr)
        return;

    // There is one custom entry, so a new unmatched colour replaces the previous one.
    PALETTEENTRY entry = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
    m_palette.SetPaletteEntries((UINT)m_nCustomIndex, 1, &entry);
    if (!m_bCustomShown) {
        // The Other button makes room for the custom cell at its right.
        m_bCustomShown = TRUE;
        // Done just once per showing, or the button would shrink with each new colour.
        // GetWindowRect answers screen coordinates while MoveWindow expects the well's client
        // coordinates. In a 92-pixel well the right edge goes from 89 to 67, clear of the custom
        // cell at 69.
        CRect buttonRect;
        m_pOtherButton->GetWindowRect(&buttonRect);
        ScreenToClient(&buttonRect);
        buttonRect.right -= m_cxCell + kCellGap;
        m_pOtherButton->MoveWindow(&buttonRect);
    }
    SetSelection(m_nCustomColumn, m_nCustomRow);
}

void KRXColorWell::GetInnerRect(RECT* pRect) const
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    client.DeflateRect(m_cxMargin, m_cyMargin);
    *pRect = client;
}

void KRXColorWell::GetCellRect(const RECT& inner, int nColumn, int nRow, RECT* pRect) const
{
    // With margins of 3 and 20-pixel cells, column 3 starts at 3 + 3 * 22 = 69. The custom cell's
    // top is 3 + 5 * 22 + 5 = 118, which centres it in the button row from 117 to 139.
    const int x = inner.left + nColumn * (m_cxCell + kCellGap);
    int y = inner.top + nRow * (m_cyCell + kCellGap);
    if (IsCustomCell(nColumn, nRow))
        y += kCustomCellDrop;
    ::SetRect(pRect, x, y, x + m_cxCell, y + m_cyCell);
}

void KRXColorWell::GetCellRectInClient(int nColumn, int nRow, RECT* pRect) const
{
    RECT inner;
    GetInnerRect(&inner);
    GetCellRect(inner, nColumn, nRow, pRect);
}

void KRXColorWell::InvalidateCell(int nColumn, int nRow)
{
    if (m_hWnd == nullptr)
        return;
    CRect cell;
    GetCellRectInClient(nColumn, nRow, &cell);
    // The selection frame reaches one pixel beyond the cell.
    cell.InflateRect(1, 1);
    // No background erase is needed, since Paint fills the whole client area itself.
    InvalidateRect(&cell, FALSE);
}

BOOL KRXColorWell::HitTest(int x, int y, int* pColumn, int* pRow) const
{
    const CPoint point(x, y);
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
            CRect cell;
            GetCellRectInClient(nColumn, nRow, &cell);
            // The extra pixel on each side closes the gaps. Cells at 3-23 and 25-45 become 2-24
            // and 24-46, and PtInRect leaves out the right edge, so x = 24 belongs to the second
            // cell alone. On a miss the outputs are left untouched.
            cell.InflateRect(1, 1);
            if (cell.PtInRect(point)) {
                *pColumn = nColumn;
                *pRow = nRow;
                return TRUE;
            }
        }
    }
    if (m_bCustomShown) {
        CRect cell;
        GetCellRectInClient(m_nCustomColumn, m_nCustomRow, &cell);
        cell.InflateRect(1, 1);
        if (cell.PtInRect(point)) {
            *pColumn = m_nCustomColumn;
            *pRow = m_nCustomRow;
            return TRUE;
        }
    }
    return FALSE;
}

// How the cell was chosen is ignored here; the argument is there for overrides. The parent is
// notified even if the cell was already selected.
void KRXColorWell::SelectCell(int nColumn, int nRow, int)
{
    SetSelection(nColumn, nRow);
    NotifyColorChanged();
}

void KRXColorWell::NotifyColorChanged()
{
    // Sent, not posted, so the parent has handled the choice before this returns. The selection
    // must already be updated, because GetColor reads it.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_KRX_COLORSELECTED, (WPARAM)GetDlgCtrlID(), (LPARAM)GetColor());
}

// ---- Painting -------------------------------------------------------------------

void KRXColorWell::FillCell(CDC* pDC, const RECT& rect, int nColumn, int nRow) const
{
    // PALETTEINDEX refers to the palette selected into the target context, so that mode depends on
    // OnPaint having selected m_palette there.
    const COLORREF colour =
        m_bUsePalette ? PALETTEINDEX((WORD)GetPaletteIndex(nColumn, nRow)) : GetColorAt(nColumn, nRow);
    HBRUSH hBrush = ::CreateSolidBrush(colour);
    if (hBrush == nullptr)
        return;
    ::FillRect(pDC->m_hDC, &rect, hBrush);
    ::DeleteObject(hBrush);
}

void KRXColorWell::DrawCell(CDC* pDC, CDC* pPaintDC, const RECT& inner, int nColumn, int nRow)
{
    CRect cell;
    GetCellRect(inner, nColumn, nRow, &cell);
    // Visibility is asked of the paint context, which carries the update region; pDC may be a
    // memory bitmap that knows nothing of it.
    if (!pPaintDC->RectVisible(&cell))
        return;
    if (KRXThemeApi::IsAppThemed() && KRXThemeApi::IsThemeActive()) {
        Frame(pDC, cell, s_clrFrame);
    } else {
        // Classic drawing uses two bevels where a theme uses one frame, so a 20-pixel cell keeps
        // 16 pixels of colour instead of 18.
        pDC->Draw3dRect(&cell, s_clrShadow, s_clrHighlight);
        cell.DeflateRect(1, 1);
        pDC->Draw3dRect(&cell, s_clrDarkShadow, s_clrLight);
        cell.DeflateRect(1, 1);
    }
    FillCell(pDC, cell, nColumn, nRow);
}

void KRXColorWell::DrawSelection(CDC* pDC, CDC*, const RECT& inner, int nColumn, int nRow)
{
    CRect cell;
    GetCellRect(inner, nColumn, nRow, &cell);
    // Starts one pixel outside the cell and draws three one-pixel frames, taking a 20-pixel cell
    // from 22 down to 16. Black, white and black stand out against both dark and light colours.
    cell.InflateRect(1, 1);
    Frame(pDC, cell, RGB(0, 0, 0));
    Frame(pDC, cell, RGB(255, 255, 255));
    Frame(pDC, cell, RGB(0, 0, 0));
    FillCell(pDC, cell, nColumn, nRow);
}

void KRXColorWell::Paint(CDC* pDC, CDC* pPaintDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, KRXVisualStyle::IsStyle3() ? KRXGetSchemeColor(2) : s_clrFace);
    if (HasBorder()) {
        if (m_bHasFocus)
            pDC->Draw3dRect(&rect, s_clrFrame, s_clrFrame);
        // Deflated with or without focus, so the sunken frame stays in place when the focus
        // changes.
        rect.DeflateRect(1, 1);
    }
    if (GetStyle() & kSunkenStyle) {
        pDC->Draw3dRect(&rect, s_clrLight, s_clrDarkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, s_clrHighlight, s_clrShadow);
    }

    CRect inner;
    GetInnerRect(&inner);
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        for (int nColumn = 0; nColumn < m_nColumns; ++nColumn) {
            if (nColumn != m_nSelColumn || nRow != m_nSelRow)
                DrawCell(pDC, pPaintDC, inner, nColumn, nRow);
        }
    }
    // Drawn after the other grid cells, because its frame reaches beyond its own cell. A selected
    // custom cell is left to the button block below.
    if (GetPaletteIndex(m_nSelColumn, m_nSelRow) >= 0 && !IsCustomCell(m_nSelColumn, m_nSelRow))
        DrawSelection(pDC, pPaintDC, inner, m_nSelColumn, m_nSelRow);

    if (m_pOtherButton != nullptr) {
        // The two-pixel dividing line takes the gap under the last row: at 113 and 114 in the
        // example sizes, above the button at 117.
        const int y = inner.top + m_nRows * (m_cyCell + kCellGap);
        pDC->FillSolidRect(inner.left, y, inner.Width(), 1, s_clrShadow);
        pDC->FillSolidRect(inner.left, y + 1, inner.Width(), 1, RGB(255, 255, 255));
        if (m_bCustomShown) {
            if (IsCustomCell(m_nSelColumn, m_nSelRow))
                DrawSelection(pDC, pPaintDC, inner, m_nCustomColumn, m_nCustomRow);
            else
                DrawCell(pDC, pPaintDC, inner, m_nCustomColumn, m_nCustomRow);
        }
    }
}

void KRXColorWell::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pPaintDC = BeginPaint(&ps);
    CRect client;
    GetClientRect(&client);

    HPALETTE hOldPaintPalette = nullptr;
    // A non-null old palette later serves as the sign that the palette was selected and has to be
    // put back.
    if (m_bUsePalette && m_palette.m_hObject != nullptr) {
        hOldPaintPalette = ::SelectPalette(pPaintDC->m_hDC, (HPALETTE)m_palette.m_hObject, TRUE);
        ::RealizePalette(pPaintDC->m_hDC);
    }

    CDC memoryDC;
    CBitmap bitmap;
    // Drawing into a bitmap first avoids flicker. If either object cannot be made, the well is
    // painted straight to the screen instead.
    if (memoryDC.CreateCompatibleDC(pPaintDC) &&
        bitmap.CreateCompatibleBitmap(pPaintDC, client.Width(), client.Height())) {
        CBitmap* pOldBitmap = memoryDC.SelectObject(&bitmap);
        HPALETTE hOldMemoryPalette = nullptr;
        if (hOldPaintPalette != nullptr) {
            hOldMemoryPalette = ::SelectPalette(memoryDC.m_hDC, (HPALETTE)m_palette.m_hObject, FALSE);
            ::RealizePalette(memoryDC.m_hDC);
        }
        Paint(&memoryDC, pPaintDC);
        CRect clip;
        pPaintDC->GetClipBox(&clip);
        // Only the clip box is copied, and the blit is itself clipped to the update region, so
        // cells that DrawCell skipped do not show up as blanks.
        pPaintDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memoryDC, clip.left, clip.top, SRCCOPY);
        if (hOldMemoryPalette != nullptr)
            ::SelectPalette(memoryDC.m_hDC, hOldMemoryPalette, FALSE);
        // The bitmap is destroyed before the memory context, being declared after it, and must not
        // be selected at that point.
        memoryDC.SelectObject(pOldBitmap);
    } else {
        Paint(pPaintDC, pPaintDC);
    }

    if (hOldPaintPalette != nullptr)
        ::SelectPalette(pPaintDC->m_hDC, hOldPaintPalette, TRUE);
    EndPaint(&ps);
}

void KRXColorWell::DrawFocusFrame()
{
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Reads m_bHasFocus, so the focus handlers must set the flag before calling this. Losing focus
    // paints the edge over in the face colour.
    const COLORREF colour = m_bHasFocus ? s_clrFrame : s_clrFace;
    pDC->Draw3dRect(&client, colour, colour);
    ReleaseDC(pDC);
}

// ---- Input ----------------------------------------------------------------------

void KRXColorWell::OnLButtonDown(UINT, CPoint point)
{
    // Windows does not focus a child window on a click by itself; without this the arrow keys
    // would not follow the mouse.
    SetFocus();
    int nColumn = 0;
    int nRow = 0;
    if (HitTest(point.x, point.y, &nColumn, &nRow))
        SelectCell(nColumn, nRow, ByFinalChoice);
    else
        Default();
}

void KRXColorWell::OnMouseMove(UINT, CPoint point)
{
    int nColumn = 0;
    int nRow = 0;
    // Requiring a different cell keeps the parent from getting a message for every mouse move
    // inside the selected one.
    if (m_bTrackSelection && HitTest(point.x, point.y, &nColumn, &nRow) &&
        (nColumn != m_nSelColumn || nRow != m_nSelRow)) {
        SelectCell(nColumn, nRow, ByTracking);
        return;
    }
    Default();
}

UINT KRXColorWell::OnGetDlgCode()
{
    // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between controls. Tab is
    // claimed only when there is a button to stop at; otherwise the dialog handles it.
    UINT nCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_pOtherButton != nullptr)
        nCode |= DLGC_WANTTAB;
    return nCode;
}

// Only computes the target; the selection itself stays put. Left and Right run through the grid in
// reading order, with an available custom cell between the end and the start: in a 4 by 5 grid,
// Right goes from column 3, row 4 to the custom cell and then to column 0, row 0. Up and Down wrap
// within their column, and only the last column passes through the custom cell beneath it.
void KRXColorWell::NextCell(UINT nKey, int* pColumn, int* pRow) const
{
    const int nLastColumn = m_nColumns - 1;
    const int nLastRow = m_nRows - 1;
    const BOOL bCustom = CustomCellAvailable();
    int c = m_nSelColumn;
    int r = m_nSelRow;
    // Each key checks this first, because the custom cell's row is outside the grid: plain Left
    // from column 3, row 5 would give column 2, row 5, which does not exist.
    const BOOL bOnCustom = IsCustomCell(c, r);
    auto toCustom = [&] {
        c = m_nCustomColumn;
        r = m_nCustomRow;
    };

    switch (nKey) {
    case VK_LEFT:
        if (bOnCustom) {
            c = nLastColumn;
            r = nLastRow;
        } else if (c > 0) {
            --c;
        } else if (r > 0) {
            c = nLastColumn;
            --r;
        } else if (bCustom) {
            toCustom();
        } else {
            c = nLastColumn;
            r = nLastRow;
        }
        break;
    case VK_RIGHT:
        if (bOnCustom) {
            c = 0;
            r = 0;
        } else if (c < nLastColumn) {
            ++c;
        } else if (r < nLastRow) {
            c = 0;
            ++r;
        } else if (bCustom) {
            toCustom();
        } else {
            c = 0;
            r = 0;
        }
        break;
    case VK_UP:
        if (bOnCustom) {
            c = nLastColumn;
            r = nLastRow;
        } else if (r > 0) {
            --r;
        } else if (c == nLastColumn && bCustom) {
            toCustom();
        } else {
            r = nLastRow;
        }
        break;
    case VK_DOWN:
        if (bOnCustom) {
            c = nLastColumn;
            r = 0;
        } else if (r < nLastRow) {
            ++r;
        } else if (c == nLastColumn && bCustom) {
            toCustom();
        } else {
            r = 0;
        }
        break;
    default:
        break;
    }
    *pColumn = c;
    *pRow = r;
}

void KRXColorWell::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        int nColumn = 0;
        int nRow = 0;
        NextCell(nChar, &nColumn, &nRow);
        SelectCell(nColumn, nRow, ByKeyboard);
        break;
    }
    case VK_TAB:
        if (ShiftDown()) {
            CWnd* pParent = GetParent();
            if (CWnd* pPrevious = pParent != nullptr ? pParent->GetNextDlgTabItem(this, TRUE) : nullptr)
                pPrevious->SetFocus();
        } else if (m_pOtherButton != nullptr) {
            // Forward Tab stops at the button, whose own key handler then moves on out of the
            // well.
            m_pOtherButton->SetFocus();
        }
        break;
    default:
        Default();
        break;
    }
}

void KRXColorWell::OnSetFocus(CWnd* pOldWnd)
{
    // Shift+Tab into the well lands on its last element.
    if (m_pOtherButton != nullptr && ShiftDown() && !SameWindow(pOldWnd, m_pOtherButton->m_hWnd)) {
        // The old-window test lets Shift+Tab from the button stay in the well. Shift is still down
        // then, and without the test the focus would bounce straight back to the button.
        m_pOtherButton->SetFocus();
        return;
    }
    Default();
    m_bHasFocus = TRUE;
    if (HasBorder())
        DrawFocusFrame();
}

void KRXColorWell::OnKillFocus(CWnd*)
{
    Default();
    // Cleared before the redraw, so that DrawFocusFrame erases the frame.
    m_bHasFocus = FALSE;
    if (HasBorder())
        DrawFocusFrame();
}

void KRXColorWell::OnOtherClicked()
{
    CColorDialog dialog(GetColor(), m_dwColorDialogFlags, this);
    if (m_pCustomColors != nullptr)
        dialog.m_cc.lpCustColors = m_pCustomColors;
    if (dialog.DoModal() != IDOK)
        return;
    // Must precede the notification, which reports the current selection. A picked colour that the
    // grid already has selects that cell: in the built-in table RGB(255, 0, 0) is entry 13, column
    // 1 of row 3.
    SetColor(dialog.GetColor());
    NotifyColorChanged();
}

void KRXColorWell::OnSysColorChange()
{
    Default();
    // The shared colours come first, since the new brush is made from them. The old brush is
    // deleted because CreateSolidBrush needs an empty object.
    UpdateColors();
    m_brBackground.DeleteObject();
    m_brBackground.CreateSolidBrush(s_clrBackground);
    Invalidate();
}

HBRUSH KRXColorWell::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_BTN)
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(s_clrBackground);
    // The well keeps ownership of this brush, so it must stay alive while the button is painted
    // with it.
    return (HBRUSH)m_brBackground.m_hObject;
}

// ---- KRXOtherButton -------------------------------------------------------------

IMPLEMENT_DYNAMIC(KRXOtherButton, CButton)

BEGIN_MESSAGE_MAP(KRXOtherButton, CButton)
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

KRXPopupColorWell* PopupParent(const CWnd* pButton)
{
    // Looks only among permanently mapped objects, so the cast below reaches the real popup and
    // not a temporary wrapper. Answers null for a button in a child well.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pButton->m_hWnd));
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(KRXPopupColorWell)))
        return static_cast<KRXPopupColorWell*>(pParent);
    return nullptr;
}

} // namespace

UINT KRXOtherButton::OnGetDlgCode()
{
    // Claims Tab so that it reaches OnKeyDown instead of being used up by the dialog.
    return DLGC_BUTTON | DLGC_WANTTAB;
}

void KRXOtherButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    CWnd* pWell = GetParent();
    if (KRXPopupColorWell* pPopup = PopupParent(this)) {
        if (nChar == VK_TAB || nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN)
            pPopup->SetFocus();
        return;
    }
    if (nChar != VK_TAB || pWell == nullptr) {
        Default();
        return;
    }
    if (ShiftDown()) {
        // OnSetFocus sees the button as the old window and keeps the focus on the grid.
        pWell->SetFocus();
        return;
    }
    // The search starts from the well rather than the button, so the focus leaves the well as a
    // whole.
    CWnd* pDialog = pWell->GetParent();
    if (CWnd* pNext = pDialog != nullptr ? pDialog->GetNextDlgTabItem(pWell, FALSE) : nullptr)
        pNext->SetFocus();
}

void KRXOtherButton::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    KRXPopupColorWell* pPopup = PopupParent(this);
    // Focus returning to the popup's own grid keeps it open. Focus going elsewhere closes it, as
    // does a null new window, which SameWindow reports as different.
    if (pPopup != nullptr && !SameWindow(pNewWnd, pPopup->m_hWnd))
        pPopup->Close();
}

} // namespace skarven::foundation

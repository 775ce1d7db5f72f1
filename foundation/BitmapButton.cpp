/*
 * Draws an owner-drawn button whose face shows a bitmap resource, a caption or both. The create
 * and subclass calls record placement and name, load the bitmap, then attach the window and run
 * CalcLayout, which turns the client size, margins and bitmap size into m_rcBitmap and m_rcText.
 * Painting and the focus outline read these two rectangles and shift them by the origin of the
 * content area passed in, so a change of size or margins has to go through CalcLayout before the
 * next paint. The stored resource name serves to load the bitmap again when the system colours
 * change.
 */
#include "BitmapButton.h"

#include "ImageOperations.h"
#include "SysColorBitmap.h"

#include <algorithm>

namespace skarven::foundation {

namespace {

constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Offset that centres an extent of `size` in `area`, rounded toward zero.
int Centre(int area, int size)
{
    // The result is negative when size exceeds area: area 30 and size 40 give -5, and CalcLayout
    // then clips the part that sticks out.
    return (area - size) / 2;
}

} // namespace

IMPLEMENT_DYNAMIC(KRXBitmapButton, KRXOwnerDrawButton)

BEGIN_MESSAGE_MAP(KRXBitmapButton, KRXOwnerDrawButton)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

KRXBitmapButton::KRXBitmapButton() = default;

void KRXBitmapButton::StoreName(LPCTSTR lpszBitmapName)
{
    // IS_INTRESOURCE also holds for a null pointer, which is stored as identifier 0 with an empty
    // string; StoredName turns that pair back into null.
    if (IS_INTRESOURCE(lpszBitmapName)) {
        m_nBitmapID = (UINT)(UINT_PTR)lpszBitmapName;
        m_strBitmapName.Empty();
    } else {
        m_nBitmapID = 0;
        m_strBitmapName = lpszBitmapName;
    }
}

LPCTSTR KRXBitmapButton::StoredName() const
{
    // StoreName clears one form when it sets the other, so testing the identifier first is enough.
    // A returned string points into m_strBitmapName and is good only until that member changes.
    if (m_nBitmapID != 0)
        return MAKEINTRESOURCE(m_nBitmapID);
    return m_strBitmapName.IsEmpty() ? nullptr : (LPCTSTR)m_strBitmapName;
}

BOOL KRXBitmapButton::Load(CBitmap& bitmap, LPCTSTR lpszBitmapName)
{
    // The null test comes first, so a button with no stored name fails here without reaching the
    // loader.
    return lpszBitmapName != nullptr && KRXLoadSysColorBitmap(&bitmap, lpszBitmapName);
}

BOOL KRXBitmapButton::SubclassWithBitmap(UINT nID, int nPlacement, LPCTSTR lpszBitmapName, CWnd* pParent,
                                         DWORD dwExtra)
{
    m_nPlacement = nPlacement;
    StoreName(lpszBitmapName);
    if (!Load(m_bitmap, lpszBitmapName))
        return FALSE;
    if (!KRXOwnerDrawButton::SubclassDlgItem(nID, pParent, dwExtra))
        return FALSE;
    // An existing control need not get a WM_SIZE when it is subclassed, so the first layout is
    // computed here. It must follow the attachment, because CalcLayout does nothing without a
    // window handle.
    CalcLayout();
    return TRUE;
}

BOOL KRXBitmapButton::SubclassWithBitmapID(UINT nID, int nPlacement, UINT nBitmapID, CWnd* pParent, DWORD dwExtra)
{
    return SubclassWithBitmap(nID, nPlacement, MAKEINTRESOURCE(nBitmapID), pParent, dwExtra);
}

BOOL KRXBitmapButton::CreateWithBitmapID(LPCTSTR lpszCaption, DWORD dwStyle, int nPlacement, UINT nBitmapID,
                                         const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExtra)
{
    return CreateWithBitmap(lpszCaption, dwStyle, nPlacement, MAKEINTRESOURCE(nBitmapID), rect, pParentWnd, nID,
                            dwExtra);
}

BOOL KRXBitmapButton::CreateWithBitmap(LPCTSTR lpszCaption, DWORD dwStyle, int nPlacement, LPCTSTR lpszBitmapName,
                                       const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExtra)
{
    // Placement and bitmap are set before the window exists because its creation can send WM_SIZE,
    // and OnSize then lays out with these values.
    m_nPlacement = nPlacement;
    StoreName(lpszBitmapName);
    if (!Load(m_bitmap, lpszBitmapName))
        return FALSE;
    if (!KRXOwnerDrawButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID, dwExtra))
        return FALSE;
    CalcLayout();
    return TRUE;
}

BOOL KRXBitmapButton::SetBitmap(LPCTSTR lpszBitmapName)
{
    CBitmap replacement;
    if (!Load(replacement, lpszBitmapName))
        return FALSE;
    m_bitmap.DeleteObject();
    // Attach needs an empty object, hence the deletion before it. Detach takes the handle away
    // from the local object, whose destructor would otherwise delete the bitmap now in use.
    // m_rcBitmap keeps its old size until CalcLayout next runs.
    m_bitmap.Attach(replacement.Detach());
    StoreName(lpszBitmapName);
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

BOOL KRXBitmapButton::SetBitmap(UINT nBitmapID)
{
    return SetBitmap(MAKEINTRESOURCE(nBitmapID));
}

void KRXBitmapButton::SetMargins(int cx, int cy)
{
    m_cxMargin = cx;
    m_cyMargin = cy;
    // Before the window exists this has no effect, but the stored margins are used by the first
    // layout after creation.
    CalcLayout();
    if (m_hWnd != nullptr)
        Invalidate();
}

CSize KRXBitmapButton::GetMargins() const
{
    return CSize(m_cxMargin, m_cyMargin);
}

CSize KRXBitmapButton::BitmapSize() const
{
    BITMAP info = {};
    // No bitmap counts as size zero, so CalcLayout still produces a text rectangle.
    if (m_bitmap.m_hObject == nullptr || m_bitmap.GetBitmap(&info) == 0)
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

void KRXBitmapButton::CalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Both rectangles are relative to the content area and not to the client area. The 3 pixels
    // taken off here are added back by SizeToContent.
    const int cxArea = client.Width() - 3;
    const int cyArea = client.Height() - 3;
    const CSize bitmap = BitmapSize();

    CRect bitmapRect(0, 0, bitmap.cx, bitmap.cy);
    CRect textRect(0, 0, cxArea, cyArea);
    switch (m_nPlacement) {
    case BitmapLeft:
        // With a client area of 103 by 33, a 16 by 16 bitmap and margins of 5, the area is 100 by
        // 30, the bitmap covers x 5 to 21 and y 7 to 23, and the text starts at x 22.
        bitmapRect.OffsetRect(m_cxMargin, Centre(cyArea, bitmap.cy));
        textRect.left = bitmapRect.right + 1;
        break;
    case BitmapRight:
        bitmapRect.OffsetRect(cxArea - m_cxMargin - bitmap.cx, Centre(cyArea, bitmap.cy));
        textRect.right = bitmapRect.left - 1;
        break;
    case BitmapAbove:
        bitmapRect.OffsetRect(Centre(cxArea, bitmap.cx), m_cyMargin);
        textRect.top = bitmapRect.bottom + 1;
        break;
    case BitmapBelow:
        bitmapRect.OffsetRect(Centre(cxArea, bitmap.cx), cyArea - m_cyMargin - bitmap.cy);
        textRect.bottom = bitmapRect.top - 1;
        break;
    case BitmapOnly:
        bitmapRect.OffsetRect(Centre(cxArea, bitmap.cx), Centre(cyArea, bitmap.cy));
        textRect.SetRectEmpty();
        break;
    default:
        // An unknown placement keeps the rectangles of the previous layout.
        return;
    }
    // Clipping keeps both rectangles inside the area in a small window; IntersectRect leaves an
    // empty rectangle when nothing overlaps.
    const CRect area(0, 0, cxArea, cyArea);
    ::IntersectRect(&m_rcBitmap, &bitmapRect, &area);
    ::IntersectRect(&m_rcText, &textRect, &area);
}

CFont* KRXBitmapButton::CaptionFont() const
{
    if (CFont* pFont = GetFont())
        return pFont;
    // GetFont gives null when no font was set on the control. FromHandle may return a temporary
    // object, so callers use the pointer at once and do not keep it.
    return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

CSize KRXBitmapButton::CaptionExtent(CDC* pDC, const RECT& bounds) const
{
    CString caption;
    GetWindowText(caption);
    CFont* pFont = CaptionFont();
    if (pFont == nullptr || pFont->m_hObject == nullptr)
        return CSize(0, 0);
    CFont* pOldFont = pDC->SelectObject(pFont);
    // Only the extent is wanted: the centring flags would move the measured
    // rectangle on some systems.
    CRect measured(bounds);
    // DT_CALCRECT draws nothing and rewrites the rectangle to the size of the text, so the caption
    // font has to be selected before this call.
    pDC->DrawText(caption, &measured, DT_CALCRECT | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    return measured.Size();
}

CPoint KRXBitmapButton::FocusShift(const DRAWITEMSTRUCT* pItem) const
{
    // The shift applies to the classic look alone; flat and themed buttons keep their contents in
    // place when focused.
    if ((pItem->itemState & ODS_FOCUS) && !m_bFlat && !VisualStylesActive())
        return CPoint(-1, -1);
    return CPoint(0, 0);
}

void KRXBitmapButton::DrawContents(CDC* pDC, DRAWITEMSTRUCT* pItem, RECT* pContent)
{
    const CRect bitmapRect(m_rcBitmap);
    if (m_bitmap.m_hObject == nullptr || bitmapRect.Width() < 0 || bitmapRect.Height() < 0)
        return;

    const CPoint shift = FocusShift(pItem);
    const int x = pContent->left + bitmapRect.left + shift.x;
    const int y = pContent->top + bitmapRect.top + shift.y;
    const BOOL bThemed = VisualStylesActive();
    const BOOL bDisabled = (pItem->itemState & ODS_DISABLED) != 0;

    CDC bitmapDC;
    if (bitmapDC.CreateCompatibleDC(pDC)) {
        CBitmap* pOldBitmap = bitmapDC.SelectObject(&m_bitmap);
        // Without visual styles the whole bitmap is copied as it is, its background being mapped
        // to the button face. A themed face is not one flat colour, so pixels of this key colour
        // are left out there. The key is read at paint time and has to match the colours in force
        // when the bitmap was loaded, which OnSysColorChange restores.
        const COLORREF clrTransparent = ::GetSysColor(COLOR_BTNFACE);
        if (!bThemed)
            pDC->BitBlt(x, y, bitmapRect.Width(), bitmapRect.Height(), &bitmapDC, 0, 0, SRCCOPY);
        else if (bDisabled)
            KRXDrawShadowImage(pDC->m_hDC, x, y, bitmapRect.Width(), bitmapRect.Height(), bitmapDC.m_hDC, 0, 0,
                               clrTransparent, s_clrDarkShadow);
        else
            KRXDrawTransparentImage(pDC->m_hDC, x, y, bitmapRect.Width(), bitmapRect.Height(), bitmapDC.m_hDC, 0,
                                    0, clrTransparent, FALSE);
        // A bitmap still selected into a device context cannot be deleted, so m_bitmap must be
        // released before bitmapDC goes away.
        bitmapDC.SelectObject(pOldBitmap);
    }

    if (m_nPlacement == BitmapOnly)
        return;
    CFont* pFont = CaptionFont();
    if (pFont == nullptr || pFont->m_hObject == nullptr)
        return;
    CRect textRect(m_rcText);
    textRect.OffsetRect(pContent->left + shift.x, pContent->top + shift.y);
    CString caption;
    GetWindowText(caption);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkColor(s_clrFace);
    // Transparent mode keeps the face already painted visible between the letters.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bThemed && bDisabled ? s_clrDarkShadow : ::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText(caption, &textRect, kCaptionFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void KRXBitmapButton::DrawFocusRect(CDC* pDC, RECT* pContent)
{
    CRect focus;
    if (m_nPlacement == BitmapOnly) {
        focus = m_rcBitmap;
        focus.OffsetRect(pContent->left, pContent->top);
        // Without a caption the outline runs 3 pixels outside the bitmap on each side.
        focus.InflateRect(3, 3);
    } else {
        CRect textRect(m_rcText);
        textRect.OffsetRect(pContent->left, pContent->top);
        const CSize extent = CaptionExtent(pDC, textRect);
        // The outline hugs the caption, centred as DrawContents centres it. For a text rectangle
        // from x 22 to 100 and a caption 40 wide, the text starts at 41 and the outline runs from
        // 40 to 84.
        focus.left = textRect.left + Centre(textRect.Width(), extent.cx) - 1;
        focus.right = textRect.left + Centre(textRect.Width(), extent.cx) + extent.cx + 3;
        focus.top = textRect.top + Centre(textRect.Height(), extent.cy);
        focus.bottom = focus.top + extent.cy;
        CRect limit;
        GetClientRect(&limit);
        // A caption wider than the button would push the outline over the border, so it is cut 4
        // pixels inside the client area.
        limit.DeflateRect(4, 4);
        focus.IntersectRect(&focus, &limit);
    }
    // The outline is drawn by XOR: drawing the same rectangle twice removes it.
    pDC->DrawFocusRect(&focus);
}

void KRXBitmapButton::SizeToContent()
{
    const CSize bitmap = BitmapSize();
    CSize caption(0, 0);
    if (m_nPlacement != BitmapOnly) {
        // Measuring needs a device context of the window, so the window must exist by now.
        CDC* pDC = GetDC();
        CRect bounds;
        GetClientRect(&bounds);
        caption = CaptionExtent(pDC, bounds);
        ReleaseDC(pDC);
    }
    CSize contents;
    // Sizes add up along the axis of placement, with 5 pixels between, and the larger one counts
    // across it. A 16 by 16 bitmap left of a 40 by 13 caption gives 61 by 16, and with margins of
    // 5 a window of 74 by 29.
    if (m_nPlacement == BitmapLeft || m_nPlacement == BitmapRight)
        contents = CSize(bitmap.cx + caption.cx + 5, std::max(bitmap.cy, caption.cy));
    else
        contents = CSize(std::max(bitmap.cx, caption.cx), bitmap.cy + caption.cy + 5);
    // SWP_NOMOVE makes the zero position ignored. When the size changes, the resulting WM_SIZE
    // brings OnSize to recompute the layout.
    SetWindowPos(nullptr, 0, 0, contents.cx + 2 * m_cxMargin + 3, contents.cy + 2 * m_cyMargin + 3,
                 SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void KRXBitmapButton::OnSysColorChange()
{
    // The mapped greys follow the new system colours.
    m_bitmap.DeleteObject();
    // When loading fails the button is left without a bitmap, since the old one is already gone.
    Load(m_bitmap, StoredName());
    Default();
    UpdateColors();
    Invalidate();
}

void KRXBitmapButton::OnSize(UINT, int, int)
{
    Default();
    CalcLayout();
}

void KRXBitmapButton::OnDestroy()
{
    // The bitmap is freed with the window and not kept for the life of the C++ object; a later
    // create or subclass call loads it afresh.
    m_bitmap.DeleteObject();
    Default();
}

} // namespace skarven::foundation

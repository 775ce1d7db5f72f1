/*
 * Paints the whole strip through a memory device context, using the rectangles and labels the
 * layout has stored. OnPaint lays down the background, then the inactive tabs, then the edge along
 * the strip, and the active tab last so that it covers the edge and its neighbours. DrawTab fills
 * a tab and picks the outline for the strip's side, and each outline method ends by drawing the
 * contents. Font, text colour and outer pen travel in the device context: OnPaint selects them and
 * the methods below pick them up from there.
 */
#include "KRX3DTabControl.h"

#include "ColorArithmetic.h"
#include "ColorTables.h"
#include "ImageOperations.h"
#include "KRXHls240.h"
#include "MemDC.h"
#include "ThemeApi.h"
#include "VisualStyle.h"

#include <initializer_list>

namespace foundation = skarven::foundation;
namespace KRXThemeApi = skarven::foundation::KRXThemeApi;
namespace KRXVisualStyle = skarven::foundation::KRXVisualStyle;

namespace {

// Theme parts and states of the strip.
constexpr int kTabPartItem = 1;
constexpr int kTabStateSelected = 3;
constexpr int kTabPartBackground = 5;
constexpr int kTabStateNormal = 1;
// Raster operation that paints the brush where the monochrome source is
// black and keeps the destination where it is white.
constexpr DWORD kPaintBrushThroughMask = 0x00B8074A;
constexpr int kIconSize = 16;

// LineTo leaves out its end point, so the last point of a list lies one pixel past the last one
// painted. The list needs at least one point. The former pen is put back, which keeps the pen
// chosen in OnPaint current between calls.
void Polyline(CDC* pDC, CPen* pPen, std::initializer_list<POINT> points)
{
    CPen* pOldPen = pDC->SelectObject(pPen);
    const POINT* pPoint = points.begin();
    pDC->MoveTo(*pPoint);
    for (++pPoint; pPoint != points.end(); ++pPoint)
        pDC->LineTo(*pPoint);
    pDC->SelectObject(pOldPen);
}

BOOL IsThemedStyle()
{
    return KRXVisualStyle::IsStyle3() || KRXVisualStyle::IsStyle4();
}

// COLOR_INACTIVECAPTIONTEXT with its lightness moved to where an unmarked
// flat tab's label stays readable.
COLORREF UnmarkedLabelColour()
{
    int hue = 0;
    int lightness = 0;
    short saturation = 0;
    KRXRGBToHLS240(::GetSysColor(COLOR_INACTIVECAPTIONTEXT), &hue, &lightness, &saturation);
    // Lightness runs from 0 to 240. Values below 114 become 30 and the others drop by 113, so 200
    // gives 87 and the lightest result is 127.
    lightness = lightness < 114 ? 30 : lightness - 113;
    return KRXHLS240ToRGB(hue, lightness, saturation);
}

// A tab's rectangle as its outline is drawn (one pixel narrower on the top
// side, two shorter on the left side), with its far edges Rf and Bf one
// pixel further in for the inset bevelled look.
struct OutlineBox {
    int L;
    int T;
    int R;
    int B;
    int Rf;
    int Bf;
};

// A top tab from 10 to 80 gets R = 79, and Rf = 78 with the inset look. The flat style cancels the
// inset, so there Rf equals R and Bf equals B.
OutlineBox MakeOutlineBox(const RECT& tabRect, DWORD dwSide, DWORD dwStyle)
{
    CRect rect = tabRect;
    if (dwSide == KRX3DTAB_TOP)
        rect.right -= 1;
    else if (dwSide == KRX3DTAB_LEFT)
        rect.bottom -= 2;
    const BOOL bInset = (dwStyle & (KRX3DTAB_INSETEDGE | KRX3DTAB_FLAT)) == KRX3DTAB_INSETEDGE;
    // The values are matched to the fields by position, and the callers unpack them by position
    // too. As all are int, a changed field order would still compile and draw wrong outlines.
    return {rect.left, rect.top, rect.right, rect.bottom, bInset ? rect.right - 1 : rect.right,
            bInset ? rect.bottom - 1 : rect.bottom};
}

// The pens of the flat outlines.
struct OutlinePens {
    // The system colours are read anew for each tab drawn, so a colour change shows at the next
    // paint. Polyline has deselected the pens by the time they are destroyed.
    OutlinePens()
        : frame(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME)), tint(PS_SOLID, 1, KRXTintedHighlight()),
          unmarked(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW))
    {
    }
    CPen frame;
    CPen tint;
    CPen unmarked;
};

} // namespace

// An opaque text output of no characters fills the rectangle with the background colour, so no
// brush has to be made. It works in TRANSPARENT mode too, because ETO_OPAQUE applies to the
// rectangle. The last two sizes are a width and a height, not edges.
void KRX3DTabControl::FillSolidRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF colour)
{
    const COLORREF oldColour = pDC->SetBkColor(colour);
    const CRect rect(x, y, x + cx, y + cy);
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    pDC->SetBkColor(oldColour);
}

void KRX3DTabControl::OnPaint()
{
    // Created before the empty-client return, because this is what validates the update region;
    // without it WM_PAINT would keep coming back.
    CPaintDC paintDC(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CRect clip;
    paintDC.GetClipBox(&clip);
    const DWORD dwSide = GetSide();

    // Declared after paintDC, so it is destroyed first, while paintDC is still open.
    foundation::KRXMemDC dc(&paintDC, client.left, client.top, client.right, client.bottom);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_textColours[stateNormal]);
    CFont* pOldFont = dc.SelectObject(&m_fonts[stateNormal]);
    // The outline methods fetch this pen with GetCurrentPen and use it for their outermost line.
    CPen* pOldPen = dc.SelectObject(&m_pens[stateNormal]);

    PaintBackground(&dc, client, dwSide);
    const BOOL bActive = m_bHasActive && TabExists(m_nActiveTab);
    for (int i = 0; i < GetTabCount(); ++i) {
        if (!(bActive && i == m_nActiveTab))
            DrawTab(&dc, i);
    }
    // The edge goes over the inactive tabs but under the active one, which therefore seems joined
    // to the area beyond the edge. Changing this order would draw the edge line across the active
    // tab.
    PaintEdge(&dc, client, dwSide);
    CRect common;
    // The active tab is skipped when it lies wholly outside the area being repainted; the
    // intersection itself is not used.
    if (bActive && common.IntersectRect(&GetTab(m_nActiveTab)->m_rect, &clip)) {
        dc.SetTextColor(m_textColours[stateActive]);
        dc.SelectObject(&m_fonts[stateActive]);
        dc.SelectObject(&m_pens[stateActive]);
        DrawTab(&dc, m_nActiveTab);
    }
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldFont);
}

void KRX3DTabControl::PaintBackground(CDC* pDC, const CRect& client, DWORD dwSide)
{
    const int L = client.left;
    const int T = client.top;
    const int R = client.right;
    const int B = client.bottom;
    const int W = client.Width();
    const int H = client.Height();
    if (!(GetStyle() & KRX3DTAB_FLAT)) {
        FillSolidRect(pDC, L, T, W, H, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (dwSide == 0)
        return;
    if (KRXVisualStyle::IsStyle3()) {
        const COLORREF first = foundation::KRXGetSchemeColor(1);
        const COLORREF second = foundation::KRXGetSchemeColor(2);
        if (dwSide == KRX3DTAB_TOP || dwSide == KRX3DTAB_BOTTOM) {
            // The halves take the two colours in opposite order, so they meet in the same colour
            // in the middle of the strip.
            foundation::KRXGradientFill(pDC->m_hDC, L, T, W / 2, H, second, first, TRUE);
            foundation::KRXGradientFill(pDC->m_hDC, L + W / 2, T, W / 2, H, first, second, TRUE);
        } else {
            foundation::KRXGradientFill(pDC->m_hDC, L, T, W, H / 2, second, first, FALSE);
            foundation::KRXGradientFill(pDC->m_hDC, L, T + H / 2, W, H / 2, first, second, FALSE);
        }
        return;
    }
    if (KRXVisualStyle::IsStyle4()) {
        const HTHEME hTheme = GetTabTheme();
        // Without a theme handle, or when the theme call fails, the plain flat look below is
        // painted instead.
        if (hTheme != nullptr && SUCCEEDED(KRXThemeApi::DrawThemeBackground(hTheme, pDC->m_hDC, kTabPartBackground,
                                                                            kTabStateNormal, &client, nullptr)))
            return;
    }
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF tint = KRXTintedHighlight();
    CPen facePen(PS_SOLID, 1, face);
    // The face-coloured frame stays open on the side where PaintEdge later draws the edge.
    switch (dwSide) {
    case KRX3DTAB_TOP:
        // With a client 25 pixels high, rows 23 and 24 get the face colour, rows 0 to 21 the tint,
        // and the pen draws row 22 between them.
        FillSolidRect(pDC, L, B - 2, W, 2, face);
        FillSolidRect(pDC, L, T, W, H - 3, tint);
        Polyline(pDC, &facePen, {{L, T}, {L, B - 3}, {R - 1, B - 3}, {R - 1, T}});
        break;
    case KRX3DTAB_BOTTOM:
        FillSolidRect(pDC, L, T, W, H, tint);
        Polyline(pDC, &facePen, {{L, B - 3}, {L, T}, {R - 1, T}, {R - 1, B - 3}});
        break;
    case KRX3DTAB_RIGHT:
        FillSolidRect(pDC, L, T, W, H, tint);
        Polyline(pDC, &facePen, {{R - 1, T}, {L, T}, {L, B - 1}, {R - 1, B - 1}});
        break;
    case KRX3DTAB_LEFT:
        FillSolidRect(pDC, L, T, W, H, tint);
        Polyline(pDC, &facePen, {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L, B - 1}});
        break;
    }
}

void KRX3DTabControl::PaintEdge(CDC* pDC, const CRect& client, DWORD dwSide)
{
    const int L = client.left;
    const int T = client.top;
    const int R = client.right;
    const int B = client.bottom;
    const int W = client.Width();
    const int H = client.Height();
    const DWORD dwStyle = GetStyle();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    if (dwStyle & KRX3DTAB_FLAT) {
        // The flat edge is three pixels deep, with the black line on the row or column nearest the
        // tabs. In a top strip that is row T + 2, the row where RecalcLayout starts the tabs.
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        switch (dwSide) {
        case KRX3DTAB_TOP:
            FillSolidRect(pDC, L, T, W, 3, face);
            Polyline(pDC, &black, {{L, T + 2}, {R, T + 2}});
            break;
        case KRX3DTAB_BOTTOM:
            FillSolidRect(pDC, L, B - 2, W, 2, face);
            Polyline(pDC, &black, {{L, B - 3}, {R, B - 3}});
            break;
        case KRX3DTAB_RIGHT:
            FillSolidRect(pDC, R - 3, T, 3, H, face);
            Polyline(pDC, &black, {{R - 3, T}, {R - 3, B}});
            break;
        case KRX3DTAB_LEFT:
            FillSolidRect(pDC, L, T, 3, H, face);
            Polyline(pDC, &black, {{L + 2, T}, {L + 2, B}});
            break;
        }
        return;
    }
    // The raised edge is four pixels deep and runs highlight, face, shadow, black from left to
    // right or top to bottom. The outer pair is thus highlight and face on the top and left sides
    // but shadow and black on the bottom and right, and KRX3DTAB_NOOUTEREDGE drops that pair.
    const BOOL bOuter = !(dwStyle & KRX3DTAB_NOOUTEREDGE);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF black = RGB(0, 0, 0);
    switch (dwSide) {
    case KRX3DTAB_TOP:
        if (bOuter) {
            FillSolidRect(pDC, L, T, W, 1, highlight);
            FillSolidRect(pDC, L, T + 1, W, 1, face);
        }
        FillSolidRect(pDC, L, T + 2, W, 1, shadow);
        FillSolidRect(pDC, L, T + 3, W, 1, black);
        break;
    case KRX3DTAB_BOTTOM:
        FillSolidRect(pDC, L, B - 4, W, 1, highlight);
        FillSolidRect(pDC, L, B - 3, W, 1, face);
        if (bOuter) {
            FillSolidRect(pDC, L, B - 2, W, 1, shadow);
            FillSolidRect(pDC, L, B - 1, W, 1, black);
        }
        break;
    case KRX3DTAB_RIGHT:
        FillSolidRect(pDC, R - 4, T, 1, H, highlight);
        FillSolidRect(pDC, R - 3, T, 1, H, face);
        if (bOuter) {
            FillSolidRect(pDC, R - 2, T, 1, H, shadow);
            FillSolidRect(pDC, R - 1, T, 1, H, black);
        }
        break;
    case KRX3DTAB_LEFT:
        if (bOuter) {
            FillSolidRect(pDC, L, T, 1, H, highlight);
            FillSolidRect(pDC, L + 1, T, 1, H, face);
        } else {
            FillSolidRect(pDC, L, T, 3, 1, highlight);
        }
        // Starts one row down, so the three highlight pixels drawn without an outer edge keep
        // their last one in the top row.
        FillSolidRect(pDC, L + 2, T + 1, 1, H, shadow);
        FillSolidRect(pDC, L + 3, T, 1, H, black);
        break;
    }
}

void KRX3DTabControl::FillTabBackground(CDC* pDC, KRX3DTab* pTab, BOOL bActive, DWORD dwSide)
{
    const auto [L, T, R, B, Rf, Bf] = MakeOutlineBox(pTab->m_rect, dwSide, GetStyle());
    const CRect rect(L, T, R, B);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // In the raised look active and inactive tabs get the same fill; the outline, the enlarged
    // rectangle, the font and the colours set them apart.
    if (!(GetStyle() & KRX3DTAB_FLAT)) {
        FillSolidRect(pDC, rect.left, rect.top, rect.Width(), rect.Height(), face);
        return;
    }
    if (!bActive) {
        // Under the themed styles the background shows through.
        if (!IsThemedStyle())
            FillSolidRect(pDC, rect.left, rect.top, rect.Width(), rect.Height(), KRXTintedHighlight());
        return;
    }
    // The active tab covers the edge it stands on.
    CRect fill = rect;
    // In a bottom strip 30 pixels high the tab's rectangle ends at 27, so its last row is 26,
    // while the flat edge has its black line on row 27. The extra pixel covers that line, and a
    // right strip needs the same in its columns. Top and left tabs already start on the line.
    if (dwSide == KRX3DTAB_BOTTOM)
        fill.bottom += 1;
    else if (dwSide == KRX3DTAB_RIGHT)
        fill.right += 1;
    if (KRXVisualStyle::IsStyle3()) {
        // The direction flag comes from IsVertical, whereas PaintBackground passes TRUE for top
        // and bottom strips.
        foundation::KRXGradientFill(pDC->m_hDC, fill.left, fill.top, fill.Width(), fill.Height(),
                                    foundation::KRXGetSchemeColor(2), foundation::KRXGetSchemeColor(1),
                                    IsVertical());
        return;
    }
    if (KRXVisualStyle::IsStyle4()) {
        const HTHEME hTheme = GetTabTheme();
        if (hTheme != nullptr && SUCCEEDED(KRXThemeApi::DrawThemeBackground(hTheme, pDC->m_hDC, kTabPartItem,
                                                                            kTabStateSelected, &fill, nullptr)))
            return;
    }
    FillSolidRect(pDC, fill.left, fill.top, fill.Width(), fill.Height(), face);
}

void KRX3DTabControl::DrawTab(CDC* pDC, int nIndex)
{
    KRX3DTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return;
    const DWORD dwSide = GetSide();
    // The fill goes by the active index, while the outlines and the label colour go by
    // m_bSelected, so whoever changes the active tab has to keep the two in step.
    FillTabBackground(pDC, pTab, m_bHasActive && nIndex == m_nActiveTab, dwSide);
    // Only the flat bit and the side are passed on. The outline methods read the inset bit from
    // the window style again through MakeOutlineBox.
    const DWORD dwFlags = (GetStyle() & KRX3DTAB_FLAT) | dwSide;
    switch (dwSide) {
    case KRX3DTAB_BOTTOM:
        DrawBottomTab(pDC, pTab, dwFlags);
        break;
    case KRX3DTAB_RIGHT:
        DrawRightTab(pDC, pTab, dwFlags);
        break;
    case KRX3DTAB_LEFT:
        DrawLeftTab(pDC, pTab, dwFlags);
        break;
    default:
        // A strip without a side draws the top outline.
        DrawTopTab(pDC, pTab, dwFlags);
        break;
    }
}

void KRX3DTabControl::DrawTopTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags)
{
    const auto [L, T, R, B, Rf, Bf] = MakeOutlineBox(pTab->m_rect, KRX3DTAB_TOP, GetStyle());
    // This is the pen of the tab's state that OnPaint selected, so the outer line differs between
    // normal and active tabs.
    CPen* pPass = pDC->GetCurrentPen();
    OutlinePens pens;
    if (!(dwFlags & KRX3DTAB_FLAT)) {
        Polyline(pDC, KRXVisualStyle::IsStyle4() ? &m_penShadow : &m_penHighlight, {{L, T + 1}, {L, B - 2}});
        // The outline is open at the top, where the tab meets the edge. The small steps near B
        // round off the two lower corners.
        Polyline(pDC, &m_penShadow,
                 {{L + 1, B - 2}, {L + 1, B - 1}, {Rf - 2, B - 1}, {Rf - 2, B - 2}, {Rf - 1, B - 2}, {Rf - 1, T}, {Rf, T}});
        // Drawn one pixel outside the shadow line. With the inset look Rf lies one pixel further
        // in, which leaves a gap before the next tab.
        Polyline(pDC, pPass, {{Rf, T + 2}, {Rf, B - 2}, {Rf - 2, B}, {L + 2, B}});
    } else if (!pTab->m_bSelected) {
        // An unmarked flat tab has no outline, just a separator at its right that stops short of
        // both ends.
        Polyline(pDC, &pens.unmarked, {{R - 1, T + 3}, {R - 1, B - 1}});
    } else if (IsThemedStyle()) {
        Polyline(pDC, &pens.frame, {{L, B}, {R - 1, B}, {R - 1, T - 1}});
        Polyline(pDC, &pens.frame, {{L, B}, {L, T - 1}});
    } else {
        Polyline(pDC, &m_penHighlight, {{L, T}, {L, B + 1}});
        Polyline(pDC, &pens.frame, {{L + 1, B}, {R - 1, B}, {R - 1, T - 1}});
        // This column lies outside the tab, in its left neighbour, so it lasts only because the
        // active tab is drawn after the others.
        Polyline(pDC, &pens.tint, {{L - 1, T + 3}, {L - 1, B - 1}});
    }
    DrawTabContents(pDC, pTab, dwFlags);
}

void KRX3DTabControl::DrawBottomTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags)
{
    const auto [L, T, R, B, Rf, Bf] = MakeOutlineBox(pTab->m_rect, KRX3DTAB_BOTTOM, GetStyle());
    CPen* pPass = pDC->GetCurrentPen();
    OutlinePens pens;
    if (!(dwFlags & KRX3DTAB_FLAT)) {
        // The outline is open at the bottom. The slanted step from T + 2 to L + 2 cuts the upper
        // left corner, and the shadow and outer lines do the same on the right.
        Polyline(pDC, &m_penHighlight, {{L, B - 1}, {L, T + 2}, {L + 2, T}, {Rf - 2, T}});
        Polyline(pDC, &m_penShadow, {{Rf - 2, T + 1}, {Rf - 1, T + 2}, {Rf - 1, B}});
        Polyline(pDC, pPass, {{Rf - 1, T + 1}, {Rf, T + 2}, {Rf, B}});
    } else if (!pTab->m_bSelected) {
        Polyline(pDC, &pens.unmarked, {{R - 1, T + 2}, {R - 1, B - 2}});
    } else if (IsThemedStyle()) {
        Polyline(pDC, &pens.frame, {{L, B}, {L, T}, {R, T}});
        Polyline(pDC, &pens.frame, {{R, T}, {R, B}});
    } else {
        Polyline(pDC, &m_penHighlight, {{L, B}, {L, T}, {R, T}});
        Polyline(pDC, &pens.frame, {{R - 1, T + 1}, {R - 1, B + 1}});
        // Covers the left neighbour's separator, which has the same height. If that tab ends at
        // 80, its separator is in column 79, and this tab's L - 1 is also 79.
        Polyline(pDC, &pens.tint, {{L - 1, T + 2}, {L - 1, B - 2}});
    }
    DrawTabContents(pDC, pTab, dwFlags);
}

void KRX3DTabControl::DrawRightTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags)
{
    const auto [L, T, R, B, Rf, Bf] = MakeOutlineBox(pTab->m_rect, KRX3DTAB_RIGHT, GetStyle());
    CPen* pPass = pDC->GetCurrentPen();
    OutlinePens pens;
    if (!(dwFlags & KRX3DTAB_FLAT)) {
        // The outline is open at the right. Along a vertical strip the far edge is the lower one,
        // so the inset look acts through Bf here and Rf is not used.
        Polyline(pDC, &m_penShadow, {{L + 1, Bf - 2}, {L + 2, Bf - 1}, {R, Bf - 1}});
        Polyline(pDC, &m_penHighlight, {{L, Bf - 2}, {L, T + 2}, {L + 2, T}, {R, T}});
        Polyline(pDC, pPass, {{L + 1, Bf - 1}, {L + 2, Bf}, {R, Bf}});
    } else if (!pTab->m_bSelected) {
        Polyline(pDC, &pens.unmarked, {{L + 2, B - 1}, {R - 2, B - 1}});
    } else if (IsThemedStyle()) {
        Polyline(pDC, &pens.frame, {{R, T}, {L, T}, {L, B}});
        Polyline(pDC, &pens.frame, {{L, B}, {R, B}});
    } else {
        Polyline(pDC, &m_penHighlight, {{R, T}, {L, T}, {L, B + 1}});
        Polyline(pDC, &pens.frame, {{L + 1, B}, {R, B}});
        // Covers the separator of the tab above, which lies on row B - 1 of that tab and has the
        // same ends.
        Polyline(pDC, &pens.tint, {{L + 2, T - 1}, {R - 2, T - 1}});
    }
    DrawTabContents(pDC, pTab, dwFlags);
}

void KRX3DTabControl::DrawLeftTab(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags)
{
    const auto [L, T, R, B, Rf, Bf] = MakeOutlineBox(pTab->m_rect, KRX3DTAB_LEFT, GetStyle());
    CPen* pPass = pDC->GetCurrentPen();
    OutlinePens pens;
    if (!(dwFlags & KRX3DTAB_FLAT)) {
        Polyline(pDC, &m_penHighlight, {{L, T}, {R - 2, T}});
        // The outline is open at the left, with both free corners on the right cut. Shadow and
        // outer line each go down the right side first and then back along the bottom.
        Polyline(pDC, &m_penShadow, {{R - 2, T}, {R - 1, T + 1}, {R - 1, Bf - 2}});
        Polyline(pDC, pPass, {{R, T + 2}, {R, Bf - 2}});
        Polyline(pDC, &m_penShadow, {{R - 1, Bf - 2}, {R - 2, Bf - 1}, {L, Bf - 1}});
        Polyline(pDC, pPass, {{R, Bf - 2}, {R - 2, Bf}, {L, Bf}});
    } else if (!pTab->m_bSelected) {
        Polyline(pDC, &pens.unmarked, {{L + 3, B - 1}, {R - 1, B - 1}});
    } else if (IsThemedStyle()) {
        Polyline(pDC, &pens.frame, {{R, T + 1}, {R, B - 2}, {L, B - 2}});
        Polyline(pDC, &pens.frame, {{L, T}, {R, T}});
    } else {
        Polyline(pDC, &m_penHighlight, {{L, T}, {R + 1, T}});
        Polyline(pDC, &pens.frame, {{R, T + 1}, {R, B - 2}, {L - 1, B - 2}});
        Polyline(pDC, &pens.tint, {{L + 3, T - 1}, {R - 1, T - 1}});
    }
    DrawTabContents(pDC, pTab, dwFlags);
}

// Draws in the tab's own place with dx and dy zero. DrawTabContents passes the negated tab
// position instead to move the drawing to the origin of a bitmap.
void KRX3DTabControl::DrawIconAndLabel(CDC* pDC, KRX3DTab* pTab, int dx, int dy)
{
    CRect rect = pTab->m_rect;
    rect.OffsetRect(dx, dy);
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;
    const int cy = m_bLabelsShown ? pDC->GetTextExtent(pTab->m_strLabel).cy : 0;
    // With the 6 pixels of padding this makes 25, the space the layout reserves before the label
    // of a tab with an icon.
    const int nIconShift = pTab->m_hIcon != nullptr ? 19 : 0;
    CPoint text;
    CPoint icon;
    switch (GetSide()) {
    case KRX3DTAB_RIGHT:
        // The point is where the text begins, so the label starts at the lower end of the tab,
        // while on the left side it starts at the upper end. Half the text height centres it: in a
        // tab 24 wide from 0, text 14 high begins at 12 - 7 = 5.
        text = CPoint(L + (R - L) / 2 - cy / 2, B - 6 - nIconShift);
        // The 22 is 6 pixels of padding plus the icon's 16. In a tab ending at 100 the icon starts
        // at 78 and the label at 75, three pixels before it.
        icon = CPoint(L + (R - L) / 2 - 8, B - 22);
        break;
    case KRX3DTAB_LEFT:
        text = CPoint(L + (R - L) / 2 + cy / 2, T + 6 + nIconShift);
        icon = CPoint(L + (R - L) / 2 - 8, T + 6);
        break;
    default:
        text = CPoint(L + 6 + nIconShift, T + (B - T) / 2 - cy / 2);
        icon = CPoint(L + 6, T + (B - T) / 2 - 8);
        break;
    }
    if (pTab->m_hIcon != nullptr)
        ::DrawIconEx(pDC->m_hDC, icon.x, icon.y, pTab->m_hIcon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    // Clipping to the tab keeps a label that is longer than its space from running into the next
    // tab.
    if (m_bLabelsShown)
        pDC->ExtTextOut(text.x, text.y, ETO_CLIPPED, &rect, pTab->m_strLabel, nullptr);
}

void KRX3DTabControl::DrawTabContents(CDC* pDC, KRX3DTab* pTab, DWORD dwFlags)
{
    const CRect rect = pTab->m_rect;
    if (!pTab->m_bEnabled) {
        // Drawn apart on the face colour, embossed, and laid over the tab
        // without the face around it.
        const int cx = rect.Width() + 5;
        // The spare pixels leave room for the emboss, whose highlight falls one pixel right of and
        // below the drawing.
        const int cy = rect.Height() + 5;
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        CDC image;
        CBitmap bitmap;
        if (!image.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx, cy))
            return;
        CBitmap* pOldBitmap = image.SelectObject(&bitmap);
        // A new device context starts with default settings, so the tab's font and text colour
        // have to be carried over for the label to keep its size and position.
        CFont* pOldFont = image.SelectObject(pDC->GetCurrentFont());
        image.SetBkMode(TRANSPARENT);
        image.SetTextColor(pDC->GetTextColor());
        // The face colour has two uses later: DrawDisabledImage counts it as background, and the
        // transparent copy leaves it out. The bitmap must therefore start entirely in it.
        FillSolidRect(&image, 0, 0, cx, cy, face);
        DrawIconAndLabel(&image, pTab, -rect.left, -rect.top);
        DrawDisabledImage(&image, cx, cy);
        foundation::KRXTransparentBlt(pDC->m_hDC, rect.left, rect.top, cx, cy, image.m_hDC, 0, 0, cx, cy, face);
        // The bitmap is destroyed before its device context, and GDI does not delete a bitmap that
        // is still selected.
        image.SelectObject(pOldFont);
        image.SelectObject(pOldBitmap);
        return;
    }
    const DWORD dwSide = dwFlags & (KRX3DTAB_TOP | KRX3DTAB_BOTTOM | KRX3DTAB_RIGHT | KRX3DTAB_LEFT);
    const HWND hParent = ::GetParent(m_hWnd);
    // The focus rectangle needs three things: a parent with WS_TABSTOP, a selected tab and the
    // keyboard focus on the strip itself. Disabled tabs have returned before this point.
    if (hParent != nullptr && (::GetWindowLongPtrA(hParent, GWL_STYLE) & WS_TABSTOP) && pTab->m_bSelected &&
        ::GetFocus() == m_hWnd) {
        CRect focus;
        switch (dwSide) {
        case KRX3DTAB_BOTTOM:
            focus.SetRect(rect.left + 2, rect.top + 2, rect.right - 3, rect.bottom - 1);
            break;
        case KRX3DTAB_RIGHT:
            focus.SetRect(rect.left + 2, rect.top + 2, rect.right - 1, rect.bottom - 3);
            break;
        case KRX3DTAB_LEFT:
            focus.SetRect(rect.left + 1, rect.top + 2, rect.right - 2, rect.bottom - 3);
            break;
        default:
            focus.SetRect(rect.left + 2, rect.top + 1, rect.right - 3, rect.bottom - 2);
            break;
        }
        pDC->DrawFocusRect(&focus);
    }
    // The changed text colour is put back after the label, because the tabs drawn next take theirs
    // from the same device context.
    const BOOL bFlatUnmarked = (dwFlags & KRX3DTAB_FLAT) && !pTab->m_bSelected;
    const COLORREF oldText = bFlatUnmarked ? pDC->SetTextColor(UnmarkedLabelColour()) : 0;
    DrawIconAndLabel(pDC, pTab, 0, 0);
    if (bFlatUnmarked)
        pDC->SetTextColor(oldText);
}

// Turns the picture in pDC into an embossed one in place. A monochrome mask records which pixels
// were drawn, and the mask is then painted back twice, first in the highlight colour and then in
// the shadow colour on top.
void KRX3DTabControl::DrawDisabledImage(CDC* pDC, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    const KRX_AUX_DATA* pAux = foundation::KRXGetAuxData();
    CDC mask;
    CBitmap maskBitmap;
    if (!mask.CreateCompatibleDC(pDC) || !maskBitmap.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldMask = mask.SelectObject(&maskBitmap);
    mask.PatBlt(0, 0, cx, cy, WHITENESS);
    // Face and highlight pixels become white, everything drawn black.
    const COLORREF oldBk = pDC->SetBkColor(pAux->clrBtnFace);
    // Copying colour to monochrome makes pixels of the source's background colour white and the
    // others black. Reading from 1, 1 shifts the mask one pixel up and left of the drawing.
    mask.BitBlt(0, 0, cx, cy, pDC, 1, 1, SRCCOPY);
    pDC->SetBkColor(pAux->clrBtnHilite);
    // SRCPAINT adds white to the first result, so a pixel stays black only if it is neither face
    // nor highlight.
    mask.BitBlt(0, 0, cx, cy, pDC, 1, 1, SRCPAINT);

    // Copying monochrome to colour turns white bits into the background colour and black bits into
    // the text colour. The raster operation needs pure white and black here; other colours would
    // mix into the result.
    pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    CBrush highlight(pAux->clrBtnHilite);
    CBrush* pOldBrush = pDC->SelectObject(&highlight);
    // The mask is shifted by -1, so painting at 2 puts the highlight one pixel right of and below
    // the original: a pixel at 10 is at 9 in the mask and lands on 11.
    pDC->BitBlt(2, 2, cx - 4, cy - 4, &mask, 0, 0, kPaintBrushThroughMask);
    CBrush shadow(pAux->clrBtnShadow);
    pDC->SelectObject(&shadow);
    // Painting at 1 cancels the shift, so the shadow covers the original pixels and leaves the
    // highlight visible just beside them.
    pDC->BitBlt(1, 1, cx - 3, cy - 3, &mask, 0, 0, kPaintBrushThroughMask);

    // Both brushes are local, so neither may stay selected when they are destroyed.
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    mask.SelectObject(pOldMask);
}

/*
 * Paints the strip's scroll buttons and its tabs, which are wide at the top and narrow at the
 * bottom and hang from an edge along the strip's top. OnPaint draws the buttons, then clips to the
 * tabs' rectangle and goes over the tabs once per state, so that later passes cover earlier ones
 * where tabs overlap. It selects the font, brush, pen and text colour of the pass into the device
 * context, and DrawTab relies on that selection. DrawScrollButton takes a button's face from a
 * visual theme or draws it by hand, then puts the arrow on top.
 */
#include "KRXTabControl.h"

#include "ThemeApi.h"
#include "VisualStyle.h"

namespace KRXThemeApi = skarven::foundation::KRXThemeApi;
namespace KRXVisualStyle = skarven::foundation::KRXVisualStyle;

namespace {

constexpr UINT kButtons[] = {KRXTabControl::buttonFirst, KRXTabControl::buttonPrevious, KRXTabControl::buttonNext,
                             KRXTabControl::buttonLast};

// Theme parts and states of the scroll buttons.
constexpr int kTabPartItem = 1;
constexpr int kTabStateNormal = 1;
constexpr int kTabStateDisabled = 4;
constexpr int kTabStatePressed = 5;
constexpr int kButtonPartPush = 1;
constexpr int kButtonStateNormal = 1;
constexpr int kButtonStatePressed = 3;
constexpr int kButtonStateDisabled = 4;

// Whole part of the fraction of length, made odd so the arrow has a middle row.
int ArrowSize(double fraction, int length)
{
    // The cast drops the fraction before the parity test: 0.3 of 17 gives 5 and stays 5, 0.3 of 16
    // gives 4 and becomes 3.
    int size = (int)(fraction * length);
    if (size % 2 == 0)
        --size;
    return size;
}

} // namespace

void KRXTabControl::FillSolidRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF colour)
{
    // An opaque ExtTextOut without text fills the rectangle with the background colour, so no
    // brush has to be created.
    const COLORREF oldColour = pDC->SetBkColor(colour);
    const CRect rect(x, y, x + cx, y + cy);
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    pDC->SetBkColor(oldColour);
}

void KRXTabControl::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    // The passes select the strip's own fonts, brushes and pens. RestoreDC takes them out again
    // and lifts the clipping before the paint context goes away.
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);

    for (UINT nButton : kButtons) {
        CRect button;
        GetButtonRect(nButton, &button);
        CRect common;
        if ((m_dwButtons & nButton) && common.IntersectRect(&button, &clip))
            DrawScrollButton(&dc, nButton);
    }

    CRect tabs;
    GetTabsRect(&tabs);
    dc.IntersectClipRect(&tabs);
    // Normal tabs first, then the marked ones, the active tab on top.
    for (int nPass = stateNormal; nPass <= stateActive; ++nPass) {
        // The state constants double as indexes into these four arrays, so their order decides
        // both the look and the stacking.
        dc.SetTextColor(m_textColours[nPass]);
        dc.SelectObject(&m_brushes[nPass]);
        dc.SelectObject(&m_fonts[nPass]);
        dc.SelectObject(&m_pens[nPass]);
        for (int i = 0; i < GetTabCount(); ++i) {
            // m_nActiveTab keeps an old index while no tab is active, so m_bHasActive has to be
            // tested with it. The active test comes before m_bSelected because the active tab
            // carries that mark too.
            const BOOL bActive = m_bHasActive && i == m_nActiveTab;
            const int nState = bActive ? stateActive : GetTab(i)->m_bSelected ? stateSelected : stateNormal;
            if (nState != nPass)
                continue;
            CRgn rgn;
            GetTabRgn(i, &rgn);
            if (rgn.RectInRegion(&clip))
                DrawTab(&dc, i, &rgn);
        }
    }

    // The edge the page above rests on, open where the active tab joins it.
    dc.SelectObject(&m_pens[stateActive]);
    if (m_bHasActive && TabExists(m_nActiveTab)) {
        const CRect active = GetTabBox(m_nActiveTab);
        CRect buttons;
        GetButtonsRect(&buttons);
        // A piece left of the active tab is drawn only when that tab starts right of the buttons.
        // LineTo leaves out its end point: for a tab from 100 to 160 the edge stops at 99 and
        // resumes at 159.
        if (active.left > buttons.right) {
            dc.MoveTo(tabs.left, tabs.top);
            dc.LineTo(active.left, tabs.top);
        }
        dc.MoveTo(active.right - 1, tabs.top);
        dc.LineTo(tabs.right, tabs.top);
    } else {
        dc.MoveTo(tabs.left, tabs.top);
        dc.LineTo(tabs.right, tabs.top);
    }
    dc.RestoreDC(nSaved);
}

void KRXTabControl::DrawTab(CDC* pDC, int nIndex, CRgn* pRgn)
{
    KRXTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return;
    CRect box;
    pRgn->GetRgnBox(&box);
    CRect tabs;
    GetTabsRect(&tabs);
    const int s = m_nSlant;
    const int w = pTab->m_nWidth;
    const int x = GetTabX(nIndex);

    // With x 0, slant 5 and width 60 the corners lie at 0 and 59 on top and at 5 and 54 at the
    // bottom.
    const POINT fill[4] = {{x, tabs.top}, {x + s, tabs.bottom}, {x + w - s - 1, tabs.bottom}, {x + w - 1, tabs.top}};
    CRgn fillRgn;
    fillRgn.CreatePolygonRgn(fill, 4, ALTERNATE);
    pDC->FillRgn(&fillRgn, pDC->GetCurrentBrush());

    // The outline's corners, taken from the region's box: top left, bottom left, bottom right, top
    // right.
    const CPoint p0(box.left, box.top);
    const CPoint p1(box.left + s, box.bottom);
    const CPoint p2(p1.x + w - 2 * s - 1, box.bottom);
    const CPoint p3(p2.x + s, box.top);

    CPen* pPassPen = pDC->GetCurrentPen();
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(p0);
    // One row further than the corner, because LineTo does not draw its end point.
    pDC->LineTo(p1.x, p1.y + 1);
    pDC->MoveTo(p3);
    pDC->LineTo(p2.x, p2.y + 1);
    pDC->SelectObject(&m_penShadow);
    pDC->MoveTo(p1.x, p1.y - 1);
    pDC->LineTo(p2.x + 1, p2.y - 1);
    // Only a tab that is not active gets a shadow inside its right slope.
    if (!(m_bHasActive && nIndex == m_nActiveTab)) {
        pDC->MoveTo(p3.x - 1, p3.y);
        pDC->LineTo(p2.x - 1, p2.y + 1);
    }
    pDC->SelectObject(pPassPen);

    const CSize text = pDC->GetTextExtent(pTab->m_strLabel);
    const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM);
    // TA_BOTTOM makes y the lower edge of the text. In a box from 0 to 17, text 13 high gets y =
    // 17 + (13 - 17) / 2 = 15, two rows from either edge.
    pDC->TextOut(p1.x + (p2.x - p1.x - text.cx) / 2, box.bottom + (box.top + text.cy - box.bottom) / 2,
                 pTab->m_strLabel);
    pDC->SetTextAlign(nOldAlign);
}

void KRXTabControl::DrawScrollButton(CDC* pDC, UINT nButton)
{
    CRect rect;
    GetButtonRect(nButton, &rect);
    // m_dwPressed names a single button, while m_dwDisabled is a set of bits. Where both apply,
    // the pressed face wins.
    const BOOL bPressed = m_dwPressed == nButton;
    const BOOL bDisabled = (m_dwDisabled & nButton) != 0;

    BOOL bClassic = TRUE;
    if (KRXVisualStyle::IsStyle4()) {
        // The theme handle is opened at the first paint that needs it and kept in the member for
        // later ones.
        if (m_hTabTheme == nullptr)
            m_hTabTheme = KRXThemeApi::OpenThemeData(::GetDesktopWindow(), L"Tab");
        const int nState = bPressed ? kTabStatePressed : bDisabled ? kTabStateDisabled : kTabStateNormal;
        // bClassic stays TRUE when there is no theme or drawing fails, and the face is then drawn
        // by hand.
        if (m_hTabTheme != nullptr &&
            SUCCEEDED(KRXThemeApi::DrawThemeBackground(m_hTabTheme, pDC->m_hDC, kTabPartItem, nState, &rect, nullptr)))
            bClassic = FALSE;
    } else if (KRXVisualStyle::IsStyle3() || KRXVisualStyle::IsStyle2()) {
        bClassic = FALSE;
        if (m_hButtonTheme == nullptr)
            m_hButtonTheme = KRXThemeApi::OpenThemeData(::GetDesktopWindow(), L"Button");
        const int nState = bPressed ? kButtonStatePressed : bDisabled ? kButtonStateDisabled : kButtonStateNormal;
        if (m_hButtonTheme != nullptr)
            KRXThemeApi::DrawThemeBackground(m_hButtonTheme, pDC->m_hDC, kButtonPartPush, nState, &rect, nullptr);
    }

    if (bClassic) {
        // The left frame column lies at x - 1, just outside the rectangle, and the right one in
        // its last column. Buttons whose rectangles adjoin therefore share one column of frame.
        const int x = rect.left;
        const int y = rect.top + 1;
        const int w = rect.Width();
        const int h = rect.Height() - 1;
        const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        FillSolidRect(pDC, x - 1, y - 1, w, 1, frame);
        FillSolidRect(pDC, x, y + h, w - 1, 1, frame);
        FillSolidRect(pDC, x - 1, y, 1, h, frame);
        FillSolidRect(pDC, x + w - 1, y - 1, 1, h, frame);
        FillSolidRect(pDC, x + 1, y, w - 2, h, ::GetSysColor(COLOR_BTNFACE));
        // Pressed puts a two-pixel shadow at the top and left; raised puts a highlight there and
        // the two-pixel shadow at the right and bottom.
        if (bPressed) {
            FillSolidRect(pDC, x, y, 2, h, shadow);
            FillSolidRect(pDC, x, y, w - 1, 2, shadow);
            FillSolidRect(pDC, x + w - 2, y, 1, h, shadow);
            FillSolidRect(pDC, x, y + h - 1, w - 1, 1, shadow);
        } else {
            FillSolidRect(pDC, x, y, 1, h - 1, highlight);
            FillSolidRect(pDC, x, y, w - 2, 1, highlight);
            FillSolidRect(pDC, x + w - 2, y, 1, h, shadow);
            FillSolidRect(pDC, x, y + h - 2, w - 1, 1, shadow);
            FillSolidRect(pDC, x + w - 3, y + 1, 1, h - 2, shadow);
            FillSolidRect(pDC, x + 1, y + h - 3, w - 3, 1, shadow);
        }
    }

    // The arrow, in every look; a pressed button's arrow sinks by a pixel.
    if (bPressed)
        rect.OffsetRect(1, 1);
    const int cx = rect.left + rect.Width() / 2;
    const int cy = rect.top + (rect.Height() - 1) / 2;
    const int aw = ArrowSize(0.3, rect.Width());
    const int ah = ArrowSize(0.55, rect.Height());
    int nTip = 0;
    int nBase = 0;
    int nBar = 0;
    BOOL bBar = FALSE;
    switch (nButton) {
    // In a button 17 wide starting at 0, cx is 8 and aw is 5: the tip is at 5, the base at 9 and
    // the bar at 3.
    case buttonFirst:
        nTip = cx - aw / 2 - 1;
        nBase = nTip + aw - 1;
        nBar = nTip - 2;
        bBar = TRUE;
        break;
    case buttonPrevious:
        nTip = cx - aw / 2 - 2;
        nBase = nTip + aw - 1;
        break;
    case buttonNext:
        nTip = cx + aw / 2;
        nBase = nTip - aw + 1;
        break;
    case buttonLast:
        nTip = cx + aw / 2 - 2;
        nBase = nTip - aw + 1;
        nBar = nTip + 2;
        bBar = TRUE;
        break;
    default:
        return;
    }
    const COLORREF colour = bDisabled ? ::GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    // The local pen and brush must be deselected again before they are destroyed on return.
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const POINT arrow[3] = {{nTip, cy}, {nBase, cy - ah / 2}, {nBase, cy + ah / 2}};
    pDC->Polygon(arrow, 3);
    if (bBar) {
        pDC->MoveTo(nBar, cy - ah / 2);
        // The extra row makes the bar as tall as the arrow, since LineTo omits its end point.
        pDC->LineTo(nBar, cy + ah / 2 + 1);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

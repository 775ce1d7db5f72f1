/*
 * Turns tab widths, the scroll buttons and one scroll offset into positions on the strip, and
 * mouse messages into selection, activation and scrolling. GetTabX is the root of the geometry:
 * tab regions, boxes and hit tests derive from it, so a change of m_nScrollOffset moves the whole
 * row. Code that scrolls saves the old offset, sets the new one, updates the buttons and then
 * calls ScrollTabs to move the pixels. Initialize has to run before tabs are measured, since it
 * makes the fonts. Activation itself is done by the base class, which calls back into ScrollToTab
 * and InvalidateTab.
 */
#include "KRXTabControl.h"

#include "KRXTabRepeatClock.h"
#include "ThemeApi.h"

#include <algorithm>

namespace KRXThemeApi = skarven::foundation::KRXThemeApi;

namespace {

// Must stay in ascending bit order, which is also the order from the left: GetButtonRect stops at
// the first bit not below the one it looks for.
constexpr UINT kButtons[] = {KRXTabControl::buttonFirst, KRXTabControl::buttonPrevious, KRXTabControl::buttonNext,
                             KRXTabControl::buttonLast};
constexpr DWORD kAllButtons = 0xF;
constexpr DWORD kFirstRepeatDelay = 300;
constexpr DWORD kRepeatDelay = 20;

} // namespace

IMPLEMENT_DYNAMIC(KRXTabControl, KRXTabControlBase)

BEGIN_MESSAGE_MAP(KRXTabControl, KRXTabControlBase)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_THEMECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

KRXTabControl::KRXTabControl()
    : m_nScrollOffset(0), m_nStripHeight(0), m_textColours{0, 0, 0}, m_dwButtons(0), m_dwPressed(0),
      m_dwDisabled(0), m_nButtonWidth(0), m_nButtonHeight(0), m_hButtonTheme(nullptr), m_hTabTheme(nullptr),
      m_nTabOverlap(-5), m_nSlant(6), m_nScrollStep(10), m_nLabelSpace(20), m_nScrollMargin(20)
{
}

KRXTabControl::~KRXTabControl()
{
    CloseThemes();
}

// Runs from the base class's Create, once the window exists. The strip height sets the other
// sizes: a scroll bar height of 17 gives a strip and square buttons of 18 and fonts 13 high. When
// both button styles are given, the two-button one wins.
void KRXTabControl::Initialize(DWORD dwStyle)
{
    if (dwStyle & styleTwoButtons)
        m_dwButtons = buttonPrevious | buttonNext;
    else if (dwStyle & styleFourButtons)
        m_dwButtons = kAllButtons;
    else
        m_dwButtons = 0;
    m_nStripHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    m_nButtonWidth = m_nStripHeight;
    m_nButtonHeight = m_nStripHeight;

    for (int i = 0; i < 3; ++i) {
        // A CFont can't take a new handle while it holds one, so a repeated call has to delete the
        // old font first.
        m_fonts[i].DeleteObject();
        m_fonts[i].CreateFont(m_nStripHeight - 5, 0, 0, 0, i == stateActive ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                              FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              FF_SWISS, "Tahoma");
        m_pens[i].DeleteObject();
        m_pens[i].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    }
    MakeColourObjects();
    m_textColours[stateActive] = ::GetSysColor(COLOR_WINDOWTEXT);
    m_textColours[stateSelected] = ::GetSysColor(COLOR_BTNTEXT);
    m_textColours[stateNormal] = ::GetSysColor(COLOR_BTNTEXT);
}

// Brushes and pens keep the colour they were made with, so they are made anew here after a change
// of the system colours as well as at start. The pens in m_pens are plain black and need no such
// renewal.
void KRXTabControl::MakeColourObjects()
{
    m_brushes[stateActive].DeleteObject();
    m_brushes[stateActive].CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_brushes[stateSelected].DeleteObject();
    m_brushes[stateSelected].CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_brushes[stateNormal].DeleteObject();
    m_brushes[stateNormal].CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    m_penShadow.DeleteObject();
    m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
}

void KRXTabControl::CloseThemes()
{
    if (m_hButtonTheme != nullptr)
        KRXThemeApi::CloseThemeData(m_hButtonTheme);
    if (m_hTabTheme != nullptr)
        KRXThemeApi::CloseThemeData(m_hTabTheme);
    // Cleared so that a second call, such as the destructor's after a theme change, does not close
    // the same handles again.
    m_hButtonTheme = nullptr;
    m_hTabTheme = nullptr;
}

// ---- Layout and geometry ------------------------------------------------------

void KRXTabControl::RecalcLayout()
{
    // Widths ignore a tab's state, so activating another tab does not shift the row. A label 40
    // pixels wide gives a tab of 40 + 20 = 60.
    for (int i = 0; i < GetTabCount(); ++i)
        GetTab(i)->m_nWidth = GetTabTextWidth(i) + m_nLabelSpace;
}

int KRXTabControl::GetTabTextWidth(int nIndex)
{
    KRXTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return 0;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_fonts[stateActive]);
    const int nWidth = dc.GetTextExtent(pTab->m_strLabel).cx;
    // The font must not stay selected when the device context goes, because a selected font cannot
    // be deleted later.
    dc.SelectObject(pOldFont);
    return nWidth;
}

KRXTab* KRXTabControl::InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2)
{
    KRXTab* pTab = KRXTabControlBase::InsertTab(nIndex, lpszLabel, pPage, pData1, dwData2);
    if (pTab == nullptr)
        return nullptr;
    // The base class leaves the active index alone. With tab 2 active, an insertion at 2 pushes
    // that tab to 3, and the index has to follow it.
    if (m_bHasActive && m_nActiveTab >= nIndex)
        ++m_nActiveTab;
    RecalcLayout();
    // Tabs before nIndex keep their places; the new tab and those after it have moved or appeared.
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
    return pTab;
}

int KRXTabControl::GetButtonsWidth() const
{
    int nWidth = 0;
    for (UINT nButton : kButtons) {
        if (m_dwButtons & nButton)
            nWidth += m_nButtonWidth;
    }
    return nWidth;
}

// Adds up the widths of the present buttons to the left of nButton. At 18 pixels each, buttonNext
// starts at 36 with four buttons but at 18 with two, where buttonFirst is absent.
void KRXTabControl::GetButtonRect(UINT nButton, RECT* pRect)
{
    int nLeft = 0;
    for (UINT nBit : kButtons) {
        if (nBit >= nButton)
            break;
        if (m_dwButtons & nBit)
            nLeft += m_nButtonWidth;
    }
    ::SetRect(pRect, nLeft, 0, nLeft + m_nButtonWidth, m_nButtonHeight);
}

void KRXTabControl::GetButtonsRect(RECT* pRect)
{
    CRect client;
    GetClientRect(&client);
    ::SetRect(pRect, client.left, client.top, 1 + GetButtonsWidth(), client.bottom);
}

void KRXTabControl::GetTabsRect(RECT* pRect)
{
    CRect client;
    GetClientRect(&client);
    ::SetRect(pRect, GetButtonsWidth(), client.top, client.right, client.bottom);
}

// With offset -30, 36 pixels of buttons and tabs 60 wide that overlap by 5, tab 2 starts at -30 +
// 36 + 2 * 55 = 116. The result can lie under the buttons or left of the strip when the row is
// scrolled.
int KRXTabControl::GetTabX(int nIndex) const
{
    int x = m_nScrollOffset + GetButtonsWidth();
    for (int k = 0; k < nIndex; ++k)
        x += GetTab(k)->m_nWidth + m_nTabOverlap;
    return x;
}

void KRXTabControl::GetTabRgn(int nIndex, CRgn* pRgn)
{
    pRgn->DeleteObject();
    KRXTab* pTab = GetTab(nIndex);
    if (pTab == nullptr) {
        // An empty region lets callers take its box or test a point without a check of their own.
        pRgn->CreateRectRgn(0, 0, 0, 0);
        return;
    }
    CRect tabs;
    GetTabsRect(&tabs);
    const int x = GetTabX(nIndex);
    // The wide side is at the top: a tab at x 100 with width 60 and slant 6 runs from 100 to 160
    // at the top and from 106 to 154 at the bottom.
    const POINT points[4] = {{x, tabs.top},
                             {x + m_nSlant, tabs.bottom},
                             {x + pTab->m_nWidth - m_nSlant, tabs.bottom},
                             {x + pTab->m_nWidth, tabs.top}};
    pRgn->CreatePolygonRgn(points, 4, ALTERNATE);
}

CRect KRXTabControl::GetTabBox(int nIndex)
{
    CRgn rgn;
    GetTabRgn(nIndex, &rgn);
    CRect box;
    rgn.GetRgnBox(&box);
    return box;
}

BOOL KRXTabControl::TabHitTest(int nIndex, POINT* pPoint)
{
    CRgn rgn;
    GetTabRgn(nIndex, &rgn);
    return rgn.PtInRegion(*pPoint);
}

int KRXTabControl::HitTestTabs(CPoint point)
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (TabHitTest(i, &point))
            return i;
    }
    return -1;
}

UINT KRXTabControl::HitTestButtons(CPoint point)
{
    for (UINT nButton : kButtons) {
        if (!(m_dwButtons & nButton))
            continue;
        CRect rect;
        GetButtonRect(nButton, &rect);
        if (rect.PtInRect(point))
            return nButton;
    }
    return 0;
}

void KRXTabControl::InvalidateTab(int nIndex)
{
    // The base class may call this when there is no window, and then there is nothing to repaint.
    if (m_hWnd == nullptr || !TabExists(nIndex))
        return;
    CRgn rgn;
    GetTabRgn(nIndex, &rgn);
    InvalidateRgn(&rgn, TRUE);
}

// ---- Scrolling ------------------------------------------------------------------

void KRXTabControl::SetButtonsDisabled(DWORD dwButtons, BOOL bDisabled)
{
    for (UINT nButton : kButtons) {
        // Bits of buttons the strip lacks are left unchanged and cause no repaint.
        if (!(dwButtons & nButton & m_dwButtons))
            continue;
        if (bDisabled)
            m_dwDisabled |= nButton;
        else
            m_dwDisabled &= ~nButton;
        CRect rect;
        GetButtonRect(nButton, &rect);
        InvalidateRect(&rect, FALSE);
    }
}

void KRXTabControl::UpdateButtons()
{
    if (GetTabCount() == 0) {
        m_dwDisabled = kAllButtons;
        CRect buttons;
        GetButtonsRect(&buttons);
        InvalidateRect(&buttons, FALSE);
        return;
    }
    // The end offset is negative when the row is wider than the strip. If the last tab ends at 260
    // in a strip of 200, it is -60: an offset of -80 is brought back to -60, and 10 becomes 0. A
    // row that fits has an end offset of 0 or more and stays at 0.
    const int nEndOffset = GetEndOffset();
    if (m_nScrollOffset >= 0)
        m_nScrollOffset = 0;
    if (m_nScrollOffset <= nEndOffset)
        m_nScrollOffset = nEndOffset <= 0 ? nEndOffset : 0;
    UpdateButtonStates(nEndOffset);
}

int KRXTabControl::GetEndOffset()
{
    CRect client;
    GetClientRect(&client);
    // Subtracting the current offset gives the tab's place in an unscrolled row, so the result
    // does not depend on how far the row is scrolled. Callers make sure that there is at least one
    // tab.
    return client.right - (GetTabBox(GetTabCount() - 1).right - m_nScrollOffset);
}

// Previous stands for the pair at the start and next for the pair at the end; comparing with their
// present bits avoids a repaint when nothing changed. The offset is not clamped here, which OnSize
// relies on.
void KRXTabControl::UpdateButtonStates(int nEndOffset)
{
    const BOOL bAtStart = m_nScrollOffset >= 0;
    if (bAtStart != ((m_dwDisabled & buttonPrevious) != 0))
        SetButtonsDisabled(buttonFirst | buttonPrevious, bAtStart);
    const BOOL bAtEnd = m_nScrollOffset <= nEndOffset;
    if (bAtEnd != ((m_dwDisabled & buttonNext) != 0))
        SetButtonsDisabled(buttonNext | buttonLast, bAtEnd);
}

// Needs at least one tab. With 36 pixels of buttons, tabs 60 wide overlapping by 5 and offset -70,
// tab 0 ends at 26, hidden under the buttons, so tab 1 is first in view. Starting the row with it
// gives -55, if the active tab and the room at the right ask for nothing else.
int KRXTabControl::GetResizedOffset()
{
    const int nCount = GetTabCount();
    CRect tabs;
    GetTabsRect(&tabs);
    // The offset that starts tab k at the left edge, and where tab i then ends.
    const auto startingWith = [&](int k) { return m_nScrollOffset + tabs.left - GetTabX(k); };
    const auto rightEnd = [&](int i, int nOffset) {
        return GetTabX(i) - m_nScrollOffset + nOffset + GetTab(i)->m_nWidth;
    };
    // The tab that was first in view, even in part, stays first...
    int nFirst = 0;
    while (nFirst < nCount - 1 && rightEnd(nFirst, m_nScrollOffset) <= tabs.left)
        ++nFirst;
    // ...unless the active tab would not be in full view...
    if (m_bHasActive && TabExists(m_nActiveTab)) {
        // An active tab left of the view becomes the first one. The loop below stops at the active
        // tab at the latest, even when it is wider than the strip.
        nFirst = std::min(nFirst, m_nActiveTab);
        while (nFirst < m_nActiveTab && rightEnd(m_nActiveTab, startingWith(nFirst)) > tabs.right)
            ++nFirst;
    }
    // ...and tabs before it come back while the rest of the row still fits.
    while (nFirst > 0 && rightEnd(nCount - 1, startingWith(nFirst - 1)) <= tabs.right)
        --nFirst;
    return startingWith(nFirst);
}

void KRXTabControl::ScrollTabs(int nOldOffset)
{
    if (m_nScrollOffset == nOldOffset)
        return;
    CRect tabs;
    GetTabsRect(&tabs);
    // The tab area is both the scrolled and the clipping rectangle, so the buttons keep their
    // pixels. The uncovered part becomes invalid and UpdateWindow paints it now, which keeps a
    // held button's scrolling smooth.
    ScrollWindow(m_nScrollOffset - nOldOffset, 0, &tabs, &tabs);
    UpdateWindow();
}

void KRXTabControl::ScrollToTab(int nIndex)
{
    CRect client;
    GetClientRect(&client);
    // A strip without any area has no edges to scroll a tab to.
    if (client.IsRectEmpty() || !TabExists(nIndex))
        return;
    const int nOldOffset = m_nScrollOffset;
    CRect tabs;
    GetTabsRect(&tabs);
    CRect box = GetTabBox(nIndex);
    // A tab too wide for the margin is brought flush with the edge.
    const int nMargin = m_nScrollMargin + box.Width() >= tabs.Width() ? 0 : m_nScrollMargin;
    // With the edge at 300, a margin of 20 and a box from 260 to 320, the offset changes by 300 -
    // 20 - 320 = -40 and the tab ends at 280.
    if (tabs.right < box.right)
        m_nScrollOffset += tabs.right - nMargin - box.right;
    // Measured again because the offset may just have changed. The left edge is tested last, so it
    // wins when a tab cannot show both ends.
    box = GetTabBox(nIndex);
    if (box.left < tabs.left)
        m_nScrollOffset += nMargin + tabs.left - box.left;
    // Clamps the offset, so the first and last tabs may end up without the margin.
    UpdateButtons();
    ScrollTabs(nOldOffset);
}

// Changes only the offset and may overshoot either end of the row; the caller must run
// UpdateButtons to bring it back into range.
BOOL KRXTabControl::StepButton(UINT nButton)
{
    switch (nButton) {
    case buttonFirst:
        m_nScrollOffset = 0;
        return TRUE;
    case buttonPrevious:
        m_nScrollOffset += m_nScrollStep;
        return TRUE;
    case buttonNext:
        m_nScrollOffset -= m_nScrollStep;
        return TRUE;
    case buttonLast:
        if (GetTabCount() == 0)
            return FALSE;
        {
            CRect tabs;
            GetTabsRect(&tabs);
            m_nScrollOffset += tabs.right - GetTabBox(GetTabCount() - 1).right;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void KRXTabControl::TrackScrollButton(UINT nButton)
{
    if (m_dwDisabled & nButton)
        return;
    int nOldOffset = m_nScrollOffset;
    if (!StepButton(nButton))
        return;
    UpdateButtons();
    ScrollTabs(nOldOffset);

    const KRXTabRepeatClock& clock = KRXGetTabRepeatClock();
    // Kept in a local because members cannot be read once a dispatched message has destroyed the
    // object.
    const HWND hWnd = m_hWnd;
    // First and last reach their goal in one step, so for them the loop only waits for the
    // release.
    const BOOL bRepeats = nButton == buttonPrevious || nButton == buttonNext;
    SetCapture();
    DWORD dwDelay = kFirstRepeatDelay;
    DWORD dwStart = clock.pfnNow();
    MSG msg = {};
    while (msg.message != WM_LBUTTONUP) {
        // A handler may have destroyed the strip and its object.
        if (!::IsWindow(hWnd))
            return;
        if (::GetCapture() != hWnd) {
            // The press ended where this window cannot hear its release.
            PressButton(0);
            return;
        }
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The application's loop must still see it.
                ::PostQuitMessage((int)msg.wParam);
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            continue;
        }
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
        const DWORD dwElapsed = clock.pfnNow() - dwStart;
        if (dwElapsed <= dwDelay) {
            // The extra 1 makes the wait reach past the delay, since a step needs more than
            // dwDelay: with 120 of 300 gone it asks for 181. It also keeps the wait from being
            // zero.
            clock.pfnWait(dwDelay - dwElapsed + 1);
            continue;
        }
        if (bRepeats) {
            // At the end of the row UpdateButtons undoes the step and ScrollTabs sees no change,
            // so holding the button there moves nothing.
            nOldOffset = m_nScrollOffset;
            StepButton(nButton);
            UpdateButtons();
            ScrollTabs(nOldOffset);
        }
        dwDelay = kRepeatDelay;
        dwStart = clock.pfnNow();
    }
    // Uses only the local handle, as the handler of the last message could have destroyed the
    // object.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// Zero means that no button is pressed. Both the old and the new button are invalidated, so that
// each is drawn in its new state.
void KRXTabControl::PressButton(UINT nButton)
{
    if (m_dwPressed != 0 && (m_dwPressed & m_dwButtons)) {
        CRect rect;
        GetButtonRect(m_dwPressed, &rect);
        InvalidateRect(&rect, FALSE);
    }
    m_dwPressed = nButton;
    if (nButton != 0) {
        CRect rect;
        GetButtonRect(nButton, &rect);
        InvalidateRect(&rect, FALSE);
    }
}

// ---- Fonts ----------------------------------------------------------------------

BOOL KRXTabControl::SetFontIndirect(CFont* pFont, int nWhich, BOOL bRedraw)
{
    if (pFont == nullptr || nWhich < stateNormal || nWhich > stateActive)
        return FALSE;
    LOGFONTA newFont;
    LOGFONTA oldFont;
    // Both descriptions are read before anything is deleted, which is what allows the old font to
    // be made again. Before Initialize there is no font to read, and the call fails.
    if (!pFont->GetLogFont(&newFont) || !m_fonts[nWhich].GetLogFont(&oldFont))
        return FALSE;
    m_fonts[nWhich].DeleteObject();
    if (!m_fonts[nWhich].CreateFontIndirect(&newFont)) {
        m_fonts[nWhich].CreateFontIndirect(&oldFont);
        return FALSE;
    }
    RecalcLayout();
    if (bRedraw) {
        if (nWhich == stateActive) {
            if (m_bHasActive)
                InvalidateTab(m_nActiveTab);
        } else {
            for (int i = 0; i < GetTabCount(); ++i)
                InvalidateTab(i);
        }
    }
    return TRUE;
}

// ---- Messages -------------------------------------------------------------------

BOOL KRXTabControl::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, &m_brushes[stateNormal]);
    return TRUE;
}

void KRXTabControl::OnSize(UINT nType, int cx, int cy)
{
    const int nOldOffset = m_nScrollOffset;
    // After a resize the row starts with a whole tab at the left edge and
    // shows the active tab whole, even where that leaves room at the right.
    if (GetTabCount() > 0 && cx > 0) {
        m_nScrollOffset = GetResizedOffset();
        // UpdateButtons would clamp the offset and could undo the whole-tab start just chosen, so
        // only the button states are refreshed.
        UpdateButtonStates(GetEndOffset());
    } else {
        UpdateButtons();
    }
    ScrollTabs(nOldOffset);
    KRXTabControlBase::OnSize(nType, cx, cy);
}

void KRXTabControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_dwPressed = 0;
    // Buttons are tested before tabs because a scrolled row runs on underneath them: at offset -30
    // with 36 pixels of buttons, tab 0 starts at x 6.
    if (const UINT nButton = HitTestButtons(point)) {
        PressButton(nButton);
        TrackScrollButton(nButton);
        // Returns at once because the tracking loop dispatches messages that may have destroyed
        // this object.
        return;
    }
    const int nClicked = HitTestTabs(point);
    if (nClicked < 0) {
        Default();
        return;
    }
    if (nFlags & MK_CONTROL) {
        KRXTab* pTab = GetTab(nClicked);
        pTab->m_bSelected = !pTab->m_bSelected;
        // Ctrl on the active tab leaves none active, but m_nActiveTab keeps its value as the start
        // of a later Shift range.
        if (m_bHasActive && m_nActiveTab == nClicked)
            m_bHasActive = FALSE;
        InvalidateTab(nClicked);
    } else if (nFlags & MK_SHIFT) {
        // The range runs from the last active index even when none is active now.
        const int nFrom = std::min(m_nActiveTab, nClicked);
        const int nTo = std::max(m_nActiveTab, nClicked);
        // Without this, ActivateTab would return early for a click on the active tab, and for
        // another tab it would deselect the old active one, which belongs to the range. With 1
        // active and a click on 4, tabs 1 to 4 end up selected and 4 is active.
        m_bHasActive = FALSE;
        for (int i = 0; i < GetTabCount(); ++i) {
            KRXTab* pTab = GetTab(i);
            const BOOL bInside = i >= nFrom && i <= nTo;
            if (bInside || pTab->m_bSelected)
                InvalidateTab(i);
            pTab->m_bSelected = bInside;
        }
        ActivateTab(nClicked);
    } else if (m_bHasActive && m_nActiveTab == nClicked) {
        // Other selected tabs stay selected here; the parent is only told of the click.
        NotifyActiveTabClick();
    } else {
        for (int i = 0; i < GetTabCount(); ++i) {
            KRXTab* pTab = GetTab(i);
            if (pTab->m_bSelected || i == nClicked) {
                pTab->m_bSelected = FALSE;
                InvalidateTab(i);
            }
        }
        ActivateTab(nClicked);
    }
    Default();
}

// Also reached from inside TrackScrollButton's loop, which dispatches the release before it ends.
void KRXTabControl::OnLButtonUp(UINT, CPoint)
{
    PressButton(0);
    Default();
}

void KRXTabControl::OnLButtonDblClk(UINT, CPoint point)
{
    // The second press of a quick pair arrives as a double click instead of a button-down, so it
    // has to press the button too, or fast clicking would lose every other step.
    if (const UINT nButton = HitTestButtons(point)) {
        PressButton(nButton);
        TrackScrollButton(nButton);
        return;
    }
    Default();
    const int nClicked = HitTestTabs(point);
    if (nClicked >= 0)
        NotifyParent(TABN_DBLCLK, (WPARAM)nClicked, 0);
}

void KRXTabControl::OnSysColorChange()
{
    KRXTabControlBase::OnSysColorChange();
    MakeColourObjects();
    for (COLORREF& colour : m_textColours)
        colour = ::GetSysColor(COLOR_BTNTEXT);
}

// Theme handles belong to the theme they were opened under, so they are dropped when it changes.
LRESULT KRXTabControl::OnThemeChanged()
{
    CloseThemes();
    return 1;
}

void KRXTabControl::OnDestroy()
{
    // The base class frees the tabs first. The drawing objects go with the window, not with the
    // C++ object, and Initialize makes them again for a new window.
    KRXTabControlBase::OnDestroy();
    for (int i = 0; i < 3; ++i) {
        m_fonts[i].DeleteObject();
        m_pens[i].DeleteObject();
        m_brushes[i].DeleteObject();
    }
    m_penShadow.DeleteObject();
}

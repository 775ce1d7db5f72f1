/*
 * Keeps a strip of tabs in step with the mouse, the keyboard and changes of style, font, colour
 * and theme. Each tab's m_rect is the shared ground: hit tests, dragging, tool tips and
 * InvalidateTab all read it, so code that changes tabs calls RecalcLayout before it invalidates.
 * Clicks, arrow keys and drags all end in ActivateTab. Initialize makes the fonts, pens and tool
 * tip, which OnDestroy gives up again, while the theme handle is opened at its first use and
 * dropped whenever the theme changes.
 */
#include "KRX3DTabControl.h"

#include "ThemeApi.h"

#include <algorithm>
#include <cstring>

namespace KRXThemeApi = skarven::foundation::KRXThemeApi;

namespace {

// The four side bits together, 0xF0. ModifyTabStyle tests added bits against this mask to see
// whether the strip changes sides.
constexpr DWORD kSideBits = KRX3DTAB_TOP | KRX3DTAB_BOTTOM | KRX3DTAB_RIGHT | KRX3DTAB_LEFT;

// Text angle in tenths of a degree, counter-clockwise: 900 reads upward, -900 downward. With both
// bits set, right wins.
int EscapementOf(DWORD dwStyle)
{
    if (dwStyle & KRX3DTAB_RIGHT)
        return 900;
    if (dwStyle & KRX3DTAB_LEFT)
        return -900;
    return 0;
}

} // namespace

IMPLEMENT_DYNAMIC(KRX3DTab, KRXTab)

KRX3DTab::KRX3DTab() : m_rect{0, 0, 0, 0}, m_hIcon(nullptr), m_bEnabled(TRUE), m_bShortened(FALSE)
{
    m_nWidth = 90;
    m_nHeight = 0;
}

KRX3DTab::~KRX3DTab()
{
    SetIcon(nullptr);
}

// Takes ownership of hIcon. It must not be the handle already held, because that one is destroyed
// before the new one is stored.
void KRX3DTab::SetIcon(HICON hIcon)
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
}

IMPLEMENT_DYNAMIC(KRX3DTabControl, KRXTabControlBase)

BEGIN_MESSAGE_MAP(KRX3DTabControl, KRXTabControlBase)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_THEMECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

KRX3DTabControl::KRX3DTabControl()
    : m_bShortenLabels(TRUE), m_nHorzTabHeight(22), m_nVertTabWidth(22), m_nHorzFirstOffset(7),
      m_nVertFirstOffset(7), m_hTabTheme(nullptr), m_textColours{0, 0}, m_bLabelsShown(TRUE)
{
}

// Closes a theme handle still open here. After OnDestroy the member is null, so the handle is not
// closed twice.
KRX3DTabControl::~KRX3DTabControl()
{
    if (m_hTabTheme != nullptr)
        KRXThemeApi::CloseThemeData(m_hTabTheme);
}

// Can run again on a live strip: each font and pen is deleted before it is made anew, since an MFC
// GDI object must be empty when a new handle is attached.
void KRX3DTabControl::Initialize(DWORD dwStyle)
{
    CreateFonts(dwStyle);
    for (CPen& pen : m_pens) {
        pen.DeleteObject();
        pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    }
    m_penShadow.DeleteObject();
    m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_penHighlight.DeleteObject();
    m_penHighlight.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_textColours[stateNormal] = ::GetSysColor(COLOR_BTNTEXT);
    m_textColours[stateActive] = ::GetSysColor(COLOR_BTNTEXT);
    m_toolTip.Create(this);
}

// GetTab, InsertTab and AddTab downcast without a check, so they rely on the strip's records being
// of the type made here.
KRXTab* KRX3DTabControl::CreateNewTab()
{
    return new KRX3DTab;
}

KRX3DTab* KRX3DTabControl::GetTab(int nIndex) const
{
    return static_cast<KRX3DTab*>(KRXTabControlBase::GetTab(nIndex));
}

// The active tab may be larger than the others, so a new active tab shifts the rectangles.
void KRX3DTabControl::OnActivateTab(int)
{
    RecalcLayout();
}

void KRX3DTabControl::DeleteGdiObjects()
{
    for (int i = 0; i < 2; ++i) {
        m_fonts[i].DeleteObject();
        m_pens[i].DeleteObject();
    }
    m_penShadow.DeleteObject();
    m_penHighlight.DeleteObject();
}

KRXTab* KRX3DTabControl::InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2)
{
    KRXTab* pTab = KRXTabControlBase::InsertTab(nIndex, lpszLabel, pPage, pData1, dwData2);
    if (pTab == nullptr)
        return nullptr;
    static_cast<KRX3DTab*>(pTab)->m_strFullLabel = lpszLabel;
    // The active tab keeps its identity, not its index: with tab 2 active, inserting at 1 or 2
    // makes it 3, while inserting at 3 leaves it at 2.
    if (m_bHasActive && m_nActiveTab >= nIndex)
        ++m_nActiveTab;
    RecalcLayout();
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
    return pTab;
}

// Goes straight to the base class's InsertTab: a tab appended at the end lies behind the active
// one, so no index needs shifting.
KRXTab* KRX3DTabControl::AddTab(LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2)
{
    KRXTab* pTab = KRXTabControlBase::InsertTab(GetTabCount(), lpszLabel, pPage, pData1, dwData2);
    if (pTab == nullptr)
        return nullptr;
    static_cast<KRX3DTab*>(pTab)->m_strFullLabel = lpszLabel;
    RecalcLayout();
    InvalidateTab(GetTabCount() - 1);
    return pTab;
}

void KRX3DTabControl::SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy)
{
    if (!TabExists(nIndex))
        return;
    const HICON hIcon = (HICON)::LoadImageA(AfxFindResourceHandle(lpszResource, RT_GROUP_ICON), lpszResource,
                                            IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR);
    // Runs for a null handle too, which clears the tab's former icon.
    SetTabIcon(nIndex, hIcon);
    // The tab keeps a copy.
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);
}

// The freshly loaded icon goes to the tab itself, without a copy, so there is nothing to destroy
// here.
void KRX3DTabControl::SetTabIcon(int nIndex, UINT nResourceID, int cx, int cy)
{
    if (!TabExists(nIndex))
        return;
    const LPCSTR lpszResource = MAKEINTRESOURCEA(nResourceID);
    GetTab(nIndex)->SetIcon((HICON)::LoadImageA(AfxFindResourceHandle(lpszResource, RT_GROUP_ICON), lpszResource,
                                                IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
    RecalcLayout();
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
}

void KRX3DTabControl::SetTabIcon(int nIndex, HICON hIcon)
{
    if (!TabExists(nIndex))
        return;
    // The tab destroys its icon later, so it needs its own copy; the caller keeps hIcon and stays
    // responsible for it.
    GetTab(nIndex)->SetIcon(hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr);
    RecalcLayout();
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
}

void KRX3DTabControl::RenameTab(int nIndex, LPCTSTR lpszLabel)
{
    if (!TabExists(nIndex))
        return;
    // Set before the base class is called, so that any layout done there already finds the new
    // whole label.
    GetTab(nIndex)->m_strFullLabel = lpszLabel;
    KRXTabControlBase::RenameTab(nIndex, lpszLabel);
}

// Does nothing before the window exists, so tabs can be changed before then. InvalidateRect leaves
// out the right and bottom edges, hence the extra pixel: a tab from 10 to 100 has columns 10 to
// 100 repainted, not 10 to 99.
void KRX3DTabControl::InvalidateTab(int nIndex)
{
    if (m_hWnd == nullptr || !TabExists(nIndex))
        return;
    CRect rect = GetTab(nIndex)->m_rect;
    rect.right += 1;
    rect.bottom += 1;
    InvalidateRect(&rect, TRUE);
}

// FALSE means not consumed: the listed messages are still dispatched and reach their handlers.
BOOL KRX3DTabControl::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // The mouse handlers relay these to the tool tip themselves.
        return FALSE;
    default:
        return KRXTabControlBase::PreTranslateMessage(pMsg);
    }
}

void KRX3DTabControl::CreateFonts(DWORD dwStyle)
{
    m_fonts[stateNormal].DeleteObject();
    m_fonts[stateActive].DeleteObject();
    LOGFONTA font = {};
    font.lfHeight = 15;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FF_SWISS;
    if (dwStyle & KRX3DTAB_FLAT) {
        // 8.5 points in the screen's logical units.
        CClientDC screen(nullptr);
        // 85/720 inch is 8.5 points: at 96 dots per inch, 96 * 85 / 720 gives 11 after integer
        // division.
        POINT points[2] = {{0, 0}, {0, screen.GetDeviceCaps(LOGPIXELSY) * 85 / 720}};
        // Two points are converted and subtracted so that an origin offset in the mapping cancels
        // out. The negative height then asks for character height, not cell height.
        screen.DPtoLP(points, 2);
        font.lfHeight = -std::abs(points[1].y - points[0].y);
        lstrcpynA(font.lfFaceName, "Tahoma", LF_FACESIZE);
    } else {
        lstrcpynA(font.lfFaceName, "Arial Narrow", LF_FACESIZE);
    }
    font.lfEscapement = EscapementOf(dwStyle);
    m_fonts[stateNormal].CreateFontIndirect(&font);
    // The bevelled look marks the active tab with weight 600 instead of 400; in the flat look both
    // fonts are the same.
    if (!(dwStyle & KRX3DTAB_FLAT))
        font.lfWeight += 200;
    m_fonts[stateActive].CreateFontIndirect(&font);
}

void KRX3DTabControl::EnableTab(int nIndex, BOOL bEnable)
{
    KRX3DTab* pTab = GetTab(nIndex);
    // Both sides are negated because a BOOL may hold any non-zero value: 1 and 2 both count as
    // enabled and cause no repaint.
    if (pTab == nullptr || !pTab->m_bEnabled == !bEnable)
        return;
    pTab->m_bEnabled = bEnable;
    InvalidateTab(nIndex);
}

BOOL KRX3DTabControl::IsTabEnabled(int nIndex)
{
    KRX3DTab* pTab = GetTab(nIndex);
    return pTab != nullptr && pTab->m_bEnabled;
}

// The style changes first, as CreateFonts reads it back through GetStyle. dwRemove should name the
// old side: with TOP and LEFT both set, GetSide answers TOP while EscapementOf turns the text by
// -900.
BOOL KRX3DTabControl::ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const BOOL bResult = ModifyStyle(dwRemove, dwAdd, nFlags);
    if (dwAdd & kSideBits) {
        CreateFonts(GetStyle());
        RecalcLayout();
    }
    return bResult;
}

BOOL KRX3DTabControl::SetFontIndirect(CFont* pFont, int nWhich, BOOL bRedraw)
{
    if (pFont == nullptr || nWhich < stateNormal || nWhich > stateActive)
        return FALSE;
    LOGFONTA newFont;
    LOGFONTA oldFont;
    // The old description is kept so that the former font can be made again if the new one fails.
    // A slot without a font also ends here, so Initialize must come first.
    if (!pFont->GetLogFont(&newFont) || !m_fonts[nWhich].GetLogFont(&oldFont))
        return FALSE;
    newFont.lfEscapement = EscapementOf(GetStyle());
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

// Leaves *pRect untouched when there is no such tab.
void KRX3DTabControl::GetTabRect(int nIndex, RECT* pRect)
{
    if (KRX3DTab* pTab = GetTab(nIndex))
        *pRect = pTab->m_rect;
}

// PtInRect excludes the right and bottom edges: where one tab ends at 97 and the next starts at
// 97, x = 97 hits the second alone.
BOOL KRX3DTabControl::TabHitTest(int nIndex, POINT* pPoint)
{
    KRX3DTab* pTab = GetTab(nIndex);
    return pTab != nullptr && pTab->m_bEnabled && ::PtInRect(&pTab->m_rect, *pPoint);
}

// ---- Mouse and keyboard -----------------------------------------------------------

void KRX3DTabControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_LBUTTONDOWN, nFlags, point);
    // Saved before the loop, which runs on after a hit: ActivateTab can change the active index,
    // and a tab just activated must not count as a click on the active one.
    const BOOL bHadActive = m_bHasActive;
    const int nWasActive = m_nActiveTab;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (!TabHitTest(i, &point))
            continue;
        if (bHadActive && i == nWasActive)
            NotifyActiveTabClick();
        else
            ActivateTab(i);
    }
    Default();
    // The capture is what marks a drag: OnMouseMove moves tabs while this window holds it.
    if (GetStyle() & KRX3DTAB_DRAGGABLE)
        SetCapture();
    // It is the parent's WS_TABSTOP, not the strip's own, that decides whether a click takes the
    // focus.
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr && (::GetWindowLongPtrA(hParent, GWL_STYLE) & WS_TABSTOP) && ::GetFocus() != m_hWnd)
        SetFocus();
}

void KRX3DTabControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_LBUTTONUP, nFlags, point);
    if ((GetStyle() & KRX3DTAB_DRAGGABLE) && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Default();
}

void KRX3DTabControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_LBUTTONDBLCLK, nFlags, point);
    for (int i = 0; i < GetTabCount(); ++i) {
        if (TabHitTest(i, &point))
            NotifyParent(TABN_DBLCLK, (WPARAM)i, 0);
    }
    Default();
}

void KRX3DTabControl::OnMouseMove(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_MOUSEMOVE, nFlags, point);
    Default();
    if (!(GetStyle() & KRX3DTAB_DRAGGABLE) || ::GetCapture() != m_hWnd || !m_bHasActive || !TabExists(m_nActiveTab))
        return;
    const CRect active = GetTab(m_nActiveTab)->m_rect;
    if (active.PtInRect(point))
        return;
    const BOOL bVertical = IsVertical();
    // From here on positions run along the strip, so one comparison serves horizontal and vertical
    // strips.
    const int p = bVertical ? point.y : point.x;
    const int nActiveStart = bVertical ? active.top : active.left;
    const int nActiveEnd = bVertical ? active.bottom : active.right;
    for (int i = 0; i < GetTabCount(); ++i) {
        const CRect rect = GetTab(i)->m_rect;
        if (!rect.PtInRect(point))
            continue;
        const int nStart = bVertical ? rect.top : rect.left;
        const int nLength = bVertical ? rect.Height() : rect.Width();
        BOOL bMove;
        // Moves only once the pointer will lie inside the active tab at its new place; otherwise
        // tabs of unequal length would swap back and forth. Take an active tab at 0 to 50 and a
        // neighbour at 50 to 150: at 80 nothing happens, at 110 they swap, and the active tab then
        // covers 100 to 150. Going back, the pointer must be below 50.
        if (nStart > nActiveStart)
            bMove = p > nActiveStart + nLength && p < nActiveEnd + nLength;
        else
            bMove = p > nStart && p < nStart + (nActiveEnd - nActiveStart);
        if (bMove)
            MoveActiveTab(i);
        // Ends the search: after a move, the rectangles read above are out of date.
        return;
    }
}

// nTo is the index in the finished list: moving A in A B C to 2 leaves B C, then gives B C A. The
// index of the active tab is stale until ActivateTab sets it.
void KRX3DTabControl::MoveActiveTab(int nTo)
{
    CObject* pRecord = m_pTabs->GetAt(m_nActiveTab);
    m_pTabs->RemoveAt(m_nActiveTab);
    m_pTabs->InsertAt(nTo, pRecord);
    // Activation may move the focus, so the window that had it gets it back, provided it still
    // exists.
    const HWND hFocus = ::GetFocus();
    ActivateTab(nTo);
    // Every tab between the two places moved.
    Invalidate(TRUE);
    if (hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
}

void KRX3DTabControl::OnRButtonDown(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_RBUTTONDOWN, nFlags, point);
    Default();
}

void KRX3DTabControl::OnRButtonUp(UINT nFlags, CPoint point)
{
    RelayToolTip(WM_RBUTTONUP, nFlags, point);
    Default();
}

// Does not wrap round: a start beyond either end gives -1 at once. nStep must not be 0. With tab 1
// disabled, a search from 1 in steps of 1 finds 2.
int KRX3DTabControl::FindEnabledTab(int nFrom, int nStep) const
{
    for (int i = nFrom; i >= 0 && i < GetTabCount(); i += nStep) {
        if (GetTab(i)->m_bEnabled)
            return i;
    }
    return -1;
}

void KRX3DTabControl::OnKeyDown(UINT nChar, UINT, UINT)
{
    int nStep = 0;
    if (nChar == VK_LEFT || nChar == VK_UP)
        nStep = -1;
    else if (nChar == VK_RIGHT || nChar == VK_DOWN)
        nStep = 1;
    if (nStep != 0) {
        // Starts beside the active tab; with no enabled tab on that side, the active one stays.
        const int nTarget = FindEnabledTab(m_nActiveTab + nStep, nStep);
        if (nTarget >= 0)
            ActivateTab(nTarget);
        // Activation may have moved the focus; taking it back lets the next arrow key arrive here.
        SetFocus();
    }
    Default();
}

// Repaints under the same parent condition that lets a click take the focus.
void KRX3DTabControl::OnSetFocus(CWnd*)
{
    Default();
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr && (::GetWindowLongPtrA(hParent, GWL_STYLE) & WS_TABSTOP))
        Invalidate(TRUE);
}

void KRX3DTabControl::OnKillFocus(CWnd*)
{
    Default();
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr && (::GetWindowLongPtrA(hParent, GWL_STYLE) & WS_TABSTOP))
        Invalidate(TRUE);
}

// There is no drag state to clear: OnMouseMove asks for the capture itself, so losing it ends the
// drag.
void KRX3DTabControl::OnCaptureChanged(CWnd*)
{
    Default();
}

// ---- Other messages -----------------------------------------------------------------

BOOL KRX3DTabControl::OnEraseBkgnd(CDC*)
{
    // Painting covers the whole client area.
    return TRUE;
}

void KRX3DTabControl::OnSize(UINT, int, int)
{
    // Labels may shorten or grow back and every tab move: all is painted anew.
    RecalcLayout();
    Invalidate();
    Default();
}

// Pens keep the colour they were made with, so those in system colours are made again; the black
// ones need no change.
void KRX3DTabControl::OnSysColorChange()
{
    Default();
    m_textColours[stateNormal] = ::GetSysColor(COLOR_BTNTEXT);
    m_textColours[stateActive] = ::GetSysColor(COLOR_BTNTEXT);
    m_penHighlight.DeleteObject();
    m_penHighlight.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_penShadow.DeleteObject();
    m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// Forgets the handle so that GetTabTheme opens one for the new theme. OnDestroy also calls this,
// simply to close it.
LRESULT KRX3DTabControl::OnThemeChanged()
{
    if (m_hTabTheme != nullptr)
        KRXThemeApi::CloseThemeData(m_hTabTheme);
    m_hTabTheme = nullptr;
    return 1;
}

void KRX3DTabControl::OnDestroy()
{
    m_toolTip.Destroy();
    KRXTabControlBase::OnDestroy();
    DeleteGdiObjects();
    OnThemeChanged();
}

// A null result is not remembered, so each call tries again until a theme opens.
HTHEME KRX3DTabControl::GetTabTheme()
{
    if (m_hTabTheme == nullptr)
        m_hTabTheme = KRXThemeApi::OpenThemeData(m_hWnd, L"Tab");
    return m_hTabTheme;
}

// Without a window there is no style to read, so the answer is 0. With several side bits set, the
// first in the order listed wins.
DWORD KRX3DTabControl::GetSide() const
{
    const DWORD dwStyle = m_hWnd != nullptr ? GetStyle() : 0;
    for (DWORD dwSide : {KRX3DTAB_TOP, KRX3DTAB_BOTTOM, KRX3DTAB_RIGHT, KRX3DTAB_LEFT}) {
        if (dwStyle & dwSide)
            return dwSide;
    }
    return 0;
}

BOOL KRX3DTabControl::IsVertical() const
{
    const DWORD dwSide = GetSide();
    return dwSide != KRX3DTAB_TOP && dwSide != KRX3DTAB_BOTTOM;
}

INT_PTR KRX3DTabControl::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const
{
    for (int i = 0; i < GetTabCount(); ++i) {
        const KRX3DTab* pTab = GetTab(i);
        // Disabled tabs answer too, since TabHitTest is not used here.
        if (!::PtInRect(&pTab->m_rect, point) || !(pTab->m_bShortened || (!m_bLabelsShown && !m_bShortenLabels)))
            continue;
        if (pTI != nullptr) {
            pTI->hwnd = m_hWnd;
            // Ids start at 1, so tab 0 answers 1.
            pTI->uId = (UINT_PTR)(i + 1);
            pTI->rect = pTab->m_rect;
            pTI->lpszText = _strdup(pTab->m_strFullLabel);
        }
        return i + 1;
    }
    return -1;
}

// Rebuilds the message from the handler's arguments: lParam carries client coordinates, pt the
// cursor in screen coordinates. On a miss nHit is -1 and info stays zeroed; on a hit, info takes
// the allocated label along to Relay.
void KRX3DTabControl::RelayToolTip(UINT message, UINT nFlags, CPoint point)
{
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(point.x, point.y);
    msg.time = ::GetMessageTime();
    ::GetCursorPos(&msg.pt);
    TOOLINFOA info = {};
    const INT_PTR nHit = OnToolHitTest(point, &info);
    m_toolTip.Relay(msg, nHit, info);
}

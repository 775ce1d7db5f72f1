/*
 * Gives the button and colour-well tests real windows to act on and records what those windows
 * hear. Host and Dialog note notifications in their heard member and then let commands go on to
 * the base class; Host also steers open menus, one queued step per idle message. The free
 * functions render a control, compare canvases and send input synchronously, so results can be
 * checked as soon as they return. FakeVisualStyles replaces theme functions by name with fakes
 * that write into static records, so two instances must not be alive at once.
 */
#include "button_testkit.h"

#include "ThemeApi.h"
#include "button_test_rc.h"

#include <cstring>
#include <string>

namespace buttontest {

using namespace skarven::foundation;

// ---- Host -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(Host, CWnd)
    ON_MESSAGE(WM_KRX_COLORSELECTED, &Host::OnColorSelected)
    ON_WM_LBUTTONDOWN()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_ENTERIDLE, &Host::OnEnterIdle)
END_MESSAGE_MAP()

BOOL Host::Open(int x, int y, int cx, int cy)
{
    // A system colour used as a class brush must be passed as its index plus one. The popup style
    // without border or caption makes client (0, 0) coincide with the window's screen position.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CreateEx(0, lpszClass, "Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, nullptr, nullptr);
}

BOOL Host::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Noted before the base class runs, whatever the notification code in the high word, so one
    // control can add several entries.
    heard.commands.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT Host::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    heard.colours.push_back({wParam, (COLORREF)lParam});
    return 0;
}

void Host::OnLButtonDown(UINT, CPoint point)
{
    heard.clicks.push_back(point);
}

void Host::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    ++heard.menuDrops;
}

// Windows sends this to a menu's owner when the menu's modal loop runs out of messages, which is
// the only chance to act while the test is blocked in that loop.
LRESULT Host::OnEnterIdle(WPARAM wParam, LPARAM lParam)
{
    if (wParam != MSGF_MENU)
        return 0;
    // With no step left the menu is closed, since otherwise its loop would wait for a user and the
    // test would never return.
    if (menuSteps.empty()) {
        ::EndMenu();
        return 0;
    }
    // Copied and taken off the list before it runs: a step may cause another idle message or
    // change the list, which would otherwise repeat the step or destroy it while running.
    auto step = menuSteps.front();
    menuSteps.erase(menuSteps.begin());
    step((HWND)lParam);
    return 0;
}

// ---- Dialog -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(Dialog, CDialog)
    ON_MESSAGE(WM_KRX_COLORSELECTED, &Dialog::OnColorSelected)
END_MESSAGE_MAP()

BOOL Dialog::Open()
{
    if (!Create(IDD_BUTTONS))
        return FALSE;
    SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL Dialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    heard.commands.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT Dialog::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    heard.colours.push_back({wParam, (COLORREF)lParam});
    return 0;
}

// ---- Pixels, mouse and keys ---------------------------------------------------------

std::unique_ptr<DibCanvas> Render(CWnd& control, COLORREF paper)
{
    CRect client;
    control.GetClientRect(&client);
    auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), paper);
    // WM_PRINTCLIENT makes the control paint into the given context at once, independent of what
    // is visible on the screen. Pixels it leaves alone keep the paper colour.
    control.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->dc(), PRF_CLIENT);
    return canvas;
}

COLORREF WindowPixel(CWnd& window, int x, int y)
{
    HDC hdc = ::GetDC(window.m_hWnd);
    const COLORREF pixel = ::GetPixel(hdc, x, y);
    ::ReleaseDC(window.m_hWnd, hdc);
    return pixel;
}

CRect ChangedArea(const DibCanvas& before, const DibCanvas& after)
{
    CRect area;
    bool any = false;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.Pixel(x, y) == after.Pixel(x, y))
                continue;
            // The first difference sets the box instead of widening it, because the zeros of the
            // empty rectangle would otherwise hold left and top at 0. A single change at (3, 4)
            // gives (3, 4, 5 - 1, 5).
            if (!any) {
                area.SetRect(x, y, x + 1, y + 1);
                any = true;
            } else {
                area.left = std::min<int>(area.left, x);
                area.top = std::min<int>(area.top, y);
                area.right = std::max<int>(area.right, x + 1);
                area.bottom = std::max<int>(area.bottom, y + 1);
            }
        }
    }
    return area;
}

void Click(CWnd& window, CPoint point)
{
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void KeyDown(CWnd& window, UINT vk)
{
    window.SendMessage(WM_KEYDOWN, vk, 1);
}

void KeyUp(CWnd& window, UINT vk)
{
    // Bits 30 and 31 mark a key that was down and is now released; the low word is a repeat count
    // of 1.
    window.SendMessage(WM_KEYUP, vk, 0xC0000001);
}

KeyHeld::KeyHeld(UINT vk)
{
    ::GetKeyboardState(saved_);
    BYTE state[256];
    std::memcpy(state, saved_, sizeof state);
    // The high bit means down. GetKeyState sees this, but no key message is sent, and other
    // threads are not affected.
    state[vk] |= 0x80;
    ::SetKeyboardState(state);
}

KeyHeld::~KeyHeld()
{
    ::SetKeyboardState(saved_);
}

// ---- Visual styles ------------------------------------------------------------------

namespace {

// The fakes are plain functions without an object to ask, so the switch is shared by the file.
bool g_active = true;

BOOL WINAPI FakeIsThemed()
{
    return TRUE;
}

BOOL WINAPI FakeIsThemeActive()
{
    return g_active ? TRUE : FALSE;
}

HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classList)
{
    FakeVisualStyles::Opened().push_back(classList);
    return FakeVisualStyles::Handle();
}

HRESULT WINAPI FakeCloseThemeData(HTHEME theme)
{
    if (theme == FakeVisualStyles::Handle())
        ++FakeVisualStyles::Closed();
    return S_OK;
}

// Fills the whole rectangle and ignores the clip rectangle. State 4, for example, shows as
// RGB(120, 90, 200).
HRESULT WINAPI FakeDrawThemeBackground(HTHEME, HDC hdc, int part, int state, const RECT* rect, const RECT*)
{
    FakeVisualStyles::Backgrounds().push_back({part, state, *rect});
    HBRUSH brush = ::CreateSolidBrush(FakeVisualStyles::StateColour(state));
    ::FillRect(hdc, rect, brush);
    ::DeleteObject(brush);
    return S_OK;
}

} // namespace

FakeVisualStyles::FakeVisualStyles()
{
    KRXThemeApi::LoadCommonControls();
    previousCommonControls6_ = KRXThemeApi::SetCommonControls6(TRUE);
    g_active = true;
    // The records are static and outlive the object, so they are emptied here to keep an earlier
    // test's calls out.
    Backgrounds().clear();
    Opened().clear();
    Closed() = 0;
    fakes_.Replace("IsAppThemed", &FakeIsThemed);
    fakes_.Replace("IsThemeActive", &FakeIsThemeActive);
    fakes_.Replace("OpenThemeData", &FakeOpenThemeData);
    fakes_.Replace("CloseThemeData", &FakeCloseThemeData);
    fakes_.Replace("DrawThemeBackground", &FakeDrawThemeBackground);
}

FakeVisualStyles::~FakeVisualStyles()
{
    KRXThemeApi::SetCommonControls6(previousCommonControls6_);
}

void FakeVisualStyles::SetActive(bool active)
{
    g_active = active;
}

std::vector<FakeVisualStyles::Background>& FakeVisualStyles::Backgrounds()
{
    static std::vector<Background> backgrounds;
    return backgrounds;
}

std::vector<std::wstring>& FakeVisualStyles::Opened()
{
    static std::vector<std::wstring> opened;
    return opened;
}

int& FakeVisualStyles::Closed()
{
    static int closed = 0;
    return closed;
}

} // namespace buttontest

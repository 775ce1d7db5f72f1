/*
 * Hosts the editor viewport in a bare window and gives the fixtures their means of driving it. A
 * fixture owns one model and the windows opened over it; each window attaches the model while it
 * is being created. Keys are posted and pumped through the message loop, while commands and focus
 * changes are sent directly. Painting can also be drawn into a memory bitmap, where tests read
 * single pixels.
 */
#include "edit_window.h"
#include "shipped_language.h"

#include <KRXEditItemData.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>

#include <cstring>

namespace edit_test {

BEGIN_MESSAGE_MAP(EditWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL EditWnd::CreateAt(int x, int y, int width, int height, DWORD dwExtraStyle)
{
    RECT r = {x, y, x + width, y + height};
    const DWORD style = WS_POPUP | dwExtraStyle;
    ::AdjustWindowRect(&r, style, FALSE);
    // AdjustWindowRect leaves no room for scroll bars, so their size is added here. With a 17
    // pixel bar, a width of 400 makes the window 417 wide and leaves 400 beside the bar.
    if (dwExtraStyle & WS_VSCROLL)
        r.right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwExtraStyle & WS_HSCROLL)
        r.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    if (!Create(nullptr, "Editor", style, r, nullptr, 0))
        return FALSE;
    // Never activated: the focus, and with it the caret, changes only when
    // a test says so, whatever other test processes do with theirs.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL EditWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Returning TRUE marks the message as handled, so the viewport neither creates nor destroys
    // its caret for a focus change the test did not ask for.
    if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && !focusByTest)
        return TRUE;
    return KRXEditCtrlWrapper_T<CWnd, KRXEditViewport>::OnWndMsg(message, wParam, lParam, pResult);
}

int EditWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetModel(m_pModelToShow);
    return 0;
}

void EditWnd::OnSize(UINT, int cx, int cy)
{
    SetSize(cx, cy);
    UpdateScrollBars();
}

void EditWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL EditWnd::OnEraseBkgnd(CDC*)
{
    // Claims the background is erased, which leaves all drawing to OnPaint.
    return TRUE;
}

void EditWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    keysSeen.push_back(nChar);
}

Canvas::Canvas(EditWnd& window)
{
    RECT client;
    window.GetClientRect(&client);
    // A 32-bit bitmap, whatever the display's depth.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    // A negative height makes the bitmap top-down, with row 0 at the top as in the window.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_old = ::SelectObject(m_dc, m_bitmap);
    ::PatBlt(m_dc, 0, 0, client.right, client.bottom, BLACKNESS);
    CDC dc;
    dc.Attach(m_dc);
    window.Draw(&dc);
    // Without the detach, the CDC destructor would delete the DC that the canvas still reads from.
    dc.Detach();
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

// Right and bottom are exclusive. An empty rectangle gives false here and true in All.
bool Canvas::Any(const RECT& r, COLORREF color) const
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) == color)
                return true;
    return false;
}

bool Canvas::All(const RECT& r, COLORREF color) const
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) != color)
                return false;
    return true;
}

HeldKeys::HeldKeys(std::initializer_list<int> keys)
{
    ::GetKeyboardState(m_saved);
    BYTE state[256];
    std::memcpy(state, m_saved, sizeof state);
    // The high bit means the key is down. Keys not listed keep their saved state.
    for (int key : keys)
        state[key] |= 0x80;
    ::SetKeyboardState(state);
}

HeldKeys::~HeldKeys()
{
    ::SetKeyboardState(m_saved);
}

void EditWindowTest::SetUpTestSuite()
{
    RegisterShippedLanguage();
}

void FindReplaceWindowTest::SetUpTestSuite()
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EditWindowTest::SetUpTestSuite();
}

void EditWindowTest::SetUp()
{
    // Every test starts from the file's settings.
    KRXEditLangConfigReload("C");
    ASSERT_TRUE(model.InitNewWithLanguage("C"));
    ASSERT_NE(nullptr, model.GetFontInfo());
    ASSERT_GT(CharWidth(), 0);
}

void EditWindowTest::TearDown()
{
    for (auto& window : windows)
        window->DestroyWindow();
    windows.clear();
    // Handles what is still queued, so that it does not run during the next test.
    krx::test::PumpPending();
}

void EditWindowTest::SetText(const std::string& text)
{
    // "ab\ncd" becomes "ab\r\ncd". A CR already in the text would be doubled, so such text goes
    // through SetBytes.
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    SetBytes(crlf);
}

void EditWindowTest::SetBytes(const std::string& bytes)
{
    model.SetText(bytes.c_str(), static_cast<int>(bytes.size()));
    model.ClearHistoryKeepModified();
    // Clearing the history keeps the modified flag, so the flag needs its own reset.
    model.SetModified(FALSE);
    model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
}

EditWnd& EditWindowTest::Open(int width, int height, DWORD dwExtraStyle)
{
    // Each further window opens 20 pixels to the right: the third, with two already open, is at x
    // = 70.
    return OpenAt(30 + 20 * static_cast<int>(windows.size()), 10, width, height, dwExtraStyle);
}

EditWnd& EditWindowTest::OpenAt(int x, int y, int width, int height, DWORD dwExtraStyle)
{
    // The vector holds pointers, so a returned reference stays valid when later windows make it
    // grow.
    windows.push_back(std::make_unique<EditWnd>(&model));
    EditWnd& window = *windows.back();
    EXPECT_TRUE(window.CreateAt(x, y, width, height, dwExtraStyle));
    window.OnInitialUpdate();
    krx::test::PumpPending();
    return window;
}

void EditWindowTest::GiveFocus(EditWnd& window)
{
    window.focusByTest = TRUE;
    // SendMessage returns only after the window has handled the message, so the flag is up for
    // just this one.
    window.SendMessage(WM_SETFOCUS, 0, 0);
    window.focusByTest = FALSE;
}

void EditWindowTest::TakeFocus(EditWnd& window)
{
    window.focusByTest = TRUE;
    window.SendMessage(WM_KILLFOCUS, 0, 0);
    window.focusByTest = FALSE;
}

void EditWindowTest::PressKey(EditWnd& window, UINT vk, std::initializer_list<int> modifiers)
{
    // Must live until the queue is pumped, because the modifiers are read when the posted key is
    // handled, not when it is posted.
    HeldKeys held(modifiers);
    window.PostMessage(WM_KEYDOWN, vk, 1);
    window.PostMessage(WM_KEYUP, vk, 0xC0000001);
    krx::test::PumpPending();
}

void EditWindowTest::Command(EditWnd& window, UINT id)
{
    window.SendMessage(WM_COMMAND, id, 0);
}

POINT EditWindowTest::CaretPos()
{
    // A position far outside the window, which remains if the system reports no caret.
    POINT p = {-1000, -1000};
    ::GetCaretPos(&p);
    return p;
}

KRXEditLineCol EditWindowTest::Caret(EditWnd& window)
{
    KRXEditLineCol caret;
    window.GetController()->GetCaretPosition(&caret);
    return caret;
}

std::string EditWindowTest::Text()
{
    return std::string(model.GetAllText());
}

_KRX_FIND_REPLACE_STATE* SetReplaceState(const char* pszFind, const char* pszReplace, BOOL bMatchCase,
                                         BOOL bRegExp)
{
    _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
    state->m_strFind = pszFind;
    state->m_strReplace = pszReplace;
    state->m_bMatchCase = bMatchCase;
    state->m_bRegExp = bRegExp;
    // The state outlives the test, so the options without a parameter are set too. The search
    // histories are left as they are.
    state->m_bWholeWord = FALSE;
    state->m_bInSelection = FALSE;
    state->m_bDown = TRUE;
    state->m_bFindOnly = FALSE;
    return state;
}

} // namespace edit_test

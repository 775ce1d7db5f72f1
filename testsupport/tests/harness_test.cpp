// Proves the headless harness: windows paint, fonts measure as the editor
// expects, and the registry is sandboxed per process.
#include "registry_sandbox.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Red and blue differ, so a bitmap with its channels swapped would not compare equal.
const COLORREF kPaintColour = RGB(200, 30, 40);

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // The target device context comes in wParam, so this paints straight into the caller's bitmap,
    // without BeginPaint or an update region.
    case WM_PRINTCLIENT: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(kPaintColour);
        FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
        DeleteObject(brush);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

TEST(Harness, TopLevelWindowPaintsIntoMemoryDC)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PaintingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HarnessPaint";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "HarnessPaint", "harness", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen's context, not from mem: a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colour.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 50, 50);
    HGDIOBJ old = SelectObject(mem, bmp);
    // SendMessageA returns after the procedure has run, so the pixel can be read at once, without
    // a message loop.
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    EXPECT_EQ(GetPixel(mem, 10, 10), kPaintColour);

    // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DestroyWindow(hwnd);
}

TEST(Harness, CourierNewIsFixedPitch)
{
    struct Case { int height; int width; };
    // Courier New advances 0.6 of its height, rounded to whole pixels: 12 gives 7.2, so 7; 13
    // gives 7.8, so 8; 16 gives 9.6, so 10.
    const Case cases[] = {{10, 6}, {12, 7}, {13, 8}, {16, 10}, {20, 12}};
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        // A negative height asks for the character height; a positive one would mean the cell
        // height, with internal leading, and give narrower letters.
        HFONT font = CreateFontA(-c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 FIXED_PITCH | FF_MODERN, "Courier New");
        HGDIOBJ old = SelectObject(dc, font);
        SIZE narrow, wide;
        GetTextExtentPoint32A(dc, "iiii", 4, &narrow);
        GetTextExtentPoint32A(dc, "WWWW", 4, &wide);
        EXPECT_EQ(narrow.cx, wide.cx) << "height " << c.height;
        EXPECT_EQ(narrow.cx, 4 * c.width) << "height " << c.height;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST(Harness, CurrentUserIsSandboxed)
{
    HKEY sandbox = krx::test::SandboxKey();
    ASSERT_NE(sandbox, nullptr);
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\HarnessProbe", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    DWORD value = 42;
    RegSetValueExA(key, "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), sizeof value);
    RegCloseKey(key);

    // Reading through the sandbox key instead of HKEY_CURRENT_USER shows where the write above
    // really landed.
    DWORD read = 0, size = sizeof read;
    EXPECT_EQ(RegGetValueA(sandbox, "Software\\HarnessProbe", "v", RRF_RT_REG_DWORD, nullptr, &read,
                           &size), ERROR_SUCCESS);
    EXPECT_EQ(read, 42u);
}

} // namespace

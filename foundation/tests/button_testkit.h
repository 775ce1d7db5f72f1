#pragma once
// Windows, rendering, keys and visual-style stand-ins shared by the tests of
// the owner-drawn buttons and the colour wells.
#include "ColorWell.h"
#include "dib_canvas.h"
#include "theme_fakes.h"

#include <afxwin.h>
#include <uxtheme.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace buttontest {

// What a parent heard from its controls.
struct Heard {
    struct Colour {
        WPARAM id;
        COLORREF colour;
    };
    std::vector<Colour> colours;   // WM_KRX_COLORSELECTED
    std::vector<UINT> commands;    // WM_COMMAND identifiers
    std::vector<CPoint> clicks;    // WM_LBUTTONDOWN points, client coordinates
    int menuDrops = 0;             // WM_INITMENUPOPUP
};

// A visible top-level window at a known place on the screen.
class Host : public CWnd {
public:
    BOOL Open(int x = 100, int y = 100, int cx = 320, int cy = 220);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    Heard heard;
    // Runs each time a menu this window owns waits for input, with the
    // menu's window. A menu still open when no step is left is closed.
    std::vector<std::function<void(HWND)>> menuSteps;

protected:
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The test dialog IDD_BUTTONS, modeless and visible.
class Dialog : public CDialog {
public:
    BOOL Open();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    Heard heard;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The control painted through WM_PRINTCLIENT onto a canvas of its client
// size, first filled with paper.
std::unique_ptr<DibCanvas> Render(CWnd& control, COLORREF paper = RGB(255, 0, 255));

// The pixel of the window's own surface.
COLORREF WindowPixel(CWnd& window, int x, int y);

// The bounding box of the pixels that differ between two canvases of one size;
// empty when none do.
CRect ChangedArea(const DibCanvas& before, const DibCanvas& after);

void Click(CWnd& window, CPoint point);
void KeyDown(CWnd& window, UINT vk);
void KeyUp(CWnd& window, UINT vk);

// Holds a key down in this thread's keyboard state.
class KeyHeld {
public:
    explicit KeyHeld(UINT vk);
    ~KeyHeld();
    KeyHeld(const KeyHeld&) = delete;
    KeyHeld& operator=(const KeyHeld&) = delete;

private:
    BYTE saved_[256];
};

// Visual styles in force through the seam: both tests answer 1, the
// "Button" theme opens to a fake handle and each themed background is
// recorded and filled with a colour of its state.
class FakeVisualStyles {
public:
    struct Background {
        int part;
        int state;
        RECT rect;
    };

    FakeVisualStyles();
    ~FakeVisualStyles();
    FakeVisualStyles(const FakeVisualStyles&) = delete;
    FakeVisualStyles& operator=(const FakeVisualStyles&) = delete;

    static COLORREF StateColour(int state) { return RGB(30 * state, 90, 200); }
    static HTHEME Handle() { return reinterpret_cast<HTHEME>(0x5151); }

    // Whether IsThemeActive answers 1 (as when the user switches styles off).
    static void SetActive(bool active);
    static std::vector<Background>& Backgrounds();
    static std::vector<std::wstring>& Opened();
    static int& Closed();

private:
    ThemeFakes fakes_;
    BOOL previousCommonControls6_;
};

} // namespace buttontest

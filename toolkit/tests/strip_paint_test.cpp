// What the two-dimensional strip paints, classic and themed.
#include "KRXTabControl.h"
#include "strip_test_support.h"
#include "tab_test_support.h"
#include "theme_recorder.h"

#include <gtest/gtest.h>

#include <string>

using tabtest::NotifyRecorder;
using tabtest::TestStrip;
using tabtest::ThemeRecorder;

namespace {

class StripPaintTest : public testing::Test {
protected:
    // Four buttons and four tabs of 80 pixels, whose row overhangs the
    // tabs area of a 300-pixel strip.
    void SetUp() override
    {
        // The strip starts empty in size and gets its real size last, so the resize already sees
        // the final tab widths.
        ASSERT_TRUE(strip.Create(KRXTabControl::styleFourButtons | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 9));
        for (int i = 0; i < 4; ++i)
            strip.AddTab(("tab " + std::to_string(i)).c_str(), nullptr, nullptr, 0);
        // Fixed widths make positions independent of the font: 4 * 80 = 320 pixels cannot fit into
        // 300, even before the buttons take their share.
        for (int i = 0; i < 4; ++i)
            strip.GetTab(i)->m_nWidth = 80;
        strip.SetWindowPos(nullptr, 0, 0, 300, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect Button(UINT button)
    {
        CRect rect;
        strip.GetButtonRect(button, &rect);
        return rect;
    }
    // The middle of the button's arrow.
    COLORREF ArrowPixel(const DibCanvas& canvas, UINT button)
    {
        // Subtracting one picks the upper of two middle rows when the height is even: 18 gives row
        // 8, and so does 17.
        const CRect rect = Button(button);
        return canvas.Pixel(rect.left + rect.Width() / 2, rect.top + (rect.Height() - 1) / 2);
    }

    const int height = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    NotifyRecorder parent{600, 200};
    TestStrip strip;
};

TEST_F(StripPaintTest, TheActiveTabIsFilledAndOpenToThePageAbove)
{
    strip.ActivateTab(1);
    const auto canvas = tabtest::Capture(&strip);
    const CRect normal = strip.GetTabBox(0);
    const CRect active = strip.GetTabBox(1);
    const CRect after = strip.GetTabBox(2);
    // Eight pixels in from the left keeps the sample clear of the tab's slanted side, so it shows
    // the fill.
    EXPECT_EQ(canvas->Pixel(normal.left + 8, 4), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas->Pixel(active.left + 8, 4), ::GetSysColor(COLOR_WINDOW));
    // The edge line runs along the top except over the active tab.
    EXPECT_EQ(canvas->Pixel(normal.left + 40, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(after.left + 40, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(active.left + 40, 0), ::GetSysColor(COLOR_WINDOW));
    // Every tab stands on a shadow line.
    EXPECT_EQ(canvas->Pixel(normal.left + 40, height - 1), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas->Pixel(active.left + 40, height - 1), ::GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(StripPaintTest, MarkedTabsUseTheSelectedBrush)
{
    strip.ActivateTab(0);
    // Tab 1 is marked but not active, and tab 2 is neither. Comparing them shows that marking
    // alone changes the fill.
    strip.SelectTab(1);
    const auto canvas = tabtest::Capture(&strip);
    EXPECT_EQ(canvas->Pixel(strip.GetTabBox(1).left + 8, 4), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas->Pixel(strip.GetTabBox(2).left + 8, 4), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(StripPaintTest, DisabledButtonsDrawTheirArrowsInShadow)
{
    // The row is not scrolled, so there is nothing before it and the first two buttons are
    // disabled. It overhangs at the end, so the other two are enabled.
    const auto canvas = tabtest::Capture(&strip);
    EXPECT_EQ(ArrowPixel(*canvas, KRXTabControl::buttonFirst), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ArrowPixel(*canvas, KRXTabControl::buttonPrevious), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ArrowPixel(*canvas, KRXTabControl::buttonNext), RGB(0, 0, 0));
    EXPECT_EQ(ArrowPixel(*canvas, KRXTabControl::buttonLast), RGB(0, 0, 0));
    // The classic raised face: a highlight column at the left.
    const CRect next = Button(KRXTabControl::buttonNext);
    EXPECT_EQ(canvas->Pixel(next.left, next.top + 4), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(StripPaintTest, APressedButtonIsSunken)
{
    // Setting the field directly shows the pressed look without a mouse message. The field does
    // not repaint anything by itself, hence the Invalidate.
    strip.m_dwPressed = KRXTabControl::buttonNext;
    strip.Invalidate();
    const auto canvas = tabtest::Capture(&strip);
    const CRect next = Button(KRXTabControl::buttonNext);
    // This is the pixel that is highlight on a raised button.
    EXPECT_EQ(canvas->Pixel(next.left, next.top + 4), ::GetSysColor(COLOR_BTNSHADOW));
}

// A style, the theme class it must open, and the second number expected in the recorded pair for a
// pressed button.
struct ThemedCase {
    int style;
    const wchar_t* themeClass;
    int pressedState;
};

class StripThemeTest : public StripPaintTest, public testing::WithParamInterface<ThemedCase> {
protected:
    // Constructed before SetUp creates the window, and destroyed before the strip in the base
    // class.
    ThemeRecorder themes;
};

TEST_P(StripThemeTest, ButtonsAreDrawnByTheThemeOfTheSelectedStyle)
{
    const ThemedCase& c = GetParam();
    themes.SelectStyle(c.style);
    strip.m_dwPressed = KRXTabControl::buttonLast;
    strip.Invalidate();
    const auto canvas = tabtest::Capture(&strip);
    // Four buttons are drawn, yet only one opening may be recorded.
    ASSERT_EQ(ThemeRecorder::opened, std::vector<std::wstring>{c.themeClass}) << "opened once and kept";
    // The pairs follow the buttons from first to last: two disabled, one normal and one pressed.
    // Only the pressed number depends on the theme class.
    const std::vector<std::pair<int, int>> expected = {{1, 4}, {1, 4}, {1, 1}, {1, c.pressedState}};
    EXPECT_EQ(ThemeRecorder::drawn, expected);
    // The arrows are drawn in every style.
    EXPECT_EQ(ArrowPixel(*canvas, KRXTabControl::buttonNext), RGB(0, 0, 0));
    // No classic face.
    const CRect next = Button(KRXTabControl::buttonNext);
    EXPECT_NE(canvas->Pixel(next.left, next.top + 4), ::GetSysColor(COLOR_BTNHIGHLIGHT));

    // The message must drop the kept handle, so the next paint opens the theme a second time.
    strip.SendMessage(WM_THEMECHANGED);
    strip.Invalidate();
    tabtest::Capture(&strip);
    EXPECT_EQ(ThemeRecorder::opened.size(), 2u) << "a theme change closes the handle";
}

INSTANTIATE_TEST_SUITE_P(Styles, StripThemeTest,
                         testing::Values(ThemedCase{4, L"Tab", 5}, ThemedCase{3, L"Button", 3},
                                         ThemedCase{2, L"Button", 3}));

TEST(StripTheme, AFailedThemedDrawingFallsBackToTheClassicFace)
{
    // FALSE makes the themed drawing fail. The call must still be recorded, which shows that the
    // theme was tried before the classic face was painted.
    ThemeRecorder themes(FALSE);
    themes.SelectStyle(4);
    NotifyRecorder parent(600, 200);
    TestStrip strip;
    ASSERT_TRUE(strip.Create(KRXTabControl::styleTwoButtons | WS_VISIBLE, CRect(0, 0, 300, 18), &parent, 9));
    const auto canvas = tabtest::Capture(&strip);
    EXPECT_FALSE(ThemeRecorder::drawn.empty());
    CRect next;
    strip.GetButtonRect(KRXTabControl::buttonNext, &next);
    EXPECT_EQ(canvas->Pixel(next.left, next.top + 4), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace

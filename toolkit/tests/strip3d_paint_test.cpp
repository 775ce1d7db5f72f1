// What the three-dimensional strip paints: the bevelled and the flat look,
// the edge along the attached side, icons and disabled tabs.
#include "KRX3DTabControl.h"
#include "KRXHls240.h"
#include "strip3d_test_support.h"
#include "theme_recorder.h"

#include "ColorTables.h"

#include <gtest/gtest.h>

using tabtest::Strip3DFixture;
using tabtest::ThemeRecorder;

namespace {

// Adds pixel counting to the strip, parent and helpers of Strip3DFixture. No window exists until a
// test calls Make, so that call has to come before any other use of the strip.
class Strip3DPaintTest : public Strip3DFixture, public testing::Test {
protected:
    // Looks at each pixel of the area, with the right and bottom edges left out as usual for a
    // CRect. Counting lets a test ask whether a colour occurs in a label without knowing where the
    // font puts its strokes.
    int Count(const DibCanvas& canvas, const CRect& area, COLORREF colour)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                count += canvas.Pixel(x, y) == colour;
        }
        return count;
    }
};

TEST_F(Strip3DPaintTest, TheBevelledTopEdgeIsOpenWhereTheActiveTabJoinsIt)
{
    Make(KRX3DTAB_TOP, 300, 30, {"One", "Two"});
    strip.ActivateTab(1);
    const auto canvas = tabtest::Capture(&strip);
    const int x = 290; // beyond every tab
    EXPECT_EQ(canvas->Pixel(x, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas->Pixel(x, 1), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas->Pixel(x, 2), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas->Pixel(x, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(x, 20), ::GetSysColor(COLOR_BTNFACE));
    // The edge runs over the other tab but the active one covers it.
    EXPECT_EQ(canvas->Pixel(Rect(0).left + 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(Rect(1).left + 3, 3), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(Strip3DPaintTest, WithoutTheOuterEdgeTheTopTwoLinesStayFace)
{
    Make(KRX3DTAB_TOP | KRX3DTAB_NOOUTEREDGE, 300, 30, {"One"});
    const auto canvas = tabtest::Capture(&strip);
    EXPECT_EQ(canvas->Pixel(290, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas->Pixel(290, 2), ::GetSysColor(COLOR_BTNSHADOW));
}

// One attached side and a point its black line must pass through. A coordinate of -1 becomes 60 -
// 1 = 59, the last pixel of the 60-pixel strip.
struct EdgeCase {
    DWORD side;
    POINT black; // a pixel of the black line, counted from the far corner when negative
};

// Runs one check for each side. It derives from the fixture separately, because the
// value-parameterised base already contains testing::Test.
class Strip3DEdgeTest : public Strip3DFixture, public testing::TestWithParam<EdgeCase> {};

TEST_P(Strip3DEdgeTest, TheBlackLineRunsAlongTheAttachedSide)
{
    const EdgeCase& c = GetParam();
    // The strip is square, so one formula serves horizontal and vertical sides. It has no tabs, so
    // nothing can cover the edge or the centre pixel.
    Make(c.side, 60, 60, {});
    const auto canvas = tabtest::Capture(&strip);
    const int x = c.black.x < 0 ? 60 + c.black.x : c.black.x;
    const int y = c.black.y < 0 ? 60 + c.black.y : c.black.y;
    EXPECT_EQ(canvas->Pixel(x, y), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(30, 30), ::GetSysColor(COLOR_BTNFACE));
}

// The line is the fourth pixel in at the top and left (3), but the outermost one at the bottom and
// right (59).
INSTANTIATE_TEST_SUITE_P(Sides, Strip3DEdgeTest,
                         testing::Values(EdgeCase{KRX3DTAB_TOP, {30, 3}}, EdgeCase{KRX3DTAB_BOTTOM, {30, -1}},
                                         EdgeCase{KRX3DTAB_RIGHT, {-1, 30}}, EdgeCase{KRX3DTAB_LEFT, {3, 30}}));

TEST_F(Strip3DPaintTest, TheFlatLookTintsTheBackgroundAndFillsTheActiveTab)
{
    Make(KRX3DTAB_BOTTOM | KRX3DTAB_FLAT, 300, 30, {"One", "Two"});
    strip.ActivateTab(1);
    const auto canvas = tabtest::Capture(&strip);
    const COLORREF tint = KRXTintedHighlight();
    EXPECT_EQ(canvas->Pixel(290, 10), tint);
    // The inactive tab has no fill of its own and shows the same tint as the bare strip at x =
    // 290, while the active tab is filled with the face colour.
    EXPECT_EQ(canvas->Pixel(Rect(0).left + 2, Rect(0).top + 3), tint);
    EXPECT_EQ(canvas->Pixel(Rect(1).left + 2, Rect(1).top + 3), ::GetSysColor(COLOR_BTNFACE));
    // The flat edge: a black line three pixels above the bottom.
    EXPECT_EQ(canvas->Pixel(290, 27), RGB(0, 0, 0));
}

TEST_F(Strip3DPaintTest, AnIconIsDrawnBeforeTheLabel)
{
    Make(KRX3DTAB_TOP, 300, 30, {"One"});
    strip.SetTabIcon(0, "RED16", 16, 16);
    const auto canvas = tabtest::Capture(&strip);
    const CRect rect = Rect(0);
    // 16 by 16 at six pixels from the tab's left, centred on its height.
    const int top = rect.top + rect.Height() / 2 - 8;
    // The two opposite corners of the icon pin down its place and size: it covers left + 6 to left
    // + 21, which is 16 pixels, and left + 22 is the first pixel beyond it.
    EXPECT_EQ(canvas->Pixel(rect.left + 6, top), RGB(255, 0, 0));
    EXPECT_EQ(canvas->Pixel(rect.left + 21, top + 15), RGB(255, 0, 0));
    EXPECT_NE(canvas->Pixel(rect.left + 22, top + 8), RGB(255, 0, 0));
}

TEST_F(Strip3DPaintTest, ADisabledTabsLabelIsEmbossed)
{
    // Both tabs carry the same label, so the enabled one shows that this text does produce pixels
    // in the text colour, and a count of zero in the other means something.
    Make(KRX3DTAB_TOP, 300, 30, {"MMMM", "MMMM"});
    strip.EnableTab(1, FALSE);
    const auto canvas = tabtest::Capture(&strip);
    CRect enabled = Rect(0);
    CRect disabled = Rect(1);
    // Shrinking by four pixels on each side keeps the tabs' outlines out of the count, as these
    // use the highlight colour too.
    enabled.DeflateRect(4, 4);
    disabled.DeflateRect(4, 4);
    EXPECT_GT(Count(*canvas, enabled, ::GetSysColor(COLOR_BTNTEXT)), 0);
    // An embossed label is made of highlight and shadow pixels alone, so no pixel may keep the
    // normal text colour.
    EXPECT_EQ(Count(*canvas, disabled, ::GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_GT(Count(*canvas, disabled, ::GetSysColor(COLOR_BTNSHADOW)), 0);
    EXPECT_GT(Count(*canvas, disabled, ::GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
}

TEST(Strip3DTheme, StyleFourDrawsTheFlatBackgroundAndTheActiveTabWithTheTabTheme)
{
    ThemeRecorder themes;
    // The style is chosen before the strip is created, so it already holds when the strip first
    // paints.
    themes.SelectStyle(4);
    tabtest::NotifyRecorder parent;
    tabtest::Test3DStrip strip;
    ASSERT_TRUE(strip.Create(KRX3DTAB_TOP | KRX3DTAB_FLAT | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, 3));
    strip.AddTab("One", nullptr, nullptr, 0);
    strip.AddTab("Two", nullptr, nullptr, 0);
    strip.ActivateTab(1);
    tabtest::Capture(&strip);
    EXPECT_EQ(ThemeRecorder::opened, std::vector<std::wstring>{L"Tab"});
    // The comparison covers order and number: the background comes first, then the active tab over
    // it. The inactive tab adds no entry.
    const std::vector<std::pair<int, int>> expected = {{5, 1}, {1, 3}};
    EXPECT_EQ(ThemeRecorder::drawn, expected);
}

TEST(Strip3DTheme, StyleThreeLetsTheGradientShowUnderInactiveTabs)
{
    ThemeRecorder themes;
    themes.SelectStyle(3);
    // Both colours are the same, so a gradient between them has one value throughout and single
    // pixels can be compared exactly.
    skarven::foundation::KRXSetSchemeColor(1, RGB(10, 20, 200));
    skarven::foundation::KRXSetSchemeColor(2, RGB(10, 20, 200));
    tabtest::NotifyRecorder parent;
    tabtest::Test3DStrip strip;
    ASSERT_TRUE(strip.Create(KRX3DTAB_TOP | KRX3DTAB_FLAT | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, 3));
    strip.AddTab("One", nullptr, nullptr, 0);
    strip.AddTab("Two", nullptr, nullptr, 0);
    strip.ActivateTab(1);
    const auto canvas = tabtest::Capture(&strip);
    CRect inactive;
    strip.GetTabRect(0, &inactive);
    CRect active;
    strip.GetTabRect(1, &active);
    EXPECT_EQ(canvas->Pixel(inactive.left + 2, inactive.top + 4), RGB(10, 20, 200));
    EXPECT_EQ(canvas->Pixel(active.left + 2, active.top + 4), RGB(10, 20, 200));
    EXPECT_EQ(canvas->Pixel(290, 15), RGB(10, 20, 200));
    // Unlike style four, this style must make no themed drawing call at all, not even for the
    // active tab.
    EXPECT_TRUE(ThemeRecorder::drawn.empty());
}

} // namespace

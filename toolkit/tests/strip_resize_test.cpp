// Both tab strips after their window is resized, as a frame being restored,
// shrunk or widened resizes them: what they paint shows the active tab
// whole, and the first tab in view starts at the strip's left edge.
#include "KRXTabControl.h"
#include "strip3d_test_support.h"
#include "strip_test_support.h"
#include "tab_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tabtest::NotifyRecorder;
using tabtest::Strip3DFixture;
using tabtest::TestStrip;

namespace {

// The demo browser's labels, some long.
const char* const kLabels[] = {"Lumivex Edit", "Dialog",       "Single Document Interface", "Multiple Document Interface",
                               "Gutter Usage", "Clyster",      "User's Guide",              "Class Reference"};

// The active tab, the strip's width when the tab is activated, then the
// widths it is resized to one after another.
struct ResizeCase {
    int active;
    std::vector<int> widths;
};

std::ostream& operator<<(std::ostream& out, const ResizeCase& c)
{
    out << "active " << c.active << ", widths";
    for (int width : c.widths)
        out << " " << width;
    return out;
}

const ResizeCase kCases[] = {
    {7, {900, 420, 640, 900, 300}}, // the last tab, shrunk, restored, widened
    {2, {900, 330, 250, 700}},      // a long label in the middle
    {4, {300, 900, 380}},           // activated on a narrow strip, then widened
    {0, {350, 240, 900}},           // the first tab
};

bool IsBlack(COLORREF colour)
{
    return colour == RGB(0, 0, 0);
}

// The two-dimensional strip of the tab window, with four scroll buttons.
class StripResizeTest : public testing::TestWithParam<ResizeCase> {
protected:
    void SetUp() override
    {
        const ResizeCase& c = GetParam();
        ASSERT_TRUE(strip.Create(KRXTabControl::styleFourButtons | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 9));
        Resize(c.widths[0]);
        for (const char* label : kLabels)
            strip.AddTab(label, nullptr, nullptr, 0);
        strip.ActivateTab(c.active);
    }
    void Resize(int width)
    {
        strip.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Checks what the strip paints at its present width.
    void CheckPainted(int width)
    {
        const int active = GetParam().active;
        const auto canvas = tabtest::Capture(&strip);
        CRect tabs;
        strip.GetTabsRect(&tabs);

        const CRect box = strip.GetTabBox(active);
        ASSERT_LE(box.Width(), tabs.Width());
        EXPECT_GE(box.left, tabs.left) << "width " << width;
        EXPECT_LE(box.right, tabs.right) << "width " << width;
        // Filled with the active brush from end to end.
        EXPECT_EQ(canvas->Pixel(box.left + 8, 4), ::GetSysColor(COLOR_WINDOW)) << "width " << width;
        EXPECT_EQ(canvas->Pixel(box.right - 8, 4), ::GetSysColor(COLOR_WINDOW)) << "width " << width;

        int first = 0;
        while (first < strip.GetTabCount() && strip.GetTabBox(first).left < tabs.left)
            ++first;
        ASSERT_LT(first, strip.GetTabCount());
        EXPECT_EQ(strip.GetTabBox(first).left, tabs.left) << "width " << width;
        // Its slanted left side is drawn: at half height it lies half the slant in.
        const int y = height / 2;
        const int x = tabs.left + 6 * y / height;
        EXPECT_TRUE(IsBlack(canvas->Pixel(x, y)) || IsBlack(canvas->Pixel(x + 1, y))) << "width " << width;
    }

    const int height = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    NotifyRecorder parent{1000, 200};
    TestStrip strip;
};

TEST_P(StripResizeTest, TheActiveTabIsWholeAndTheFirstTabInViewStartsAtTheEdge)
{
    const std::vector<int>& widths = GetParam().widths;
    for (size_t i = 1; i < widths.size(); ++i) {
        Resize(widths[i]);
        CheckPainted(widths[i]);
    }
}

TEST_P(StripResizeTest, TheButtonsFollowTheRowAfterAResize)
{
    const std::vector<int>& widths = GetParam().widths;
    for (size_t i = 1; i < widths.size(); ++i) {
        Resize(widths[i]);
        CRect tabs;
        strip.GetTabsRect(&tabs);
        const BOOL bAtStart = strip.m_nScrollOffset == 0;
        const BOOL bAtEnd = strip.GetTabBox(strip.GetTabCount() - 1).right <= tabs.right;
        EXPECT_EQ((strip.m_dwDisabled & KRXTabControl::buttonPrevious) != 0, bAtStart) << widths[i];
        EXPECT_EQ((strip.m_dwDisabled & KRXTabControl::buttonFirst) != 0, bAtStart) << widths[i];
        EXPECT_EQ((strip.m_dwDisabled & KRXTabControl::buttonNext) != 0, bAtEnd) << widths[i];
        EXPECT_EQ((strip.m_dwDisabled & KRXTabControl::buttonLast) != 0, bAtEnd) << widths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Resizes, StripResizeTest, testing::ValuesIn(kCases));

// The three-dimensional strip on each side: its labels shorten to fit, and
// what it paints after a resize is the new layout.
struct Resize3DCase {
    DWORD side;
    ResizeCase resize;
};

std::ostream& operator<<(std::ostream& out, const Resize3DCase& c)
{
    return out << "side " << c.side << ", " << c.resize;
}

class Strip3DResizeTest : public Strip3DFixture, public testing::TestWithParam<Resize3DCase> {
protected:
    bool Vertical() const { return (GetParam().side & (KRX3DTAB_LEFT | KRX3DTAB_RIGHT)) != 0; }
    void Resize(int length)
    {
        if (Vertical())
            strip.SetWindowPos(nullptr, 0, 0, 30, length, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            strip.SetWindowPos(nullptr, 0, 0, length, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The tab's two ends along the strip, and the line across it halfway.
    void Ends(const CRect& rect, int* pStart, int* pEnd, int* pMiddle)
    {
        *pStart = Vertical() ? rect.top : rect.left;
        *pEnd = Vertical() ? rect.bottom : rect.right;
        *pMiddle = Vertical() ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    }
    COLORREF At(const DibCanvas& canvas, int along, int across)
    {
        return Vertical() ? canvas.Pixel(across, along) : canvas.Pixel(along, across);
    }
};

TEST_P(Strip3DResizeTest, TheActiveTabIsWholeAndTheFirstTabStartsAtTheEdge)
{
    const Resize3DCase& c = GetParam();
    const std::vector<int>& lengths = c.resize.widths;
    Make(c.side, Vertical() ? 30 : lengths[0], Vertical() ? lengths[0] : 30, {});
    for (const char* label : kLabels)
        strip.AddTab(label, nullptr, nullptr, 0);
    strip.ActivateTab(c.resize.active);
    tabtest::Capture(&strip);
    for (size_t i = 1; i < lengths.size(); ++i) {
        Resize(lengths[i]);
        const auto canvas = tabtest::Capture(&strip);
        int start = 0;
        int end = 0;
        int middle = 0;
        Ends(Rect(c.resize.active), &start, &end, &middle);
        EXPECT_GE(start, 0) << lengths[i];
        EXPECT_LT(end, lengths[i]) << lengths[i];
        // The outline's two ends: the highlight where the tab starts, the
        // black line where it ends (up to two pixels in, by the side).
        EXPECT_EQ(At(*canvas, start, middle), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << lengths[i];
        EXPECT_TRUE(IsBlack(At(*canvas, end, middle)) || IsBlack(At(*canvas, end - 1, middle)) ||
                    IsBlack(At(*canvas, end - 2, middle)))
            << lengths[i];

        Ends(Rect(0), &start, &end, &middle);
        EXPECT_EQ(start, c.resize.active == 0 ? 4 : 7) << lengths[i];
        EXPECT_EQ(At(*canvas, start, middle), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << lengths[i];
    }
}

// Lengths within the 700 x 400 parent.
INSTANTIATE_TEST_SUITE_P(Resizes, Strip3DResizeTest,
                         testing::Values(Resize3DCase{KRX3DTAB_TOP, {7, {690, 420, 600, 300}}},
                                         Resize3DCase{KRX3DTAB_TOP, {2, {690, 330, 250, 600}}},
                                         Resize3DCase{KRX3DTAB_BOTTOM, {4, {300, 690, 380}}},
                                         Resize3DCase{KRX3DTAB_BOTTOM, {0, {350, 240, 690}}},
                                         Resize3DCase{KRX3DTAB_RIGHT, {7, {390, 250, 390, 150}}},
                                         Resize3DCase{KRX3DTAB_LEFT, {0, {200, 390, 120}}}));

} // namespace

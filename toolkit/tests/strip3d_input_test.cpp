// The three-dimensional strip's mouse and keyboard: clicks, double clicks,
// disabled tabs, arrow keys and dragging the active tab to a new place.
#include "KRX3DTabControl.h"
#include "strip3d_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using tabtest::Note;
using tabtest::Strip3DFixture;

namespace {

class Strip3DInputTest : public Strip3DFixture, public testing::Test {
protected:
    // Sends the messages straight to the strip, whichever window has the focus. The 1 is the
    // repeat count; 0xC0000001 adds the two top bits that mark a key that was down and is now
    // released.
    void Key(UINT key)
    {
        strip.SendMessage(WM_KEYDOWN, key, 1);
        strip.SendMessage(WM_KEYUP, key, 0xC0000001);
    }
};

TEST_F(Strip3DInputTest, AClickActivatesAndAClickOnTheActiveTabIsReported)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two", "Three"});
    tabtest::Click(&strip, tabtest::Centre(Rect(1)));
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
    // The second click hits the tab that is active by now: the count of activations stays at 1,
    // and the parent hears TABN_ACTIVECLICK instead.
    tabtest::Click(&strip, tabtest::Centre(Rect(1)));
    EXPECT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    ASSERT_EQ(parent.Of(TABN_ACTIVECLICK).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVECLICK)[0].wParam, 1u);
}

TEST_F(Strip3DInputTest, DisabledTabsIgnoreTheMouse)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two", "Three"});
    strip.EnableTab(2, FALSE);
    EXPECT_FALSE(strip.IsTabEnabled(2));
    POINT centre = tabtest::Centre(Rect(2));
    // The hit test misses a disabled tab even at its own centre, which is why no part of the
    // double click reaches the parent.
    EXPECT_FALSE(strip.TabHitTest(2, &centre));
    tabtest::DoubleClick(&strip, centre);
    EXPECT_TRUE(parent.notes.empty());

    // The same point is used again, so the earlier silence was due to the disabled state and not
    // to the place.
    strip.EnableTab(2, TRUE);
    tabtest::DoubleClick(&strip, centre);
    ASSERT_EQ(parent.Of(TABN_DBLCLK).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_DBLCLK)[0].wParam, 2u);
}

TEST_F(Strip3DInputTest, ArrowKeysSkipDisabledTabsAndStopAtTheEnds)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two", "Three", "Four"});
    strip.ActivateTab(1);
    strip.EnableTab(2, FALSE);
    // From tab 1 the step passes the disabled tab 2 and lands on 3. Going back with Up passes it
    // again, from 3 to 1, so Up and Down act like Left and Right.
    Key(VK_RIGHT);
    EXPECT_EQ(Active(), 3);
    Key(VK_RIGHT);
    EXPECT_EQ(Active(), 3) << "nothing after the last enabled tab";
    Key(VK_UP);
    EXPECT_EQ(Active(), 1);
    Key(VK_LEFT);
    EXPECT_EQ(Active(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(Active(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(::GetFocus(), strip.m_hWnd);
}

TEST_F(Strip3DInputTest, DraggingTheActiveTabFarEnoughOntoTheNextMovesIt)
{
    Make(KRX3DTAB_TOP | KRX3DTAB_DRAGGABLE, 400, 30, {"One", "Twenty", "Three"});
    strip.ActivateTab(0);
    // Starts the record anew, so that the counts below belong to the drag alone.
    parent.notes.clear();
    // Taken after the activation, because the active tab is enlarged and starts further left than
    // it did before.
    const CRect active = Rect(0);
    const CRect next = Rect(1);
    const int y = active.top + 5;
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(active.left + 5, y));
    EXPECT_EQ(::GetCapture(), strip.m_hWnd);
    // Not yet beyond the active tab's start plus the next tab's length.
    const int threshold = active.left + next.Width();
    // The limit must lie inside the next tab, which needs "Twenty" to be wider than "One". Only
    // then does the move below show that reaching the neighbour is not enough.
    ASSERT_LT(next.left, threshold);
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(threshold, y));
    EXPECT_EQ(strip.GetTab(0)->m_pPage, &pages[0]);
    EXPECT_TRUE(parent.Of(TABN_ACTIVATE).empty());

    // A single pixel past the limit swaps the two tabs.
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(threshold + 1, y));
    EXPECT_EQ(strip.GetTab(1)->m_pPage, &pages[0]);
    EXPECT_EQ(strip.GetTab(0)->m_pPage, &pages[1]);
    EXPECT_EQ(Active(), 1);
    // The page stays the same but its index changes from 0 to 1, and the parent learns this
    // through one activation that names the new index.
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.pNewPage, &pages[0]);
    strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(threshold + 1, y));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Strip3DInputTest, WithoutTheDragStyleTheTabsStayInPlace)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Twenty", "Three"});
    strip.ActivateTab(0);
    const CRect next = Rect(1);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Rect(0).left + 5, 10));
    // Without the drag style a press does not capture the mouse, so there is no drag for the
    // following move to continue.
    EXPECT_EQ(::GetCapture(), nullptr);
    // This point is further right than the limit that moves a tab in the test above, so the tab
    // stays only because of the style.
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next.right - 2, 10));
    EXPECT_EQ(strip.GetTab(0)->m_pPage, &pages[0]);
}

TEST_F(Strip3DInputTest, AStripInATabStopParentTakesTheFocusOnAClick)
{
    parent.ModifyStyle(0, WS_TABSTOP);
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two"});
    // Puts the focus elsewhere first, so that only the click can have brought it to the strip.
    parent.SetFocus();
    tabtest::Click(&strip, tabtest::Centre(Rect(1)));
    EXPECT_EQ(::GetFocus(), strip.m_hWnd);
}

TEST_F(Strip3DInputTest, AShortenedTabsTipShowsItsWholeLabel)
{
    Make(KRX3DTAB_TOP, 400, 30, {"Alphabetical", "Be"});
    // Makes the strip narrow enough to cut the long label while "Be" stays whole. The two
    // assertions after it confirm this, since the rest of the test needs one tab of each kind.
    strip.SetWindowPos(nullptr, 0, 0, 100, 30, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_TRUE(strip.GetTab(0)->m_bShortened);
    ASSERT_FALSE(strip.GetTab(1)->m_bShortened);
    const HWND tip = strip.m_toolTip.GetSafeHwnd();
    ASSERT_NE(tip, nullptr);
    const CPoint shortened = tabtest::Centre(Rect(0));
    // A tab whose label is whole registers no tool, so the count stays 0 until the pointer reaches
    // the shortened one.
    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(tabtest::Centre(Rect(1)).x, 10));
    EXPECT_EQ(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(shortened.x, shortened.y));
    ASSERT_EQ(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    char text[80] = {};
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    // The tooltip control copies the tool's text into the caller's memory, so the buffer has to be
    // set before the message is sent.
    info.lpszText = text;
    ASSERT_TRUE(::SendMessageA(tip, TTM_ENUMTOOLSA, 0, (LPARAM)&info));
    EXPECT_STREQ(text, "Alphabetical");
    EXPECT_EQ(info.hwnd, strip.m_hWnd);
    // The tool's id is the tab's index plus one, so tab 0 has id 1.
    EXPECT_EQ(info.uId, 1u);
    EXPECT_EQ(CRect(info.rect), Rect(0));
    // y = 28 is below every tab, for they end at 24 and an enlarged active one at 27. Leaving the
    // tab removes its tool again.
    strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(95, 28));
    EXPECT_EQ(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(Strip3DInputTest, WithLabelsHiddenAndNotShortenedEveryTabHasATip)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two"});
    POINT centre = tabtest::Centre(Rect(1));
    // While the label is shown whole the tab needs no tip, and -1 says that there is none.
    EXPECT_EQ(strip.OnToolHitTest(centre, nullptr), -1);
    // With shortening off, a row that does not fit hides its labels altogether. In 30 pixels that
    // happens here, and then each tab needs a tip although no label was cut.
    strip.SetShortenLabels(FALSE);
    strip.SetWindowPos(nullptr, 0, 0, 30, 30, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_FALSE(strip.m_bLabelsShown);
    centre = tabtest::Centre(Rect(1));
    TOOLINFOA info = {};
    // Index 1 plus one, the same numbering as the tool ids.
    EXPECT_EQ(strip.OnToolHitTest(centre, &info), 2);
    EXPECT_STREQ(info.lpszText, "Two");
    // The text is allocated for the caller, who frees it with free, as MFC's tooltip code does.
    std::free(info.lpszText);
    // The tabs begin at x = 7 and end above y = 28, so this point misses them on both axes.
    EXPECT_EQ(strip.OnToolHitTest(CPoint(1, 28), nullptr), -1);
}

} // namespace

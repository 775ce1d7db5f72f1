// The two-dimensional strip: geometry, scroll buttons and their repeat loop,
// clicks with and without Ctrl and Shift, fonts and colours.
#include "KRXTabControl.h"
#include "strip_test_support.h"
#include "tab_test_support.h"

#include <gtest/gtest.h>

#include <string>

using tabtest::Click;
using tabtest::FakeRepeatClock;
using tabtest::Note;
using tabtest::NotifyRecorder;
using tabtest::TestStrip;

namespace {

// Lays out strips with fixed tab widths, so that the expected pixels depend on the system's scroll
// bar height but not on its fonts. Tests with tabs of their own measured width call Make with an
// empty list and add the tab afterwards.
class TabStripTest : public testing::Test {
protected:
    // A strip of the width given, created empty and sized afterwards as the
    // tab window does, with tabs of the widths given.
    void Make(DWORD style, std::vector<int> widths, int width = 300)
    {
        ASSERT_TRUE(strip.Create(style | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 9));
        for (size_t i = 0; i < widths.size(); ++i)
            strip.AddTab(("tab " + std::to_string(i)).c_str(), &pages[i], nullptr, 0);
        // Adding a tab measures its label, so the fixed widths must come after the additions. They
        // must also come before the sizing, which works out the button states from them. At most
        // eight widths fit the pages array.
        SetWidths(widths);
        strip.SetWindowPos(nullptr, 0, 0, width, buttonSize, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void SetWidths(const std::vector<int>& widths)
    {
        for (size_t i = 0; i < widths.size(); ++i)
            strip.GetTab((int)i)->m_nWidth = widths[i];
    }
    CRect Box(int index) { return strip.GetTabBox(index); }
    CRect Button(UINT button)
    {
        CRect rect;
        strip.GetButtonRect(button, &rect);
        return rect;
    }
    // Answers -1 when no tab is active, whatever index the strip still remembers.
    int Active()
    {
        int index = -1;
        return strip.GetActiveTab(index) ? index : -1;
    }

    // The buttons are squares of this side, and the strip is made exactly as high.
    const int buttonSize = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    NotifyRecorder parent{600, 200};
    TestStrip strip;
    CWnd pages[8];
};

TEST_F(TabStripTest, TwoButtonsSitLeftOfTheTabs)
{
    Make(KRXTabControl::styleTwoButtons, {80, 100});
    EXPECT_EQ(strip.m_dwButtons, (DWORD)(KRXTabControl::buttonPrevious | KRXTabControl::buttonNext));
    // The tabs begin after both buttons. Tab 0 covers W to W + 80; tab 1 starts at W + 75 and is
    // 100 wide, so it ends at W + 175.
    const int W = 2 * buttonSize;
    EXPECT_EQ(Button(KRXTabControl::buttonPrevious), CRect(0, 0, buttonSize, buttonSize));
    EXPECT_EQ(Button(KRXTabControl::buttonNext), CRect(buttonSize, 0, W, buttonSize));
    // Rectangles of buttons the strip lacks are computed all the same.
    EXPECT_EQ(Button(KRXTabControl::buttonLast), CRect(W, 0, W + buttonSize, buttonSize));
    CRect tabs;
    strip.GetTabsRect(&tabs);
    EXPECT_EQ(tabs, CRect(W, 0, 300, buttonSize));
    // Each tab starts five pixels before the previous one ends.
    EXPECT_EQ(Box(0).left, W);
    EXPECT_EQ(Box(1).left, W + 75);
    EXPECT_EQ(Box(1).right, W + 175);
}

TEST_F(TabStripTest, FourButtonsOrNone)
{
    // The tab window settles the same pair of bits the other way, with four buttons, before it
    // creates its strip.
    Make(KRXTabControl::styleFourButtons | KRXTabControl::styleTwoButtons, {50});
    EXPECT_EQ(strip.m_dwButtons, (DWORD)(KRXTabControl::buttonPrevious | KRXTabControl::buttonNext))
        << "the two-button bit wins in the strip's own style";
    TestStrip four;
    ASSERT_TRUE(four.Create(KRXTabControl::styleFourButtons, CRect(0, 0, 100, 18), &parent, 10));
    // All four button bits together.
    EXPECT_EQ(four.m_dwButtons, 0xFu);
    TestStrip none;
    ASSERT_TRUE(none.Create(0, CRect(0, 0, 100, 18), &parent, 11));
    EXPECT_EQ(none.m_dwButtons, 0u);
    CRect tabs;
    none.GetTabsRect(&tabs);
    EXPECT_EQ(tabs.left, 0);
}

TEST_F(TabStripTest, TabsAreTrapezoidsHangingFromTheTop)
{
    Make(0, {80, 100});
    POINT top = {2, 1};
    // The same x as the point above but near the bottom, where the tab has become narrower.
    POINT bottomCorner = {2, buttonSize - 1};
    POINT middle = {40, buttonSize / 2};
    EXPECT_TRUE(strip.TabHitTest(0, &top));
    EXPECT_FALSE(strip.TabHitTest(0, &bottomCorner)) << "the slanted side cuts the corner";
    EXPECT_TRUE(strip.TabHitTest(0, &middle));
    // Tab 1 starts at 75, so x = 40 lies outside it.
    EXPECT_FALSE(strip.TabHitTest(1, &middle));
}

// The width comes from the bold font even though the tab is not active, so activating a tab needs
// no new layout of the row.
TEST_F(TabStripTest, LabelsAreMeasuredInBold)
{
    Make(0, {});
    // Added after Make, so the measured width is not replaced by a fixed one.
    strip.AddTab("Measured label", nullptr, nullptr, 0);
    CClientDC dc(&strip);
    // The first call hands back the font the device context came with. It is put back at the end,
    // because a font of the strip should not stay selected when the context goes.
    CFont* old = dc.SelectObject(strip.GetActiveFont());
    const int bold = dc.GetTextExtent(CString("Measured label")).cx;
    dc.SelectObject(strip.GetNormalFont());
    const int normal = dc.GetTextExtent(CString("Measured label")).cx;
    dc.SelectObject(old);
    // The label's bold extent plus 20 pixels for the slanted sides and spacing.
    EXPECT_EQ(strip.GetTab(0)->m_nWidth, bold + 20);
    EXPECT_GT(bold, normal);
}

TEST_F(TabStripTest, ARowNarrowerThanTheStripDisablesEveryButton)
{
    // The row is 60 + 55 = 115 pixels, which fits beside the four buttons, so there is nothing to
    // scroll in either direction.
    Make(KRXTabControl::styleFourButtons, {60, 60});
    EXPECT_EQ(strip.m_dwDisabled, 0xFu);
    EXPECT_EQ(strip.m_nScrollOffset, 0);
    strip.DeleteTab(1);
    strip.DeleteTab(0);
    // An empty row must count as fitting too; the states are recomputed by hand once both tabs are
    // gone.
    strip.UpdateButtons();
    EXPECT_EQ(strip.m_dwDisabled, 0xFu);
}

TEST_F(TabStripTest, AWideRowCanScrollOnlyTowardsItsEnd)
{
    // The row is 100 + 95 + 98 = 293 pixels because of the overlap. At offset 0 its start is in
    // view, so the two backward buttons are off and the two forward ones stay on.
    Make(KRXTabControl::styleFourButtons, {100, 100, 103});
    EXPECT_EQ(strip.m_dwDisabled, (DWORD)(KRXTabControl::buttonFirst | KRXTabControl::buttonPrevious));
}

// Four buttons on a strip of 300 pixels; the row of 293 pixels overhangs
// the tabs area by 65.
class ScrollButtonTest : public TabStripTest {
protected:
    void SetUp() override
    {
        Make(KRXTabControl::styleFourButtons, {100, 100, 103});
        CRect tabs;
        strip.GetTabsRect(&tabs);
        // The offset at which the row's right end meets the right end of the tabs area. It is
        // negative, as offsets move the row left: with a scroll bar height of 17 it is 300 - 72 -
        // 293 = -65.
        endOffset = tabs.right - (tabs.left + 293);
        ASSERT_EQ(endOffset, 300 - 4 * buttonSize - 293);
    }
    int endOffset = 0;
};

TEST_F(ScrollButtonTest, AQuickPressStepsOnce)
{
    tabtest::QuickPress(&strip, tabtest::Centre(Button(KRXTabControl::buttonNext)));
    // One step is 10 pixels. From -10 the row can go both ways, so no button is disabled any more.
    EXPECT_EQ(strip.m_nScrollOffset, -10);
    EXPECT_EQ(strip.m_dwDisabled, 0u);
    EXPECT_EQ(strip.m_dwPressed, 0u) << "the release ends the press";
    EXPECT_EQ(::GetCapture(), nullptr);
    tabtest::QuickPress(&strip, tabtest::Centre(Button(KRXTabControl::buttonPrevious)));
    EXPECT_EQ(strip.m_nScrollOffset, 0);
    EXPECT_EQ(strip.m_dwDisabled, (DWORD)(KRXTabControl::buttonFirst | KRXTabControl::buttonPrevious));
}

TEST_F(ScrollButtonTest, HoldingNextStepsAtOnceThenAfter300msThenEvery20ms)
{
    FakeRepeatClock clock(&strip);
    // Later than the last expected step at 406, so the steps end because the row does and not
    // because of the release.
    clock.ReleaseAt(500);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Button(KRXTabControl::buttonNext).left + 2, 2));
    // The first step comes with the press. The wait must exceed 300 ms, so the second falls on
    // 301; after that more than 20 ms must pass, giving 301 + 21 = 322, then 343 and so on.
    const std::vector<DWORD> expected = {0, 301, 322, 343, 364, 385, 406};
    EXPECT_EQ(clock.StepTimes(), expected);
    ASSERT_FALSE(clock.samples.empty());
    EXPECT_EQ(clock.samples[0].offset, -10);
    EXPECT_EQ(clock.samples[1].offset, -20);
    // Six steps of 10 reach -60, and the seventh covers only the 5 pixels that remain.
    EXPECT_EQ(strip.m_nScrollOffset, endOffset) << "the last step stops at the row's end";
    EXPECT_EQ(strip.m_dwDisabled, (DWORD)(KRXTabControl::buttonNext | KRXTabControl::buttonLast));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrollButtonTest, LastAndFirstJumpOnceAndDoNotRepeat)
{
    FakeRepeatClock clock(&strip);
    // Held past the 300 ms at which the next button would repeat, so a single step time shows that
    // this button does not.
    clock.ReleaseAt(400);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Button(KRXTabControl::buttonLast).left + 2, 2));
    EXPECT_EQ(strip.m_nScrollOffset, endOffset);
    EXPECT_EQ(clock.StepTimes(), std::vector<DWORD>{0});

    FakeRepeatClock again(&strip);
    again.ReleaseAt(400);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Button(KRXTabControl::buttonFirst).left + 2, 2));
    EXPECT_EQ(strip.m_nScrollOffset, 0);
    EXPECT_EQ(strip.m_dwDisabled, (DWORD)(KRXTabControl::buttonFirst | KRXTabControl::buttonPrevious));
}

TEST_F(ScrollButtonTest, ADisabledButtonDoesNothing)
{
    FakeRepeatClock clock(&strip);
    // At offset 0 the previous button is disabled. The press starts no loop to consume the queued
    // release, which the helper then pumps out itself.
    tabtest::QuickPress(&strip, tabtest::Centre(Button(KRXTabControl::buttonPrevious)));
    EXPECT_EQ(strip.m_nScrollOffset, 0);
    EXPECT_TRUE(clock.samples.empty()) << "no repeat loop ran";
}

TEST_F(ScrollButtonTest, LosingTheCaptureEndsThePress)
{
    FakeRepeatClock clock(&strip);
    // A lambda cannot capture a fixture member by value, so it gets a local copy of the pointer.
    TestStrip* pStrip = &strip;
    // Drops the capture once the fake time has passed 350, when the repeat that began at 301 is
    // already running. The press must then end with no button release at all.
    clock.onWait = [pStrip](DWORD now) {
        if (now > 350)
            ::ReleaseCapture();
        // Keeps a broken loop from running for ever.
        if (now > 5000)
            pStrip->PostMessage(WM_LBUTTONUP, 0, 0);
    };
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Button(KRXTabControl::buttonNext).left + 2, 2));
    ASSERT_FALSE(clock.samples.empty());
    EXPECT_LT(clock.samples.back().time, 1000u);
    EXPECT_EQ(strip.m_dwPressed, 0u);
}

TEST_F(ScrollButtonTest, AQuitMessageDuringThePressIsKept)
{
    FakeRepeatClock clock(&strip);
    TestStrip* pStrip = &strip;
    // Posts the quit while the first 300 ms wait is still on, so that the loop meets it before a
    // second step is due.
    clock.onWait = [pStrip](DWORD now) {
        if (now < 400)
            ::PostQuitMessage(3);
        if (now > 5000)
            pStrip->PostMessage(WM_LBUTTONUP, 0, 0);
    };
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Button(KRXTabControl::buttonNext).left + 2, 2));
    MSG msg;
    // The loop has to put the quit message back with its exit code, or the program's main loop
    // would miss it. Removing it here also keeps it from reaching later tests on this thread.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // Just the immediate step was made; the quit ended the press before the repeat.
    EXPECT_EQ(strip.m_nScrollOffset, -10);
}

TEST_F(TabStripTest, ScrollingATabIntoViewKeepsAMargin)
{
    // Six tabs of 80 on a strip whose tabs area is 300 - 4 buttons wide.
    Make(KRXTabControl::styleFourButtons, {80, 80, 80, 80, 80, 80}, 300);
    CRect tabs;
    strip.GetTabsRect(&tabs);
    // The row is 80 + 5 * 75 = 455 pixels and tab 3 covers 225 to 305. In an area of 228 pixels it
    // moves to offset 228 - 20 - 305 = -97, which leaves 20 pixels of the next tab in view.
    strip.ScrollToTab(3);
    EXPECT_EQ(Box(3).right, tabs.right - 20);
    // After the last tab there is nothing to hint at, so the margin is dropped: 228 - 455 = -227,
    // the end of the row.
    strip.ScrollToTab(5);
    EXPECT_EQ(Box(5).right, tabs.right) << "the last tab ends flush";
    EXPECT_EQ(strip.m_dwDisabled, (DWORD)(KRXTabControl::buttonNext | KRXTabControl::buttonLast));
    strip.ScrollToTab(0);
    EXPECT_EQ(Box(0).left, tabs.left) << "the first tab starts flush";
    // At offset 0 tab 1 covers 75 to 155, inside the area already.
    strip.ScrollToTab(1);
    EXPECT_EQ(Box(0).left, tabs.left) << "a tab in full view stays where it is";
}

TEST_F(TabStripTest, ATabWiderThanTheStripLessTheMarginEndsFlush)
{
    Make(KRXTabControl::styleTwoButtons, {60, 210, 60}, 260);
    CRect tabs;
    strip.GetTabsRect(&tabs);
    // Checks that the system's metrics produce the case meant. With buttons of 18 the area is 260
    // - 36 = 224 pixels: the tab of 210 fits, but not with its margin of 20.
    ASSERT_GE(210 + 20, tabs.Width());
    strip.ScrollToTab(1);
    EXPECT_EQ(Box(1).right, tabs.right);
}

TEST_F(TabStripTest, ActivatingATabScrollsItIntoView)
{
    Make(KRXTabControl::styleFourButtons, {80, 80, 80, 80, 80, 80});
    // Tab 4 is not the last of the six, so it keeps the margin of 20 that scrolling to it directly
    // would give.
    strip.ActivateTab(4);
    CRect tabs;
    strip.GetTabsRect(&tabs);
    EXPECT_EQ(Box(4).right, tabs.right - 20);
}

TEST_F(TabStripTest, APlainClickActivatesAndASecondClickReportsTheActiveClick)
{
    Make(0, {80, 80, 80});
    Click(&strip, tabtest::Centre(Box(1)));
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.nCtrlID, 9);
    Click(&strip, tabtest::Centre(Box(1)));
    // The count stays at one from the first click; the second produces the other message instead.
    EXPECT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    ASSERT_EQ(parent.Of(TABN_ACTIVECLICK).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVECLICK)[0].wParam, 1u);
}

TEST_F(TabStripTest, AClickOutsideEveryTabChangesNothing)
{
    Make(0, {80, 80});
    // Two tabs of 80 end at 155, so x = 290 hits the empty part of the strip.
    Click(&strip, CPoint(290, 5));
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_EQ(Active(), -1);
}

TEST_F(TabStripTest, APlainClickClearsTheMultipleSelection)
{
    Make(0, {80, 80, 80, 80});
    strip.ActivateTab(0);
    strip.SelectTab(2);
    // Tab 0 was active and tab 2 marked by the call; the click must drop both marks, not just that
    // of the previous active tab.
    Click(&strip, tabtest::Centre(Box(3)));
    EXPECT_EQ(Active(), 3);
    EXPECT_FALSE(strip.GetTab(0)->m_bSelected);
    EXPECT_FALSE(strip.GetTab(2)->m_bSelected);
    EXPECT_TRUE(strip.GetTab(3)->m_bSelected);
}

TEST_F(TabStripTest, ACtrlClickOnTheActiveTabLeavesNoneActiveAndSendsNothing)
{
    Make(0, {80, 80, 80});
    strip.ActivateTab(1);
    parent.notes.clear();
    // A Ctrl click on the active tab takes away its mark and its activation together, with no
    // notification, so the parent can't learn of it from a message.
    Click(&strip, tabtest::Centre(Box(1)), MK_CONTROL);
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_EQ(Active(), -1);
    EXPECT_FALSE(strip.GetTab(1)->m_bSelected);

    // With no tab active, this click counts as an activation with previous index -1 and not as a
    // click on the active tab.
    Click(&strip, tabtest::Centre(Box(1)));
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.nPrevTab, -1);
    EXPECT_EQ(Active(), 1);
}

// Unlike SelectTab, which tells the parent, toggling with Ctrl sends nothing in either direction.
TEST_F(TabStripTest, ACtrlClickTogglesAnotherTabsMarkQuietly)
{
    Make(0, {80, 80, 80});
    strip.ActivateTab(0);
    parent.notes.clear();
    Click(&strip, tabtest::Centre(Box(2)), MK_CONTROL);
    EXPECT_TRUE(strip.GetTab(2)->m_bSelected);
    EXPECT_EQ(Active(), 0);
    Click(&strip, tabtest::Centre(Box(2)), MK_CONTROL);
    EXPECT_FALSE(strip.GetTab(2)->m_bSelected);
    EXPECT_TRUE(parent.notes.empty());
}

TEST_F(TabStripTest, AShiftClickMarksTheRangeFromTheActiveTab)
{
    // Six tabs of 60 need 60 + 5 * 55 = 335 pixels; a strip of 500 keeps them all in view, so
    // clicks land where the boxes are.
    Make(0, {60, 60, 60, 60, 60, 60}, 500);
    strip.ActivateTab(1);
    // Marks a tab outside the coming range, to show that the Shift click replaces the selection
    // instead of adding to it.
    Click(&strip, tabtest::Centre(Box(5)), MK_CONTROL);
    parent.notes.clear();
    Click(&strip, tabtest::Centre(Box(4)), MK_SHIFT);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(strip.GetTab(i)->m_bSelected, i >= 1 && i <= 4) << i;
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 4u);
    // The old selection is cleared before the range is marked, so the record names no previous tab
    // although tab 1 was active.
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.nPrevTab, -1);
    EXPECT_EQ(Active(), 4);
}

TEST_F(TabStripTest, ADoubleClickReportsTheTabUnderTheMouse)
{
    Make(0, {80, 80, 80});
    // Three tabs of 80 end at 230, so this point is beside the row.
    tabtest::DoubleClick(&strip, CPoint(295, 5));
    EXPECT_TRUE(parent.Of(TABN_DBLCLK).empty());
    tabtest::DoubleClick(&strip, tabtest::Centre(Box(2)));
    ASSERT_EQ(parent.Of(TABN_DBLCLK).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_DBLCLK)[0].wParam, 2u);
}

TEST_F(TabStripTest, InsertingBeforeTheActiveTabKeepsItActive)
{
    Make(0, {80, 80});
    strip.ActivateTab(1);
    // Page 1 moves from index 1 to 2 and the active index has to follow it; the page comparison
    // below shows it is still the same tab.
    strip.InsertTab(0, "new", &pages[5], nullptr, 0);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(strip.GetTab(2)->m_pPage, &pages[1]);
    // Index 3 equals the count, so the tab goes to the end and the active index does not move.
    strip.InsertTab(3, "after", &pages[6], nullptr, 0);
    EXPECT_EQ(Active(), 2);
}

TEST_F(TabStripTest, ANewFontReplacesACopyAndRelaysTheTabs)
{
    Make(0, {});
    strip.AddTab("Some label", nullptr, nullptr, 0);
    const int before = strip.GetTab(0)->m_nWidth;
    CFont wide;
    ASSERT_TRUE(wide.CreateFont(30, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    EXPECT_TRUE(strip.SetActiveFont(&wide));
    // Labels are measured in the active font, so a larger one must widen the existing tabs at
    // once.
    EXPECT_GT(strip.GetTab(0)->m_nWidth, before);
    LOGFONTA copy;
    ASSERT_TRUE(strip.GetActiveFont()->GetLogFont(&copy));
    EXPECT_EQ(copy.lfHeight, 30);
    // The strip made a font of its own from the description, so the caller's font may go away
    // without harm to it.
    EXPECT_NE(strip.GetActiveFont()->m_hObject, wide.m_hObject);

    // Refused cases: no font, a font kind that does not exist, and below a CFont that holds no
    // font handle. The previous normal font must survive them.
    EXPECT_FALSE(strip.SetFontIndirect(nullptr, 0, TRUE));
    EXPECT_FALSE(strip.SetFontIndirect(&wide, 3, TRUE));
    CFont empty;
    EXPECT_FALSE(strip.SetNormalFont(&empty));
    ASSERT_TRUE(strip.GetNormalFont()->GetLogFont(&copy));
    EXPECT_STREQ(copy.lfFaceName, "Tahoma");
}

TEST_F(TabStripTest, AfterASystemColourChangeEveryLabelUsesTheButtonTextColour)
{
    Make(0, {80});
    // Puts a colour of its own into one entry, so the loop below also shows that such a setting is
    // overwritten.
    strip.m_textColours[KRXTabControl::stateActive] = RGB(1, 2, 3);
    strip.SendMessage(WM_SYSCOLORCHANGE);
    for (COLORREF colour : strip.m_textColours)
        EXPECT_EQ(colour, ::GetSysColor(COLOR_BTNTEXT));
}

} // namespace

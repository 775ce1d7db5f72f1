// The main frame in the running program: its layout, the splitter animation
// step by step, the palette answer, the web-page commands and its caption.
#include "exhibra_resource.h"
#include "exhibra_test_support.h"

#include "ToolkitResource.h"
#include "classlib_testkit.h"
#include "editor_resource.h"

#include <shellapi.h>

namespace exhibratest {
namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0 &&
           text.compare(0, 8, "https://") == 0;
}

class MainFrameTest : public ExhibraTest {
protected:
    int TopRow() const
    {
        int nHeight = 0;
        int nMin = 0;
        Frame()->GetSplitter().GetRowInfo(0, nHeight, nMin);
        return nHeight;
    }
    int ClientHeight() const
    {
        CRect client;
        Frame()->GetClientRect(&client);
        return client.Height();
    }
    void SetTopRow(int nHeight)
    {
        // A minimum of 0 keeps the splitter from collapsing a low row; RecalcLayout then applies
        // the height, and the check confirms that it was taken.
        Frame()->GetSplitter().SetRowInfo(0, nHeight, 0);
        Frame()->GetSplitter().RecalcLayout();
        ASSERT_EQ(TopRow(), nHeight);
    }
    // The test stands in for the timer: the real one is stopped so that a
    // slow machine does not deliver ticks of its own while the test pumps.
    void Tick(UINT_PTR nID)
    {
        Frame()->KillTimer(nID);
        Frame()->SendMessage(WM_TIMER, nID);
    }
    BOOL IsStripVisible() const { return Tabs()->GetTabCtrl()->IsWindowVisible(); }
};

TEST_F(MainFrameTest, TheFrameOpensMaximisedWithTheSplitterAtHalfHeightAndThirtyPercentWidth)
{
    EXPECT_TRUE(Frame()->IsZoomed());
    CRect client;
    Frame()->GetClientRect(&client);
    // The product is cut to a whole number, not rounded: a client height of 701 gives 350. The
    // width below is cut in the same way.
    EXPECT_EQ(TopRow(), (int)(client.Height() * 0.5));
    int nWidth = 0;
    int nMin = 0;
    Frame()->GetSplitter().GetColumnInfo(0, nWidth, nMin);
    EXPECT_EQ(nWidth, (int)(client.Width() * 0.3));

    CString title;
    Frame()->GetWindowText(title);
    EXPECT_STREQ(title, "Lumivex Edit Exhibra");
}

TEST_F(MainFrameTest, ShrinkingStopsAtTheFirstTickAtOrBelowHalfAndTakesOneMoreStep)
{
    const int nHalf = (int)(ClientHeight() * 0.5);
    // Each tick moves the row by 10 and looks at the height it had before the step. From 25 above
    // half it goes to 15, 5 and -5; the fourth tick finds it below half, moves it once more to -15
    // and ends the animation.
    SetTopRow(nHalf + 25);
    Frame()->ShowTabWindow(FALSE);
    EXPECT_TRUE(Frame()->IsAnimating());
    // Layout is off while the row moves and must be on again after the last step, or the pages
    // would no longer follow the window's size.
    EXPECT_FALSE(Tabs()->IsLayoutEnabled());

    Tick(ID_TIMER_SHRINK);
    EXPECT_EQ(TopRow(), nHalf + 15);
    Tick(ID_TIMER_SHRINK);
    EXPECT_EQ(TopRow(), nHalf + 5);
    Tick(ID_TIMER_SHRINK);
    EXPECT_EQ(TopRow(), nHalf - 5);
    EXPECT_TRUE(Frame()->IsAnimating());
    Tick(ID_TIMER_SHRINK);
    EXPECT_EQ(TopRow(), nHalf - 15);
    EXPECT_FALSE(Frame()->IsAnimating());
    EXPECT_TRUE(Tabs()->IsLayoutEnabled());
}

TEST_F(MainFrameTest, ExpandingHidesTheStripAndShowsItAgainAfterTheLastStep)
{
    // Expanding aims at 70 pixels less than the client height. From 15 short of that the row goes
    // to -5 and +5; the next tick finds it past the mark, adds a last 10 and ends.
    const int nStop = ClientHeight() - 70;
    SetTopRow(nStop - 15);
    Frame()->StartExpand();
    EXPECT_TRUE(Frame()->IsAnimating());
    EXPECT_FALSE(IsStripVisible());

    Tick(ID_TIMER_EXPAND);
    EXPECT_EQ(TopRow(), nStop - 5);
    Tick(ID_TIMER_EXPAND);
    EXPECT_EQ(TopRow(), nStop + 5);
    EXPECT_TRUE(Frame()->IsAnimating());
    EXPECT_FALSE(IsStripVisible());
    Tick(ID_TIMER_EXPAND);
    EXPECT_EQ(TopRow(), nStop + 15);
    EXPECT_FALSE(Frame()->IsAnimating());
    EXPECT_TRUE(IsStripVisible());
    EXPECT_TRUE(Tabs()->IsLayoutEnabled());
}

TEST_F(MainFrameTest, NoAnimationStartsWhereTheRowIsAlreadyThereAndOtherTimersDoNothing)
{
    // The row already stands at half height, so there is nothing to shrink, and the strip must not
    // be hidden for an animation that never runs.
    Frame()->ShowTabWindow(FALSE);
    EXPECT_FALSE(Frame()->IsAnimating()) << "the row starts at half height";
    EXPECT_TRUE(IsStripVisible());

    const int nRow = TopRow();
    Frame()->SendMessage(WM_TIMER, 7);
    EXPECT_EQ(TopRow(), nRow);
}

TEST_F(MainFrameTest, TheFirstLeafSelectedInTheShownWindowShrinksATallTopRowOnce)
{
    const int nHalf = (int)(ClientHeight() * 0.5);
    SetTopRow(nHalf + 40);
    ClickItem("Demo Gallery");
    EXPECT_FALSE(Frame()->IsAnimating()) << "a folder is no leaf";
    EXPECT_EQ(TopRow(), nHalf + 40);
    ClickItem("Dialog");
    // Here the real timer drives the animation, so the test pumps until it is over. From 40 above
    // half the row reaches half after four steps and takes a fifth, ending 10 below.
    EXPECT_TRUE(krx::test::PumpUntil([this] { return !Frame()->IsAnimating(); }));
    EXPECT_LE(TopRow(), nHalf);

    // The row is made tall again, so only the fact that a leaf was selected before can hold the
    // animation back.
    SetTopRow(nHalf + 40);
    ClickItem("Clyster");
    EXPECT_FALSE(Frame()->IsAnimating());
    // The condition never comes true, so the queue is pumped until the limit runs out, which gives
    // a timer started by mistake the chance to move the row.
    krx::test::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(TopRow(), nHalf + 40);
}

TEST_F(MainFrameTest, WhileTheSplitterAnimatesTheTabWindowNeitherLaysOutNorPaintsGrey)
{
    CWnd* pPage = ActivePage();
    ASSERT_NE(pPage, nullptr);
    CRect before;
    pPage->GetWindowRect(&before);

    Tabs()->EnableLayout(FALSE);
    CRect tabs;
    Tabs()->GetClientRect(&tabs);
    // The upper left corner stays where it is, so a changed page rectangle could only come from
    // the tab window laying out its page.
    Tabs()->SetWindowPos(nullptr, 0, 0, tabs.Width() - 60, tabs.Height() - 60, SWP_NOMOVE | SWP_NOZORDER);
    CRect during;
    pPage->GetWindowRect(&during);
    EXPECT_EQ(during, before);

    CClientDC dc(Tabs());
    // The background is erased into a small bitmap instead of the screen, so windows lying in
    // front cannot disturb the pixels read back.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 8, 8);
    CBitmap* pOld = memory.SelectObject(&bitmap);
    Tabs()->SendMessage(WM_ERASEBKGND, (WPARAM)memory.GetSafeHdc());
    EXPECT_EQ(memory.GetPixel(2, 2), RGB(255, 255, 255));
    Tabs()->EnableLayout(TRUE);
    Tabs()->SendMessage(WM_ERASEBKGND, (WPARAM)memory.GetSafeHdc());
    // The bitmap may hold fewer colours than the system colour needs, so the expected grey is
    // matched to what it can show.
    EXPECT_EQ(memory.GetPixel(2, 2), memory.GetNearestColor(::GetSysColor(COLOR_BTNFACE)));
    // A bitmap must not be destroyed while it is selected in a device context, so the old one goes
    // back first.
    memory.SelectObject(pOld);

    // The size has to differ from the one set above; with the same size no WM_SIZE would arrive
    // and the page would stay as it was.
    Tabs()->SetWindowPos(nullptr, 0, 0, tabs.Width() - 80, tabs.Height() - 80, SWP_NOMOVE | SWP_NOZORDER);
    CRect after;
    pPage->GetWindowRect(&after);
    EXPECT_NE(after, before);
}

TEST_F(MainFrameTest, TheWebCommandsOpenTheProductAndSupportPages)
{
    // SendMessage returns after the command has been handled, so the recorded calls stand in the
    // order of these two lines.
    Frame()->SendMessage(WM_COMMAND, ID_HELP_WEBSITE);
    Frame()->SendMessage(WM_COMMAND, ID_ORDER_CENTER);
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[0].verb, "open");
    EXPECT_TRUE(EndsWith(shellCalls[0].file, "/products/skarven")) << shellCalls[0].file;
    EXPECT_EQ(shellCalls[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(shellCalls[1].verb, "open");
    EXPECT_TRUE(EndsWith(shellCalls[1].file, "/support/request-support")) << shellCalls[1].file;
    EXPECT_EQ(shellCalls[1].parameters, "(null)");
}

TEST_F(MainFrameTest, AWebPageNoProgramOpensIsReportedWithItsAddress)
{
    // The menu command and the toolbar's globe button are one command.
    for (UINT nID : {(UINT)ID_HELP_WEBSITE, (UINT)ID_ORDER_CENTER}) {
        // The values are 31 and 2, both in the failure range up to 32. The message is the same for
        // each, whatever the reason.
        for (INT_PTR answer : {(INT_PTR)SE_ERR_NOASSOC, (INT_PTR)ERROR_FILE_NOT_FOUND}) {
            shellCalls.clear();
            shellAnswer = answer;
            krx::test::MessageBoxScript boxes({IDOK});
            Frame()->SendMessage(WM_COMMAND, nID);
            ASSERT_EQ(shellCalls.size(), 1u);
            ASSERT_EQ(boxes.Shown().size(), 1u) << nID;
            EXPECT_EQ(boxes.Shown()[0].text, "No program on this computer could open the web page\n" + shellCalls[0].file);
            EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(MainFrameTest, ThePaletteQueryIsAlwaysAnsweredFalse)
{
    // A zero answer tells Windows that the frame realised no palette.
    EXPECT_EQ(Frame()->SendMessage(WM_QUERYNEWPALETTE), 0);
}

TEST_F(MainFrameTest, ClosingTheProgramDeletesTheRecordsAndAsksNothing)
{
    ClickItem("Dialog");
    ClickItem("Order");
    // The script holds no answers, since no box is expected; it is there to record one that
    // appears while the program closes.
    krx::test::MessageBoxScript noBoxes;
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    // With the pointer null, TearDown skips closing the frame a second time.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(noBoxes.Shown().empty());
}

// Cases that look at the foreground window: they run alone. The program
// starts as from the desktop, which is in front until the frame shows.
class FrameFocusTest : public ExhibraTest {
protected:
    void SetUp() override
    {
        ::SetForegroundWindow(::GetDesktopWindow());
        ExhibraTest::SetUp();
    }
};

TEST_F(FrameFocusTest, TheFrameIsDrawnActiveFromStartUp)
{
    // Windows may refuse to bring a window to the front, which says nothing about the frame, so
    // the case is skipped then.
    if (::GetForegroundWindow() != Frame()->m_hWnd)
        GTEST_SKIP() << "another window is in front";
    EXPECT_EQ(::GetActiveWindow(), Frame()->m_hWnd);
    // With equal colours the pixel test at the end could not tell an active caption from an
    // inactive one.
    ASSERT_NE(::GetSysColor(COLOR_ACTIVECAPTION), ::GetSysColor(COLOR_INACTIVECAPTION));
    // Draws the caption at once, so the pixel read below is not one left from before.
    Frame()->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect window;
    Frame()->GetWindowRect(&window);
    // The caption bar halfway across, between the title and the buttons.
    const int y = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
    // GetWindowDC covers the caption too and has its origin at the window's corner, so the point
    // is given in window coordinates.
    HDC hDC = ::GetWindowDC(Frame()->m_hWnd);
    const COLORREF caption = ::GetPixel(hDC, window.Width() / 2, y);
    ::ReleaseDC(Frame()->m_hWnd, hDC);
    EXPECT_EQ(caption, ::GetSysColor(COLOR_ACTIVECAPTION));
}

TEST(ExhibraResources, TheProgramHoldsTheCursorsOfItsComponents)
{
    // By number, as the splitter, the tab window, the editor's gutter and
    // the list controls' header load them.
    EXPECT_TRUE(krx::test::HoldsCursors({{AFX_IDC_HSPLITBAR, {15, 15}},
                                         {AFX_IDC_VSPLITBAR, {15, 15}},
                                         {IDC_KRXEDIT_GUTTER, {12, 0}},
                                         {IDC_KRXLIST_DIVIDER, {10, 8}}}));
}

} // namespace
} // namespace exhibratest

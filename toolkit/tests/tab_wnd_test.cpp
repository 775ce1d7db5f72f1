// The tab window: pages made from class records, activation by click and by
// call, the notify window, the shared scroll bars, layout and the divider.
#include "KRXTabWnd.h"
#include "tab_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using tabtest::Note;
using tabtest::NotifyRecorder;

namespace {

constexpr UINT kTabWndID = 42;
// The numbers the tab window gives its own children: the strip and the two shared scroll bars.
// Pages it creates are numbered from 0xEB00.
constexpr UINT kStripID = 0xEA30;
constexpr UINT kHScrollID = 0xEC00;
constexpr UINT kVScrollID = 0xECFF;

// A page that records the scroll messages it is sent and deletes itself
// with its window.
class CTestPage : public CWnd {
    // Gives the class a record with a factory, which AddTab needs to create the page itself.
    DECLARE_DYNCREATE(CTestPage)

public:
    struct Scroll {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Scroll> scrolls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            scrolls.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Such a page must be made with new, and no test may delete it. Its pointer is dead once its
    // window is destroyed, be it directly or along with the tab window.
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CTestPage, CWnd)

// A page whose window cannot be made.
class CFailingPage : public CWnd {
    DECLARE_DYNCREATE(CFailingPage)

protected:
    // Makes window creation fail. The class library then calls PostNcDestroy, so the object
    // deletes itself and whoever created it must not touch it again.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CFailingPage, CWnd)

// A view page, which becomes its frame's active view instead of taking the focus.
class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

protected:
    // Pure virtual in CView, so it has to be defined even though nothing is drawn.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTestView, CView)

// A class record of something that is no window.
class CNotAWindow : public CObject {
    // The factory works but yields an object that is not a CWnd, so the tab window has to check
    // the kind before using it as a page.
    DECLARE_DYNCREATE(CNotAWindow)
};
IMPLEMENT_DYNCREATE(CNotAWindow, CObject)

// The tab window with its divider cursor open to the tests.
class CTestTabWnd : public KRXTabWnd {
public:
    using KRXTabWnd::m_hDividerCursor;
};

// Holds a tab window inside a recording parent. The parent is declared first and so outlives the
// tab window, whose notifications go to it by default.
class TabWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Gives the parent a sunken edge beforehand, so that a test can see creation take it away.
        parent.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        ASSERT_TRUE(tabs.Create(&parent, WS_CHILD | WS_VISIBLE | TABWND_FOURBUTTONS, kTabWndID));
    }
    // Three pages from the class record, the window then sized.
    void AddPages(int count = 3, int width = 400, int height = 200)
    {
        // The identifier -1 asks the tab window to number the page itself.
        for (int i = 0; i < count; ++i)
            tabs.AddTab(RUNTIME_CLASS(CTestPage), "page", nullptr, (UINT)-1);
        Resize(width, height);
    }
    void Resize(int clientWidth, int clientHeight)
    {
        // The tests reason in client coordinates, so the border is added here. With a client edge
        // of 2 pixels on each side, a client area of 400 by 200 takes a window of 404 by 204.
        CRect outside(0, 0, clientWidth, clientHeight);
        ::AdjustWindowRectEx(&outside, tabs.GetStyle(), FALSE, tabs.GetExStyle());
        tabs.SetWindowPos(nullptr, 0, 0, outside.Width(), outside.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Answers null for a tab that has no page. The cast is unchecked, so the result may be used as
    // a CTestPage just where the test added one.
    CTestPage* Page(int index)
    {
        LPCTSTR label = nullptr;
        BOOL selected = FALSE;
        CWnd* page = nullptr;
        void* data1 = nullptr;
        DWORD data2 = 0;
        tabs.GetTabInfo(index, label, selected, page, data1, data2);
        return static_cast<CTestPage*>(page);
    }
    KRXTabControl* Strip() { return static_cast<KRXTabControl*>(tabs.GetTabCtrl()); }
    // A child's rectangle in the tab window's client coordinates.
    CRect ChildRect(CWnd* child)
    {
        // Window rectangles come in screen coordinates and have to be converted before they can be
        // compared with the layout.
        CRect rect;
        child->GetWindowRect(&rect);
        tabs.ScreenToClient(&rect);
        return rect;
    }
    CRect ChildRect(UINT id) { return ChildRect(tabs.GetDlgItem(id)); }
    // Reads the child's own style bit. IsWindowVisible would also depend on the windows above it.
    BOOL Visible(UINT id) { return (tabs.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // Clicks the centre of the region's bounding box, which lies inside the trapezoid; its lower
    // corners would miss the tab.
    void ClickTab(int index)
    {
        CRgn rgn;
        Strip()->GetTabRgn(index, &rgn);
        CRect box;
        rgn.GetRgnBox(&box);
        tabtest::Click(Strip(), tabtest::Centre(box));
    }
    // One pixel less than the side of a strip button, which is this metric plus one.
    int StripHeight() const { return ::GetSystemMetrics(SM_CYHSCROLL); }

    NotifyRecorder parent{600, 400};
    CTestTabWnd tabs;
};

TEST_F(TabWndTest, CreationMakesTheStripAndTwoHiddenBars)
{
    EXPECT_EQ(tabs.GetTabCtrl()->GetDlgCtrlID(), (int)kStripID);
    EXPECT_TRUE(tabs.GetTabCtrl()->IsKindOf(RUNTIME_CLASS(KRXTabControl)));
    ASSERT_NE(tabs.GetDlgItem(kHScrollID), nullptr);
    ASSERT_NE(tabs.GetDlgItem(kVScrollID), nullptr);
    EXPECT_FALSE(Visible(kHScrollID));
    EXPECT_FALSE(Visible(kVScrollID));
    // The vertical bar needs its style bit; without it the control would be a horizontal one.
    EXPECT_EQ(tabs.GetDlgItem(kVScrollID)->GetStyle() & SBS_VERT, (DWORD)SBS_VERT);
    EXPECT_EQ(tabs.GetNotifyWnd(), &parent);
    // The sunken edge moves from the parent to the tab window.
    EXPECT_FALSE(parent.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(tabs.GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(TabWndTest, TheButtonBitsGoToTheStripAndNotToTheWindow)
{
    // With both bits set the tab window chooses four buttons, while a strip created directly with
    // both chooses two.
    KRXTabWnd both;
    ASSERT_TRUE(both.Create(&parent, WS_CHILD | TABWND_TWOBUTTONS | TABWND_FOURBUTTONS, 43));
    // The bits are taken out before the window is created, since as plain window style bits they
    // would mean something else to Windows.
    EXPECT_EQ(both.GetStyle() & (TABWND_TWOBUTTONS | TABWND_FOURBUTTONS), 0u);
    const int button = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    CRect area;
    static_cast<KRXTabControl*>(both.GetTabCtrl())->GetTabsRect(&area);
    // The left edge of the tabs area tells the number of buttons: it lies after the last of them,
    // or at 0 without any.
    EXPECT_EQ(area.left, 4 * button);

    KRXTabWnd two;
    ASSERT_TRUE(two.Create(&parent, WS_CHILD | TABWND_TWOBUTTONS, 44));
    static_cast<KRXTabControl*>(two.GetTabCtrl())->GetTabsRect(&area);
    EXPECT_EQ(area.left, 2 * button);

    KRXTabWnd none;
    ASSERT_TRUE(none.Create(&parent, WS_CHILD, 45));
    static_cast<KRXTabControl*>(none.GetTabCtrl())->GetTabsRect(&area);
    EXPECT_EQ(area.left, 0);
}

TEST_F(TabWndTest, PagesFromClassRecordsGetNumberedIdentifiers)
{
    AddPages(3);
    // The fourth page has index 3 and gets 0xEB00 + 3; the fifth keeps the number it was given.
    tabs.AddTab(RUNTIME_CLASS(CTestPage), "fourth", nullptr, (UINT)-1);
    tabs.AddTab(RUNTIME_CLASS(CTestPage), "own id", nullptr, 1234);
    EXPECT_EQ(tabs.GetTabCount(), 5);
    EXPECT_EQ(Page(0)->GetDlgCtrlID(), 0xEB00);
    EXPECT_EQ(Page(3)->GetDlgCtrlID(), 0xEB03);
    EXPECT_EQ(Page(4)->GetDlgCtrlID(), 1234);
    EXPECT_EQ(Page(3)->GetParent(), &tabs);
}

TEST_F(TabWndTest, APageThatCannotBeMadeStillGetsItsTab)
{
    AddPages(1);
    // Brings a page up first, so that the later switch to a tab without one has something to hide.
    tabs.ActivateTab(0);
    // Three ways to end up without a page: the window cannot be made, the object is no window, and
    // there is no class at all. The tab is added regardless, with a null page, so indexes still
    // match the order of the calls.
    EXPECT_NE(tabs.AddTab(RUNTIME_CLASS(CFailingPage), "fails", nullptr, (UINT)-1), nullptr);
    EXPECT_NE(tabs.AddTab(RUNTIME_CLASS(CNotAWindow), "no window", nullptr, (UINT)-1), nullptr);
    EXPECT_NE(tabs.AddTab(static_cast<CRuntimeClass*>(nullptr), "no class", nullptr, (UINT)-1), nullptr);
    EXPECT_EQ(tabs.GetTabCount(), 4);
    EXPECT_EQ(Page(1), nullptr);
    EXPECT_EQ(Page(2), nullptr);
    // Activating a tab without a page shows none.
    EXPECT_TRUE(tabs.ActivateTab(1));
    EXPECT_FALSE(Page(0)->IsWindowVisible());
    int active = -1;
    EXPECT_TRUE(tabs.GetActiveTab(active));
    EXPECT_EQ(active, 1);
}

TEST_F(TabWndTest, AClickShowsThePageAndTellsTheNotifyWindowOnce)
{
    AddPages(3);
    ClickTab(2);
    const std::vector<Note> notes = parent.Of(TABN_ACTIVATE);
    // The strip reports to the tab window, which passes a single notification on to the notify
    // window.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].wParam, 2u);
    // The record carries the tab window's identifier and not the strip's, because the strip is an
    // inner part the receiver does not know.
    EXPECT_EQ(notes[0].info.nCtrlID, (int)kTabWndID);
    EXPECT_EQ(notes[0].info.pNewPage, Page(2));
    EXPECT_TRUE(Page(2)->IsWindowVisible());
    // Pages that never came up keep their empty rectangle.
    EXPECT_TRUE(ChildRect(Page(0)).IsRectEmpty());
    EXPECT_TRUE(ChildRect(Page(1)).IsRectEmpty());
    CWnd* active = nullptr;
    tabs.GetActiveTab(active);
    EXPECT_EQ(active, Page(2));
    // A page that is not a view gets the keyboard focus when it comes up.
    EXPECT_EQ(::GetFocus(), Page(2)->m_hWnd);

    ClickTab(0);
    // The first note is still in the list, so the second click is at position 1.
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 2u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[1].info.nPrevTab, 2);
    EXPECT_FALSE(Page(2)->IsWindowVisible());
    EXPECT_TRUE(Page(0)->IsWindowVisible());
}

TEST_F(TabWndTest, ActivatingByCallTellsTheNotifyWindowToo)
{
    AddPages(3);
    EXPECT_TRUE(tabs.ActivateTab(2));
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 2u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.nCtrlID, (int)kTabWndID);
    // Asking for the tab that is already up succeeds but sends nothing; the answer says whether
    // the tab exists, not whether anything changed.
    EXPECT_TRUE(tabs.ActivateTab(Page(2)));
    EXPECT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u) << "nothing changed";

    EXPECT_FALSE(tabs.ActivateTab(7));
    // A window object that was never added, so no tab is found and the answer is FALSE.
    CWnd stranger;
    EXPECT_FALSE(tabs.ActivateTab(&stranger));
    EXPECT_TRUE(tabs.ActivateTab(Page(1)));
    EXPECT_EQ(parent.Of(TABN_ACTIVATE).size(), 2u);
}

TEST_F(TabWndTest, AnotherNotifyWindowCanBeNamed)
{
    AddPages(2);
    NotifyRecorder other(100, 100);
    // The answer is the window now in effect.
    EXPECT_EQ(tabs.SetNotifyWnd(&other), &other);
    tabs.ActivateTab(1);
    EXPECT_EQ(other.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_TRUE(parent.Of(TABN_ACTIVATE).empty());
    // Null puts the parent back as the receiver, as the returned pointer shows.
    EXPECT_EQ(tabs.SetNotifyWnd(nullptr), &parent);
}

TEST_F(TabWndTest, TheActivePageFillsTheAreaAboveTheStrip)
{
    AddPages(2, 400, 200);
    tabs.ActivateTab(1);
    const int strip = StripHeight();
    // With a scroll bar height of 17 the page covers 0 to 183 and the strip 183 to 200, over the
    // full width as this page asks for no bars.
    EXPECT_EQ(ChildRect(Page(1)), CRect(0, 0, 400, 200 - strip));
    EXPECT_EQ(ChildRect(kStripID), CRect(0, 200 - strip, 400, 200));
    CRect inside;
    tabs.GetInsideRect(&inside);
    EXPECT_EQ(inside, CRect(0, 0, 400, 200 - strip));
    Resize(300, 150);
    EXPECT_EQ(ChildRect(Page(1)), CRect(0, 0, 300, 150 - strip));
    EXPECT_EQ(ChildRect(Page(0)), CRect(0, 0, 0, 0)) << "only the active page is placed";
}

TEST_F(TabWndTest, PagesAskForTheSharedBars)
{
    AddPages(3);
    // Styles belong to tabs: tab 0 wants both bars, tab 1 the vertical one, and tab 2 is left
    // without any. A page is handed a shared bar just when its tab asked for it.
    tabs.SetScrollStyle(0, WS_HSCROLL | WS_VSCROLL);
    tabs.SetScrollStyle(1, WS_VSCROLL);
    EXPECT_EQ(tabs.GetScrollBar(SB_HORZ, Page(0)), tabs.GetDlgItem(kHScrollID));
    EXPECT_EQ(tabs.GetScrollBar(SB_VERT, Page(1)), tabs.GetDlgItem(kVScrollID));
    EXPECT_EQ(tabs.GetScrollBar(SB_HORZ, Page(1)), nullptr);
    EXPECT_EQ(tabs.GetScrollBar(SB_HORZ, Page(2)), nullptr);
    // 2 is SB_CTL, neither of the two directions.
    EXPECT_EQ(tabs.GetScrollBar(2, Page(0)), nullptr);
    // Without a page argument the question is about the active page.
    EXPECT_EQ(tabs.GetScrollBar(SB_HORZ), nullptr) << "no page is active";
    CWnd stranger;
    EXPECT_EQ(tabs.GetScrollBar(SB_HORZ, &stranger), nullptr);
}

TEST_F(TabWndTest, EachPageKeepsItsStateOfTheSharedBars)
{
    AddPages(2, 400, 200);
    tabs.SetScrollStyle(0, WS_HSCROLL | WS_VSCROLL);
    tabs.ActivateTab(0);
    EXPECT_TRUE(Visible(kHScrollID));
    EXPECT_TRUE(Visible(kVScrollID));
    // Range 0 to 500, page 50, position 120. The highest position such a bar allows is 500 - 50 +
    // 1 = 451, so Windows keeps 120 as it is and the comparison below is fair.
    SCROLLINFO set = {sizeof(SCROLLINFO), SIF_ALL, 0, 500, 50, 120, 0};
    ::SetScrollInfo(tabs.GetDlgItem(kHScrollID)->m_hWnd, SB_CTL, &set, FALSE);
    set.nMax = 80;
    set.nPage = 10;
    set.nPos = 33;
    ::SetScrollInfo(tabs.GetDlgItem(kVScrollID)->m_hWnd, SB_CTL, &set, FALSE);

    // Leaving tab 0 has to save both bars' values. Tab 1 asked for no bars, so they are hidden.
    tabs.ActivateTab(1);
    EXPECT_FALSE(Visible(kHScrollID));
    EXPECT_FALSE(Visible(kVScrollID));

    tabs.ActivateTab(0);
    EXPECT_TRUE(Visible(kHScrollID));
    // Zeroed first, so that the values below can't be left over from the structure used for
    // setting.
    SCROLLINFO got = {};
    got.cbSize = sizeof(SCROLLINFO);
    got.fMask = SIF_ALL;
    ::GetScrollInfo(tabs.GetDlgItem(kHScrollID)->m_hWnd, SB_CTL, &got);
    EXPECT_EQ(got.nMax, 500);
    EXPECT_EQ(got.nPage, 50u);
    EXPECT_EQ(got.nPos, 120);
    ::GetScrollInfo(tabs.GetDlgItem(kVScrollID)->m_hWnd, SB_CTL, &got);
    EXPECT_EQ(got.nMax, 80);
    EXPECT_EQ(got.nPos, 33);
}

TEST_F(TabWndTest, InsertingAtTheFrontKeepsTheSavedStatesWithTheirPages)
{
    AddPages(2, 400, 200);
    tabs.SetScrollStyle(0, WS_VSCROLL);
    tabs.SetScrollStyle(1, WS_VSCROLL);
    // Both pages use this one control, so its position has to be swapped on every change of page.
    CWnd* bar = tabs.GetDlgItem(kVScrollID);
    tabs.ActivateTab(0);
    SCROLLINFO set = {sizeof(SCROLLINFO), SIF_ALL, 0, 90, 10, 40, 0};
    ::SetScrollInfo(bar->m_hWnd, SB_CTL, &set, FALSE);
    // This switch saves 40 for the first page; the 7 set afterwards belongs to the second and is
    // saved when that page is left.
    tabs.ActivateTab(1);
    set.nPos = 7;
    ::SetScrollInfo(bar->m_hWnd, SB_CTL, &set, FALSE);
    // Taken before the insertion, which moves both pages up by one index.
    CTestPage* first = Page(0);
    CTestPage* second = Page(1);

    // The page deletes itself with its window, so it has to come from the factory and not from the
    // stack.
    CTestPage* front = static_cast<CTestPage*>(RUNTIME_CLASS(CTestPage)->CreateObject());
    ASSERT_TRUE(front->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), &tabs, 77));
    ASSERT_NE(tabs.InsertTab(front, 0, "front"), nullptr);
    EXPECT_EQ(Page(1), first);
    // If the saved states stayed at their old indexes, this page would come up with another page's
    // position instead of its own 40.
    tabs.ActivateTab(first);
    EXPECT_EQ(::GetScrollPos(bar->m_hWnd, SB_CTL), 40);
    tabs.ActivateTab(second);
    EXPECT_EQ(::GetScrollPos(bar->m_hWnd, SB_CTL), 7);
    // There are three tabs by now, so index 9 is past the end and nothing is inserted.
    EXPECT_EQ(tabs.InsertTab(front, 9, "beyond"), nullptr);
}

TEST_F(TabWndTest, APageWithTheVerticalBarIsNarrowerByTheBar)
{
    AddPages(1, 400, 200);
    tabs.SetScrollStyle(0, WS_VSCROLL);
    tabs.ActivateTab(0);
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int strip = StripHeight();
    // With a bar width of 17 the page is 383 pixels wide. The bar ends above the strip, and the
    // strip is narrowed by the same width, which leaves the corner below the bar free.
    EXPECT_EQ(ChildRect(Page(0)), CRect(0, 0, 400 - bar, 200 - strip));
    EXPECT_EQ(ChildRect(kVScrollID), CRect(400 - bar, 0, 400, 200 - strip));
    EXPECT_EQ(ChildRect(kStripID).Width(), 400 - bar);
}

// A page with only the horizontal bar, the window sized after it came up.
class DividerTest : public TabWndTest {
protected:
    void SetUp() override
    {
        TabWndTest::SetUp();
        tabs.AddTab(RUNTIME_CLASS(CTestPage), "page", nullptr, (UINT)-1);
        tabs.SetScrollStyle(0, WS_HSCROLL);
        tabs.ActivateTab(0);
    }
    // The strip ends where the divider begins, so its width is also the divider's x position.
    int Divider() { return ChildRect(kStripID).Width(); }
};

TEST_F(DividerTest, TheDividerFollowsTheWidthOnlyWhenItMust)
{
    Resize(300, 100);
    // The divider's limit is the width less 60: 300 - 60 = 240. It is 5 pixels wide, and the bar
    // follows from 245 to 301, one pixel past the client area.
    EXPECT_EQ(Divider(), 240);
    const int strip = StripHeight();
    EXPECT_EQ(ChildRect(kHScrollID), CRect(245, 100 - strip, 301, 100));
    Resize(200, 100);
    EXPECT_EQ(Divider(), 140);
    Resize(300, 100);
    // Widening the window leaves the divider at 140, since that is still within the limit of 240;
    // the bar takes the extra width.
    EXPECT_EQ(Divider(), 140);
    Resize(50, 100);
    // Here 50 - 60 would be -10, so the divider is held at 0 and the bar gets 46 pixels instead of
    // its usual minimum of 56.
    EXPECT_EQ(Divider(), 0);
    EXPECT_EQ(ChildRect(kHScrollID), CRect(5, 100 - strip, 51, 100)) << "the divider stays inside the window";
}

TEST_F(DividerTest, DraggingStopsWhereTheBarKeeps56Pixels)
{
    Resize(300, 100);
    // Half way up the row that the strip, the divider and the horizontal bar share.
    const int y = 100 - StripHeight() / 2;
    // Grab the divider two pixels into it and drag it right.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(242, y));
    // The capture keeps mouse moves coming to the tab window when the pointer leaves it during the
    // drag.
    EXPECT_EQ(CWnd::GetCapture(), &tabs);
    tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, y));
    // The grab point stays under the pointer: 2 for the place where it was caught and one more
    // pixel, so 150 gives 147.
    EXPECT_EQ(Divider(), 150 - 2 - 1);
    tabs.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, y));
    // 400 - 3 = 397 would push the bar out, so the divider stops at 300 - 60 = 240.
    EXPECT_EQ(Divider(), 240);
    EXPECT_EQ(ChildRect(kHScrollID).Width(), 56);
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, y));
    EXPECT_EQ(::GetCapture(), nullptr);
    // A move after the release has to leave the divider alone, even though the position is one a
    // drag could reach.
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, y));
    EXPECT_EQ(Divider(), 240) << "the drag is over";
}

TEST_F(DividerTest, TheDividerIsPaintedAsFiveColumns)
{
    Resize(300, 100);
    // Marks the whole client area for painting, so the capture below contains a freshly drawn
    // divider.
    tabs.Invalidate();
    const auto canvas = tabtest::Capture(&tabs);
    const int y = 100 - StripHeight() / 2;
    const COLORREF expected[] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                                 ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
    // The columns start at the divider's position 240, right after the strip's last pixel.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas->Pixel(240 + i, y), expected[i]) << i;
}

TEST_F(DividerTest, TheDividerCursorIsTheClassLibrarysSplitBarCursor)
{
    const LPCSTR id = MAKEINTRESOURCEA(AFX_IDC_HSPLITBAR);
    // The resource may live in another module than the program, so the module is looked up first.
    // Loading the same cursor twice gives the same handle, which makes the comparison below valid.
    const HCURSOR split = ::LoadCursorA(AfxFindResourceHandle(id, RT_GROUP_CURSOR), id);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(tabs.m_hDividerCursor, split);
}

TEST_F(DividerTest, TheCursorOverTheDividerIsTheDividerCursor)
{
    Resize(300, 100);
    const HCURSOR divider = ::LoadCursorA(nullptr, IDC_SIZEWE);
    // Replaced by a system cursor, so this test does not depend on the class library's resource
    // being found.
    tabs.m_hDividerCursor = divider;
    const int y = 100 - StripHeight() / 2;
    const HCURSOR before = ::SetCursor(nullptr);
    // WM_SETCURSOR carries no position, so the tab window goes by the mouse move before it. The
    // move must therefore be sent first in both halves of the test.
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, y));
    tabs.SendMessage(WM_SETCURSOR, (WPARAM)tabs.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), divider);
    // The divider covers 240 to 244, so x = 242 is its middle.
    tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(242, y));
    tabs.SendMessage(WM_SETCURSOR, (WPARAM)tabs.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), divider);
    ::SetCursor(before);
}

TEST_F(TabWndTest, ScrollMessagesReachTheActivePageUnchanged)
{
    AddPages(2);
    // No page is active yet, so this message is dropped; the last check shows that page 0 did not
    // get it either.
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    tabs.ActivateTab(1);
    const LPARAM bar = (LPARAM)tabs.GetDlgItem(kHScrollID)->m_hWnd;
    // The position travels in the upper 16 bits of wParam, so 70000 is cut to 4464. The page must
    // get that word and the bar's handle exactly as sent.
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 70000 & 0xFFFF), bar);
    tabs.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    ASSERT_EQ(Page(1)->scrolls.size(), 2u);
    EXPECT_EQ(Page(1)->scrolls[0].message, (UINT)WM_HSCROLL);
    EXPECT_EQ(Page(1)->scrolls[0].wParam, MAKEWPARAM(SB_THUMBTRACK, 70000 & 0xFFFF));
    EXPECT_EQ(Page(1)->scrolls[0].lParam, bar);
    EXPECT_EQ(Page(1)->scrolls[1].message, (UINT)WM_VSCROLL);
    EXPECT_TRUE(Page(0)->scrolls.empty());
}

TEST_F(TabWndTest, ARemovedPageStaysAndANeighbourComesUp)
{
    AddPages(3);
    tabs.ActivateTab(1);
    // Kept before the removal, after which index 1 names a different page.
    CTestPage* removed = Page(1);
    parent.notes.clear();
    EXPECT_TRUE(tabs.RemoveTab(1));
    EXPECT_EQ(tabs.GetTabCount(), 2);
    // Removing a tab leaves the page's window alone, which passes the care of it to the caller.
    EXPECT_TRUE(::IsWindow(removed->m_hWnd));
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
    // This is the former page 2, which moved into the freed index and was activated.
    EXPECT_TRUE(Page(1)->IsWindowVisible());
    EXPECT_FALSE(tabs.RemoveTab(5));
    // The window still exists but no tab holds it any more, so it counts as unknown.
    EXPECT_FALSE(tabs.RemoveTab(removed));
    EXPECT_TRUE(tabs.RemoveTab(Page(0)));
    EXPECT_EQ(tabs.GetTabCount(), 1);
    // The page deletes itself with its window, so the pointer is dead after this.
    removed->DestroyWindow();
}

TEST_F(TabWndTest, RemovingKeepsTheScrollStatesInStep)
{
    AddPages(3, 400, 200);
    tabs.SetScrollStyle(2, WS_VSCROLL);
    // The page that asked for the bar moves from index 2 to 1, and its style has to move with it.
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.GetScrollBar(SB_VERT, Page(1)), tabs.GetDlgItem(kVScrollID));
    EXPECT_EQ(tabs.GetScrollBar(SB_VERT, Page(0)), nullptr);
}

TEST_F(TabWndTest, RenamingAndScrollingByPage)
{
    AddPages(2);
    tabs.RenameTab(Page(1), "renamed");
    LPCTSTR label = nullptr;
    BOOL selected = FALSE;
    CWnd* page = nullptr;
    void* data1 = nullptr;
    DWORD data2 = 0;
    ASSERT_TRUE(tabs.GetTabInfo(1, label, selected, page, data1, data2));
    EXPECT_STREQ(label, "renamed");
    CWnd stranger;
    // The stranger is on no tab; both calls have to return without effect.
    tabs.RenameTab(&stranger, "nobody");
    tabs.ScrollToTab(&stranger);
    EXPECT_TRUE(tabs.TabExists(Page(0)));
    EXPECT_FALSE(tabs.TabExists(&stranger));
}

TEST_F(TabWndTest, TheNearestTabWindowAboveAWindow)
{
    AddPages(1);
    CWnd inner;
    // A child of a page, so the search has to climb more than one level to find the tab window.
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), Page(0), 5));
    EXPECT_EQ(KRXGetParentTabWnd(&inner), &tabs);
    EXPECT_EQ(KRXGetParentTabWnd(Page(0)), &tabs);
    // The search starts at the parent, so a tab window does not find itself.
    EXPECT_EQ(KRXGetParentTabWnd(&tabs), nullptr);
    EXPECT_EQ(KRXGetParentTabWnd(nullptr), nullptr);
    CWnd windowless;
    EXPECT_EQ(KRXGetParentTabWnd(&windowless), nullptr);
}

TEST_F(TabWndTest, ClosingTheTabWindowWhileAScrollButtonIsHeldEndsThePress)
{
    // Six tabs in 120 pixels overhang the area beside the four buttons, which keeps the next
    // button enabled.
    AddPages(6, 120, 100);
    CRect next;
    Strip()->GetButtonRect(KRXTabControl::buttonNext, &next);
    // Queued before the press, so that the press's own message loop handles it and destroys the
    // strip in the middle of its own handler.
    tabs.PostMessage(WM_CLOSE);
    Strip()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.left + 2, 2));
    EXPECT_FALSE(::IsWindow(tabs.m_hWnd));
    // After the press returns, the tab window must no longer hand out the strip it has lost.
    EXPECT_EQ(tabs.GetTabCtrl(), nullptr);
}

TEST(TabWnd, AViewPageBecomesItsFramesActiveView)
{
    // A frame window deletes itself when its window is destroyed, so it is made with new and ended
    // by DestroyWindow at the end of the test.
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "frame"));
    KRXTabWnd tabs;
    ASSERT_TRUE(tabs.Create(frame, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST));
    tabs.AddTab(RUNTIME_CLASS(CTestView), "first", nullptr, (UINT)-1);
    tabs.AddTab(RUNTIME_CLASS(CTestView), "second", nullptr, (UINT)-1);
    tabs.ActivateTab(1);
    CWnd* second = nullptr;
    tabs.GetActiveTab(second);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CTestView)));
    // Had the page been treated like a plain window, the frame would not know which view is in
    // front and would not route commands to it.
    EXPECT_EQ(frame->GetActiveView(), second);
    tabs.ActivateTab(0);
    CWnd* first = nullptr;
    tabs.GetActiveTab(first);
    EXPECT_EQ(frame->GetActiveView(), first);
    EXPECT_FALSE(second->IsWindowVisible());
    // Takes the tab window and its pages down with it, while the tab window's object still exists
    // on the stack.
    frame->DestroyWindow();
}

TEST(TabWnd, TheTwoDimensionalTabWindowIsATabWindowOfItsOwnClass)
{
    CRuntimeClass* record = RUNTIME_CLASS(KRX2DTabWnd);
    EXPECT_STREQ(record->m_lpszClassName, "KRX2DTabWnd");
    EXPECT_TRUE(record->IsDerivedFrom(RUNTIME_CLASS(KRXTabWnd)));
    NotifyRecorder parent;
    // Creation from the class record, as a splitter or frame does it when it knows nothing but the
    // class.
    CWnd* window = static_cast<CWnd*>(record->CreateObject());
    ASSERT_NE(window, nullptr);
    // Goes through CWnd's general form, so the window has to set up its strip and bars without
    // KRXTabWnd's own Create being called.
    ASSERT_TRUE(window->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 3));
    KRXTabWnd* tabs = static_cast<KRXTabWnd*>(window);
    tabs->AddTab(RUNTIME_CLASS(CTestPage), "one", nullptr, (UINT)-1);
    tabs->ActivateTab(0);
    // A notification reached the parent although no notify window was named.
    EXPECT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    window->DestroyWindow();
    // This class does not delete itself with its window, so the object is freed here.
    delete window;
}

// The shape of a program's own tab pane: creation through the class
// library's form with fixed styles, and activations passed on further.
class CPaneTabWnd : public KRXTabWnd {
public:
    using KRXTabWnd::Create;
    // Overrides the virtual form of CWnd. Class name, title, rectangle and context are dropped, so
    // the pane gets its size later. The using line above keeps the base's own Create callable,
    // which this override would otherwise hide.
    BOOL Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID,
                CCreateContext*) override
    {
        return KRXTabWnd::Create(pParentWnd, dwStyle | TABWND_FOURBUTTONS, nID);
    }
    CWnd* pMainWnd = nullptr;
    int sizes = 0;

protected:
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam)
    {
        // The base goes first, so that the page is up and the notify window told before the main
        // window hears of it. The record is passed on unchanged.
        KRXTabWnd::OnTabActivated(wParam, lParam);
        // Needs pMainWnd to be set before the first activation.
        return pMainWnd->SendMessage(TABN_ACTIVATE, wParam, lParam);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        ++sizes;
        KRXTabWnd::OnSize(nType, cx, cy);
    }
    // Adds nothing; it shows that a derived class can reach the base handler from its own message
    // map.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { KRXTabWnd::OnLButtonDown(nFlags, point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaneTabWnd, KRXTabWnd)
    ON_MESSAGE(TABN_ACTIVATE, &CPaneTabWnd::OnTabActivated)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(TabWnd, ADerivedPaneFitsTheClassLibrarysCreationAndPassesActivationsOn)
{
    // Two receivers, to tell the base's notification from the one the pane sends itself. Both are
    // declared before the pane and so outlive it.
    NotifyRecorder splitter;
    NotifyRecorder mainWnd;
    CPaneTabWnd pane;
    pane.pMainWnd = &mainWnd;
    // Calls through the CWnd pointer, as the class library does, so that the virtual form is the
    // one that runs.
    CWnd* asWindow = &pane;
    ASSERT_TRUE(asWindow->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &splitter, 0xE901,
                                 nullptr));
    const int button = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    CRect area;
    static_cast<KRXTabControl*>(pane.GetTabCtrl())->GetTabsRect(&area);
    // Four buttons although the caller's style did not ask for them: the pane added the bit.
    EXPECT_EQ(area.left, 4 * button);
    pane.AddTab(RUNTIME_CLASS(CTestPage), "demo", nullptr, (UINT)-1);
    pane.AddTab(RUNTIME_CLASS(CTestPage), "other", nullptr, (UINT)-1);
    pane.SetWindowPos(nullptr, 0, 0, 320, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(pane.sizes, 0);
    pane.ActivateTab(1);
    ASSERT_EQ(mainWnd.Of(TABN_ACTIVATE).size(), 1u);
    EXPECT_EQ(mainWnd.Of(TABN_ACTIVATE)[0].wParam, 1u);
    EXPECT_EQ(mainWnd.Of(TABN_ACTIVATE)[0].info.nCtrlID, 0xE901);
    // The splitter is the parent and hears through the base handler; the main window heard through
    // the pane's own call, once each.
    EXPECT_EQ(splitter.Of(TABN_ACTIVATE).size(), 1u);
}

} // namespace

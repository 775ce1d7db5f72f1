// Splitter windows: static layout of panes, the shared scroll bars of a
// dynamic splitter, splitting and joining, moving between panes, and
// dragging a bar with the mouse.
#include "afxwin.h"
#include "afxext.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A view that draws nothing and records what reaches it, so that a test can tell which panes the
// splitter called and how often.
class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    int initialUpdates = 0;
    std::vector<UINT> hscrolls;
    std::vector<UINT> scrollCodes;

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++initialUpdates; }
    // Only real scrolls are recorded; a call with bDoScroll FALSE merely asks whether scrolling is
    // possible. TRUE reports success in both cases.
    BOOL OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll) override
    {
        if (bDoScroll)
            scrollCodes.push_back(nScrollCode);
        return TRUE;
    }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT, CScrollBar* pBar)
    {
        hscrolls.push_back(nSBCode);
        // Moving the bar by one shows where each pane started from. With two panes and a bar at
        // 40, the result is 41 if both start at 40, but 42 if the second continues from the first.
        if (pBar != nullptr)
            pBar->SetScrollPos(pBar->GetScrollPos() + 1);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPaneView, CView)
BEGIN_MESSAGE_MAP(CPaneView, CView)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class CPaneDoc : public CDocument {
    DECLARE_DYNCREATE(CPaneDoc)
};

IMPLEMENT_DYNCREATE(CPaneDoc, CDocument)

// A frame split 1 x 2 by a static splitter.
class CStaticFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CStaticFrame)
public:
    CSplitterWnd m_wndSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The splitter window must exist before its panes, which become its children. The first
        // failing step ends the chain and makes the frame's creation fail. Column 0 asks for 150
        // pixels; the zeros leave the other sizes to the layout.
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(150, 0), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(0, 0), pContext);
    }
};

IMPLEMENT_DYNCREATE(CStaticFrame, CFrameWnd)

// A frame with a dynamic splitter of up to 2 x 2 views with shared scroll bars.
class CDynamicFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CDynamicFrame)
public:
    CSplitterWnd m_wndSplitter;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // Two rows and two columns are the upper limits, not the initial state: the splitter
        // begins with one pane. A pane's smallest size is 20 x 20, and pContext supplies the view
        // class and document.
        return m_wndSplitter.Create(this, 2, 2, CSize(20, 20), pContext);
    }
};

IMPLEMENT_DYNCREATE(CDynamicFrame, CFrameWnd)

class CSplitterApp : public CWinApp {
public:
    CSplitterApp() : CWinApp("Splitter Tests") {}
};

// Removes quit messages that closing a main window may leave in the thread's queue, where they
// would end a later message loop. The filter is WM_QUIT alone, so other messages stay queued.
void DiscardQuit()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Opens a frame through the normal document route and closes it after the test. Each test gets a
// new fixture, and with it its own application object and document template.
class SplitterTest : public ::testing::Test {
protected:
    // The cast is unchecked, so pFrameClass must be the runtime class of TFrame itself. The result
    // is null when no main window was made; callers assert on it before touching the splitter.
    template <class TFrame>
    TFrame* OpenFrame(CRuntimeClass* pFrameClass)
    {
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        app.AddDocTemplate(new CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CPaneDoc), pFrameClass,
                                                  RUNTIME_CLASS(CPaneView)));
        app.OnFileNew();
        auto* pFrame = static_cast<TFrame*>(app.m_pMainWnd);
        // A fixed outer size makes the layouts repeatable and leaves enough client width for a 150
        // pixel column, the bar and a second pane.
        if (pFrame != nullptr)
            pFrame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        return pFrame;
    }
    // The order matters: closing the documents destroys the windows while app still exists,
    // pumping delivers what that left behind, and only then are remaining quit messages dropped.
    void TearDown() override
    {
        app.CloseAllDocuments(FALSE);
        krx::test::PumpPending();
        DiscardQuit();
    }

    // A pane's place in the splitter's client area.
    static CRect PaneRect(CSplitterWnd& splitter, int row, int col)
    {
        // GetWindowRect answers in screen coordinates, so the conversion makes the result
        // independent of where the frame stands. The pane must exist, as GetPane's result is used
        // unchecked.
        CRect rect;
        splitter.GetPane(row, col)->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        return rect;
    }

    CSplitterApp app;
};

TEST_F(SplitterTest, AStaticSplitterLaysOutItsTwoViewsSideBySide)
{
    CStaticFrame* pFrame = OpenFrame<CStaticFrame>(RUNTIME_CLASS(CStaticFrame));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    CRect client;
    splitter.GetClientRect(&client);
    ASSERT_GT(client.Width(), 300);

    CRect left = PaneRect(splitter, 0, 0);
    CRect right = PaneRect(splitter, 0, 1);
    // Cells of 150 and the rest, 7 pixels of bar between, 2 of border inside each cell.
    EXPECT_EQ(left, CRect(2, 2, 148, client.bottom - 2));
    // The second cell starts at 150 + 7 = 157, and its border puts the view at 159.
    EXPECT_EQ(right, CRect(159, 2, client.right - 2, client.bottom - 2));
    int cur = 0;
    int min = 0;
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 150);
    splitter.GetColumnInfo(1, cur, min);
    // The last column takes what is left, the client width less 150 and 7, although its ideal
    // width was given as 0.
    EXPECT_EQ(cur, client.Width() - 157);

    EXPECT_EQ(splitter.GetPane(0, 1)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
    int row = -1;
    int col = -1;
    EXPECT_TRUE(splitter.IsChildPane(splitter.GetPane(0, 1), &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    // A window that is no pane also resets the outputs: row held 0 from the call before and must
    // now be -1.
    EXPECT_FALSE(splitter.IsChildPane(pFrame, &row, &col));
    EXPECT_EQ(row, -1);

    // The frame's first pane is the splitter's first view, not the splitter.
    EXPECT_EQ(pFrame->GetActiveView(), splitter.GetPane(0, 0));
    EXPECT_EQ(static_cast<CPaneView*>(splitter.GetPane(0, 0))->initialUpdates, 1);
    EXPECT_EQ(static_cast<CPaneView*>(splitter.GetPane(0, 1))->initialUpdates, 1);
    EXPECT_EQ(splitter.GetPane(0, 0)->GetScrollBarCtrl(SB_HORZ), nullptr) << "no shared bars here";
}

TEST_F(SplitterTest, IdealSizesTakeEffectAtTheNextLayoutAndTooSmallOnesVanish)
{
    CStaticFrame* pFrame = OpenFrame<CStaticFrame>(RUNTIME_CLASS(CStaticFrame));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    CRect client;
    splitter.GetClientRect(&client);
    // SetColumnInfo only stores the wish. After the layout the view ends at 60 - 2 = 58 and its
    // neighbour starts at 60 + 7 + 2 = 69.
    splitter.SetColumnInfo(0, 60, 0);
    EXPECT_EQ(PaneRect(splitter, 0, 0).right, 148) << "not before RecalcLayout";
    splitter.RecalcLayout();
    EXPECT_EQ(PaneRect(splitter, 0, 0).right, 58);
    EXPECT_EQ(PaneRect(splitter, 0, 1).left, 69);

    // Below its minimum a column shows nothing; the other takes the room.
    splitter.SetColumnInfo(0, 60, 80);
    splitter.RecalcLayout();
    int cur = 0;
    int min = 0;
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 0);
    // The vanished column has width 0 but its bar remains, so the second view starts at 0 + 7 + 2
    // = 9.
    EXPECT_EQ(PaneRect(splitter, 0, 1).left, 9);

    // An ideal size beyond the window leaves the last column nothing.
    splitter.SetColumnInfo(0, 5000, 0);
    splitter.RecalcLayout();
    splitter.GetColumnInfo(0, cur, min);
    // The 5000 is cut to the client width, which leaves neither the bar nor the last column any
    // room.
    EXPECT_EQ(cur, client.Width());
    splitter.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, 0);
}

TEST_F(SplitterTest, DraggingTheBarWithTheMouseMovesIt)
{
    CStaticFrame* pFrame = OpenFrame<CStaticFrame>(RUNTIME_CLASS(CStaticFrame));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    // Press on the bar (x 150 to 157), move 50 pixels left, release.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(152, 40));
    EXPECT_EQ(CWnd::GetCapture(), &splitter);
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(102, 60));
    EXPECT_EQ(PaneRect(splitter, 0, 0).right, 148) << "only the tracker moves while dragging";
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(102, 60));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    int cur = 0;
    int min = 0;
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 100);
    // The new column width is 150 - 50 = 100, so the second view starts at 100 + 7 + 2 = 109.
    EXPECT_EQ(PaneRect(splitter, 0, 1).left, 109);

    // Esc while dragging puts nothing in place.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 40));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 40));
    splitter.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 100);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SplitterTest, PanesOfADynamicSplitterShareTheScrollBarsOfTheirColumnAndRow)
{
    CDynamicFrame* pFrame = OpenFrame<CDynamicFrame>(RUNTIME_CLASS(CDynamicFrame));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    ASSERT_EQ(splitter.GetRowCount(), 1);
    auto* pTop = static_cast<CPaneView*>(splitter.GetPane(0, 0));
    CScrollBar* pHorz = pTop->GetScrollBarCtrl(SB_HORZ);
    CScrollBar* pVert = pTop->GetScrollBarCtrl(SB_VERT);
    ASSERT_NE(pHorz, nullptr);
    ASSERT_NE(pVert, nullptr);
    EXPECT_EQ(pHorz->GetDlgCtrlID(), AFX_IDW_HSCROLL_FIRST);
    EXPECT_EQ(pVert->GetDlgCtrlID(), AFX_IDW_VSCROLL_FIRST);
    // The view's scroll calls reach the shared bar.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0};
    pTop->SetScrollInfo(SB_HORZ, &info);
    EXPECT_EQ(pHorz->GetScrollPos(), 40);

    int cur = 0;
    int min = 0;
    splitter.GetRowInfo(0, cur, min);
    // Half the current height leaves both rows well above the minimum of 20.
    ASSERT_TRUE(splitter.SplitRow(cur / 2));
    EXPECT_EQ(splitter.GetRowCount(), 2);
    auto* pBottom = static_cast<CPaneView*>(splitter.GetPane(1, 0));
    ASSERT_NE(pBottom, nullptr);
    EXPECT_TRUE(pBottom->IsKindOf(RUNTIME_CLASS(CPaneView)));
    EXPECT_EQ(pBottom->GetDocument(), pTop->GetDocument()) << "the new pane shows the same document";
    EXPECT_EQ(pBottom->initialUpdates, 1);
    EXPECT_EQ(pBottom->GetScrollBarCtrl(SB_HORZ), pHorz) << "one column, one horizontal bar";
    EXPECT_NE(pBottom->GetScrollBarCtrl(SB_VERT), pVert) << "each row its own vertical bar";
    EXPECT_GT(PaneRect(splitter, 1, 0).top, PaneRect(splitter, 0, 0).bottom);

    // The bar's messages reach every pane of the column, each from the same position.
    splitter.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)pHorz->m_hWnd);
    EXPECT_EQ(pTop->hscrolls, std::vector<UINT>{SB_LINEDOWN});
    EXPECT_EQ(pBottom->hscrolls, std::vector<UINT>{SB_LINEDOWN});
    EXPECT_EQ(pHorz->GetScrollPos(), 41);

    // Scrolling one pane across scrolls the column; down, only its row.
    EXPECT_TRUE(splitter.DoScroll(pTop, MAKEWORD(SB_LINEDOWN, 0xFF), TRUE));
    EXPECT_EQ(pTop->scrollCodes, std::vector<UINT>{MAKEWORD(SB_LINEDOWN, 0xFF)});
    EXPECT_EQ(pBottom->scrollCodes, std::vector<UINT>{MAKEWORD(SB_LINEDOWN, 0xFF)});
    // Now only the vertical half is set. The bottom pane lies in another row and keeps its single
    // entry.
    EXPECT_TRUE(splitter.DoScroll(pTop, MAKEWORD(0xFF, SB_LINEUP), TRUE));
    EXPECT_EQ(pTop->scrollCodes.size(), 2u);
    EXPECT_EQ(pBottom->scrollCodes.size(), 1u);

    EXPECT_FALSE(splitter.SplitRow(10)) << "two rows at most";
    // Deleting the row must remove its view and also its own vertical bar, whose id is one above
    // the first.
    splitter.DeleteRow(1);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetPane(1, 0), nullptr);
    EXPECT_EQ(::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST + 1), nullptr);
}

TEST_F(SplitterTest, NextPaneMovesTheActiveViewThroughThePanes)
{
    CDynamicFrame* pFrame = OpenFrame<CDynamicFrame>(RUNTIME_CLASS(CDynamicFrame));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    CWnd* pFirst = splitter.GetPane(0, 0);
    EXPECT_FALSE(splitter.CanActivateNext()) << "a single pane";
    int cur = 0;
    int min = 0;
    splitter.GetColumnInfo(0, cur, min);
    // Splitting adds a pane but leaves the active view where it was, which the next checks start
    // from.
    ASSERT_TRUE(splitter.SplitColumn(cur / 2));
    CWnd* pSecond = splitter.GetPane(0, 1);
    EXPECT_EQ(pFrame->GetActiveView(), pFirst);
    // The command is sent rather than posted, so the active view has already changed when the call
    // returns.
    pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(pFrame->GetActiveView(), pSecond);
    pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(pFrame->GetActiveView(), pFirst) << "round to the first";
    // Going back from the first pane wraps round to the last, the mirror of the step before.
    pFrame->SendMessage(WM_COMMAND, ID_PREV_PANE);
    EXPECT_EQ(pFrame->GetActiveView(), pSecond);
    int row = -1;
    int col = -1;
    EXPECT_EQ(splitter.GetActivePane(&row, &col), pSecond);
    EXPECT_EQ(col, 1);
    // Deleting the active pane's column makes another pane active.
    splitter.DeleteColumn(1);
    EXPECT_EQ(pFrame->GetActiveView(), pFirst);
}

} // namespace

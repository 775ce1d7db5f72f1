// The list control's creation, destruction and dialog data exchange, and
// the list body built over a document view.
#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Window and list styles arrive combined in one argument, and the control must sort them: list
// bits go to its own style words, and the window keeps only what Windows understands.
TEST(ListCtrl, CreationTakesTheListStylesOutOfTheWindowStyles)
{
    ListParent parent;
    TestList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            WS_EX_CLIENTEDGE | KRXLV_EX_FULLROW | KRXLV_EX_HGRID, CRect(0, 0, 200, 100), &parent, 7));
    EXPECT_EQ((DWORD)(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS), list.GetListStyle());
    // The three list bits passed above lie within this mask. None may stay on the window, where
    // the same bits would be read as something else.
    EXPECT_EQ(0u, list.GetStyle() & 0xF3FF);
    EXPECT_NE(0u, list.GetStyle() & WS_VISIBLE);
    EXPECT_EQ((DWORD)(KRXLV_EX_FULLROW | KRXLV_EX_HGRID), list.GetExtendedStyle());
    EXPECT_EQ((DWORD)WS_EX_CLIENTEDGE, list.GetExStyle() & (WS_EX_CLIENTEDGE | 0x1FF00000));
    EXPECT_EQ(7, list.GetDlgCtrlID());
    CClientDC dc(&list);
    // The header is 20 pixels high at 96 dots per inch and grows with the resolution, to 30 at
    // 144, so the test computes it from the device.
    EXPECT_EQ(::MulDiv(20, dc.GetDeviceCaps(LOGPIXELSX), 96), list.HeaderHeight());
    EXPECT_TRUE(list.HasHeader());
    EXPECT_EQ(0, list.GetColumnCount());
}

// Creation adds its list styles to those already set and does not replace them, so label editing
// set earlier and the report style passed now are both present.
TEST(ListCtrl, StylesGivenBeforeCreationStay)
{
    ListParent parent;
    TestList list;
    list.SetExtendedStyle(KRXLV_EX_VGRID, FALSE);
    list.SetListStyle(LVS_EDITLABELS, FALSE);
    list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &parent, 1);
    EXPECT_EQ((DWORD)(LVS_EDITLABELS | LVS_REPORT), list.GetListStyle());
    EXPECT_EQ((DWORD)KRXLV_EX_VGRID, list.GetExtendedStyle());
}

// Rows need a column to live in, so a list in another mode creates one itself, with sub-item 0 and
// no heading. Callers must not add a first column there.
TEST(ListCtrl, ListOtherThanReportGetsOneHeaderlessColumn)
{
    ListParent parent;
    TestList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 200, 100), &parent, 1));
    ASSERT_EQ(1, list.GetColumnCount());
    EXPECT_EQ(0, list.GetColumnSubItem(0));
    CRect view;
    list.GetViewRect(&view);
    EXPECT_EQ(view.Width(), list.GetColumnWidth(0)) << "a single column fills the view";
    EXPECT_EQ("", std::string(list.GetColumnHeading(0)));
    EXPECT_FALSE(list.HasHeader());
}

// Destruction has to clear rows, columns, scroll bar and editor window, because the same C++
// object is created again afterwards and would otherwise start with leftovers.
TEST(ListCtrl, DestroyingEmptiesTheListWhichCanBeCreatedAgain)
{
    ListParent parent;
    TestList list;
    CreateReport(list, parent, 200, 100);
    list.AddColumn("Name");
    AddRows(list, 30);
    list.EditLabel(0, 0);
    ASSERT_TRUE(list.HasBar(SB_VERT));
    list.DestroyWindow();
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(0, list.GetColumnCount());
    EXPECT_FALSE(list.HasBar(SB_VERT));
    EXPECT_EQ(nullptr, list.GetEditControl()->m_hWnd);
    CreateReport(list, parent, 200, 100);
    list.AddColumn("Again");
    AddRows(list, 2);
    EXPECT_EQ(2, list.GetItemCount());
}

// Rows, columns and the selection live in the object and not in the window, so they can be filled
// in first. The label rectangle at the end shows that the later creation also lays out rows added
// before it.
TEST(ListCtrl, RowsAndColumnsCanComeBeforeTheWindow)
{
    ListParent parent;
    TestList list;
    list.AddColumn("Name", LVCFMT_LEFT, 80);
    AddRows(list, 3);
    list.SetFocusItem(1, TRUE);
    CreateReport(list, parent, 200, 100);
    EXPECT_EQ(3, list.GetItemCount());
    EXPECT_EQ((std::vector<int>{1}), Selected(list));
    CRect label;
    EXPECT_TRUE(list.GetItemRect(2, &label, LVIR_LABEL));
}

TEST(ListCtrl, ThemeChangesReachTheControlTwice)
{
    ListParent parent;
    TestList list;
    CreateReport(list, parent, 200, 100);
    list.SendMessage(WM_THEMECHANGED);
    // One message makes two calls in the control, whereas the view at the end counts one. A
    // handler must therefore bear being run twice.
    EXPECT_EQ(2, list.themeChanges);
}

// A parent window with a static control, number 100, marking where the list belongs, as a dialog
// template would lay it out.
class PlaceholderDialog : public CWnd {
public:
    PlaceholderDialog()
    {
        CreateEx(0, AfxRegisterWndClass(0), "dialog", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr);
        ::CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 20, 200, 100,
                          m_hWnd, (HMENU)100, AfxGetInstanceHandle(), nullptr);
    }
    ~PlaceholderDialog() override { DestroyWindow(); }
};

TEST(ListCtrl, DataExchangeReplacesThePlaceholderOnce)
{
    PlaceholderDialog dialog;
    const HWND hPlaceholder = ::GetDlgItem(dialog.m_hWnd, 100);
    ASSERT_NE(nullptr, hPlaceholder);
    KRXListCtrl list;
    // FALSE is the direction from data to controls, the one used when a dialog is first filled.
    CDataExchange exchange(&dialog, FALSE);
    // The first exchange creates the list with the placeholder's rectangle, styles and number and
    // destroys the placeholder, so later lookups of 100 find the list.
    DDX_KRXList(&exchange, 100, list);
    ASSERT_NE(nullptr, list.m_hWnd);
    EXPECT_FALSE(::IsWindow(hPlaceholder));
    EXPECT_EQ(list.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 100));
    EXPECT_NE(0u, list.GetStyle() & WS_BORDER);
    EXPECT_NE(0u, list.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(list.HasListStyle(LVS_REPORT));
    CRect rect;
    list.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    // The placeholder's origin (10, 20) plus its size of 200 by 100 gives the corner (210, 120).
    EXPECT_EQ(CRect(10, 20, 210, 120), rect);

    const HWND hList = list.m_hWnd;
    // Exchanges run repeatedly in a dialog's life. A list that already has its window is left
    // alone, otherwise its rows would be lost.
    DDX_KRXList(&exchange, 100, list);
    EXPECT_EQ(hList, list.m_hWnd);

    KRXListCtrl missing;
    bool failed = false;
    try {
        // No control has this number, so the exchange throws, and the list stays without a window.
        DDX_KRXList(&exchange, 101, missing);
    } catch (CException* e) {
        failed = true;
        e->Delete();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(nullptr, missing.m_hWnd);
}

// The body over a view, with the handlers a concrete view lists.
class TestView : public KRXListBaseV {
public:
    int themeChanges = 0;

    LRESULT OnThemeChanged() override
    {
        ++themeChanges;
        return 0;
    }
    // CView leaves drawing to the derived class; this hands it to the list body.
    void OnDraw(CDC* pDC) override { Paint(pDC); }

    DECLARE_MESSAGE_MAP()
};

// Messages not listed here go on to CView, so a concrete view has to name the handlers of the body
// it wants reached.
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST(ListView, TheBodyOverAViewBehavesAsTheControl)
{
    ListParent parent;
    TestView* pView = new TestView;  // a view deletes itself with its window
    pView->SetItemFont(RowFont());
    ASSERT_TRUE(pView->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 200, 99), &parent,
                              1));
    pView->AddColumn("Name", LVCFMT_LEFT, 100);
    for (int i = 0; i < 20; ++i)
        pView->InsertItem(i, "row");
    pView->UpdateScrollBars();
    // Six rows of 16 pixels take 96 of the 99; a seventh would need 112. Only whole rows count, so
    // a page down moves the top from 0 to 6.
    EXPECT_EQ(6, pView->GetCountPerPage());
    pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(6, pView->GetTopIndex());
    // Without a header the point 8 pixels down lies in the first visible row, which is row 6 after
    // scrolling.
    Click(pView, CPoint(10, 8));
    EXPECT_EQ(6, pView->GetFocusItem());
    EXPECT_TRUE(pView->IsItemSelected(6));
    pView->SendMessage(WM_THEMECHANGED);
    EXPECT_EQ(1, pView->themeChanges);
    pView->DestroyWindow();
}

} // namespace

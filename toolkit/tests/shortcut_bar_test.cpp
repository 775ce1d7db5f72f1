// The shortcut bar: its layout and hit testing, the hot and pressed items
// under the mouse, scroll buttons and wheel, the view switch, and drops of
// items dragged from a bar of this process.
#include "KRXShortcutListCtrl.h"

#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Bars of 32-pixel icons and 16-pixel labels: each row is 53 pixels high
// and follows a 12-pixel gap, so row i starts at 12 + 65 i.
class ShortcutBar : public ::testing::Test {
protected:
    // Drag data and drop targets work through OLE, so the thread initialises it before a bar
    // exists. The image list gets three images, which makes every image index from 0 to 2 that
    // Make hands out a real one.
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 3, 1);
        CBitmap bitmap;
        // With a null bit pointer the bitmap's content is undefined. That does not matter here:
        // the paint tests read only the frame beside the icon and the scroll buttons, never the
        // picture itself.
        bitmap.CreateBitmap(32, 32, 1, 32, nullptr);
        for (int i = 0; i < 3; ++i)
            images.Add(&bitmap, RGB(255, 0, 255));
        // At 150 pixels the third row does not fit: row 0 spans 12 to 65, row 1 spans 77 to 130,
        // and row 2 would span 142 to 195. The scrolling tests depend on this.
        Make(bar, 160, 150);
    }
    // The windows go before the members are destroyed, while the parent and the shared image list
    // still exist. For a test that never made the second bar, DestroyWindow finds no window and
    // does nothing.
    void TearDown() override
    {
        bar.DestroyWindow();
        other.DestroyWindow();
    }

    // Builds a bar with three items as a child of the fixture's parent. The ASSERT inside leaves
    // only this function when creation fails, so the calling test would still run on.
    void Make(KRXShortcutListCtrl& target, int width, int height)
    {
        target.SetItemFont(RowFont());
        target.SetAutoRedraw(TRUE);
        ASSERT_TRUE(target.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, width, height), &parent, 1));
        target.SetImageList(&images, LVSIL_NORMAL);
        // Both arguments read the count before the insertion, so each item is appended and takes
        // the image of its own index: Mail 0, Calendar 1, Notes 2.
        // ItemMovesToAnotherBarWithAnImageItHolds needs Notes to have image 2.
        for (const char* text : {"Mail", "Calendar", "Notes"})
            target.InsertItem(target.GetItemCount(), text, target.GetItemCount());
        target.UpdateScrollBars();
    }
    // The position depends on the current top row. After SetTopIndex(1) row 1 starts at 12 and row
    // 3, one past the last, at 142, so compute points again after scrolling. It reads the
    // fixture's first bar, also when the test works on another.
    int RowTop(int nItem) { return 12 + 65 * (nItem - bar.GetTopIndex()); }
    // The icon begins 2 pixels below the row's top, so 18 = 2 + 16 is the middle of its 32 pixels.
    CPoint OnIcon(int nItem) { return CPoint(ViewMiddle(), RowTop(nItem) + 18); }
    // The icon ends at 2 + 32 = 34, and 8 more pixels lead into the 16-pixel label below it.
    CPoint OnLabel(int nItem) { return CPoint(ViewMiddle() + 4, RowTop(nItem) + 34 + 8); }
    int ViewMiddle()
    {
        CRect view;
        bar.GetViewRect(&view);
        return view.right / 2;
    }
    // Reads the first column of every row in order, so one comparison checks the count, the order
    // and the labels together. The labels used here fit the 32-byte buffer with their terminating
    // null.
    std::vector<std::string> Texts(KRXListBaseC& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            char buffer[32] = "";
            list.GetItemText(i, 0, buffer, sizeof buffer);
            texts.emplace_back(buffer);
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the parent and the image list, declared first,
    // outlive the bars that use them.
    ListParent parent{400, 400};
    CImageList images;
    KRXShortcutListCtrl bar;
    KRXShortcutListCtrl other;
};

TEST_F(ShortcutBar, CreationMakesOneFittedColumnOnTheButtonShadow)
{
    // LVS_SHAREIMAGELISTS leaves the image list with its creator: the fixture's member stays the
    // owner, and the bar must not outlive it.
    EXPECT_TRUE(bar.HasListStyle(LVS_NOSCROLL | LVS_SHAREIMAGELISTS));
    EXPECT_TRUE(bar.HasExtendedStyle(KRXLV_EX_FITCOLUMNS));
    EXPECT_EQ(&images, bar.GetImageList(LVSIL_NORMAL)) << "image lists are shared";
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), bar.GetBkColor());
    EXPECT_EQ(RGB(255, 255, 255), bar.GetTextColor());
    EXPECT_EQ(::GetSysColor(COLOR_INACTIVECAPTION), bar.GetTextBkColor());
    EXPECT_EQ(1, bar.GetColumnCount());
    CRect view;
    bar.GetViewRect(&view);
    // The fitted column is as wide as the view, so an item's row reaches from edge to edge.
    EXPECT_EQ(view.Width(), bar.GetColumnWidth(0));
    EXPECT_EQ(12, bar.GetRowSpacing());
    // One setter changes two colours: the text colour of selected items follows the normal one.
    bar.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), bar.GetSelTextColor());
}

TEST_F(ShortcutBar, HitTestFindsIconsLabelsGapsAndButtons)
{
    UINT flags = 0;
    EXPECT_EQ(1, bar.HitTest(OnIcon(1).x, OnIcon(1).y, &flags, nullptr));
    EXPECT_EQ((UINT)LVHT_ONITEMICON, flags);
    EXPECT_EQ(0, bar.HitTest(OnLabel(0).x, OnLabel(0).y, &flags, nullptr));
    EXPECT_EQ((UINT)LVHT_ONITEMLABEL, flags);
    // At x = 3 the point is beside both icon and label but still on the row. The item is found all
    // the same, and only the flag tells that the label was missed.
    EXPECT_EQ(0, bar.HitTest(3, RowTop(0) + 10, &flags, nullptr));
    EXPECT_EQ((UINT)KRXLVHT_LEFTOFLABEL, flags);
    // Row 0 ends at 65 and row 1 starts at 77, so y = 72 lies in the gap and belongs to neither.
    EXPECT_EQ(-1, bar.HitTest(OnIcon(1).x, RowTop(1) - 5, &flags, nullptr));
    EXPECT_EQ((UINT)LVHT_NOWHERE, flags) << "the gap between rows";
    EXPECT_EQ(-1, bar.HitTest(500, 10, &flags, nullptr));
    EXPECT_EQ((UINT)LVHT_TORIGHT, flags);
    // The scroll buttons answer through the return value, with codes in place of a row index. A
    // caller has to sort these out before using the result as an item.
    const CPoint down = CRect(bar.GetDownButton()->GetRect()).CenterPoint();
    EXPECT_EQ(KRXSL_HIT_DOWNBUTTON, bar.HitTest(down.x, down.y, &flags, nullptr));
    const CPoint up = CRect(bar.GetUpButton()->GetRect()).CenterPoint();
    EXPECT_EQ(KRXSL_HIT_UPBUTTON, bar.HitTest(up.x, up.y, &flags, nullptr));
}

TEST_F(ShortcutBar, MouseMakesItemsHotAndPressedAndNotifies)
{
    // The move comes first, as with a real mouse: the item turns hot, then pressed, and goes back
    // to hot on release because the pointer is still over it.
    MoveTo(&bar, OnIcon(1));
    EXPECT_EQ(1, bar.GetHotItem());
    EXPECT_EQ((DWORD)KRXSL_STATE_HOT, bar.GetItemHotState(1));
    Press(&bar, OnIcon(1));
    EXPECT_EQ((DWORD)KRXSL_STATE_PRESSED, bar.GetItemHotState(1));
    Release(&bar, OnIcon(1));
    EXPECT_EQ((DWORD)KRXSL_STATE_HOT, bar.GetItemHotState(1));
    // One press and release gives the parent exactly one ordinary click and one notification of
    // the bar's own.
    ASSERT_EQ(1u, parent.Of(NM_CLICK).size());
    const std::vector<Note> clicked = parent.Of(KRXSLN_ITEMCLICKED);
    ASSERT_EQ(1u, clicked.size());
    EXPECT_EQ(bar.m_hWnd, clicked[0].hwndFrom);
    EXPECT_TRUE(bar.GetSelectedCount() == 0) << "the bar selects nothing";

    // Moving to y = 72, the gap above row 1, must clear the hot index and also the item's own
    // state. The two are read separately because they could disagree.
    MoveTo(&bar, CPoint(OnIcon(1).x, RowTop(1) - 5));
    EXPECT_EQ(-1, bar.GetHotItem());
    EXPECT_EQ(0u, bar.GetItemHotState(1));
}

TEST_F(ShortcutBar, OneIconStaysRaisedWhenItemsComeAndGoAboveIt)
{
    // Collects every item with a hot state instead of asking for the hot index, so a flag left
    // behind on another row shows up as a second entry.
    const auto Raised = [this] {
        std::vector<int> raised;
        for (int i = 0; i < bar.GetItemCount(); ++i) {
            if (bar.GetItemHotState(i) != 0)
                raised.push_back(i);
        }
        return raised;
    };
    MoveTo(&bar, OnIcon(1));
    // No mouse message follows the insertion, so the bar itself has to carry the hot index along:
    // Mail was hot at 0 + 1 as Calendar's neighbour is not involved, the hot row 1 simply becomes
    // row 2.
    bar.InsertItem(0, "Tasks", 0);
    EXPECT_EQ(2, bar.GetHotItem()) << "the hot item moved down with its row";
    EXPECT_EQ((std::vector<int>{2}), Raised());
    MoveTo(&bar, OnIcon(0));
    EXPECT_EQ((std::vector<int>{0}), Raised());

    // The rows are now Tasks, Mail, Calendar, Notes, and Mail is hot at 1. Deleting Tasks puts
    // Mail at 0 and Calendar under the pointer, so the next move must lower Mail and raise
    // Calendar alone.
    MoveTo(&bar, OnIcon(1));
    bar.DeleteItem(0);
    MoveTo(&bar, OnIcon(1));
    EXPECT_EQ((std::vector<int>{1}), Raised());
    EXPECT_EQ(1, bar.GetHotItem());
}

TEST_F(ShortcutBar, HotIconsAreRaisedAndPressedOnesSunken)
{
    // The icon of row 0 sits at ((160 - 32) / 2, 12 + 2); its frame starts one
    // pixel up and left.
    const CPoint corner(63, 13);
    // Each Paint draws the list afresh into memory, so the pixel shows the current state without
    // waiting for the screen to repaint.
    EXPECT_EQ(bar.GetBkColor(), Paint(bar)->Pixel(corner.x, corner.y));
    MoveTo(&bar, OnIcon(0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), Paint(bar)->Pixel(corner.x, corner.y));
    Press(&bar, OnIcon(0));
    // The top left corner tells the two looks apart: light for a raised frame, black for a sunken
    // one.
    EXPECT_EQ(RGB(0, 0, 0), Paint(bar)->Pixel(corner.x, corner.y));
    Release(&bar, OnIcon(0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), Paint(bar)->Pixel(corner.x, corner.y));
}

TEST_F(ShortcutBar, ButtonsScrollOneRowAndTheWheelToo)
{
    ASSERT_EQ(2, bar.GetLastVisibleIndex(TRUE) + 1) << "the third row does not fit";
    const CPoint down = CRect(bar.GetDownButton()->GetRect()).CenterPoint();
    // The row scrolls on the press already; the release only lets the button come up again.
    Press(&bar, down);
    EXPECT_TRUE(bar.GetDownButton()->IsPressed());
    EXPECT_EQ(1, bar.GetTopIndex());
    // Handles what the scroll left in the queue before the next input arrives.
    Pump();
    Release(&bar, down);
    EXPECT_FALSE(bar.GetDownButton()->IsPressed());

    CRect window;
    bar.GetWindowRect(&window);
    const CPoint inside = window.CenterPoint();
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages, hence the centre
    // of the window rectangle. The high word of wParam is the turn; 120 is one notch away from the
    // user and moves the list up a row.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(0, bar.GetTopIndex());
    Pump();
    // As a WORD, -120 is 0xFF88, which the receiver reads back as a signed value: one notch
    // towards the user.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(1, bar.GetTopIndex());
    Pump();
    // The point lies 50 pixels right of the window. Row 0 is scrolled off at this moment, so a bar
    // that took the wheel would show it by going to top index 0.
    bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(window.right + 50, inside.y));
    EXPECT_EQ(1, bar.GetTopIndex()) << "a wheel elsewhere is not the bar's";
}

TEST_F(ShortcutBar, ScrollButtonsShowOnlyWhereThereIsMoreToSee)
{
    // Reads nine pixels across the button's centre from a fresh paint. A single one that differs
    // from the background is enough, so the test does not depend on the exact shape of the arrow.
    const auto Drawn = [this](KRXShortcutListCtrl::ScrollButton* pButton) {
        auto canvas = Paint(bar);
        const CPoint centre = CRect(pButton->GetRect()).CenterPoint();
        int count = 0;
        for (int dx = -4; dx <= 4; ++dx)
            count += canvas->Pixel(centre.x + dx, centre.y) != bar.GetBkColor() ? 1 : 0;
        return count > 0;
    };
    EXPECT_FALSE(Drawn(bar.GetUpButton()));
    EXPECT_TRUE(Drawn(bar.GetDownButton()));
    // With row 1 on top, rows 1 and 2 fill the view: something is hidden above and nothing below,
    // so the two buttons change roles.
    bar.SetTopIndex(1);
    EXPECT_TRUE(Drawn(bar.GetUpButton()));
    EXPECT_FALSE(Drawn(bar.GetDownButton()));
}

TEST_F(ShortcutBar, MenuCommandsSwitchBetweenLargeAndSmallIcons)
{
    bar.SendMessage(WM_COMMAND, ID_KRXSHORTCUT_SMALLICON);
    // Small icons are shown by the report view. The mask is needed because the style also holds
    // bits that have nothing to do with the view.
    EXPECT_EQ((DWORD)LVS_REPORT, bar.GetListStyle() & LVS_TYPEMASK);
    bar.SendMessage(WM_COMMAND, ID_KRXSHORTCUT_LARGEICON);
    EXPECT_EQ((DWORD)LVS_ICON, bar.GetListStyle() & LVS_TYPEMASK);
}

// The data a drag of the item offers, as the drop target sees it.
class DraggedItem {
public:
    // Fills the source through the bar's own PrepareDragData, which is told the item by its index
    // alone. Tests then call the drop target directly, without the modal loop of a real drag.
    DraggedItem(KRXShortcutListCtrl& from, int nItem)
    {
        LVITEMA item = {};
        item.iItem = nItem;
        from.PrepareDragData(&source, &item);
        // FALSE means that data does not release the interface when it is destroyed: the source
        // owns the object and no extra reference was taken for data.
        data.Attach(source.GetDataObject(), FALSE);
    }
    // Declared before data and so destroyed after it, since data uses this source's interface.
    COleDataSource source;
    COleDataObject data;
};

TEST_F(ShortcutBar, ItemDroppedIntoTheLastGapGoesLast)
{
    DraggedItem dragged(bar, 0);
    KRXShortcutListCtrl::ListDropTarget* pTarget = bar.GetDropTarget();
    // y = 142 - 6 = 136 is in the gap between row 1, which ends at 130, and row 2, which starts at
    // 142.
    const CPoint afterRow1(20, RowTop(2) - 6);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, pTarget->OnDragEnter(&bar, &dragged.data, 0, afterRow1));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, pTarget->OnDragOver(&bar, &dragged.data, 0, afterRow1));
    EXPECT_EQ(1, bar.GetInsertAfterIndex(afterRow1));
    EXPECT_EQ(2, bar.GetInsertBeforeIndex(afterRow1));
    // The gap after the last row is out of sight until the bar scrolls. With row 1 on top,
    // RowTop(3) is 142, so the point is again at y = 136, now below Notes.
    bar.SetTopIndex(1);
    const CPoint afterLast(20, RowTop(3) - 6);
    EXPECT_EQ(2, bar.GetInsertAfterIndex(afterLast));
    EXPECT_TRUE(pTarget->OnDrop(&bar, &dragged.data, DROPEFFECT_MOVE, afterLast));
    // The drop only adds a copy, so Mail is there twice until the sender removes the original.
    EXPECT_EQ((std::vector<std::string>{"Mail", "Calendar", "Notes", "Mail"}), Texts(bar));
    EXPECT_EQ(1u, parent.Of(KRXSLN_ITEMDROPPED).size());
    // The sending bar then deletes its own item.
    bar.DeleteItem(0, 1);
    EXPECT_EQ((std::vector<std::string>{"Calendar", "Notes", "Mail"}), Texts(bar));
}

TEST_F(ShortcutBar, DropsOntoItemsAreRefusedAndTheTopGapInsertsFirst)
{
    DraggedItem dragged(bar, 2);
    KRXShortcutListCtrl::ListDropTarget* pTarget = bar.GetDropTarget();
    pTarget->OnDragEnter(&bar, &dragged.data, 0, OnIcon(0));
    // Over an item there is no gap to insert into. OnDragOver shows this with DROPEFFECT_NONE, and
    // OnDrop must refuse by itself as well, leaving the count at 3.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pTarget->OnDragOver(&bar, &dragged.data, 0, OnIcon(0)));
    EXPECT_FALSE(pTarget->OnDrop(&bar, &dragged.data, DROPEFFECT_MOVE, OnIcon(0)));
    EXPECT_EQ(3, bar.GetItemCount());
    // y = 5 is within the 12-pixel gap above row 0, so the copy becomes the first item. The
    // refused drop before it does not stop this one.
    EXPECT_TRUE(pTarget->OnDrop(&bar, &dragged.data, DROPEFFECT_MOVE, CPoint(20, 5)));
    EXPECT_EQ((std::vector<std::string>{"Notes", "Mail", "Calendar", "Notes"}), Texts(bar));
}

TEST_F(ShortcutBar, ItemMovesToAnotherBarWithAnImageItHolds)
{
    Make(other, 160, 300);
    CImageList fewer;
    fewer.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    CBitmap bitmap;
    bitmap.CreateBitmap(32, 32, 1, 32, nullptr);
    fewer.Add(&bitmap, RGB(255, 0, 255));
    fewer.Add(&bitmap, RGB(255, 0, 255));
    // The receiving bar now has images 0 and 1 only, while the dragged Notes asks for image 2.
    other.SetImageList(&fewer, LVSIL_NORMAL);
    DraggedItem dragged(bar, 2);  // image 2: the other bar holds two images
    KRXShortcutListCtrl::ListDropTarget* pTarget = other.GetDropTarget();
    pTarget->OnDragEnter(&other, &dragged.data, 0, CPoint(20, 5));
    EXPECT_TRUE(pTarget->OnDrop(&other, &dragged.data, DROPEFFECT_MOVE, CPoint(20, 5)));
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    other.GetItem(&item, FALSE, FALSE);
    // Index 2 is beyond the receiver's list, so the new item falls back to image 0.
    EXPECT_EQ(0, item.iImage);
    EXPECT_EQ((std::vector<std::string>{"Notes", "Mail", "Calendar", "Notes"}), Texts(other));
    // The list is a local variable that ends with this test, but the bar keeps its window until
    // TearDown. Being shared and not copied, it has to be taken out of the bar first.
    other.SetImageList(nullptr, LVSIL_NORMAL);
}

TEST_F(ShortcutBar, DataOfAnotherProcessIsRefused)
{
    DraggedItem dragged(bar, 0);
    // The block starts with a GUID that stands for the sending process; the rest stays as a real
    // drag made it, so only the origin differs.
    HGLOBAL hBlock = dragged.data.GetGlobalData(KRXShortcutListCtrl::ClipboardFormat());
    ASSERT_NE(nullptr, hBlock);
    GUID* pProcess = static_cast<GUID*>(::GlobalLock(hBlock));
    // Flipping all 32 bits gives a value that is certain to differ from the original.
    pProcess->Data1 ^= 0xFFFFFFFF;
    ::GlobalUnlock(hBlock);
    COleDataSource foreign;
    // The handle passes to the data source, which frees it, so the test does not.
    foreign.CacheGlobalData(KRXShortcutListCtrl::ClipboardFormat(), hBlock);
    COleDataObject data;
    data.Attach(foreign.GetDataObject(), FALSE);
    KRXShortcutListCtrl::ListDropTarget* pTarget = bar.GetDropTarget();
    // The same point accepts the bar's own items, as the test of the top gap shows, so the refusal
    // can come only from the data. Each of the three calls has to check it.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pTarget->OnDragEnter(&bar, &data, 0, CPoint(20, 5)));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pTarget->OnDragOver(&bar, &data, 0, CPoint(20, 5)));
    EXPECT_FALSE(pTarget->OnDrop(&bar, &data, DROPEFFECT_MOVE, CPoint(20, 5)));
    EXPECT_EQ(3, bar.GetItemCount());
}

// A bar whose context menu is read and closed as soon as it shows.
class MenuReadingBar : public KRXShortcutListCtrl {
public:
    // -1 means that no menu was read yet; afterwards both values are 0 or 1. WindowProc also uses
    // this one to read the menu just once.
    int checkedLarge = -1;
    int checkedSmall = -1;

protected:
    // WM_CONTEXTMENU does not return while its menu is open, so the test cannot look at it from
    // outside. The menu's modal loop sends WM_ENTERIDLE to the owner, and this is where the check
    // marks are read and the menu is ended, which lets the test go on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && checkedLarge == -1) {
            // For MSGF_MENU lParam is the window of the menu, and MN_GETHMENU asks that window for
            // the menu handle.
            HMENU hMenu = (HMENU)::SendMessageA((HWND)lParam, MN_GETHMENU, 0, 0);
            if (hMenu != nullptr) {
                checkedLarge = (::GetMenuState(hMenu, ID_KRXSHORTCUT_LARGEICON, MF_BYCOMMAND) & MF_CHECKED) != 0;
                checkedSmall = (::GetMenuState(hMenu, ID_KRXSHORTCUT_SMALLICON, MF_BYCOMMAND) & MF_CHECKED) != 0;
            }
            ::EndMenu();
        }
        return KRXShortcutListCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ShortcutBar, ContextMenuChecksTheCurrentView)
{
    MenuReadingBar reading;
    Make(reading, 160, 150);
    // Changes to small icons first, so the checked command has to follow the current view and not
    // the one the bar started with.
    reading.SendMessage(WM_COMMAND, ID_KRXSHORTCUT_SMALLICON);
    reading.SendMessage(WM_CONTEXTMENU, (WPARAM)reading.m_hWnd, MAKELPARAM(20, 20));
    // On a desktop where no menu appears the value is still -1, and the test is skipped since
    // there is nothing to judge.
    if (reading.checkedSmall == -1)
        GTEST_SKIP() << "the menu did not show";
    EXPECT_EQ(1, reading.checkedSmall);
    EXPECT_EQ(0, reading.checkedLarge);
    reading.DestroyWindow();
}

} // namespace

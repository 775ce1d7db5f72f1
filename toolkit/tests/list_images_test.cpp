// Rows with icons and header images of the list body: where icons and
// labels go, how they are hit, and the pixels they paint.
#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// The paint tests look for exactly this colour, so nothing else in the list may be painted with
// it.
const COLORREF kIcon = RGB(220, 20, 30);

// A list of one solid colour image of the given size.
void MakeImages(CImageList& images, int size, int count = 1)
{
    // A 24-bit list without a mask keeps kIcon unrounded and each pixel opaque, which the exact
    // pixel comparisons rely on.
    images.Create(size, size, ILC_COLOR24, count, 1);
    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, size, size);
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, size, size, kIcon);
    // GDI lets a bitmap be selected into only one device context at a time, so it has to leave
    // this one before the image list can draw from it.
    memory.SelectObject(pOld);
    // Add copies the bitmap, so one bitmap serves for all indices and the local one may go when
    // the function returns.
    for (int i = 0; i < count; ++i)
        images.Add(&bitmap, (CBitmap*)nullptr);
}

class ListImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeImages(small, 16);
        // Without a column header the rows start at y 0, so row n covers y 16n to 16n + 15. The
        // columns added next cover x 0 to 150 and 150 to 250.
        CreateReport(list, parent, 300, 200, LVS_NOCOLUMNHEADER);
        list.AddColumn("Name", LVCFMT_LEFT, 150);
        list.AddColumn("Size", LVCFMT_LEFT, 100);
        list.SetImageList(&small, LVSIL_SMALL);
        for (int i = 0; i < 3; ++i)
            list.InsertItem(i, "Entry", 0);
        list.UpdateScrollBars();
    }

    ListParent parent;
    // Declared after its parent, so it is destroyed before it.
    TestList list;
    CImageList small;
};

TEST_F(ListImages, IconComesFirstAndTheLabelBesideIt)
{
    // The icon at (2, 2) of its cell, the label 5 pixels right of it; the
    // row is as high as the taller of the two (16).
    EXPECT_EQ(16, list.ItemRowHeight(0));
    CRect icon;
    ASSERT_TRUE(list.GetItemRect(1, &icon, LVIR_ICON));
    // The rectangle keeps the icon's full 16 pixels below the 2 pixel offset: for row 1 it ends at
    // y 34, two pixels past the row's own bottom at 32.
    EXPECT_EQ(CRect(2, 16 + 2, 18, 16 + 18), icon);
    CRect label;
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    EXPECT_EQ(23, label.left);
    UINT flags = 0;
    // The x of 8 lies inside the icon (2 to 18) and the 30 below lies past the label's left edge
    // at 23. The row flag is set in both cases and the part flag is added to it.
    EXPECT_EQ(1, list.HitTest(8, 16 + 8, &flags, nullptr));
    EXPECT_EQ((UINT)(KRXLVHT_ONROW | LVHT_ONITEMICON), flags);
    EXPECT_EQ(1, list.HitTest(30, 16 + 8, &flags, nullptr));
    EXPECT_EQ((UINT)(KRXLVHT_ONROW | LVHT_ONITEMLABEL), flags);
}

TEST_F(ListImages, IconIsPaintedInItsRectangle)
{
    auto canvas = Paint(list);
    EXPECT_EQ(kIcon, canvas->Pixel(2, 16 + 2));
    // The last column of the icon on the last pixel line of row 1, y 31. With the corner above it
    // pins the painted area. The next two points lie just outside, in the gap before the label and
    // in the left margin.
    EXPECT_EQ(kIcon, canvas->Pixel(17, 16 + 15));
    EXPECT_NE(kIcon, canvas->Pixel(19, 16 + 8));
    EXPECT_NE(kIcon, canvas->Pixel(1, 16 + 8));
}

TEST_F(ListImages, ClickBesideTheIconSelectsOnlyRightOfIt)
{
    // Left of the label, right of the icon: a row click.
    Click(&list, CPoint(20, 16 + 8));
    EXPECT_EQ((std::vector<int>{1}), Selected(list));
    // Row 2 is missed here at x 1 and hit below at x 8 with the same y, so only the side of the
    // icon makes the difference.
    Click(&list, CPoint(1, 32 + 8));
    EXPECT_EQ((std::vector<int>{1}), Selected(list)) << "left of the icon selects nothing";
    Click(&list, CPoint(8, 32 + 8));
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
}

TEST_F(ListImages, SubItemRectanglesAreLabelsOnly)
{
    SetCellText(list, 0, 1, "12 kB");
    list.UpdateItem(0);
    list.MeasureItem(0, nullptr);
    CRect cell;
    EXPECT_FALSE(list.GetSubItemRect(0, 1, &cell, LVIR_ICON));
    ASSERT_TRUE(list.GetSubItemRect(0, 1, &cell, LVIR_LABEL));
    // The label starts 6 pixels inside its column, while the bounds below fill the whole cell:
    // column 1 from 150 to 250, one row high.
    EXPECT_EQ(150 + 6, cell.left);
    ASSERT_TRUE(list.GetSubItemRect(0, 1, &cell, LVIR_BOUNDS));
    EXPECT_EQ(CRect(150, 0, 250, 16), cell);
}

class ListHeaderImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two identical images, so that columns can name index 0 or 1 and ShowsImage can look for
        // the same colour in both cases.
        MakeImages(headerImages, 12, 2);
        CreateReport(list, parent, 300, 100);
        list.SetImageList(&headerImages, 3);
    }

    // Whether the header shows the image colour within the column.
    bool ShowsImage(int nColumn)
    {
        auto canvas = Paint(list);
        // Stops at the first matching pixel, so an image that is cut off counts as shown too. The
        // right edge is exclusive and belongs to the next column.
        for (int x = list.GetColumnLeft(nColumn); x < list.GetColumnRight(nColumn); ++x) {
            for (int y = 0; y < list.HeaderHeight(); ++y) {
                if (canvas->Pixel(x, y) == kIcon)
                    return true;
            }
        }
        return false;
    }

    ListParent parent;
    TestList list;
    CImageList headerImages;
};

TEST_F(ListHeaderImages, WideEnoughHeadersShowTheirImages)
{
    list.AddColumn("Name", LVCFMT_LEFT, 100, -1, 1);
    // A 12 pixel image after the 6 pixel margin would end at 18 and still lie within 22, so the
    // header wants more room than the image alone takes.
    list.AddColumn("Tiny", LVCFMT_LEFT, 22, -1, 0);
    list.AddColumn("Size", LVCFMT_LEFT, 80);
    EXPECT_TRUE(ShowsImage(0));
    EXPECT_FALSE(ShowsImage(1)) << "22 pixels are too narrow";
    EXPECT_FALSE(ShowsImage(2)) << "no image";
    auto canvas = Paint(list);
    EXPECT_EQ(kIcon, canvas->Pixel(6, 1));
    EXPECT_NE(kIcon, canvas->Pixel(5, 1));
}

TEST_F(ListHeaderImages, ImageOnTheRightFollowsTheText)
{
    // (The item column is always left-aligned with no image on the right.)
    list.AddColumn("A", LVCFMT_LEFT | LVCFMT_BITMAP_ON_RIGHT, 50, -1, 0);
    list.AddColumn("Name", LVCFMT_LEFT | LVCFMT_BITMAP_ON_RIGHT, 200, -1, 0);
    auto canvas = Paint(list);
    // Column 0 has its image at the left margin in spite of the style. In column 1, which starts
    // at 50, the same offset of 6 must be free of it, because the text comes first there.
    EXPECT_EQ(kIcon, canvas->Pixel(6, 1));
    EXPECT_NE(kIcon, canvas->Pixel(56, 1));
    int nFirst = -1;
    // Starts at 50 so that the image of column 0 is not found. If there is no image, nFirst stays
    // -1 and the last check fails.
    for (int x = 50; x < 250 && nFirst == -1; ++x) {
        if (canvas->Pixel(x, 1) == kIcon)
            nFirst = x;
    }
    CClientDC dc(&list);
    // The text is measured in the header's own font, so the expected position follows the font in
    // use: column left, 6 pixel margin, text width, 10 pixel gap.
    dc.SelectObject(list.GetHeaderFont());
    EXPECT_EQ(50 + 6 + dc.GetTextExtent("Name").cx + 10, nFirst);
}

TEST(ListIconView, CellsFlowAcrossTheView)
{
    ListParent parent;
    TestList list;
    list.SetItemFont(RowFont());
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 200, 200), &parent, 1));
    CImageList normal;
    MakeImages(normal, 32);
    list.SetImageList(&normal, LVSIL_NORMAL);
    // No column was added. In the icon view the width of column 0 sets the width of a cell: two
    // cells take 180 of the 200 pixels and a third would need 270.
    list.SetColumnWidth(0, 90);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, "Icon", 0);
    auto canvas = Paint(list);
    // Cells 90 pixels wide: two in the first line, the third below; each
    // icon sits at the cell's top, centred over its label.
    int nRowHeight = list.ItemRowHeight(0);
    EXPECT_EQ(16 + 32 + 5, nRowHeight);
    // Scans a single line, 18 pixels below the cell's top, which runs through the middle of a 32
    // pixel icon that starts 2 pixels down. It covers the cell's full width, so the exact
    // horizontal place of the icon is not tested.
    const auto IconIn = [&canvas](int left, int top) {
        for (int x = left; x < left + 90; ++x) {
            if (canvas->Pixel(x, top + 2 + 16) == kIcon)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(IconIn(0, 0));
    EXPECT_TRUE(IconIn(90, 0));
    EXPECT_FALSE(IconIn(180 - 90, nRowHeight)) << "the second line holds one cell";
    EXPECT_TRUE(IconIn(0, nRowHeight));
}

TEST(ListIconView, SmallIconAndListViewsDrawNoItems)
{
    ListParent parent;
    TestList list;
    CreateReport(list, parent, 200, 100);
    list.SetBkColor(RGB(250, 250, 240));
    list.AddColumn("Name", LVCFMT_LEFT, 200);
    AddRows(list, 3);
    // The view type is a number within the mask, not a set of flags. Adding LVS_SMALLICON (2)
    // without clearing LVS_REPORT (1) would give 3, which is LVS_LIST.
    list.ModifyListStyle(LVS_TYPEMASK, LVS_SMALLICON, TRUE);
    auto canvas = Paint(list);
    // Sampling starts at y 0, so the header must be gone as well as the rows.
    for (int y = 0; y < 100; y += 5)
        EXPECT_EQ(RGB(250, 250, 240), canvas->Pixel(30, y)) << y;
}

} // namespace

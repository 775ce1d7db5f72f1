// The tree's label column on the pixels of a memory DC: indentation, dotted
// connecting lines, expand buttons, images and labels.
#include "tree_test_support.h"

#include "dib_canvas.h"

#include <ThemeApiSeam.h>

#include <gtest/gtest.h>

#include <memory>

using treetest::TreeFixture;
namespace seam = skarven::foundation::KRXThemeApiSeam;

namespace {

// The classic buttons: the visual styles are taken as absent.
class NoThemes {
public:
    // Puts a null pointer in place of the IsAppThemed entry point and keeps what was there, so
    // that the destructor can put it back for the tests that follow.
    NoThemes() { m_previous = seam::ReplaceEntryPoint("IsAppThemed", nullptr); }
    ~NoThemes() { seam::ReplaceEntryPoint("IsAppThemed", m_previous); }
    // A copy would restore the same entry point a second time, so copying is ruled out.
    NoThemes(const NoThemes&) = delete;
    NoThemes& operator=(const NoThemes&) = delete;

private:
    seam::EntryPoint m_previous;
};

// Each test builds a small tree, paints it into a bitmap of the client area's size and reads
// single pixels back. The rectangles the tree reports are used directly as canvas coordinates.
class TreePaintTest : public testing::Test {
protected:
    // Derived fixtures pass their own style, for instance one without TVS_HASLINES, which keeps
    // connecting lines away from the pixels they read.
    explicit TreePaintTest(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT) : fx(style) {}

    std::unique_ptr<DibCanvas> Paint()
    {
        CRect client;
        fx.tree->GetClientRect(&client);
        // The fill colour is one the tests do not expect from the tree, so a pixel that still has
        // it was not painted.
        auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), RGB(1, 2, 3));
        fx.tree->Paint(CDC::FromHandle(canvas->dc()));
        return canvas;
    }
    int Row(HTREEITEM h) { return fx.tree->RowOfItem(fx.tree->NodeOf(h)); }
    CRect RowRect(HTREEITEM h)
    {
        CRect rect;
        fx.tree->GetSubItemRect(Row(h), 0, &rect, LVIR_BOUNDS);
        return rect;
    }
    CRect LabelRect(HTREEITEM h)
    {
        CRect rect;
        fx.tree->GetSubItemRect(Row(h), 0, &rect, LVIR_LABEL);
        return rect;
    }
    // The connector's y: the row's middle, made even.
    int MidY(HTREEITEM h)
    {
        // Dots fall on even coordinates, so an even y is sure to meet them. A row from 17 to 34
        // has its middle at 51 / 2 = 25, which becomes 26; a row from 0 to 17 gives 8 and stays 8.
        CRect row = RowRect(h);
        int y = (row.top + row.bottom) / 2;
        return y + (y & 1);
    }
    bool AnyPixelOf(const DibCanvas& canvas, const CRect& rect, COLORREF colour)
    {
        // Right and bottom are exclusive, as in any CRect, and an empty rectangle gives false. The
        // match is exact, so one pixel of the pure colour is enough, while blended edge pixels do
        // not count.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (canvas.Pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Must stay ahead of fx: members are built in order and destroyed in reverse, so the entry
    // point is replaced before the tree exists and restored only after it is gone.
    NoThemes noThemes;
    TreeFixture fx;
    // Read from the system at run time, because the tree's colours depend on the desktop's colour
    // scheme.
    const COLORREF bk = ::GetSysColor(COLOR_WINDOW);
    const COLORREF dot = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
};

TEST_F(TreePaintTest, ButtonsShowMinusWhenOpenAndPlusWhenClosed)
{
    // Both top-level items have a child and so a button, but only a is expanded.
    HTREEITEM a = fx.tree->InsertItem("a");
    fx.tree->InsertItem("a1", a);
    HTREEITEM b = fx.tree->InsertItem("b");
    fx.tree->InsertItem("b1", b);
    fx.tree->Expand(a, TVE_EXPAND);
    auto canvas = Paint();
    // Without images a 9-by-9 button centred 8 pixels into the indent
    // column (one indent to the right with root lines: x = 8).
    for (HTREEITEM h : {a, b}) {
        const int y = MidY(h);
        const bool bOpen = h == a;
        // The frame of a 9-pixel button centred on 8 runs from 8 - 4 = 4 to 8 + 4 = 12, and
        // likewise 4 pixels above and below y.
        EXPECT_EQ(dot, canvas->Pixel(4, y)) << bOpen;
        EXPECT_EQ(dot, canvas->Pixel(12, y)) << bOpen;
        EXPECT_EQ(dot, canvas->Pixel(8, y - 4)) << bOpen;
        EXPECT_EQ(dot, canvas->Pixel(8, y + 4)) << bOpen;
        // Just outside the frame, and odd, so no dot of the connector falls here either.
        EXPECT_NE(dot, canvas->Pixel(13, y)) << bOpen;
        EXPECT_EQ(RGB(255, 255, 255), canvas->Pixel(5, y - 3)) << bOpen;
        for (int x = 6; x <= 10; ++x)
            EXPECT_EQ(ink, canvas->Pixel(x, y)) << x;
        EXPECT_EQ(RGB(255, 255, 255), canvas->Pixel(11, y));
        // Two pixels above and below the middle lies the upright stroke, the only difference
        // between the signs: ink in a plus, white in a minus.
        EXPECT_EQ(bOpen ? RGB(255, 255, 255) : ink, canvas->Pixel(8, y - 2)) << bOpen;
        EXPECT_EQ(bOpen ? RGB(255, 255, 255) : ink, canvas->Pixel(8, y + 2)) << bOpen;
    }
}

TEST_F(TreePaintTest, DottedLinesConnectTheChildren)
{
    HTREEITEM a = fx.tree->InsertItem("a");
    HTREEITEM a1 = fx.tree->InsertItem("a1", a);
    HTREEITEM a2 = fx.tree->InsertItem("a2", a);
    HTREEITEM b = fx.tree->InsertItem("b");
    fx.tree->Expand(a, TVE_EXPAND);
    auto canvas = Paint();
    const int y1 = MidY(a1);
    // The labels of level 2 start at 2 indents + 6.
    EXPECT_EQ(46, LabelRect(a1).left);
    // Horizontal connector from x 28 to the label, one pixel in two.
    EXPECT_EQ(dot, canvas->Pixel(28, y1));
    // Gaps have the window colour and not the canvas fill, so the background between the dots is
    // painted too.
    EXPECT_EQ(bk, canvas->Pixel(29, y1));
    EXPECT_EQ(dot, canvas->Pixel(40, y1));
    EXPECT_EQ(bk, canvas->Pixel(41, y1));
    // a1 has a following sibling: its line goes on below; a2 ends at its
    // connector.
    EXPECT_EQ(dot, canvas->Pixel(28, y1 + 2));
    // The top of a2's row may be odd, where there would be a gap; adding the low bit moves to the
    // next even y. The line thus enters the row from above.
    EXPECT_EQ(dot, canvas->Pixel(28, RowRect(a2).top + ((RowRect(a2).top) & 1)));
    // MidY is even and so is MidY + 2, so a line that went on would show a dot here.
    EXPECT_EQ(bk, canvas->Pixel(28, MidY(a2) + 2));
    // a's sibling b follows: a's level line runs through the child rows.
    for (HTREEITEM h : {a1, a2})
        EXPECT_EQ(dot, canvas->Pixel(8, MidY(h) - 2));
    // Below b, the last top-level item, no line.
    EXPECT_EQ(bk, canvas->Pixel(8, MidY(b) + 6));
    // The labels are drawn.
    EXPECT_TRUE(AnyPixelOf(*canvas, LabelRect(a1), ink));
}

TEST_F(TreePaintTest, DottedLinesStayAlignedWhileTheOriginMoves)
{
    DibCanvas canvas(40, 10, RGB(1, 2, 3));
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // The line is asked for from x 3 to 12 at y 5. The odd start moves back to 2, which puts dots
    // on 2, 4 and so on up to 10.
    fx.tree->DrawHorzLine(pDC, 0, 3, 12, 5);
    // Starts one pixel back at an even x, dots on even x.
    EXPECT_EQ(dot, canvas.Pixel(2, 5));
    EXPECT_EQ(bk, canvas.Pixel(3, 5));
    EXPECT_EQ(dot, canvas.Pixel(10, 5));
    EXPECT_EQ(bk, canvas.Pixel(11, 5));
    // 12 is even and would carry a dot if the end were included; the untouched fill shows that it
    // is exclusive.
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(12, 5));
    // Here x comes first and then the range in y: from 1, moved back to 0, up to but not including
    // 8.
    fx.tree->DrawVertLine(pDC, 0, 30, 1, 8);
    EXPECT_EQ(dot, canvas.Pixel(30, 0));
    EXPECT_EQ(bk, canvas.Pixel(30, 1));
    EXPECT_EQ(dot, canvas.Pixel(30, 6));
    EXPECT_EQ(bk, canvas.Pixel(30, 7));
}

TEST_F(TreePaintTest, PrintingDrawsSolidLines)
{
    DibCanvas canvas(40, 10, RGB(1, 2, 3));
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // A memory DC does not count as a printer, so the flag is set by hand to reach the printing
    // branch.
    pDC->m_bPrinting = TRUE;
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    CPen* pOld = pDC->SelectObject(&pen);
    fx.tree->DrawHorzLine(pDC, 0, 3, 12, 5);
    // The pen is destroyed before the canvas, and GDI does not delete a pen that is still selected
    // into a DC.
    pDC->SelectObject(pOld);
    pDC->m_bPrinting = FALSE;
    // The solid line keeps its odd start at 3, takes the selected pen's colour and leaves no gaps.
    for (int x = 3; x < 12; ++x)
        EXPECT_EQ(RGB(9, 9, 9), canvas.Pixel(x, 5)) << x;
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(12, 5));
}

TEST_F(TreePaintTest, ClaimedChildrenShowAPlusButton)
{
    HTREEITEM a = fx.tree->InsertItem("a");
    HTREEITEM b = fx.tree->InsertItem("b");
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = b;
    // No child is ever inserted under b; the claim alone must bring the button.
    item.cChildren = 1;
    fx.tree->SetItem(&item);
    auto canvas = Paint();
    EXPECT_EQ(ink, canvas->Pixel(8, MidY(b) - 2));
    // Since a is the first item, no line comes down to it from above, and plain background here
    // means that it has no plus.
    EXPECT_EQ(bk, canvas->Pixel(8, MidY(a) - 2));
    EXPECT_NE(dot, canvas->Pixel(4, MidY(a)));
}

TEST_F(TreePaintTest, LongLabelIsCutAt259Characters)
{
    const std::string text(300, 'W');
    HTREEITEM h = fx.tree->InsertItem(text.c_str());
    Paint();
    CClientDC dc(fx.tree);
    CFont* pOld = dc.SelectObject(fx.tree->GetItemFont());
    // Measured in the item font, as the label is; a cut one letter earlier or later would change
    // the width by a whole W.
    const CSize extent = dc.GetTextExtent(text.c_str(), 259);
    dc.SelectObject(pOld);
    EXPECT_EQ(extent.cx, LabelRect(h).Width());
}

// Adds a list of two 16-by-16 images, red at index 0 and green at index 1, so that a pixel's
// colour tells which image was drawn.
class TreeImagesTest : public TreePaintTest {
protected:
    TreeImagesTest() : TreePaintTest(TVS_HASBUTTONS | TVS_LINESATROOT)
    {
        images.Create(16, 16, ILC_COLOR32, 2, 1);
        for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0)}) {
            CClientDC screen(fx.tree);
            CBitmap bitmap;
            // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a
            // bitmap compatible with it would lose the colours.
            bitmap.CreateCompatibleBitmap(&screen, 16, 16);
            CDC memDC;
            memDC.CreateCompatibleDC(&screen);
            CBitmap* pOld = memDC.SelectObject(&bitmap);
            memDC.FillSolidRect(0, 0, 16, 16, colour);
            // The image list cannot take a bitmap that is still selected into a DC.
            memDC.SelectObject(pOld);
            images.Add(&bitmap, (CBitmap*)nullptr);
        }
        fx.tree->SetImageList(&images, LVSIL_NORMAL);
    }
    // The images member is destroyed before the base class's tree, so the tree must let go of the
    // list first.
    ~TreeImagesTest() override { fx.tree->SetImageList(nullptr, LVSIL_NORMAL); }
    CImageList images;
};

TEST_F(TreeImagesTest, ImagesSitBeforeTheLabelAndUnknownIndexesShowTheFirst)
{
    HTREEITEM green = fx.tree->InsertItem("green", 1, 1);
    // Index 5 lies beyond the two images, so red, the first one, is expected.
    HTREEITEM beyond = fx.tree->InsertItem("beyond", 5, 5);
    HTREEITEM none = fx.tree->InsertItem("none", KRX_TREE_NO_IMAGE, KRX_TREE_NO_IMAGE);
    auto canvas = Paint();
    // Root lines: the image starts one indent in, the label 6 past it.
    EXPECT_EQ(RGB(0, 255, 0), canvas->Pixel(28, MidY(green)));
    EXPECT_EQ(RGB(255, 0, 0), canvas->Pixel(28, MidY(beyond)));
    // An indent of 20, the 16 pixels of the image and the gap of 6 make 42. Without an image its
    // width falls away and the label starts at 26.
    EXPECT_EQ(42, LabelRect(green).left);
    EXPECT_EQ(26, LabelRect(none).left);
    EXPECT_NE(RGB(255, 0, 0), canvas->Pixel(28, MidY(none)));
}

TEST_F(TreeImagesTest, ButtonBesideA16PixelImageIs9By9)
{
    HTREEITEM a = fx.tree->InsertItem("a", 0, 0);
    fx.tree->InsertItem("a1", 0, 0, a);
    auto canvas = Paint();
    CRect button;
    ASSERT_TRUE(fx.tree->GetButtonRect(&button, Row(a), RowRect(a)));
    EXPECT_EQ(9, button.Width());
    EXPECT_EQ(9, button.Height());
    // Centred on half the image's width, one indent to the right.
    EXPECT_EQ(8, button.CenterPoint().x);
    EXPECT_EQ(dot, canvas->Pixel(button.left, MidY(a)));
}

TEST_F(TreeImagesTest, DragImageShowsTheImageAndTheLabel)
{
    HTREEITEM h = fx.tree->InsertItem("dragged", 1, 1);
    // The caller owns the returned image list, hence the unique_ptr.
    std::unique_ptr<CImageList> pDrag(fx.tree->CreateDragImage(h));
    ASSERT_NE(nullptr, pDrag);
    EXPECT_EQ(1, pDrag->GetImageCount());
    CClientDC dc(fx.tree);
    CFont* pOld = dc.SelectObject(fx.tree->GetItemFont());
    CRect text(0, 0, 0, 0);
    dc.DrawText("dragged", -1, &text, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    dc.SelectObject(pOld);
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(pDrag->GetSafeHandle(), &cx, &cy);
    // Image, gap and text side by side; the height is that of the taller of the two.
    EXPECT_EQ(16 + 6 + text.Width(), cx);
    EXPECT_EQ(std::max(16, text.Height()), cy);
    // Without a normal image list there is no drag image.
    fx.tree->SetImageList(nullptr, LVSIL_NORMAL);
    EXPECT_EQ(nullptr, fx.tree->CreateDragImage(h));
}

TEST_F(TreeImagesTest, SelectionDragImageCoversEverySelectedRow)
{
    fx.tree->ModifyTreeExStyle(0, KTX_MULTISELECT);
    HTREEITEM a = fx.tree->InsertItem("a", 0, 0);
    HTREEITEM a1 = fx.tree->InsertItem("a1 longer", 1, 1, a);
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a);
    fx.tree->AddToSelection(a1);
    ASSERT_EQ(2, fx.tree->GetSelectedCount());
    Paint();
    CArray<KRXTreeDragRect, const KRXTreeDragRect&> rects;
    CPoint origin;
    CRect united;
    EXPECT_EQ(2, fx.tree->GetSelectionDragRects(rects, 0, &origin, &united));
    // Each record covers its item's image and label, indented as the item.
    EXPECT_EQ(20, rects[0].nShift);
    EXPECT_EQ(40, rects[1].nShift);
    // The origin is in client coordinates, while the records' rectangles are relative to it: a1's
    // image at 40 becomes 40 - 20 = 20.
    EXPECT_EQ(CPoint(20, RowRect(a).top), origin);
    EXPECT_EQ(0, rects[0].rect.left);
    EXPECT_EQ(20, rects[1].rect.left);
    EXPECT_EQ(RowRect(a1).top - RowRect(a).top, rects[1].rect.top);
    // The deeper and longer label of a1 sets the right edge of the united rectangle.
    EXPECT_EQ(LabelRect(a1).right - 20, united.right);
    std::unique_ptr<CImageList> pImage(fx.tree->CreateSelectionDragImage(a, &origin));
    ASSERT_NE(nullptr, pImage);
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(pImage->GetSafeHandle(), &cx, &cy);
    EXPECT_EQ(united.Width(), cx);
    EXPECT_EQ(united.Height(), cy);
    // One selected row: the item's own drag image, from its icon.
    fx.tree->DeselectAllExcept(fx.tree->RowOfItem(fx.tree->NodeOf(a)));
    pImage.reset(fx.tree->CreateSelectionDragImage(a, &origin));
    ASSERT_NE(nullptr, pImage);
    EXPECT_EQ(CPoint(20, RowRect(a).top), origin);
}

// Uses a second, narrow tree with wrapping labels beside the one it inherits; being a later
// member, it too is built with the themes already absent.
class TreeWrapTest : public TreePaintTest {
protected:
    TreeWrapTest() : fx2(TVS_HASBUTTONS, KTX_WRAPLABELS, CRect(0, 0, 200, 200)) {}
    TreeFixture fx2;
};

TEST_F(TreeWrapTest, MarkerSplitsANameFromAWrappedDescription)
{
    // The doubled backslash is one character in the label. The marker itself belongs to neither
    // the head nor the tail.
    HTREEITEM h = fx2.tree->InsertItem("Name\\{HI}a description long enough to wrap over several lines of text");
    HTREEITEM plain = fx2.tree->InsertItem("plain");
    CRect client;
    fx2.tree->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    fx2.tree->Paint(CDC::FromHandle(canvas.dc()));
    _Node* pNode = fx2.tree->NodeOf(h);
    EXPECT_TRUE(pNode->m_bMarker);
    EXPECT_EQ("Name", std::string((LPCSTR)pNode->m_strHead));
    EXPECT_EQ("a description long enough to wrap over several lines of text", std::string((LPCSTR)pNode->m_strTail));
    EXPECT_GT(pNode->m_nHeadWidth, 0);
    CRect wrapped;
    fx2.tree->GetSubItemRect(fx2.tree->RowOfItem(pNode), 0, &wrapped, LVIR_LABEL);
    CRect single;
    fx2.tree->GetSubItemRect(fx2.tree->RowOfItem(fx2.tree->NodeOf(plain)), 0, &single, LVIR_LABEL);
    // The plain item's label gives the height of a single line to compare with.
    EXPECT_GT(wrapped.Height(), single.Height());
    // The tree is 200 pixels wide, so the limit shows that the text wraps instead of running out
    // to the right.
    EXPECT_LE(wrapped.right, 195);
}

} // namespace

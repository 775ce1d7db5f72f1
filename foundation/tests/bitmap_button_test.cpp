// Bitmap buttons: layout of bitmap and caption, the mapped greys, drawing
// with and without visual styles, the focus rectangle and sizing.
#include "BitmapButton.h"

#include "button_test_rc.h"
#include "button_testkit.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace skarven::foundation;
using namespace buttontest;

namespace {

// The test bitmap SQUARE16: 16 x 16 light grey with a black 8 x 8 square at (4, 4).
constexpr const char* kSquare = "SQUARE16";

class BitmapButtonTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Open()); }

    // A button whose client area is cx by cy.
    void CreateButton(KRXBitmapButton& button, int placement, int cx, int cy, const char* caption = "Go")
    {
        // The rectangle gives the outer size, but without a border style the client area has the
        // same size. The corner at (10, 10) is the one the sizing test expects to stay put.
        ASSERT_TRUE(button.CreateWithBitmap(caption, WS_CHILD | WS_VISIBLE, placement, kSquare,
                                            CRect(10, 10, 10 + cx, 10 + cy), &host, 21));
    }

    Host host;
};

// Both rectangles count from the origin of the content inside the button's frame, not from the
// client corner, so pixel checks add that origin.
struct LayoutCase {
    int placement;
    int cx;
    int cy;
    CRect bitmap;
    CRect text;
};

TEST_F(BitmapButtonTest, PlacesBitmapAndCaption)
{
    // The frame takes 3 pixels each way, so 100 x 30 leaves 97 x 27. With margins of 5 a bitmap on
    // the right starts at 97 - 5 - 16 = 76, and centring puts its top at (27 - 16) / 2 = 5. The
    // caption gets the rest, less a one-pixel gap: it ends at 75. In the 12 x 10 button the
    // content is 9 x 7, so the bitmap would start at (-3, -4) and is cut to the content.
    const LayoutCase cases[] = {
        {KRXBitmapButton::BitmapLeft, 100, 30, CRect(5, 5, 21, 21), CRect(22, 0, 97, 27)},
        {KRXBitmapButton::BitmapRight, 100, 30, CRect(76, 5, 92, 21), CRect(0, 0, 75, 27)},
        {KRXBitmapButton::BitmapAbove, 100, 60, CRect(40, 5, 56, 21), CRect(0, 22, 97, 57)},
        {KRXBitmapButton::BitmapBelow, 100, 60, CRect(40, 36, 56, 52), CRect(0, 0, 97, 35)},
        {KRXBitmapButton::BitmapOnly, 100, 30, CRect(40, 5, 56, 21), CRect(0, 0, 0, 0)},
        // Larger than the button: centred (rounded toward zero) and clipped.
        {KRXBitmapButton::BitmapOnly, 12, 10, CRect(0, 0, 9, 7), CRect(0, 0, 0, 0)},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "placement " << c.placement << " in " << c.cx << "x" << c.cy);
        KRXBitmapButton button;
        CreateButton(button, c.placement, c.cx, c.cy);
        EXPECT_EQ(c.bitmap, CRect(button.GetBitmapRect()));
        EXPECT_EQ(c.text, CRect(button.GetTextRect()));
    }
}

TEST_F(BitmapButtonTest, LayoutFollowsSizeAndMargins)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapRight, 100, 30);
    button.SetWindowPos(nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER);
    // The content is now 147 x 37, which gives 147 - 5 - 16 = 126 across and (37 - 16) / 2 = 10
    // down.
    EXPECT_EQ(CRect(126, 10, 142, 26), CRect(button.GetBitmapRect()));

    button.SetMargins(10, 2);
    EXPECT_EQ(CSize(10, 2), button.GetMargins());
    // Only the horizontal margin shows here: 147 - 10 - 16 = 121. The top stays at 10 because a
    // bitmap beside the caption is centred vertically.
    EXPECT_EQ(CRect(121, 10, 137, 26), CRect(button.GetBitmapRect()));
}

TEST_F(BitmapButtonTest, GreysTakeTheButtonColours)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    auto canvas = Render(button);
    // Content origin (1, 1) of the raised face, bitmap at (40, 5) in it.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(41, 6));
    // The black square covers offsets 4 to 11 of the bitmap, so 4 and 11 are its corners and 12 is
    // the first light grey pixel after it.
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), canvas->Pixel(41 + 4, 6 + 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), canvas->Pixel(41 + 11, 6 + 11));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(41 + 12, 6 + 12));
}

TEST_F(BitmapButtonTest, FocusMovesTheImageUpAndLeft)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    button.SetFocus();
    auto canvas = Render(button);
    // The focused frame leaves the content at (2, 2); the image goes one pixel back.
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), canvas->Pixel(41 + 4, 6 + 4));
    // Without the step back the square would cover 46 to 53 across, and this pixel at 53 would
    // still have the text colour.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(41 + 12, 6 + 12));
}

TEST_F(BitmapButtonTest, ThemedImageIsTransparentAndShadowedWhenDisabled)
{
    // Declared before the button, so the fakes are in place when it is created and still there
    // when it is destroyed.
    FakeVisualStyles styles;
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    // Themed content origin (2, 2); the face is the normal state's colour.
    auto enabled = Render(button);
    const COLORREF background = FakeVisualStyles::StateColour(1);
    EXPECT_EQ(background, enabled->Pixel(42, 7)) << "light grey is transparent";
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), enabled->Pixel(42 + 4, 7 + 4));

    button.EnableWindow(FALSE);
    auto disabled = Render(button);
    EXPECT_EQ(FakeVisualStyles::StateColour(4), disabled->Pixel(42, 7));
    // Disabled, the black square takes the shadow colour, while the light grey around it still
    // lets the background of state 4 through.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), disabled->Pixel(42 + 4, 7 + 4));
}

TEST_F(BitmapButtonTest, CaptionOnlyBesideTheBitmap)
{
    KRXBitmapButton withCaption;
    CreateButton(withCaption, KRXBitmapButton::BitmapLeft, 100, 30, "WWWW");
    auto canvas = Render(withCaption);
    const CRect text(withCaption.GetTextRect());
    int ink = 0;
    // The text rectangle is relative to the content, so 1 is added to reach client pixels.
    // Anything that is not the face colour counts as ink.
    for (int y = 1 + text.top; y < 1 + text.bottom; ++y)
        for (int x = 1 + text.left; x < 1 + text.right; ++x)
            ink += canvas->Pixel(x, y) != ::GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(ink, 10);

    KRXBitmapButton bitmapOnly;
    CreateButton(bitmapOnly, KRXBitmapButton::BitmapOnly, 100, 30, "WWWW");
    auto plain = Render(bitmapOnly);
    // The bitmap starts at client column 41, so columns 2 to 29 of this middle row hold nothing
    // but the face unless a caption is drawn there.
    for (int x = 2; x < 30; ++x)
        ASSERT_EQ(::GetSysColor(COLOR_BTNFACE), plain->Pixel(x, 14)) << "no caption at " << x;
}

TEST_F(BitmapButtonTest, FocusRectangleAroundTheBitmapAlone)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    DibCanvas before(100, 30, RGB(255, 255, 255));
    DibCanvas after(100, 30, RGB(255, 255, 255));
    CDC dc;
    // The canvas owns this device context and the CDC borrows it. Without the Detach below, the
    // CDC's destructor would delete it.
    dc.Attach(after.dc());
    RECT content = {1, 1, 97, 27};
    button.DrawFocusRect(&dc, &content);
    dc.Detach();
    // The bitmap lies at (41, 6) to (57, 22) on the canvas, and the rectangle stands 3 pixels
    // outside it on all sides: (38, 3) to (60, 25).
    EXPECT_EQ(CRect(41 - 3, 6 - 3, 57 + 3, 22 + 3), ChangedArea(before, after));
}

TEST_F(BitmapButtonTest, FocusRectangleAroundTheCaptionStaysInside)
{
    KRXBitmapButton button;
    // Twenty wide letters do not fit into 60 pixels, so the rectangle has to be held within the
    // content instead of following the caption's width.
    CreateButton(button, KRXBitmapButton::BitmapLeft, 60, 30, "WWWWWWWWWWWWWWWWWWWW");
    DibCanvas before(60, 30, RGB(255, 255, 255));
    DibCanvas after(60, 30, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(after.dc());
    RECT content = {1, 1, 57, 27};
    button.DrawFocusRect(&dc, &content);
    dc.Detach();
    const CRect changed = ChangedArea(before, after);
    EXPECT_EQ(4, changed.left);
    EXPECT_EQ(56, changed.right);
    EXPECT_GE(changed.top, 4);
    EXPECT_LE(changed.bottom, 26);
}

TEST_F(BitmapButtonTest, SizeToContentFitsBitmapCaptionAndMargins)
{
    KRXBitmapButton bitmapOnly;
    CreateButton(bitmapOnly, KRXBitmapButton::BitmapOnly, 100, 60);
    bitmapOnly.SizeToContent();
    CRect window;
    bitmapOnly.GetWindowRect(&window);
    host.ScreenToClient(&window);
    // Width is 16 for the bitmap, 10 for two margins and 3 for the frame, 29 in all. The expected
    // height has 5 more, 34. The top left corner does not move.
    EXPECT_EQ(CRect(10, 10, 10 + 16 + 10 + 3, 10 + 16 + 5 + 10 + 3), window);

    KRXBitmapButton beside;
    CreateButton(beside, KRXBitmapButton::BitmapLeft, 100, 60, "Caption");
    CClientDC measure(&beside);
    // A fresh device context starts with the system font, which would give another extent than the
    // GUI font the expected size is based on.
    measure.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const CSize caption = measure.GetTextExtent("Caption");
    beside.SizeToContent();
    beside.GetWindowRect(&window);
    // Side by side, the widths add up with a gap of 5 between bitmap and caption, while the height
    // follows the taller of the two.
    EXPECT_EQ(16 + caption.cx + 5 + 10 + 3, window.Width());
    EXPECT_EQ(std::max<int>(16, caption.cy) + 10 + 3, window.Height());
}

TEST_F(BitmapButtonTest, MissingBitmapFailsBeforeTheWindowIsMade)
{
    KRXBitmapButton created;
    EXPECT_FALSE(created.CreateWithBitmap("x", WS_CHILD, 0, "NOSUCHBITMAP", CRect(0, 0, 20, 20), &host, 22));
    EXPECT_EQ(nullptr, created.m_hWnd);

    Dialog dialog;
    ASSERT_TRUE(dialog.Open());
    KRXBitmapButton subclassed;
    EXPECT_FALSE(subclassed.SubclassWithBitmap(IDC_DRAWN, 0, "NOSUCHBITMAP", &dialog));
    // The permanent map holds handles attached to a C++ object, so null shows that the failed call
    // did not subclass the control. The same object can therefore be used for the second attempt.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_DRAWN)->m_hWnd));
    EXPECT_TRUE(subclassed.SubclassWithBitmap(IDC_DRAWN, 4, kSquare, &dialog));
    EXPECT_EQ(&subclassed, CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_DRAWN)->m_hWnd));
    // Gives the control its former window procedure back while the control still exists, before
    // the dialog destroys it.
    subclassed.UnsubclassWindow();
    dialog.DestroyWindow();
}

TEST_F(BitmapButtonTest, FailedSetBitmapKeepsThePreviousOne)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    EXPECT_FALSE(button.SetBitmap("NOSUCHBITMAP"));
    auto canvas = Render(button);
    // The black square is still drawn, so the failed load did not discard the bitmap already in
    // use.
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), canvas->Pixel(41 + 4, 6 + 4));
}

TEST_F(BitmapButtonTest, ColourChangeReloadsTheBitmapByACopyOfItsName)
{
    KRXBitmapButton button;
    CreateButton(button, KRXBitmapButton::BitmapOnly, 100, 30);
    char name[32];
    std::strcpy(name, kSquare);
    ASSERT_TRUE(button.SetBitmap(name));
    // The caller's buffer may be reused once SetBitmap returns.
    std::strcpy(name, "GARBAGE");
    // Sent directly, as no system colour really changes. A button that had kept the caller's
    // pointer would now look for "GARBAGE" and could not reload the square.
    button.SendMessage(WM_SYSCOLORCHANGE);
    auto canvas = Render(button);
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), canvas->Pixel(41 + 4, 6 + 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(41, 6));
}

} // namespace

/*
 * Checks device contexts, drawing objects and regions against real GDI. Most device context tests
 * draw on a MemoryCanvas, a white bitmap in memory, and read pixels or attributes back. The object
 * tests separate objects that own their handle, which delete it when destroyed, from the temporary
 * wrappers that FromHandle makes, which DeleteTempMap discards while the handle lives on.
 */
#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit memory DC of the given size, screen-compatible.
class MemoryCanvas
{
public:
    MemoryCanvas(int cx, int cy)
    {
        HDC screen = ::GetDC(NULL);
        EXPECT_TRUE(dc.CreateCompatibleDC(CDC::FromHandle(screen)));
        // Made compatible with the screen and not with the new memory DC, which still holds a
        // monochrome bitmap and would give a monochrome one.
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), cx, cy));
        ::ReleaseDC(NULL, screen);
        // The wrappers that FromHandle made for the screen DC are dropped, since that DC has just
        // been released.
        CDC::DeleteTempMap();
        old = dc.SelectObject(&bitmap);
        // A new bitmap has no defined contents, so it is painted white for the tests to compare
        // against.
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    // GDI does not delete a bitmap that is selected into a DC. bitmap is declared after dc and so
    // destroyed before it, which is why it has to be deselected here.
    ~MemoryCanvas() { dc.SelectObject(old); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = NULL;
};

TEST(CDCTest, SelectObjectReturnsThePreviousObject)
{
    MemoryCanvas canvas(4, 4);
    ASSERT_NE(canvas.old, nullptr);
    EXPECT_EQ(canvas.old->GetObjectType(), (UINT)OBJ_BITMAP);
    CBitmap second;
    ASSERT_TRUE(second.CreateCompatibleBitmap(&canvas.dc, 2, 2));
    // The result is the address of the program's own CBitmap, not a temporary wrapper around the
    // same handle.
    EXPECT_EQ(canvas.dc.SelectObject(&second), &canvas.bitmap);
    // Also takes second out of the DC, because second is destroyed before the canvas.
    EXPECT_EQ(canvas.dc.SelectObject(&canvas.bitmap), &second);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
    EXPECT_EQ(canvas.dc.SelectObject(oldPen), &pen);
    CGdiObject::DeleteTempMap();
}

TEST(CDCTest, FillSolidRectPaintsAndLeavesTheBackgroundColour)
{
    MemoryCanvas canvas(8, 8);
    // Right and bottom are excluded: pixels 2 to 4 are filled in both directions, and (5, 5) stays
    // white.
    canvas.dc.FillSolidRect(CRect(2, 2, 5, 5), RGB(10, 20, 30));
    // The fill leaves its colour behind as the DC's background colour, so callers that rely on the
    // old one must set it again.
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(10, 20, 30));
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), RGB(10, 20, 30));
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), RGB(10, 20, 30));
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(255, 255, 255));
}

TEST(CDCTest, Draw3dRectFramesWithTwoColours)
{
    MemoryCanvas canvas(16, 16);
    const COLORREF tl = RGB(255, 0, 0), br = RGB(0, 0, 255), white = RGB(255, 255, 255);
    // A 10 by 10 frame at (2, 2) covers pixels 2 to 11. The corners at (11, 2) and (2, 11) belong
    // to the second colour, so (10, 2) and (2, 10) are the last pixels of the first.
    canvas.dc.Draw3dRect(2, 2, 10, 10, tl, br);
    struct
    {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {2, 2, tl},  {10, 2, tl}, {2, 10, tl},   // top row and left column, corners excluded
        {11, 2, br}, {11, 11, br}, {2, 11, br},  // right column and bottom row
        {5, 5, white}, {12, 5, white}, {5, 12, white}, {1, 1, white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas.dc.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CDCTest, BitBltCopiesBetweenDCs)
{
    MemoryCanvas source(4, 4), target(4, 4);
    source.dc.SetPixel(1, 1, RGB(0, 128, 0));
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(target.dc.GetPixel(2, 2), RGB(255, 255, 255));
}

TEST(CDCTest, SettersReachBothDCsAndGettersReadTheAttributeDC)
{
    MemoryCanvas output(4, 4), attribute(4, 4);
    CDC dc;
    // Two separate DCs make it visible which of them a call uses. Normally both handles of a CDC
    // are the same.
    dc.SetOutputDC(output.dc.m_hDC);
    dc.SetAttribDC(attribute.dc.m_hDC);

    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(::GetMapMode(output.dc.m_hDC), MM_ANISOTROPIC);
    EXPECT_EQ(::GetMapMode(attribute.dc.m_hDC), MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(50, 200);
    dc.SetWindowOrg(10, 0);
    SIZE outExt;
    ::GetViewportExtEx(output.dc.m_hDC, &outExt);
    EXPECT_EQ(outExt.cx, 50);

    ::SetViewportExtEx(output.dc.m_hDC, 7, 7, NULL);
    // The output DC was just changed behind the object's back to 7 by 7. The getter still answers
    // 50 by 200, so it reads the attribute DC.
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, 200));

    CSize size(10, 10);
    dc.LPtoDP(&size);
    // The scale is 50/100 across and 200/100 down, so 10 by 10 becomes 5 by 20. The window origin
    // plays no part for a size.
    EXPECT_EQ(size, CSize(5, 20));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(10, 10));
    CPoint pt(30, 5);
    dc.LPtoDP(&pt);
    // For a point the origin counts: (30 - 10) * 50/100 = 10 across and 5 * 200/100 = 10 down.
    EXPECT_EQ(pt, CPoint(10, 10));

    ::SetTextColor(attribute.dc.m_hDC, RGB(9, 9, 9));
    // The returned old colour is the one set only in the attribute DC, while the new colour
    // reaches both.
    EXPECT_EQ(dc.SetTextColor(RGB(1, 1, 1)), RGB(9, 9, 9));
    EXPECT_EQ(::GetTextColor(output.dc.m_hDC), RGB(1, 1, 1));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
    // The two handles belong to the canvases, so dc must let go of them before it is destroyed.
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

TEST(CDCTest, TextMetricsAndExtentsOfAFixedPitchFont)
{
    MemoryCanvas canvas(200, 40);
    CFont font;
    // The size is in tenths of a point, so 100 asks for 10 points.
    ASSERT_TRUE(font.CreatePointFont(100, "Courier New", &canvas.dc));
    LOGFONTA lf;
    font.GetLogFont(&lf);
    // A negative height asks for the height of the characters and not of the whole cell.
    EXPECT_LT(lf.lfHeight, 0);
    CFont* old = canvas.dc.SelectObject(&font);
    TEXTMETRICA tm;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmHeight, 0);
    CSize one = canvas.dc.GetTextExtent("a", 1);
    CSize three = canvas.dc.GetTextExtent(CString("abc"));
    EXPECT_GT(one.cx, 0);
    // Holds only because each character of a fixed-pitch font has the same width.
    EXPECT_EQ(three.cx, 3 * one.cx);
    EXPECT_EQ(three.cy, tm.tmHeight);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT measures and fills in the rectangle without drawing.
    canvas.dc.DrawText("abc", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(calc.Width(), three.cx);
    CString face;
    EXPECT_GT(canvas.dc.GetTextFace(face), 0);
    EXPECT_FALSE(face.IsEmpty());
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    // With a transparent background only the letters change pixels, so a pixel that is not white
    // must come from the text.
    canvas.dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 200, 40);
    canvas.dc.DrawText("MMMM", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    int dark = 0;
    for (int x = 0; x < three.cx * 2; ++x)
        for (int y = 0; y < tm.tmHeight; ++y)
            dark += canvas.dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
    // The font is destroyed before the canvas, so it is taken out of the DC first.
    canvas.dc.SelectObject(old);
}

TEST(CDCTest, InformationContextAnswersDeviceQuestions)
{
    CDC ic;
    ASSERT_TRUE(ic.CreateIC("DISPLAY", NULL, NULL, NULL));
    EXPECT_GT(ic.GetDeviceCaps(LOGPIXELSY), 0);
    EXPECT_TRUE(ic.DeleteDC());
    EXPECT_EQ(ic.m_hDC, nullptr);
}

TEST(CGdiObjectTest, TemporaryObjectsWrapWithoutOwning)
{
    HGDIOBJ stock = ::GetStockObject(BLACK_PEN);
    CPen* first = CPen::FromHandle((HPEN)stock);
    ASSERT_NE(first, nullptr);
    // Until the temporary map is cleared, the same handle gives the same wrapper.
    EXPECT_EQ(CPen::FromHandle((HPEN)stock), first);
    EXPECT_EQ(CPen::FromHandle(NULL), nullptr);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(stock), (DWORD)OBJ_PEN);

    // A stock pen would survive a deletion attempt anyway. Only an ordinary brush shows that
    // dropping the wrapper leaves the handle alone, and so the test has to delete the brush
    // itself.
    HBRUSH raw = ::CreateSolidBrush(RGB(1, 1, 1));
    CBrush::FromHandle(raw);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(raw), (DWORD)OBJ_BRUSH);
    ::DeleteObject(raw);
}

TEST(CGdiObjectTest, OwnedObjectsAreFoundByHandleAndDeleted)
{
    HGDIOBJ handle;
    {
        CBrush brush(RGB(4, 5, 6));
        handle = brush.m_hObject;
        EXPECT_EQ(CBrush::FromHandle((HBRUSH)handle), &brush);
        LOGBRUSH lb;
        brush.GetLogBrush(&lb);
        EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
    }
    // Zero means that the handle is no longer valid: the brush deleted it at the end of the scope.
    EXPECT_EQ(::GetObjectType(handle), 0u);

    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(7, 8, 9)));
    HGDIOBJ detached = pen.Detach();
    EXPECT_EQ(pen.m_hObject, nullptr);
    // After Detach the handle is no longer tied to pen, so the lookup gives another wrapper, and
    // the test now owns the handle.
    EXPECT_NE(CPen::FromHandle((HPEN)detached), &pen);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(detached), (DWORD)OBJ_PEN);
    ::DeleteObject(detached);
}

// The constructor has no return value for a failure, so it raises an exception, which the catcher
// releases with Delete.
TEST(CGdiObjectTest, FailedCreationRaisesResourceException)
{
    try {
        CBrush brush(99, RGB(0, 0, 0)); // no such hatch style
        ADD_FAILURE() << "created";
    } catch (CResourceException* e) {
        e->Delete();
    }
}

TEST(CRgnTest, CombineAndHitTest)
{
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
    // CombineRgn needs an existing region as its target, so an empty one is created first and its
    // contents are replaced.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    // The overlap of the two squares is the single rectangle from (5, 5) to (10, 10), hence
    // SIMPLEREGION.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_FALSE(both.PtInRegion(10, 10));
    both.OffsetRgn(1, 1);
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(6, 6, 11, 11));
    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    copy.CopyRgn(&both);
    EXPECT_TRUE(copy.EqualRgn(&both));
}

} // namespace

/*
 * Checks points, sizes and rectangles with plain numbers, without windows or drawing, including
 * the unpacking of signed coordinates and the half-open edges of rectangles.
 */
#include "afx.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, PointFromLParamIsSigned)
{
    CPoint p(MAKELPARAM(-5, -300));
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, -300);
    // Each half is read as a signed 16-bit number: 65535 is 0xFFFF and gives -1, while 32767 is
    // the largest value that stays positive.
    CPoint q(MAKELPARAM(65535, 32767));
    EXPECT_EQ(q.x, -1);
    EXPECT_EQ(q.y, 32767);
}

TEST(GeometryTest, PtInRectExcludesRightAndBottom)
{
    CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(29, 40)));
    EXPECT_FALSE(r.PtInRect(CPoint(9, 25)));
}

TEST(GeometryTest, RectangleArithmetic)
{
    CRect r(0, 0, 10, 10);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Size(), CSize(10, 10));
    EXPECT_EQ(r.CenterPoint(), CPoint(5, 5));
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(4, -7, 16, 7));
    // Four arguments move each side by its own amount: 4 + 1, -7 + 2, 16 - 3 and 7 - 4 give (5,
    // -5, 13, 3).
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(5, -5, 13, 3));
    // TopLeft returns a reference into the rectangle, so this moves one corner while right and
    // bottom stay.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 13, 3));
    EXPECT_EQ(r + CPoint(1, 1), CRect(1, 1, 14, 4));
    EXPECT_EQ(CRect(0, 0, 10, 10) & CRect(5, 5, 20, 20), CRect(5, 5, 10, 10));
    EXPECT_EQ(CRect(0, 0, 10, 10) | CRect(5, 5, 20, 20), CRect(0, 0, 20, 20));
    // Rectangles that do not meet give all zeros.
    EXPECT_TRUE((CRect(0, 0, 10, 10) & CRect(20, 20, 30, 30)).IsRectNull());
    // Left is greater than right here, so the rectangle counts as empty until NormalizeRect swaps
    // the sides.
    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 0, 10, 10));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
    EXPECT_EQ(CPoint(1, 2) + CSize(3, 4), CPoint(4, 6));
}

} // namespace

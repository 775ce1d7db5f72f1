/*
 * Checks a drawing context that paints into an off-screen bitmap and copies it to a target context
 * when it is destroyed. The tests open an inner scope, draw, and read pixels of a DIB canvas after
 * the scope closes, since the closing brace is what triggers the copy. They cover the copied area,
 * the mapping, failing construction and the step-by-step set-up.
 */
#include "MemDC.h"

#include "dib_canvas.h"

#include <gtest/gtest.h>

using namespace skarven::foundation;

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 40);

// The right and bottom edges are excluded, as FillRect does: (2, 3, 4, 5) paints columns 2 and 3
// and rows 3 and 4. The brush is created and deleted here.
void Fill(CDC& dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(dc.m_hDC, &r, brush);
    DeleteObject(brush);
}

// A class-library context over a DIB canvas.
class Target : public testing::Test {
protected:
    Target() : canvas_(40, 30, kPaper) { target_.Attach(canvas_.dc()); }
    // The canvas supplies the handle, so target_ must let go of it. Otherwise the CDC destructor
    // would delete a context it does not own.
    ~Target() override { target_.Detach(); }

    DibCanvas canvas_;
    CDC target_;
};

TEST_F(Target, PaintsOffScreenAndCopiesWhenDestroyed)
{
    {
        KRXMemDC memory(&target_, 0, 0, 20, 10);
        Fill(memory, 0, 0, 20, 10, kPaper);
        Fill(memory, 2, 3, 4, 5, kInk);
        EXPECT_EQ(kPaper, canvas_.Pixel(2, 3)) << "nothing reaches the target before the copy";
    }
    EXPECT_EQ(kInk, canvas_.Pixel(2, 3));
    EXPECT_EQ(kInk, canvas_.Pixel(3, 4));
    EXPECT_EQ(kPaper, canvas_.Pixel(4, 5));
    EXPECT_EQ(kPaper, canvas_.Pixel(1, 3));
}

TEST_F(Target, CopiesOnlyItsRectangle)
{
    // The whole target starts as ink, so paper marks exactly what the copy covered: pixels 0 to 9
    // in both directions.
    Fill(target_, 0, 0, 40, 30, kInk);
    {
        KRXMemDC memory(&target_, 0, 0, 10, 10);
        Fill(memory, 0, 0, 10, 10, kPaper);
    }
    EXPECT_EQ(kPaper, canvas_.Pixel(9, 9));
    EXPECT_EQ(kInk, canvas_.Pixel(10, 9));
    EXPECT_EQ(kInk, canvas_.Pixel(9, 10));
}

TEST_F(Target, MappingChangesWhileDrawingDoNotShiftTheCopy)
{
    {
        KRXMemDC memory(&target_, 0, 0, 20, 10);
        Fill(memory, 0, 0, 20, 10, kPaper);
        // The copy must start at the bitmap's first pixel, whatever origin the drawing code left
        // selected.
        memory.SetWindowOrg(5, 5);
        // Logical (5, 5) is the bitmap's first pixel now.
        memory.FillSolidRect(5, 5, 1, 1, kInk);
    }
    EXPECT_EQ(kInk, canvas_.Pixel(0, 0));
    EXPECT_EQ(kPaper, canvas_.Pixel(5, 5));
}

TEST_F(Target, WithoutCopyingTheMappingTheRectangleFollowsTheTarget)
{
    target_.SetViewportOrg(10, 5);
    {
        // The last argument turns off copying the target's mapping. The bitmap's far corner (19,
        // 9) then lands at (19 + 10, 9 + 5) = (29, 14).
        KRXMemDC memory(&target_, 0, 0, 20, 10, TRUE, FALSE);
        Fill(memory, 0, 0, 20, 10, kPaper);
        memory.FillSolidRect(0, 0, 1, 1, kInk);
        memory.FillSolidRect(19, 9, 1, 1, kInk);
    }
    // The origin is put back after the scope has closed, because the copy made by the destructor
    // still depends on it.
    target_.SetViewportOrg(0, 0);
    // Logical (0, 0) of the target is device (10, 5).
    EXPECT_EQ(kInk, canvas_.Pixel(10, 5));
    EXPECT_EQ(kInk, canvas_.Pixel(29, 14));
    EXPECT_EQ(kPaper, canvas_.Pixel(0, 0));
}

TEST(MemDC, NullTargetRaisesAResourceException)
{
    try {
        KRXMemDC memory(nullptr, 0, 0, 10, 10);
        FAIL() << "no exception";
    } catch (CResourceException* e) {
        // MFC exceptions are caught by pointer and freed through Delete.
        e->Delete();
    }
}

TEST_F(Target, BitmapThatCannotBeMadeRaisesAResourceException)
{
    try {
        // The constructor throws, so the destructor with its copy does not run for this object,
        // and the canvas keeps its paper.
        KRXMemDC memory(&target_, 0, 0, 1 << 30, 1 << 30);
        FAIL() << "no exception";
    } catch (CResourceException* e) {
        e->Delete();
    }
    // The target is untouched and still usable.
    EXPECT_EQ(kPaper, canvas_.Pixel(0, 0));
    Fill(target_, 0, 0, 1, 1, kInk);
    EXPECT_EQ(kInk, canvas_.Pixel(0, 0));
}

TEST_F(Target, StepsCanBeTakenOneByOne)
{
    {
        // FALSE leaves the context without a handle. The steps build on each other: the context,
        // then a bitmap for it, then selecting that bitmap. After them the destructor copies as
        // usual.
        KRXMemDC memory(&target_, 0, 0, 8, 8, FALSE);
        EXPECT_EQ(nullptr, memory.m_hDC);
        EXPECT_TRUE(memory.CreateMemoryDC());
        EXPECT_TRUE(memory.CreateOffscreenBitmap());
        EXPECT_TRUE(memory.SelectOffscreenBitmap());
        Fill(memory, 0, 0, 8, 8, kInk);
    }
    EXPECT_EQ(kInk, canvas_.Pixel(7, 7));
    EXPECT_EQ(kPaper, canvas_.Pixel(8, 8));
}

TEST_F(Target, NeverInitialisedCopiesNothing)
{
    {
        // Without a memory context there is nothing to copy, and destruction must cope with that.
        KRXMemDC memory(&target_, 0, 0, 8, 8, FALSE);
    }
    EXPECT_EQ(kPaper, canvas_.Pixel(0, 0));
}

} // namespace

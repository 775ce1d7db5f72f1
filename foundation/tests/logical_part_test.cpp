/*
 * Checks how a visual part turns its bounds, mapping extents, zoom and scroll origin into logical
 * and device coordinates, and how it answers interface queries and passes on invalidation.
 * TestPart stands between the tests and LogicalPart: it supplies a settable scrollable area and
 * records invalidated rectangles before handing them on. Tables of cases drive the parameterised
 * tests, while the others call setters in sequence and compare both the answer and the state left
 * behind. Many setters answer the old value and some the new one, so the expected answers matter
 * as much as the getters that follow. Order counts too, because extents must be stored before a
 * fixed mapping mode is entered.
 */
#include "MvcLogicalPart.h"
#include "SubjectObserver.h"

#include "geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace skarven::foundation;

namespace {

using LogicalPart = CMvcLogicalPart<MvcVisualPart>;

// A logical part whose scrollable area can be set, and which records what
// it is asked to invalidate.
class TestPart : public LogicalPart {
public:
    // A null parent leaves the part on its own, so invalidation ends at the recording and the base
    // class call.
    explicit TestPart(IVisual* parent = nullptr) : LogicalPart(parent) {}

    // Until SetVirtual is called the base class answers, which lets StartsUnscaledAtTheOrigin see
    // the part's own 450 x 250 as its virtual size.
    SIZE GetVirtualSize() override { return hasVirtual ? virtualSize : LogicalPart::GetVirtualSize(); }
    POINT GetVirtualOrigin() override { return virtualOrigin; }
    void InvalidateRect(const RECT* rect, BOOL erase, BOOL update) override
    {
        // The rectangle is copied before the base class runs, so it is recorded whether or not
        // there is a parent. It is dereferenced without a test, so callers must pass a rectangle.
        invalidated.push_back(*rect);
        LogicalPart::InvalidateRect(rect, erase, update);
    }
    // Create hands back this result. Setting createResult to FALSE therefore lets a test see what
    // a refused creation leaves behind.
    BOOL OnCreate() override
    {
        ++created;
        return createResult;
    }

    void SetVirtual(int cx, int cy, int x = 0, int y = 0)
    {
        hasVirtual = true;
        virtualSize = {cx, cy};
        virtualOrigin = {x, y};
    }

    bool hasVirtual = false;
    SIZE virtualSize = {0, 0};
    POINT virtualOrigin = {0, 0};
    std::vector<RECT> invalidated;
    int created = 0;
    BOOL createResult = TRUE;
};

// The part lies at (0, 0) with the given size. The caller owns it and the tests put it straight
// into a unique_ptr.
TestPart* MakePart(int width, int height)
{
    auto* part = new TestPart;
    part->SetSize(width, height);
    return part;
}

// The result starts as a non-null dummy, so a null answer proves that QueryGuid itself cleared the
// pointer when it refused. The bool it returns is ignored.
template <class I>
void* Query(IQueryGuid* object)
{
    void* out = reinterpret_cast<void*>(1);
    object->QueryGuid(InterfaceId<I>::Get(), &out);
    return out;
}

TEST(VisualComponent, AnswersItsInterfacesThroughItsParts)
{
    MvcVisualPart part;
    IVisual* visual = &part;
    IBounds2D* bounds = &part;
    // The comparisons are on raw addresses because the interfaces are separate base subobjects of
    // one part. An answer of the right object but the wrong base would fail here.
    EXPECT_EQ(static_cast<void*>(visual), Query<IVisual>(visual));
    EXPECT_EQ(static_cast<void*>(bounds), Query<IBounds2D>(visual));
    EXPECT_EQ(static_cast<void*>(static_cast<ISize2D*>(bounds)), Query<ISize2D>(visual));
    // IQueryGuid can be reached through more than one base. The one inside IBounds2D is the
    // answer, even though the question is put through IVisual.
    EXPECT_EQ(static_cast<void*>(static_cast<IQueryGuid*>(bounds)), Query<IQueryGuid>(visual));
    EXPECT_EQ(static_cast<void*>(static_cast<IRefCount*>(bounds)), Query<IRefCount>(visual));
    EXPECT_NE(Query<IVisual>(visual), Query<IBounds2D>(visual));
    EXPECT_EQ(nullptr, Query<IZoom>(visual));
    EXPECT_EQ(nullptr, Query<ILogCoordinates>(visual));
    // The part lives on the stack, so the count is a constant 1. Two releases after one AddRef
    // must neither reach zero nor delete it.
    EXPECT_EQ(1, part.AddRef());
    EXPECT_EQ(1, part.Release());
    EXPECT_EQ(1, part.Release());
}

TEST(LogicalPart, AnswersZoomAndCoordinatesBesideTheVisualInterfaces)
{
    LogicalPart part;
    // The cast to IVisual picks one of the bases that lead to IQueryGuid. From there the query has
    // to cross over to IBounds2D, which the following checks use as their starting point.
    IBounds2D* bounds = QueryGuidCast<IBounds2D>(static_cast<IVisual*>(&part));
    ASSERT_NE(nullptr, bounds);
    // Every part of the object answers the same.
    EXPECT_EQ(static_cast<IZoom*>(&part), QueryGuidCast<IZoom>(bounds));
    EXPECT_EQ(static_cast<ILogCoordinates*>(&part), QueryGuidCast<ILogCoordinates>(bounds));
    EXPECT_EQ(static_cast<IVisual*>(&part), QueryGuidCast<IVisual>(static_cast<IZoom*>(&part)));
    EXPECT_EQ(nullptr, Query<IObserver>(bounds));
    // A null source gives null instead of a call through it.
    EXPECT_EQ(nullptr, QueryGuidCast<IZoom>(static_cast<IVisual*>(nullptr)));
}

TEST(VisualComponent, BoundsOperations)
{
    MvcVisualPart part;
    EXPECT_EQ(R(0, 0, 0, 0), R(part.GetBounds()));
    // SetSize and SetOrigin answer the value from before the change, here the empty size and then
    // the old corner.
    EXPECT_EQ(S(0, 0), S(part.SetSize(100, 100)));
    // Only the top-left corner moves: the size changes.
    EXPECT_EQ(P(0, 0), P(part.SetOrigin(10, 10)));
    EXPECT_EQ(R(10, 10, 100, 100), R(part.GetBounds()));
    EXPECT_EQ(S(90, 90), S(part.GetSize()));
    // OffsetBounds moves the whole rectangle and answers the new corner: (10, 10) plus (5, -5) is
    // (15, 5). OffsetOrigin below moves the corner alone and answers the old one, so the same (15,
    // 5) comes back while the bounds already start at (10, 10).
    EXPECT_EQ(P(15, 5), P(part.OffsetBounds(5, -5)));
    EXPECT_EQ(R(15, 5, 105, 95), R(part.GetBounds()));
    EXPECT_EQ(P(15, 5), P(part.OffsetOrigin(-5, 5)));
    EXPECT_EQ(R(10, 10, 105, 95), R(part.GetBounds()));
}

// Each axis is scaled by its own mul / div. The expected values are left, top, right and bottom,
// starting from a part of 100 x 50 at the origin.
struct ScaleCase {
    int mulX, divX, mulY, divY;
    bool keepCentre;
    std::array<LONG, 4> expected;
};

class ScaleSize : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSize, ScalesFromTheCornerOrTheCentre)
{
    const ScaleCase& c = GetParam();
    MvcVisualPart part;
    part.SetSize(100, 50);
    part.ScaleSize(c.mulX, c.divX, c.mulY, c.divY, c.keepCentre);
    EXPECT_EQ(c.expected, R(part.GetBounds()));
}

// Integer division truncates: 100 / 3 is 33 and 50 / 3 is 16. With the centre kept, half the
// change goes to the left and top. Doubling adds 100 x 50, so the corner moves to (-50, -25).
// Halving removes 50 x 25, and 25 / 2 gives 12, so the top is 12 and the bottom 12 + 25 = 37.
INSTANTIATE_TEST_SUITE_P(Table, ScaleSize,
                         testing::Values(ScaleCase{2, 1, 1, 2, false, {0, 0, 200, 25}},
                                         ScaleCase{1, 3, 1, 3, false, {0, 0, 33, 16}},
                                         ScaleCase{2, 1, 2, 1, true, {-50, -25, 150, 75}},
                                         ScaleCase{1, 2, 1, 2, true, {25, 12, 75, 37}},
                                         // A zero divisor leaves that dimension alone.
                                         ScaleCase{3, 0, 2, 1, false, {0, 0, 100, 100}},
                                         ScaleCase{1, 0, 1, 0, true, {0, 0, 100, 50}}));

TEST(LogicalPart, StartsUnscaledAtTheOrigin)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    EXPECT_EQ(MM_ANISOTROPIC, part->GetMapMode());
    EXPECT_EQ(P(0, 0), P(part->GetLogOrigin()));
    EXPECT_EQ(S(1, 1), S(part->GetWindowExtents()));
    EXPECT_EQ(S(1, 1), S(part->GetViewportExtents()));
    EXPECT_EQ(S(100, 100), S(part->GetZoomPercent()));
    // With unit extents, zoom 100 and no scrolling, logical units equal device units, so the
    // logical rectangle is simply the size.
    EXPECT_EQ(R(0, 0, 450, 250), R(part->GetLogRect()));
    EXPECT_EQ(S(450, 250), S(part->GetVirtualSize()));
}

TEST(LogicalPart, LineAndPageScrollSteps)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    // The area is far larger than the scrolling below needs, so clamping does not disturb the step
    // sizes.
    part->SetVirtual(10000, 10000);
    // A line step is 10 units and a page step is the visible width or height. From (10, 10), two
    // pages forward give (460, 260); a page back vertically and a line back horizontally give
    // (450, 10).
    part->ScrollLineForward(LogicalPart::Horizontal);
    EXPECT_EQ(P(10, 0), P(part->GetLogOrigin()));
    part->ScrollLineForward(LogicalPart::Vertical);
    EXPECT_EQ(P(10, 10), P(part->GetLogOrigin()));
    part->ScrollPageForward(LogicalPart::Horizontal);
    part->ScrollPageForward(LogicalPart::Vertical);
    EXPECT_EQ(P(460, 260), P(part->GetLogOrigin()));
    part->ScrollPageBack(LogicalPart::Vertical);
    part->ScrollLineBack(LogicalPart::Horizontal);
    EXPECT_EQ(P(450, 10), P(part->GetLogOrigin()));
    // Only axes 0 and 1 exist.
    EXPECT_EQ(R(450, 10, 900, 260), R(part->ScrollPageForward(2)));
}

// The fields are the size and start of the scrollable area, the requested move from (0, 0), and
// the logical origin expected after clamping.
struct ScrollCase {
    int virtualCx, virtualCy, virtualX, virtualY;
    int dx, dy;
    std::array<LONG, 2> origin;
};

class ClampedScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(ClampedScroll, StaysInsideTheVirtualArea)
{
    const ScrollCase& c = GetParam();
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    part->SetVirtual(c.virtualCx, c.virtualCy, c.virtualX, c.virtualY);
    // ScrollBy answers the visible logical rectangle after clamping, which at zoom 100 is the new
    // origin plus 450 x 250.
    const RECT visible = part->ScrollBy(c.dx, c.dy);
    EXPECT_EQ(c.origin, P(part->GetLogOrigin()));
    EXPECT_EQ(R(c.origin[0], c.origin[1], c.origin[0] + 450, c.origin[1] + 250), R(visible));
}

// The furthest origin is the virtual start plus virtual size minus visible size: 1000 - 450 = 550
// and 1000 - 250 = 750. The last case scrolls by nothing, yet the origin still moves from (0, 0)
// to (20, 30), because clamping also applies to a zero move.
INSTANTIATE_TEST_SUITE_P(
    Table, ClampedScroll,
    testing::Values(ScrollCase{1000, 1000, 0, 0, 100, 200, {100, 200}},
                    // Beyond the end: stops with the end at the visible edge.
                    ScrollCase{1000, 1000, 0, 0, 5000, 5000, {550, 750}},
                    // Before the start: stops at the virtual origin.
                    ScrollCase{1000, 1000, 0, 0, -5, -5, {0, 0}},
                    ScrollCase{1000, 1000, -100, -50, -5000, -5000, {-100, -50}},
                    // A virtual area smaller than the visible one never scrolls.
                    ScrollCase{100, 100, 0, 0, 50, 50, {0, 0}},
                    ScrollCase{100, 100, 0, 0, -50, -50, {0, 0}},
                    ScrollCase{100, 100, 20, 30, 0, 0, {20, 30}}));

TEST(LogicalPart, CenterOnScrollsAsFarAsTheAreaAllows)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    part->SetVirtual(1000, 1000);
    // Half the visible size is subtracted: 500 - 225 = 275 and 500 - 125 = 375. For (990, 10) the
    // result would be (765, -115), which is clamped to (550, 0).
    part->CenterOn(500, 500);
    EXPECT_EQ(P(275, 375), P(part->GetLogOrigin()));
    part->CenterOn(990, 10);
    EXPECT_EQ(P(550, 0), P(part->GetLogOrigin()));
}

// Snaps the origin to multiples of 8, as a text viewport snaps to whole
// characters.
class SnappingPart : public TestPart {
public:
    // The remainder is taken off, so 21 becomes 16 and 13 becomes 8. For a negative coordinate the
    // C++ remainder is negative as well, so the value moves toward zero.
    POINT SetLogOrigin(int x, int y) override { return TestPart::SetLogOrigin(x - x % 8, y - y % 8); }
};

TEST(LogicalPart, OriginMovesGoThroughTheOverridableSetter)
{
    SnappingPart part;
    part.SetSize(100, 100);
    part.SetVirtual(1000, 1000);
    // OffsetLogOrigin answers the origin as the override left it. The next scroll starts from that
    // snapped value: 16 + 13 = 29 becomes 24, and 8 + 3 = 11 becomes 8. A direct write to the
    // origin that bypassed the setter would leave 29 and 11.
    EXPECT_EQ(P(16, 8), P(part.OffsetLogOrigin(21, 13)));
    part.ScrollBy(13, 3);
    EXPECT_EQ(P(24, 8), P(part.GetLogOrigin()));
    // No move, no call.
    EXPECT_EQ(P(24, 8), P(part.OffsetLogOrigin(0, 0)));
}

// The bounds origin is in device units and the logical origin in logical units. The name is
// printed when a case fails, since the numbers alone do not tell which row it was.
struct ConversionCase {
    const char* name;
    int mapMode;
    SIZE window, viewport;
    int zoomPercent;
    POINT boundsOrigin, logOrigin;
    POINT logical, device;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, LogicalToDeviceAndBack)
{
    const ConversionCase& c = GetParam();
    std::unique_ptr<TestPart> part(MakePart(0, 0));
    // OffsetBounds moves both corners, so the part stays empty. SetOrigin would move the top-left
    // corner alone and change the size.
    part->OffsetBounds(c.boundsOrigin.x, c.boundsOrigin.y);
    // The extents are stored while the mode accepts them. Switching to the case's own mode
    // afterwards matters for MM_TEXT, where the extent setters would be ignored and the 3:1 ratio
    // lost.
    part->SetMapMode(MM_ANISOTROPIC);
    part->SetWindowExtents(c.window.cx, c.window.cy);
    part->SetViewportExtents(c.viewport.cx, c.viewport.cy);
    part->SetMapMode(c.mapMode);
    part->SetZoomPercent(c.zoomPercent, c.zoomPercent);
    part->SetLogOrigin(c.logOrigin.x, c.logOrigin.y);

    POINT p = c.logical;
    part->CalcLPtoDPPoints(&p, 1);
    EXPECT_EQ(P(c.device), P(p)) << c.name;
    // Both the Calc form and the plain form must give the same point, so the input is restored
    // before the second call.
    p = c.logical;
    part->LPtoDPPoints(&p, 1);
    EXPECT_EQ(P(c.device), P(p)) << c.name;

    // Both corners are the same point, so the rectangle must come out as that point's device
    // position twice.
    RECT r = {c.logical.x, c.logical.y, c.logical.x, c.logical.y};
    part->CalcLPtoDPRect(&r);
    EXPECT_EQ(R(c.device.x, c.device.y, c.device.x, c.device.y), R(r)) << c.name;
}

// The device value is (logical - logical origin) * viewport / zoomed window + bounds origin. For
// "moved" that is 105 - 100 + 10 = 15. At zoom 200 a window extent of 100 shrinks to 50, so 10 *
// 100 / 50 = 20; at zoom 50 an extent of 1 grows to 2, so 10 becomes 5. For "y up", 500 * -100 /
// 1000 + 4 = -46. For "negative", -3 / 2 is -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversion,
    testing::Values(ConversionCase{"identity", MM_ANISOTROPIC, {1, 1}, {1, 1}, 100, {0, 0}, {0, 0}, {5, 7}, {5, 7}},
                    ConversionCase{"moved", MM_ANISOTROPIC, {1, 1}, {1, 1}, 100, {10, 20}, {100, 200}, {105, 207}, {15, 27}},
                    ConversionCase{"zoom 200", MM_ANISOTROPIC, {100, 100}, {100, 100}, 200, {0, 0}, {0, 0}, {10, 10}, {20, 20}},
                    ConversionCase{"zoom 50", MM_ANISOTROPIC, {1, 1}, {1, 1}, 50, {0, 0}, {0, 0}, {10, 10}, {5, 5}},
                    // Zoomed window extents never fall below 1.
                    ConversionCase{"zoom 200 unit", MM_ANISOTROPIC, {1, 1}, {1, 1}, 200, {0, 0}, {0, 0}, {10, 10}, {10, 10}},
                    ConversionCase{"y up", MM_ANISOTROPIC, {1000, 1000}, {100, -100}, 100, {3, 4}, {0, 0}, {500, 500}, {53, -46}},
                    // Truncation toward zero.
                    ConversionCase{"negative", MM_ISOTROPIC, {2, 2}, {1, 1}, 100, {0, 0}, {0, 0}, {-3, -3}, {-1, -1}},
                    // A fixed mode keeps the extents stored before it.
                    ConversionCase{"text", MM_TEXT, {3, 3}, {1, 1}, 100, {0, 0}, {0, 0}, {9, 9}, {3, 3}}));

TEST(LogicalPart, DeviceToLogicalConversions)
{
    std::unique_ptr<TestPart> part(MakePart(0, 0));
    part->OffsetBounds(10, 20);
    part->SetLogOrigin(100, 200);
    part->SetZoomPercent(50, 25); // factors 2 and 4
    // Going back, the bounds origin comes off first, then the zoom factor applies, then the
    // logical origin is added: (15 - 10) * 2 + 100 = 110 and (27 - 20) * 4 + 200 = 228. The bounds
    // corner itself maps to the logical origin.
    POINT points[2] = {{15, 27}, {10, 20}};
    part->DPtoLPPoints(points, 2);
    EXPECT_EQ(P(110, 228), P(points[0]));
    EXPECT_EQ(P(100, 200), P(points[1]));
    // A size is a distance, so neither origin takes part, just the factors: 3 * 2 = 6 and 3 * 4 =
    // 12.
    SIZE size = {3, 3};
    part->CalcDPtoLPSize(&size);
    EXPECT_EQ(S(6, 12), S(size));
    part->CalcLPtoDPSize(&size);
    EXPECT_EQ(S(3, 3), S(size));
    RECT r = {10, 20, 15, 27};
    part->DPtoLPRect(&r);
    EXPECT_EQ(R(100, 200, 110, 228), R(r));
}

TEST(LogicalPart, LogicalSizeFollowsTheZoom)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    // SetZoomPercent answers the new logical size: at 50 percent twice as many logical units fit
    // into the same bounds.
    EXPECT_EQ(S(900, 500), S(part->SetZoomPercent(50, 50)));
    EXPECT_EQ(S(900, 500), S(part->GetLogSize()));
    // 200 percent: the zoomed unit extents stay 1.
    EXPECT_EQ(S(450, 250), S(part->SetZoomPercent(200, 200)));
    // With extents of 100 there is room to halve the window extent to 50, so the 200 percent zoom
    // finally shows: 450 * 50 / 100 = 225 and 250 * 50 / 100 = 125.
    part->SetWindowExtents(100, 100);
    part->SetViewportExtents(100, 100);
    EXPECT_EQ(S(225, 125), S(part->GetLogSize()));
}

TEST(LogicalPart, SetLogSizeResizesTheBounds)
{
    std::unique_ptr<TestPart> part(MakePart(100, 100));
    part->SetZoomPercent(50, 50);
    // The answer is the previous logical size, 100 * 2 on both axes. The bounds then become 400 /
    // 2 = 200 by 300 / 2 = 150 device units, and the zoom stays as it was.
    EXPECT_EQ(S(200, 200), S(part->SetLogSize(400, 300)));
    EXPECT_EQ(S(200, 150), S(part->GetSize()));
}

TEST(Zoom, PercentAndFactors)
{
    LogicalPart part;
    IZoom* zoom = &part;
    zoom->SetZoomPercent(200, 200);
    EXPECT_EQ(S(200, 200), S(zoom->GetZoomPercent()));
    SIZE window = {100, 100};
    SIZE viewport = {7, 7};
    // Zooming works on the window extents alone: 100 is divided by 2 and the viewport is left as
    // passed. An extent of 1 would fall to 0 and become a zero divisor, so it is held at 1.
    zoom->ApplyZoom(&window, &viewport);
    EXPECT_EQ(S(50, 50), S(window));
    EXPECT_EQ(S(7, 7), S(viewport));
    window = {1, 1};
    zoom->ApplyZoom(&window, &viewport);
    EXPECT_EQ(S(1, 1), S(window));

    zoom->SetZoomPercent(100, 100);
    // ZoomIn adds percentage points and ZoomOut subtracts them: 100 + 50 = 150 on the y axis, then
    // 150 - 100 = 50.
    zoom->ZoomIn(100, 50);
    EXPECT_EQ(S(200, 150), S(zoom->GetZoomPercent()));
    zoom->ZoomOut(150, 100);
    EXPECT_EQ(S(50, 50), S(zoom->GetZoomPercent()));
    // The stored factor is the inverse of the percentage, so a smaller factor means a larger
    // picture: factor 1 reads as 100 percent and 0.5 as 200.
    part.ScaleZoom(0.5f, 0.25f); // factors 2 * 0.5 and 2 * 0.25
    EXPECT_EQ(S(100, 200), S(zoom->GetZoomPercent()));
}

TEST(Zoom, EveryPercentageReadsBackAsSet)
{
    LogicalPart part;
    // The percentage is kept as a float factor, 100 / percent, and has to survive the way back to
    // an integer. A result slightly below the whole number must not lose a point. The second axis
    // covers values up to 100000, and ASSERT stops at the first mismatch.
    for (int percent = 1; percent <= 5000; ++percent) {
        part.SetZoomPercent(percent, 20 * percent);
        ASSERT_EQ(S(percent, 20 * percent), S(part.GetZoomPercent()));
    }
    // Factors between whole percentages still truncate.
    part.SetZoom(100.0f / 150.5f, 1.0f / 3.0f);
    EXPECT_EQ(S(150, 300), S(part.GetZoomPercent()));
}

TEST(Zoom, ZeroOrNegativeZoomKeepsThePreviousValue)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    part->SetZoomPercent(50, 200);
    // Refusal is decided for each axis by itself, and the old value stays in place.
    part->SetZoomPercent(0, -10);
    EXPECT_EQ(S(50, 200), S(part->GetZoomPercent()));
    // 50 - 50 is 0 and 200 - 300 is -100, so both axes keep their zoom.
    part->ZoomOut(50, 300);
    EXPECT_EQ(S(50, 200), S(part->GetZoomPercent()));
    part->SetZoom(0.0f, -1.0f);
    // Infinity and NaN are refused like zero. A NaN fails ordinary comparisons, so a test for
    // values below or equal to zero would let it through.
    part->SetZoom(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
    part->ScaleZoom(0.0f, -2.0f);
    EXPECT_EQ(S(50, 200), S(part->GetZoomPercent()));
    // Horizontally factor 2 gives 900. Vertically 200 percent leaves the unit extent at 1, so the
    // height stays 250. The point below agrees: 90 / 2 = 45 and 90 unchanged.
    EXPECT_EQ(S(900, 250), S(part->GetLogSize()));
    POINT p = {90, 90};
    part->CalcLPtoDPPoints(&p, 1);
    EXPECT_EQ(P(45, 90), P(p));
}

TEST(LogicalPart, ZeroWindowExtentKeepsThePreviousExtent)
{
    std::unique_ptr<TestPart> part(MakePart(100, 100));
    part->SetWindowExtents(4, 4);
    // The window extent is the divisor when converting to device units, so a zero is dropped for
    // its own axis while the 2 on the other axis is taken.
    part->SetWindowExtents(0, 2);
    EXPECT_EQ(S(4, 2), S(part->GetWindowExtents()));
    // False selects the horizontal axis and true the vertical one. The zero window extent is
    // dropped here too, but the viewport extent passed with it is stored.
    part->SetAxisExtents(false, 0, 2);
    int window = 0, viewport = 0;
    part->GetAxisExtents(false, &window, &viewport);
    EXPECT_EQ(4, window);
    EXPECT_EQ(2, viewport);
    POINT p = {8, 8};
    part->CalcLPtoDPPoints(&p, 1);
    // Horizontally 8 * 2 / 4 = 4 and vertically 8 * 1 / 2 = 4.
    EXPECT_EQ(P(4, 4), P(p));
}

TEST(LogicalPart, FixedMappingModesKeepTheirExtents)
{
    LogicalPart part;
    part.SetMapMode(MM_TEXT);
    EXPECT_TRUE(part.IsFixedMapMode());
    // In a fixed mode the setters change nothing and answer the extents in force.
    EXPECT_EQ(S(1, 1), S(part.SetViewportExtents(5, 5)));
    EXPECT_EQ(S(1, 1), S(part.GetViewportExtents()));
    EXPECT_EQ(S(1, 1), S(part.SetWindowExtents(5, 5)));
    EXPECT_EQ(S(1, 1), S(part.GetWindowExtents()));
    // The axis setter works in any mode.
    part.SetAxisExtents(true, 3, 6);
    EXPECT_EQ(S(1, 3), S(part.GetWindowExtents()));
    EXPECT_EQ(S(1, 6), S(part.GetViewportExtents()));

    // SetMapMode answers the previous mode. The extents written by the axis setter survive the
    // switch, and SetViewportExtents then answers them as the old value.
    EXPECT_EQ(MM_TEXT, part.SetMapMode(MM_ISOTROPIC));
    EXPECT_FALSE(part.IsFixedMapMode());
    EXPECT_EQ(S(1, 6), S(part.SetViewportExtents(5, 5)));
    EXPECT_EQ(S(5, 5), S(part.GetViewportExtents()));
}

// A direction of 1 means that y grows downward on the device, and -1 that it grows upward.
struct DirectionCase {
    int mapMode;
    SIZE window, viewport;
    int direction;
};

class YDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(YDirection, FollowsTheModeOrTheExtentSigns)
{
    const DirectionCase& c = GetParam();
    LogicalPart part;
    // The extents go in before the mode, since a fixed mode would ignore them and the last row of
    // the table could not be set up.
    part.SetWindowExtents(c.window.cx, c.window.cy);
    part.SetViewportExtents(c.viewport.cx, c.viewport.cy);
    part.SetMapMode(c.mapMode);
    EXPECT_EQ(c.direction, part.GetYDirection());
}

// The metric, English and twips rows give -1 although their extents are positive. In the other
// rows the signs of the two y extents decide together: one negative extent turns the axis, two
// cancel out.
INSTANTIATE_TEST_SUITE_P(Table, YDirection,
                         testing::Values(DirectionCase{MM_TWIPS, {1, 1}, {1, 1}, -1},
                                         DirectionCase{MM_LOMETRIC, {1, 1}, {1, 1}, -1},
                                         DirectionCase{MM_HIENGLISH, {1, 1}, {1, 1}, -1},
                                         DirectionCase{MM_TEXT, {1, 1}, {1, 1}, 1},
                                         DirectionCase{MM_ANISOTROPIC, {1, 1}, {1, -1}, -1},
                                         DirectionCase{MM_ANISOTROPIC, {1, -1}, {1, -1}, 1},
                                         // Extents kept from before a fixed mode still count.
                                         DirectionCase{MM_TEXT, {1, 1}, {1, -1}, -1}));

TEST(VisualPart, InvalidationGoesToTheParentPart)
{
    TestPart parent;
    MvcVisualPart child(&parent);
    const RECT r = {1, 2, 3, 4};
    child.InvalidateRect(&r, TRUE, FALSE);
    ASSERT_EQ(1u, parent.invalidated.size());
    EXPECT_EQ(R(r), R(parent.invalidated[0]));

    // The child's own bounds when it invalidates itself.
    child.SetOrigin(5, 6);
    child.SetSize(10, 20);
    child.Invalidate(TRUE, FALSE);
    ASSERT_EQ(2u, parent.invalidated.size());
    EXPECT_EQ(R(5, 6, 15, 26), R(parent.invalidated[1]));
}

TEST(VisualPart, ParentThatIsNoVisualPartIsNotCalled)
{
    // A visual of another kind has no invalidation to hand to.
    MvcVisualPart orphan;
    // With no parent there is nobody to call, and the null rectangle goes no further.
    orphan.InvalidateRect(nullptr, TRUE, TRUE);
    orphan.ValidateRect(nullptr);

    // This visual refuses each interface query, so the child cannot find a visual part behind its
    // parent pointer. The test passes when the calls simply return; treating the pointer as a part
    // without asking would call into the wrong type.
    class PlainVisual : public IVisual {
    public:
        bool QueryGuid(const GUID&, void** out) override
        {
            *out = nullptr;
            return false;
        }
        int AddRef() override { return 1; }
        int Release() override { return 1; }
        void Draw(CDC*) override {}
        void OnPrepareDC(CDC*) override {}
        void OnCleanupDC(CDC*) override {}
    } plain;
    MvcVisualPart child(&plain);
    const RECT r = {1, 2, 3, 4};
    child.InvalidateRect(&r, TRUE, FALSE);
    child.Invalidate(TRUE, TRUE);
}

TEST(LogicalPart, InvalidatesItsVisibleLogicalRectangleOrAnotherVisualsBounds)
{
    std::unique_ptr<TestPart> part(MakePart(450, 250));
    part->SetVirtual(1000, 1000);
    part->ScrollBy(30, 40);
    // A logical part invalidates what is visible in logical units: from (30, 40) to 30 + 450 and
    // 40 + 250. A plain visual part uses its bounds instead.
    part->Invalidate(TRUE, FALSE);
    MvcVisualPart other;
    other.SetSize(7, 8);
    part->InvalidateVisual(&other, TRUE, FALSE);
    // A null visual still leads to an invalidation, with an empty rectangle.
    part->InvalidateVisual(nullptr, TRUE, FALSE);
    ASSERT_EQ(3u, part->invalidated.size());
    EXPECT_EQ(R(30, 40, 480, 290), R(part->invalidated[0]));
    EXPECT_EQ(R(0, 0, 7, 8), R(part->invalidated[1]));
    EXPECT_EQ(R(0, 0, 0, 0), R(part->invalidated[2]));
}

TEST(VisualPart, CreateSetsTheParentAndAnswersOnCreate)
{
    TestPart parent;
    TestPart child;
    child.createResult = FALSE;
    // The answer is OnCreate's FALSE, but the parent has been stored all the same: the child's
    // invalidation below arrives there.
    EXPECT_FALSE(child.Create(&parent));
    EXPECT_EQ(1, child.created);
    const RECT r = {0, 0, 1, 1};
    child.InvalidateRect(&r, FALSE, FALSE);
    EXPECT_EQ(1u, parent.invalidated.size());
}

TEST(LogicalPart, RescaleForDeviceOnlyWhenTheResolutionsDiffer)
{
    LogicalPart part;
    // A memory context made from null is compatible with the screen, so its resolution matches and
    // neither mapping mode calls for rescaling. The extents must then stay untouched.
    HDC memory = CreateCompatibleDC(nullptr);
    CDC target;
    target.Attach(memory);
    SIZE extents = {100, 100};
    EXPECT_FALSE(part.RescaleForDevice(&target, &extents));
    EXPECT_EQ(S(100, 100), S(extents));
    part.SetMapMode(MM_LOENGLISH);
    EXPECT_FALSE(part.RescaleForDevice(&target, &extents));
    // The CDC destructor deletes an attached handle, so it is detached first and deleted here
    // once.
    target.Detach();
    DeleteDC(memory);
}

} // namespace

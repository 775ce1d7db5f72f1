/*
 * Checks the colour functions against values worked out by hand: blending, lightening, luminance,
 * weighted distance, contrast, HLS conversion and gradients. Tables feed the cases that differ in
 * numbers alone. Brightness is itself measured with KRXColorDistance, so the contrast tests rest
 * on the distance test being right. Gradients are painted onto canvases with a margin in a third
 * colour, which shows painting outside the rectangle as well as gaps inside it.
 */
#include "ColorArithmetic.h"

#include "dib_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace skarven::foundation;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Distance from black, from 0 up to about 440.85 for white. It is on the same scale as the
// distances asked of the contrast functions.
double Brightness(COLORREF c)
{
    return KRXColorDistance(c, kBlack);
}

// Allows the tolerance per channel, not in total, for results that rounding or truncation may
// shift.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

struct BlendCase {
    COLORREF c1, c2;
    int weight;
    COLORREF expected;
};

class BlendColors : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColors, MixesByPercentOrPerMille)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(c.expected, KRXBlendColors(c.c1, c.c2, c.weight));
}

// Results are rounded to nearest: 50 % of 255 is 127.5 and gives 128, 100 per mille is 25.5 and
// gives 26, and 255 per mille is 65.025 and gives 65. Going from weight 99 to 100 therefore drops
// the first colour's share from 99 % to 10 %. As just the low byte counts, 306 acts as 50.
INSTANTIATE_TEST_SUITE_P(
    Table, BlendColors,
    testing::Values(BlendCase{kWhite, kBlack, 50, RGB(128, 128, 128)},
                    // The last percentage...
                    BlendCase{kWhite, kBlack, 99, RGB(252, 252, 252)},
                    // ...and from 100 on the weight counts per mille.
                    BlendCase{kWhite, kBlack, 100, RGB(26, 26, 26)},
                    BlendCase{kWhite, kBlack, 255, RGB(65, 65, 65)},
                    // Only the low byte of the weight counts.
                    BlendCase{kWhite, kBlack, 256 + 50, RGB(128, 128, 128)},
                    BlendCase{kWhite, RGB(10, 20, 30), 0, RGB(10, 20, 30)},
                    // 16.5 % of the first, 83.5 % of the second, per channel.
                    BlendCase{RGB(200, 0, 40), RGB(0, 100, 40), 165, RGB(33, 84, 40)}));

TEST(ColorArithmetic, LightenSaturatesEachChannel)
{
    // Red would reach 260 and stops at 255, while the other channels still gain the full 10. The
    // second call shows that bits above the low byte of the amount are dropped.
    EXPECT_EQ(RGB(255, 20, 10), KRXLightenColor(RGB(250, 10, 0), 10));
    EXPECT_EQ(RGB(255, 20, 10), KRXLightenColor(RGB(250, 10, 0), 0x100 + 10));
    EXPECT_EQ(kWhite, KRXLightenColor(kWhite, 255));
}

TEST(ColorArithmetic, IsDarkerComparesLuminanceWithLevel)
{
    // The test is luminance below level times 256: black is 0, which is below 256 but not below 0.
    EXPECT_TRUE(KRXIsDarker(kBlack, 1));
    EXPECT_FALSE(KRXIsDarker(kBlack, 0));
    // White has luminance 65280 = 255 * 256: not darker than itself.
    EXPECT_FALSE(KRXIsDarker(kWhite, 255));
    EXPECT_TRUE(KRXIsDarker(kWhite, 256));
    // Level 0x1000000 times 256 is 2 to the power of 32, which leaves 0 in 32 bits, and black is
    // not below 0.
    EXPECT_FALSE(KRXIsDarker(kBlack, 0x1000000));
    // Green weighs most: pure green (39015) is lighter than pure red (19635).
    EXPECT_TRUE(KRXIsDarker(RGB(255, 0, 0), 100));
    EXPECT_FALSE(KRXIsDarker(RGB(0, 255, 0), 100));
}

TEST(ColorArithmetic, DistanceWeighsGreenMost)
{
    // The square root of the summed squares of the three weights is about 1.7288, and 255 times
    // that is 440.85.
    EXPECT_NEAR(440.85, KRXColorDistance(kWhite, kBlack), 0.01);
    EXPECT_DOUBLE_EQ(KRXColorDistance(RGB(1, 2, 3), RGB(40, 50, 60)), KRXColorDistance(RGB(40, 50, 60), RGB(1, 2, 3)));
    EXPECT_EQ(0.0, KRXColorDistance(RGB(7, 8, 9), RGB(7, 8, 9)));
    EXPECT_NEAR(255 * 1.52941, KRXColorDistance(RGB(0, 255, 0), kBlack), 1e-9);
    EXPECT_NEAR(255 * 0.764706, KRXColorDistance(RGB(255, 0, 0), kBlack), 1e-9);
    EXPECT_NEAR(255 * 0.254902, KRXColorDistance(RGB(0, 0, 255), kBlack), 1e-9);
}

TEST(ColorArithmetic, EnsureContrastKeepsAColourThatIsFarEnough)
{
    EXPECT_EQ(kBlack, KRXEnsureContrast(kBlack, kWhite, 180));
    // Green alone differs by 190, weighted about 290, which is well above the 100 asked for, so
    // the colour comes back unchanged.
    EXPECT_EQ(RGB(200, 10, 10), KRXEnsureContrast(RGB(200, 10, 10), RGB(0, 200, 0), 100));
}

struct ContrastCase {
    COLORREF colour, background;
    int distance;
    bool lighter; // the result must be lighter than the background
};

class EnsureContrast : public testing::TestWithParam<ContrastCase> {};

TEST_P(EnsureContrast, MovesAColourTooCloseToTheRequiredDistance)
{
    const ContrastCase& c = GetParam();
    const double lb = Brightness(c.background);
    // Below a brightness of 220 the required distance grows steadily, up to double for black: 40
    // becomes 80 there. At 220 the factor is exactly 1, so the two branches meet without a jump.
    const double required = lb < 220 ? c.distance * (2 - lb / 220) : c.distance;

    const COLORREF result = KRXEnsureContrast(c.colour, c.background, c.distance);

    EXPECT_NE(c.colour, result);
    // Channel rounding moves the result by at most about one step per channel.
    EXPECT_NEAR(required, KRXColorDistance(result, c.background), 2.5);
    // Distance alone does not tell the direction, so the side of the background is checked
    // separately.
    EXPECT_EQ(c.lighter, Brightness(result) > lb);
}

// Grey 128 has a brightness of about 221, just over the limit, so its distance stays 50 and the
// result is darker. Grey 32 has about 55, which raises 50 to about 87, and the result is lighter.
INSTANTIATE_TEST_SUITE_P(
    Table, EnsureContrast,
    testing::Values(ContrastCase{RGB(128, 128, 128), RGB(128, 128, 128), 50, false},
                    // A dark background asks for more distance and lightens.
                    ContrastCase{RGB(32, 32, 32), RGB(32, 32, 32), 50, true},
                    ContrastCase{RGB(0, 0, 0), RGB(0, 0, 0), 40, true},
                    ContrastCase{RGB(250, 250, 250), RGB(255, 255, 255), 100, false},
                    ContrastCase{RGB(60, 90, 200), RGB(70, 95, 190), 60, false},
                    // Brighter than a mid background: pushed further up.
                    ContrastCase{RGB(140, 150, 150), RGB(120, 128, 128), 60, true}));

TEST(ColorArithmetic, ForceContrastWithTheColourAsItsOwnBackgroundDarkensSlightly)
{
    const COLORREF accent = RGB(0xFF, 0xB4, 0x5F);
    const COLORREF darker = KRXForceContrast(accent, accent, -0.45);
    EXPECT_TRUE(Near(accent, darker, 1));
    // The shift may be too small to survive rounding to whole channel steps, so an equal
    // brightness is accepted.
    EXPECT_LE(Brightness(darker), Brightness(accent));
}

TEST(ColorArithmetic, ForceContrastStaysDefinedWhenTheLineMissesTheBackground)
{
    // No point of the line from white through red lies 10 from blue: the
    // result is the nearest point of that line, not an undefined colour.
    const COLORREF result = KRXForceContrast(RGB(255, 0, 0), RGB(0, 0, 255), 10);
    // Between red and white the red channel stays at 255 while green and blue rise together. With
    // the distance weights, the point nearest to blue has both at about 7.
    EXPECT_EQ(255, GetRValue(result));
    EXPECT_GT(GetGValue(result), 0);
    EXPECT_LE(GetGValue(result), 10);
    EXPECT_GT(GetBValue(result), 0);
    EXPECT_LE(GetBValue(result), 10);
}

TEST(ColorArithmetic, GreyHasNoHueOrSaturation)
{
    // Starting at -1 shows that all three outputs are really written, even for a colour without a
    // hue.
    float h = -1, s = -1, l = -1;
    KRXRGBToHLS(RGB(128, 128, 128), &h, &s, &l);
    EXPECT_EQ(0.0f, h);
    EXPECT_EQ(0.0f, s);
    EXPECT_NEAR(128 / 255.0, l, 1e-6);

    float zero = 0.0f, half = 0.5f;
    // Without saturation the hue of 0.5 has no effect, and 0.5 * 255 = 127.5 is cut to 127, not
    // rounded.
    EXPECT_EQ(RGB(127, 127, 127), KRXHLSToRGB(&half, &zero, &half));
}

// All three components run from 0 to 1; a hue of 1/3 is a third of the way round the colour
// circle.
struct HlsCase {
    COLORREF colour;
    float h, s, l;
};

class HlsConversion : public testing::TestWithParam<HlsCase> {};

TEST_P(HlsConversion, ConvertsBothWays)
{
    const HlsCase& c = GetParam();
    float h, s, l;
    KRXRGBToHLS(c.colour, &h, &s, &l);
    EXPECT_NEAR(c.h, h, 1e-5);
    EXPECT_NEAR(c.s, s, 1e-5);
    EXPECT_NEAR(c.l, l, 1e-5);
    // Truncation may lose one step per channel on the way back.
    EXPECT_TRUE(Near(c.colour, KRXHLSToRGB(&h, &s, &l), 1));
}

// For RGB(0, 64, 128) blue is the largest, so the hue is 2/3 less 64 / 128 / 6, which is 7/12.
// Lightness is the mean of the largest and smallest channel, 128 / 510. RGB(255, 128, 128) is also
// fully saturated, because above half lightness the saturation is measured against the room left
// up to white: 127 of 127.
INSTANTIATE_TEST_SUITE_P(Table, HlsConversion,
                         testing::Values(HlsCase{RGB(255, 0, 0), 0.0f, 1.0f, 0.5f},
                                         HlsCase{RGB(0, 255, 0), 1 / 3.0f, 1.0f, 0.5f},
                                         HlsCase{RGB(0, 0, 255), 2 / 3.0f, 1.0f, 0.5f},
                                         HlsCase{RGB(255, 0, 255), 5 / 6.0f, 1.0f, 0.5f},
                                         HlsCase{RGB(255, 128, 128), 0.0f, 1.0f, 383 / 510.0f},
                                         HlsCase{RGB(0, 64, 128), 7 / 12.0f, 1.0f, 64 / 255.0f}));

TEST(ColorArithmetic, HueToRgbFollowsTheSixSteps)
{
    // The value climbs from 0.1 to 0.9 over the first sixth, stays there up to one half, falls
    // back until two thirds and then remains at 0.1. Hue 0.1 gives 0.58, hue 0.6 gives 0.42.
    EXPECT_FLOAT_EQ(0.1f + 0.8f * 6 * 0.1f, KRXHueToRGB(0.1f, 0.9f, 0.1f));
    EXPECT_FLOAT_EQ(0.9f, KRXHueToRGB(0.1f, 0.9f, 0.3f));
    EXPECT_FLOAT_EQ(0.1f + 0.8f * (2 / 3.0f - 0.6f) * 6, KRXHueToRGB(0.1f, 0.9f, 0.6f));
    EXPECT_FLOAT_EQ(0.1f, KRXHueToRGB(0.1f, 0.9f, 0.8f));
    // Hues wrap once into [0, 1].
    EXPECT_FLOAT_EQ(KRXHueToRGB(0.1f, 0.9f, 0.8f), KRXHueToRGB(0.1f, 0.9f, -0.2f));
    EXPECT_FLOAT_EQ(KRXHueToRGB(0.1f, 0.9f, 0.1f), KRXHueToRGB(0.1f, 0.9f, 1.1f));
}

TEST(ColorArithmetic, AdjustHlsMovesTowardsTheEnds)
{
    const COLORREF teal = RGB(40, 160, 150);
    // The amounts are fractions of the way to an end, not offsets: 1 goes all the way to white, -1
    // all the way to black.
    EXPECT_EQ(kWhite, KRXAdjustColorHLS(teal, 0, 0, 1.0f));
    EXPECT_EQ(kBlack, KRXAdjustColorHLS(teal, 0, 0, -1.0f));
    EXPECT_TRUE(Near(teal, KRXAdjustColorHLS(teal, 0, 0, 0), 1));

    const COLORREF grey = KRXAdjustColorHLS(teal, 0, -1.0f, 0);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));

    // Half the way to full lightness.
    float h, s, l, h2, s2, l2;
    KRXRGBToHLS(teal, &h, &s, &l);
    KRXRGBToHLS(KRXAdjustColorHLS(teal, 0, 0, 0.5f), &h2, &s2, &l2);
    // Teal has a lightness of 200 / 510, about 0.39, so half of the remaining way ends near 0.70.
    EXPECT_NEAR(l + (1 - l) * 0.5f, l2, 0.01);
    EXPECT_NEAR(h, h2, 0.01);
}

TEST(ColorArithmetic, GradientRunsFromNearToFarInsideTheRectangleOnly)
{
    const COLORREF outside = RGB(1, 2, 3);
    DibCanvas canvas(120, 20, outside);
    const COLORREF farColour = RGB(255, 100, 0);
    const COLORREF nearColour = RGB(0, 100, 255);

    // The far colour is passed before the near one, yet the near colour is at the left. The
    // rectangle covers columns 10 to 109 and rows 5 to 14.
    EXPECT_TRUE(KRXGradientFill(canvas.dc(), 10, 5, 100, 10, farColour, nearColour, TRUE));

    // Narrower than 255 bands: the first bands are empty, the first painted
    // one lies a step or two from the near colour.
    EXPECT_TRUE(Near(nearColour, canvas.Pixel(10, 5), 3));
    EXPECT_EQ(outside, canvas.Pixel(9, 5));
    EXPECT_EQ(outside, canvas.Pixel(10, 4));
    EXPECT_EQ(outside, canvas.Pixel(10, 15));
    EXPECT_EQ(outside, canvas.Pixel(110, 5));
    int previousRed = -1;
    for (int x = 10; x < 109; ++x) {
        const COLORREF c = canvas.Pixel(x, 10);
        EXPECT_EQ(c, canvas.Pixel(x, 14)) << "columns are uniform";
        // Red runs from 0 to 255 and must never step back; green is 100 in both colours, so any
        // other value would be a mixing error.
        EXPECT_GE(GetRValue(c), previousRed) << "x " << x;
        EXPECT_EQ(100, GetGValue(c));
        previousRed = GetRValue(c);
    }
    // Near the far end the band colour approaches the far colour.
    EXPECT_GT(GetRValue(canvas.Pixel(108, 5)), 240);
    EXPECT_LT(GetBValue(canvas.Pixel(108, 5)), 15);
}

TEST(ColorArithmetic, GradientReachesTheLastColumnAndRowAtEveryWidth)
{
    const COLORREF outside = RGB(1, 2, 3);
    const COLORREF lastBand = RGB(254, 254, 254);
    // A fixed whole band width would leave a remainder unpainted: 1000 / 255 is 3, and 255 bands
    // of 3 cover 765 columns. The last of the bands holds 254, so the far colour itself is not
    // reached.
    for (int extent : {255, 256, 1000, 1023, 2046, 2047}) {
        // One spare pixel on either side shows when the last band runs past the rectangle.
        DibCanvas across(extent + 2, 3, outside);
        KRXGradientFill(across.dc(), 1, 1, extent, 1, kWhite, kBlack, TRUE);
        EXPECT_EQ(lastBand, across.Pixel(extent, 1)) << "last column of " << extent;
        EXPECT_EQ(outside, across.Pixel(extent + 1, 1)) << "right of " << extent;

        DibCanvas down(3, extent + 2, outside);
        KRXGradientFill(down.dc(), 1, 1, 1, extent, kWhite, kBlack, FALSE);
        EXPECT_EQ(lastBand, down.Pixel(1, extent)) << "bottom row of " << extent;
        EXPECT_EQ(outside, down.Pixel(1, extent + 1)) << "below " << extent;
    }
}

TEST(ColorArithmetic, VerticalGradientPaintsBandsTopDown)
{
    DibCanvas canvas(4, 255 * 2);
    KRXGradientFill(canvas.dc(), 0, 0, 4, 255 * 2, kWhite, kBlack, FALSE);
    // Two pixels per band: band i holds grey i.
    for (int i : {0, 1, 100, 254}) {
        EXPECT_EQ(RGB(i, i, i), canvas.Pixel(2, 2 * i));
        EXPECT_EQ(RGB(i, i, i), canvas.Pixel(2, 2 * i + 1));
    }
}

} // namespace

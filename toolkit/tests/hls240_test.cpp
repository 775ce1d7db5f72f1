// Integer hue, lightness and saturation on the 0-240 scale.
#include "KRXHls240.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A colour and its 0-240 equivalent, checked in both directions, so a row must convert back
// exactly.
struct HlsCase {
    COLORREF colour;
    int hue;
    int lightness;
    int saturation;
};

class Hls240Test : public testing::TestWithParam<HlsCase> {};

TEST_P(Hls240Test, ColourToHls)
{
    const HlsCase& c = GetParam();
    // Whatever the outputs held before is overwritten whole.
    int hue = -1;
    int lightness = -1;
    short saturation = -1;
    KRXRGBToHLS240(c.colour, &hue, &lightness, &saturation);
    EXPECT_EQ(hue, c.hue);
    EXPECT_EQ(lightness, c.lightness);
    EXPECT_EQ(saturation, c.saturation);
}

TEST_P(Hls240Test, HlsToColour)
{
    const HlsCase& c = GetParam();
    EXPECT_EQ(KRXHLS240ToRGB(c.hue, c.lightness, c.saturation), c.colour);
}

// A third of the hue circle is 80, which puts red at 0, green at 80 and blue at 160. White and
// black have no hue; the conversion reports 160 for them, and the way back gives the same grey.
INSTANTIATE_TEST_SUITE_P(Primaries, Hls240Test,
                         testing::Values(HlsCase{RGB(255, 0, 0), 0, 120, 240}, HlsCase{RGB(0, 255, 0), 80, 120, 240},
                                         HlsCase{RGB(0, 0, 255), 160, 120, 240},
                                         HlsCase{RGB(255, 255, 0), 40, 120, 240},
                                         HlsCase{RGB(255, 255, 255), 160, 240, 0},
                                         HlsCase{RGB(0, 0, 0), 160, 0, 0}));

// With red the largest channel and blue at half, the hue comes to about -20, and adding the full
// circle of 240 gives 220.
TEST(Hls240, AHueBelowZeroWrapsAround)
{
    int hue = 0;
    int lightness = 0;
    short saturation = 0;
    KRXRGBToHLS240(RGB(255, 0, 128), &hue, &lightness, &saturation);
    EXPECT_EQ(hue, 220);
}

// Above the middle lightness the spread is divided by 510 less the sum of the extremes: 127 / (510
// - 383) is 1, hence 240. The lower formula, 127 / 383, would give about 80.
TEST(Hls240, LightColoursUseTheUpperSaturationFormula)
{
    int hue = 0;
    int lightness = 0;
    short saturation = 0;
    KRXRGBToHLS240(RGB(255, 128, 128), &hue, &lightness, &saturation);
    EXPECT_EQ(hue, 0);
    EXPECT_EQ(lightness, 180);
    EXPECT_EQ(saturation, 240);
}

TEST(Hls240, ConversionsGoBackAndForthWithinRounding)
{
    const COLORREF colours[] = {RGB(12, 200, 99), RGB(250, 3, 180), RGB(90, 90, 200), RGB(200, 150, 10),
                                RGB(30, 60, 45)};
    for (COLORREF colour : colours) {
        int hue = 0;
        int lightness = 0;
        short saturation = 0;
        KRXRGBToHLS240(colour, &hue, &lightness, &saturation);
        const COLORREF back = KRXHLS240ToRGB(hue, lightness, saturation);
        // A step of 240 is wider than a step of 255 and three values are rounded, so a channel may
        // drift by up to 4.
        EXPECT_LE(std::abs(GetRValue(back) - GetRValue(colour)), 4) << std::hex << colour;
        EXPECT_LE(std::abs(GetGValue(back) - GetGValue(colour)), 4) << std::hex << colour;
        EXPECT_LE(std::abs(GetBValue(back) - GetBValue(colour)), 4) << std::hex << colour;
    }
}

TEST(Hls240, GreyKeepsItsLightness)
{
    // 120 * 255 / 240 is 127.5, which is cut to 127, not rounded up.
    EXPECT_EQ(KRXHLS240ToRGB(0, 120, 0), RGB(127, 127, 127));
    EXPECT_EQ(KRXHLS240ToRGB(42, 240, 0), RGB(255, 255, 255));
}

TEST(Hls240, TintingWhiteLeavesWhite)
{
    EXPECT_EQ(KRXHLS240ToRGB(160, 240, 100), RGB(255, 255, 255));
}

} // namespace

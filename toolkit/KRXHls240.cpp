/*
 * Converts colours to hue, lightness and saturation on a 0 to 240 scale and back, in rounded
 * integer arithmetic. KRXTintedHighlight uses both directions to make a more saturated button
 * highlight.
 */
#include "KRXHls240.h"

#include <algorithm>

namespace {

constexpr int kScale = 240;
constexpr int kChannelMax = 255;
constexpr int kSixth = kScale / 6;

// One channel's value on the 0-240 scale for a hue position h.
int HueStep(int m1, int m2, int h)
{
    // The red and blue positions lie 80 either side of the hue and wrap
    // around the circle both ways.
    if (h < 0)
        h += kScale;
    if (h > kScale)
        h -= kScale;
    // With m1 = 40, m2 = 200 and h = 20 this gives 40 + 3220 / 40 = 120, halfway up.
    if (h < kSixth)
        return m1 + ((m2 - m1) * h + kSixth / 2) / kSixth;
    if (h < kScale / 2)
        return m2;
    if (h < kScale * 2 / 3)
        return m1 + ((m2 - m1) * (kScale * 2 / 3 - h) + kSixth / 2) / kSixth;
    return m1;
}

int ToChannel(int value)
{
    return (value * kChannelMax + kScale / 2) / kScale;
}

} // namespace

void KRXRGBToHLS240(COLORREF colour, int* hue, int* lightness, short* saturation)
{
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int l = ((max + min) * kScale + kChannelMax) / (2 * kChannelMax);
    int h = kScale * 2 / 3;
    int s = 0;
    // Greys skip this and keep hue 160 and saturation 0, which also keeps both divisors above zero
    // for black and white.
    if (max != min) {
        const int d = max - min;
        const int sum = max + min;
        if (l <= kScale / 2)
            s = (d * kScale + sum / 2) / sum;
        else
            s = (d * kScale + (2 * kChannelMax - sum) / 2) / (2 * kChannelMax - sum);
        const int rr = ((max - r) * kSixth + d / 2) / d;
        const int gg = ((max - g) * kSixth + d / 2) / d;
        const int bb = ((max - b) * kSixth + d / 2) / d;
        if (r == max)
            h = bb - gg;
        else if (g == max)
            h = kScale / 3 + rr - bb;
        else
            h = kScale * 2 / 3 + gg - rr;
        // RGB(200, 50, 100) gives 27 - 40 = -13, which becomes 227.
        if (h < 0)
            h += kScale;
        if (h > kScale)
            h -= kScale;
    }
    *hue = h;
    *lightness = l;
    *saturation = static_cast<short>(s);
}

COLORREF KRXHLS240ToRGB(int hue, int lightness, int saturation)
{
    if (saturation == 0) {
        const int grey = lightness * kChannelMax / kScale;
        return RGB(grey, grey, grey);
    }
    // Hue 13, lightness 118 and saturation 144, from RGB(200, 100, 50), give m2 = 189 and m1 = 47
    // and return as RGB(201, 99, 50).
    const int m2 = lightness > kScale / 2 ? lightness + saturation - (lightness * saturation + kScale / 2) / kScale
                                          : (lightness * (saturation + kScale) + kScale / 2) / kScale;
    const int m1 = 2 * lightness - m2;
    return RGB(ToChannel(HueStep(m1, m2, hue + kScale / 3)), ToChannel(HueStep(m1, m2, hue)),
               ToChannel(HueStep(m1, m2, hue - kScale / 3)));
}

COLORREF KRXTintedHighlight()
{
    int hue = 0;
    int lightness = 0;
    short saturation = 0;
    KRXRGBToHLS240(::GetSysColor(COLOR_BTNHIGHLIGHT), &hue, &lightness, &saturation);
    // White stays white, since at lightness 240 saturation has no effect. A grey highlight turns
    // bluish through its hue of 160: RGB(227, 227, 227) becomes RGB(216, 216, 239).
    return KRXHLS240ToRGB(hue, lightness, std::min(saturation + 100, kScale));
}

/*
 * Blends, lightens, compares and separates colours, and fills gradients with them. Blending and
 * lightening work on the raw channels, distance and contrast on weighted vectors, and relative
 * adjustments on hue, lightness and saturation. KRXEnsureContrast measures first and passes a
 * colour that is too near its background to KRXForceContrast, which solves for the new point and
 * converts it back to bytes. No state is kept between calls.
 */
#include "ColorArithmetic.h"

#include <algorithm>
#include <cmath>

namespace skarven::foundation {

namespace {

// Times 255 the weights give the channel maxima below, and the factors at the end of
// KRXForceContrast are their reciprocals, so all three sets have to change together.
constexpr double kWeightR = 0.764706;
constexpr double kWeightG = 1.52941;
constexpr double kWeightB = 0.254902;

// Largest component of a weighted vector, per channel (white).
constexpr double kMaxR = 195.0;
constexpr double kMaxG = 390.0;
constexpr double kMaxB = 65.0;

struct Weighted {
    double r, g, b;
};

Weighted WeightedVector(COLORREF c)
{
    return {GetRValue(c) * kWeightR, GetGValue(c) * kWeightG, GetBValue(c) * kWeightB};
}

double Length(const Weighted& v)
{
    return std::sqrt(v.r * v.r + v.g * v.g + v.b * v.b);
}

// Puts white at the origin, so that lightening becomes darkening.
Weighted Mirror(const Weighted& v)
{
    return {kMaxR - v.r, kMaxG - v.g, kMaxB - v.b};
}

// Dark backgrounds need up to twice the distance to stay readable.
double RequiredDistance(double distance, double backgroundLength)
{
    // The factor falls evenly from 2 for black to 1 at length 220, without a jump. A distance of
    // 50 against a background of length 110 becomes 75.
    return backgroundLength < 220.0 ? distance * (2.0 - backgroundLength / 220.0) : distance;
}

BYTE ToChannel(double weighted, double reciprocal)
{
    // Adding a half before truncation rounds to the nearest value. The clamp comes before the
    // cast, because converting an out-of-range double to BYTE is undefined.
    const double v = std::trunc(weighted * reciprocal + 0.5);
    return static_cast<BYTE>(std::clamp(v, 0.0, 255.0));
}

BYTE KeepByte(float v)
{
    // Drops the fraction and keeps the low byte, so 254.9 becomes 254 and 256 would wrap to 0.
    return static_cast<BYTE>(static_cast<int>(v) & 0xFF);
}

} // namespace

COLORREF KRXBlendColors(COLORREF c1, COLORREF c2, int weight)
{
    const unsigned w = static_cast<unsigned>(weight) & 0xFF;
    const unsigned d = w < 100 ? 100 : 1000;
    auto mix = [&](unsigned a, unsigned b) {
        // Adding d / 2 rounds to the nearest value. Weight 165 with channels 200 and 100 gives
        // (33000 + 83500 + 500) / 1000 = 117.
        return static_cast<BYTE>((a * w + b * (d - w) + d / 2) / d);
    };
    return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
               mix(GetBValue(c1), GetBValue(c2)));
}

COLORREF KRXLightenColor(COLORREF colour, int amount)
{
    // A negative amount does not darken: -1 becomes 255 and gives white.
    const unsigned a = static_cast<unsigned>(amount) & 0xFF;
    auto lift = [a](unsigned v) { return static_cast<BYTE>(std::min(v + a, 255u)); };
    return RGB(lift(GetRValue(colour)), lift(GetGValue(colour)), lift(GetBValue(colour)));
}

BOOL KRXIsDarker(COLORREF colour, int level)
{
    const unsigned luminance = 77u * GetRValue(colour) + 153u * GetGValue(colour) + 26u * GetBValue(colour);
    // The three weights add up to 256, so level is on the channel scale: for level 128, grey 127
    // is darker and grey 128 is not. The mask keeps the product within 32 bits.
    return luminance < (static_cast<unsigned>(level) & 0xFFFFFFu) * 256u;
}

double KRXColorDistance(COLORREF a, COLORREF b)
{
    const double dg = (static_cast<int>(GetGValue(a)) - GetGValue(b)) * kWeightG;
    const double dr = (static_cast<int>(GetRValue(a)) - GetRValue(b)) * kWeightR;
    const double db = (static_cast<int>(GetBValue(a)) - GetBValue(b)) * kWeightB;
    return std::sqrt(dg * dg + dr * dr + db * db);
}

COLORREF KRXEnsureContrast(COLORREF colour, COLORREF background, int distance)
{
    // Black is the zero vector, so the distance from it is the length of the background.
    const double required = RequiredDistance(distance, KRXColorDistance(background, RGB(0, 0, 0)));
    if (KRXColorDistance(colour, background) > required)
        return colour;
    return KRXForceContrast(colour, background, distance);
}

COLORREF KRXForceContrast(COLORREF colour, COLORREF background, double distance)
{
    Weighted c = WeightedVector(colour);
    Weighted b = WeightedVector(background);
    const double lc = Length(c);
    const double lb = Length(b);
    const double required = RequiredDistance(distance, lb);

    // A brighter colour moves further up unless the background leaves too little room below 442,
    // just above the length of white. Any other colour moves down unless the background is nearer
    // to black than the required distance. Equal lengths count as darker, which is why a negative
    // distance with the colour as its own background darkens.
    const bool lighten = (lc > lb && lb < 442.0 - required) || (lc <= lb && lb < required);
    if (lighten) {
        c = Mirror(c);
        b = Mirror(b);
    }

    // The nearer point of the line through c (from the origin) that lies
    // `required` away from b.
    const double n = std::max(0.01, Length(c));
    // p is how far along the line the foot of the perpendicular from b lies, h leads from b to
    // that foot, and m is half the chord the sphere cuts from the line. For two greys h is zero,
    // so length 300 and a required 50 give t = 250. If the line misses the sphere, m is 0 and the
    // foot itself is taken.
    const double p = (c.r * b.r + c.g * b.g + c.b * b.b) / n;
    const Weighted h = {p / n * c.r - b.r, p / n * c.g - b.g, p / n * c.b - b.b};
    const double hh = h.r * h.r + h.g * h.g + h.b * h.b;
    // Rounding can leave the radicand a hair below zero when the line just
    // touches the sphere; a negative value would turn the whole colour NaN.
    const double m = std::sqrt(std::max(0.0, required * required - hh));
    const double t = p - m;

    Weighted moved = {t / n * c.r, t / n * c.g, t / n * c.b};
    if (lighten)
        moved = Mirror(moved);
    // The solution may lie outside the range of real colours; clamping then gives up the exact
    // distance.
    moved.r = std::clamp(moved.r, 0.0, kMaxR);
    moved.g = std::clamp(moved.g, 0.0, kMaxG);
    moved.b = std::clamp(moved.b, 0.0, kMaxB);

    return RGB(ToChannel(moved.r, 1.3076921065089067), ToChannel(moved.g, 0.6538469082848942),
               ToChannel(moved.b, 3.9230763195267198));
}

void KRXRGBToHLS(COLORREF colour, float* h, float* s, float* l)
{
    const float r = GetRValue(colour) / 255.0f;
    const float g = GetGValue(colour) / 255.0f;
    const float b = GetBValue(colour) / 255.0f;
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    *l = (mx + mn) / 2.0f;
    // Grey has no hue, and leaving here avoids the division by d, which would be zero.
    if (mx == mn) {
        *s = 0.0f;
        *h = 0.0f;
        return;
    }
    const float d = mx - mn;
    *s = *l < 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
    float hue;
    // The largest channel selects the third of the colour circle, with red first on a tie. Pure
    // blue gives 4 / 6, about 0.667.
    if (r == mx)
        hue = (g - b) / d;
    else if (g == mx)
        hue = 2.0f + (b - r) / d;
    else
        hue = 4.0f + (r - g) / d;
    hue /= 6.0f;
    // Red with more blue than green comes out negative and is wrapped: (255, 0, 128) gives about
    // -0.084, hence 0.916.
    if (hue < 0.0f)
        hue += 1.0f;
    *h = hue;
}

float KRXHueToRGB(float m1, float m2, float h)
{
    // Callers pass a hue shifted by a third either way, so a single wrap brings it back into
    // range.
    if (h < 0.0f)
        h += 1.0f;
    else if (h > 1.0f)
        h -= 1.0f;
    if (6.0f * h < 1.0f)
        return m1 + (m2 - m1) * 6.0f * h;
    if (2.0f * h < 1.0f)
        return m2;
    if (3.0f * h < 2.0f)
        return m1 + (m2 - m1) * (2.0f / 3.0f - h) * 6.0f;
    return m1;
}

COLORREF KRXHLSToRGB(float* h, float* s, float* l)
{
    if (*s == 0.0f) {
        const BYTE v = KeepByte(*l * 255.0f);
        return RGB(v, v, v);
    }
    // m2 is the largest and m1 the smallest channel, with the lightness midway: lightness 0.5 and
    // saturation 1 give 1 and 0.
    const float m2 = *l <= 0.5f ? (1.0f + *s) * *l : *l + *s - *l * *s;
    const float m1 = 2.0f * *l - m2;
    return RGB(KeepByte(255.0f * KRXHueToRGB(m1, m2, *h + 1.0f / 3.0f)),
               KeepByte(255.0f * KRXHueToRGB(m1, m2, *h)),
               KeepByte(255.0f * KRXHueToRGB(m1, m2, *h - 1.0f / 3.0f)));
}

COLORREF KRXAdjustColorHLS(COLORREF colour, float dHue, float dSat, float dLight)
{
    float hls[3];
    KRXRGBToHLS(colour, &hls[0], &hls[1], &hls[2]);
    const float change[3] = {dHue, dSat, dLight};
    for (int i = 0; i < 3; ++i) {
        float v = hls[i];
        // From 0.4, a change of 0.5 leads to 0.7 and one of -0.5 to 0.2. Hue follows the same rule
        // and does not wrap round the circle.
        if (change[i] > 0.0f)
            v += (1.0f - v) * change[i];
        else if (change[i] < 0.0f)
            v *= 1.0f + change[i];
        // Changes beyond 1 or -1 would leave the range, so the result is clamped before
        // conversion.
        hls[i] = std::clamp(v, 0.0f, 1.0f);
    }
    return KRXHLSToRGB(&hls[0], &hls[1], &hls[2]);
}

BOOL KRXGradientFill(HDC hdc, int x, int y, int cx, int cy, COLORREF farColour, COLORREF nearColour,
                     BOOL horizontal)
{
    constexpr int kBands = 255;
    const int extent = horizontal ? cx : cy;
    const float step = static_cast<float>(extent) / kBands;
    auto channel = [](BYTE farValue, BYTE nearValue, int i) {
        // The last band has i = 254 and stops just short of the far colour: from near 0 to far 255
        // it is 254.
        return KeepByte(static_cast<float>(farValue - nearValue) * i / kBands + nearValue);
    };
    for (int i = 0; i < kBands; ++i) {
        // Each band starts at the same product at which the previous one ended, so there are no
        // gaps or overlaps. With an extent below 255 some bands are empty.
        const int from = static_cast<int>(i * step);
        // The last band ends at the full extent: 255 steps rounded in single
        // precision may fall a pixel short of it (1023, 2046).
        const int to = i + 1 == kBands ? extent : static_cast<int>((i + 1) * step);
        const RECT band = horizontal ? RECT{x + from, y, x + to, y + cy} : RECT{x, y + from, x + cx, y + to};
        HBRUSH brush = CreateSolidBrush(RGB(channel(GetRValue(farColour), GetRValue(nearColour), i),
                                            channel(GetGValue(farColour), GetGValue(nearColour), i),
                                            channel(GetBValue(farColour), GetBValue(nearColour), i)));
        FillRect(hdc, &band, brush);
        // Each band has its own brush, and without this call every fill would leave 255 GDI
        // objects behind.
        DeleteObject(brush);
    }
    return TRUE;
}

} // namespace skarven::foundation

#pragma once

#include <windows.h>

namespace skarven::foundation {

// Colour arithmetic on COLORREF values (0x00BBGGRR). The weighted vector of a
// colour is (0.764706 R, 1.52941 G, 0.254902 B); its length is the colour's
// perceived brightness (white is about 440.85).

// Mixes weight parts of c1 with the rest of c2. A weight (low byte) below 100
// is a percentage, from 100 to 255 it is per mille.
COLORREF KRXBlendColors(COLORREF c1, COLORREF c2, int weight);

// Adds (amount & 0xFF) to each channel, saturating at 255.
COLORREF KRXLightenColor(COLORREF colour, int amount);

// TRUE when the luminance 77 R + 153 G + 26 B lies below (level & 0xFFFFFF) * 256.
BOOL KRXIsDarker(COLORREF colour, int level);

// Distance of the weighted vectors of a and b.
double KRXColorDistance(COLORREF a, COLORREF b);

// The colour itself when it is far enough from the background, else the
// colour moved to exactly the required distance (dark backgrounds ask for up
// to twice the distance).
COLORREF KRXEnsureContrast(COLORREF colour, COLORREF background, int distance);

// Moves the colour along the line from black (or white) through it until it
// lies the required distance from the background. A negative distance with
// the colour as its own background darkens it by that much.
COLORREF KRXForceContrast(COLORREF colour, COLORREF background, double distance);

// Hue, saturation and lightness, each in [0, 1].
void KRXRGBToHLS(COLORREF colour, float* h, float* s, float* l);
COLORREF KRXHLSToRGB(float* h, float* s, float* l);
float KRXHueToRGB(float m1, float m2, float h);

// Moves each of hue, saturation and lightness towards 1 (positive change) or
// towards 0 (negative change) by that fraction of the remaining way.
COLORREF KRXAdjustColorHLS(COLORREF colour, float dHue, float dSat, float dLight);

// Fills the rectangle with 255 bands running from the near colour (first
// band) towards the far colour. Returns TRUE.
BOOL KRXGradientFill(HDC hdc, int x, int y, int cx, int cy, COLORREF farColour, COLORREF nearColour,
                     BOOL horizontal);

} // namespace skarven::foundation

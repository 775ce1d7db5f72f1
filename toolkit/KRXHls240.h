#pragma once

#include <windows.h>

// Integer hue, lightness and saturation on a scale of 0 to 240 (colour
// channels 0 to 255), the scale of the system's colour dialog. The
// three-dimensional tab strip tints its colours with these.

// Grey (every channel equal) has saturation 0 and hue 160.
void KRXRGBToHLS240(COLORREF colour, int* hue, int* lightness, short* saturation);
COLORREF KRXHLS240ToRGB(int hue, int lightness, int saturation);

// COLOR_BTNHIGHLIGHT with its saturation raised by 100 (at most 240); white
// stays white.
COLORREF KRXTintedHighlight();

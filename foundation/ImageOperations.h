#pragma once

#include <windows.h>
#include <commctrl.h>

namespace skarven::foundation {

// Pixel-level image operations for small images (button and list glyphs).
// Each works on copies in memory bitmaps and cleans up after itself. A
// transparent colour is compared in the form the device really stores it.

// Each destination pixel becomes KRXBlendColors(destination, source, weight).
BOOL KRXBlendBitmap(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int weight);

// The image's silhouette (every pixel but the transparent ones) in one colour.
BOOL KRXDrawMonochromeImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY,
                            COLORREF transparent, COLORREF colour);
// Only the image's dark pixels, in one colour.
void KRXDrawShadowImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY,
                        COLORREF transparent, COLORREF colour);
// The image mixed with a tint colour; amount (low byte) is the image's share.
BOOL KRXTintImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, COLORREF transparent,
                  COLORREF tint, int amount);
// The image without its transparent pixels, optionally in the disabled look.
void KRXDrawTransparentImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY,
                             COLORREF transparent, BOOL disabled);

BOOL KRXDrawMonochromeListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                                COLORREF colour);
BOOL KRXDrawShadowListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                            COLORREF colour);
BOOL KRXTintListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy, COLORREF tint,
                      int amount);
BOOL KRXDrawTransparentListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                                 BOOL disabled);

// Copies the source rectangle except its transparent pixels through a
// monochrome mask of maskWidth by (maskBottom - srcY).
BOOL KRXTransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int maskWidth,
                       int maskBottom, COLORREF transparent);

// Draws a visual-styles part as background and the bitmap transparently over
// it at (x + imageDx, y + imageDy). E_FAIL without active visual styles.
HRESULT KRXDrawThemedBackgroundImage(HWND window, HDC dc, HBITMAP bitmap, LPCWSTR themeClass, int part,
                                     int state, int x, int y, int cx, int cy, int imageDx, int imageDy,
                                     int imageWidth, int imageHeight, COLORREF transparent);

} // namespace skarven::foundation

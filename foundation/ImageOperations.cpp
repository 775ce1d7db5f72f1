#include "ImageOperations.h"

#include "ColorArithmetic.h"
#include "ThemeApi.h"

namespace skarven::foundation {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Fills the background behind an image-list image; an image is not expected
// to use this colour itself.
constexpr COLORREF kListKey = RGB(0x41, 0x32, 0x20);
// Raster operation DSPDxax: the brush where the source is white, the
// destination where it is black.
constexpr DWORD kRopBrushThroughMask = 0x00E20746;
// Pixels darker than this count as the dark part of an image.
constexpr unsigned kShadowLuminance = 46081;
constexpr unsigned kDisabledLight = 0xFD00;
constexpr unsigned kDisabledDark = 0x6400;

unsigned Luminance(COLORREF c)
{
    return 77u * GetRValue(c) + 153u * GetGValue(c) + 26u * GetBValue(c);
}

// A memory bitmap of cx by cy compatible with a device context, selected
// into a memory context of its own.
class WorkCopy {
public:
    WorkCopy(HDC compatibleWith, int cx, int cy)
        : dc_(CreateCompatibleDC(compatibleWith)), bitmap_(CreateCompatibleBitmap(compatibleWith, cx, cy)),
          old_(SelectObject(dc_, bitmap_))
    {
    }
    ~WorkCopy() { Close(); }
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    HDC dc() const { return dc_; }

    // Deselects and deletes the bitmap, then the context; DeleteDC's answer.
    BOOL Close()
    {
        if (dc_ == nullptr)
            return FALSE;
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        const BOOL deleted = DeleteDC(dc_);
        dc_ = nullptr;
        return deleted;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// The colour as the working copy stores it: written into the first pixel and
// read back, after which the first pixel gets its own colour again.
COLORREF StoredColour(HDC work, COLORREF colour)
{
    const COLORREF first = GetPixel(work, 0, 0);
    const COLORREF stored = SetPixel(work, 0, 0, colour);
    SetPixelV(work, 0, 0, first);
    return stored;
}

template <class F>
void ForEachPixel(int cx, int cy, F f)
{
    for (int row = 0; row < cy; ++row) {
        for (int column = 0; column < cx; ++column)
            f(column, row);
    }
}

// Paints colour onto the destination wherever the colour mask is black.
void PaintThroughMask(HDC dst, int x, int y, int cx, int cy, HDC colourMask, COLORREF colour)
{
    HDC monoDc = CreateCompatibleDC(dst);
    HBITMAP mono = CreateBitmap(cx, cy, 1, 1, nullptr);
    HGDIOBJ oldMono = SelectObject(monoDc, mono);
    HGDIOBJ oldMonoBrush = SelectObject(monoDc, GetStockObject(BLACK_BRUSH));
    // White mask pixels become 1, black ones 0.
    const COLORREF oldMaskBk = SetBkColor(colourMask, kWhite);
    BitBlt(monoDc, 0, 0, cx, cy, colourMask, 0, 0, SRCCOPY);
    SetBkColor(colourMask, oldMaskBk);

    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dst, brush);
    const COLORREF oldText = SetTextColor(dst, kWhite);
    const COLORREF oldBk = SetBkColor(dst, kBlack);
    BitBlt(dst, x, y, cx, cy, monoDc, 0, 0, kRopBrushThroughMask);
    SetTextColor(dst, oldText);
    SetBkColor(dst, oldBk);
    SelectObject(dst, oldBrush);
    DeleteObject(brush);

    SelectObject(monoDc, oldMonoBrush);
    SelectObject(monoDc, oldMono);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

// Builds the colour mask from the image (white: keep the destination) and
// paints colour through it. Returns the last DeleteDC's answer.
template <class KeepPixel>
BOOL PaintMasked(HDC dst, int x, int y, int cx, int cy, HDC image, COLORREF colour, KeepPixel keep)
{
    WorkCopy mask(dst, cx, cy);
    ForEachPixel(cx, cy, [&](int column, int row) {
        SetPixelV(mask.dc(), column, row, keep(GetPixel(image, column, row)) ? kWhite : kBlack);
    });
    PaintThroughMask(dst, x, y, cx, cy, mask.dc(), colour);
    return mask.Close();
}

// Writes replace(p) over a copy of the destination wherever the image pixel
// p is not transparent, and copies the result back.
template <class Replace>
BOOL ReplacePixels(HDC dst, int x, int y, int cx, int cy, HDC image, COLORREF transparent, Replace replace)
{
    WorkCopy target(dst, cx, cy);
    BitBlt(target.dc(), 0, 0, cx, cy, dst, x, y, SRCCOPY);
    ForEachPixel(cx, cy, [&](int column, int row) {
        const COLORREF p = GetPixel(image, column, row);
        if (p != transparent)
            SetPixelV(target.dc(), column, row, replace(p));
    });
    BitBlt(dst, x, y, cx, cy, target.dc(), 0, 0, SRCCOPY);
    return target.Close();
}

COLORREF Tinted(COLORREF p, COLORREF tint, int amount)
{
    const unsigned a = static_cast<unsigned>(amount) & 0xFF;
    auto mix = [a](unsigned t, unsigned v) { return static_cast<BYTE>((t * (255 - a) + v * a) >> 8); };
    return RGB(mix(GetRValue(tint), GetRValue(p)), mix(GetGValue(tint), GetGValue(p)),
               mix(GetBValue(tint), GetBValue(p)));
}

// Very light pixels come out dark grey, very dark ones white, the rest a
// little lighter.
COLORREF Disabled(COLORREF p)
{
    const unsigned luminance = Luminance(p);
    if (luminance > kDisabledLight)
        p = kBlack;
    else if (luminance < kDisabledDark)
        p = kWhite;
    return KRXLightenColor(p, 32);
}

// A working copy of a source rectangle.
class SourceCopy : public WorkCopy {
public:
    SourceCopy(HDC src, int srcX, int srcY, int cx, int cy) : WorkCopy(src, cx, cy)
    {
        BitBlt(dc(), 0, 0, cx, cy, src, srcX, srcY, SRCCOPY);
    }
};

// A working copy holding an image-list image drawn over a background colour.
class ListImageCopy : public WorkCopy {
public:
    ListImageCopy(HDC dst, HIMAGELIST images, int index, int cx, int cy, COLORREF background)
        : WorkCopy(dst, cx, cy)
    {
        const RECT all = {0, 0, cx, cy};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc(), &all, brush);
        DeleteObject(brush);
        ImageList_Draw(images, index, dc(), 0, 0, ILD_TRANSPARENT);
    }
};

} // namespace

BOOL KRXBlendBitmap(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int weight)
{
    SourceCopy source(src, srcX, srcY, cx, cy);
    WorkCopy target(dst, cx, cy);
    BitBlt(target.dc(), 0, 0, cx, cy, dst, x, y, SRCCOPY);
    ForEachPixel(cx, cy, [&](int column, int row) {
        SetPixelV(target.dc(), column, row,
                  KRXBlendColors(GetPixel(target.dc(), column, row), GetPixel(source.dc(), column, row), weight));
    });
    BitBlt(dst, x, y, cx, cy, target.dc(), 0, 0, SRCCOPY);
    return TRUE;
}

BOOL KRXDrawMonochromeImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY,
                            COLORREF transparent, COLORREF colour)
{
    SourceCopy source(src, srcX, srcY, cx, cy);
    const COLORREF key = StoredColour(source.dc(), transparent);
    PaintMasked(dst, x, y, cx, cy, source.dc(), colour, [key](COLORREF p) { return p == key; });
    return source.Close();
}

void KRXDrawShadowImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, COLORREF transparent,
                        COLORREF colour)
{
    SourceCopy source(src, srcX, srcY, cx, cy);
    const COLORREF key = StoredColour(source.dc(), transparent);
    PaintMasked(dst, x, y, cx, cy, source.dc(), colour,
                [key](COLORREF p) { return p == key || Luminance(p) >= kShadowLuminance; });
}

BOOL KRXTintImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, COLORREF transparent,
                  COLORREF tint, int amount)
{
    SourceCopy source(src, srcX, srcY, cx, cy);
    const COLORREF key = StoredColour(source.dc(), transparent);
    ReplacePixels(dst, x, y, cx, cy, source.dc(), key, [&](COLORREF p) { return Tinted(p, tint, amount); });
    return source.Close();
}

void KRXDrawTransparentImage(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY,
                             COLORREF transparent, BOOL disabled)
{
    SourceCopy source(src, srcX, srcY, cx, cy);
    const COLORREF key = StoredColour(source.dc(), transparent);
    ReplacePixels(dst, x, y, cx, cy, source.dc(), key,
                  [disabled](COLORREF p) { return disabled ? Disabled(p) : p; });
}

BOOL KRXDrawMonochromeListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                                COLORREF colour)
{
    ListImageCopy image(dst, images, index, cx, cy, kListKey);
    const COLORREF key = StoredColour(image.dc(), kListKey);
    PaintMasked(dst, x, y, cx, cy, image.dc(), colour, [key](COLORREF p) { return p == key; });
    return image.Close();
}

BOOL KRXDrawShadowListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                            COLORREF colour)
{
    ListImageCopy image(dst, images, index, cx, cy, kWhite);
    PaintMasked(dst, x, y, cx, cy, image.dc(), colour,
                [](COLORREF p) { return p != kBlack && Luminance(p) >= kShadowLuminance; });
    return image.Close();
}

BOOL KRXTintListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy, COLORREF tint,
                      int amount)
{
    ListImageCopy image(dst, images, index, cx, cy, kListKey);
    const COLORREF key = StoredColour(image.dc(), kListKey);
    ReplacePixels(dst, x, y, cx, cy, image.dc(), key, [&](COLORREF p) { return Tinted(p, tint, amount); });
    return image.Close();
}

BOOL KRXDrawTransparentListImage(HDC dst, HIMAGELIST images, int index, int x, int y, int cx, int cy,
                                 BOOL disabled)
{
    if (!disabled)
        return ImageList_Draw(images, index, dst, x, y, ILD_TRANSPARENT);
    ListImageCopy image(dst, images, index, cx, cy, kListKey);
    const COLORREF key = StoredColour(image.dc(), kListKey);
    ReplacePixels(dst, x, y, cx, cy, image.dc(), key, Disabled);
    return image.Close();
}

BOOL KRXTransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int srcX, int srcY, int maskWidth,
                       int maskBottom, COLORREF transparent)
{
    const int maskHeight = maskBottom - srcY;
    HDC maskDc = CreateCompatibleDC(src);
    HBITMAP mask = CreateBitmap(maskWidth, maskHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);

    // Transparent pixels become 1 in the mask, all others 0.
    const COLORREF oldSrcBk = SetBkColor(src, transparent);
    BitBlt(maskDc, 0, 0, maskWidth, maskHeight, src, srcX, srcY, SRCCOPY);
    SetBkColor(src, oldSrcBk);

    // D ^ S, then 0 where the image is opaque, then ^ S again: the source
    // where it is opaque, the destination elsewhere.
    BitBlt(dst, x, y, cx, cy, src, srcX, srcY, SRCINVERT);
    const COLORREF oldText = SetTextColor(dst, kBlack);
    const COLORREF oldBk = SetBkColor(dst, kWhite);
    BitBlt(dst, x, y, cx, cy, maskDc, 0, 0, SRCAND);
    SetTextColor(dst, oldText);
    SetBkColor(dst, oldBk);
    const BOOL result = BitBlt(dst, x, y, cx, cy, src, srcX, srcY, SRCINVERT);

    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
    return result;
}

HRESULT KRXDrawThemedBackgroundImage(HWND window, HDC dc, HBITMAP bitmap, LPCWSTR themeClass, int part,
                                     int state, int x, int y, int cx, int cy, int imageDx, int imageDy,
                                     int imageWidth, int imageHeight, COLORREF transparent)
{
    if (!KRXThemeApi::IsAppThemed() || !KRXThemeApi::IsThemeActive())
        return E_FAIL;
    HTHEME theme = KRXThemeApi::OpenThemeData(window, themeClass);
    if (theme == nullptr)
        return E_FAIL;

    const RECT area = {x, y, x + cx, y + cy};
    const HRESULT drawn = KRXThemeApi::DrawThemeBackground(theme, dc, part, state, &area, nullptr);
    if (FAILED(drawn)) {
        KRXThemeApi::CloseThemeData(theme);
        return drawn;
    }

    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const BOOL blitted = KRXTransparentBlt(dc, x + imageDx, y + imageDy, imageWidth, imageHeight, memory, 0, 0,
                                           imageWidth, imageHeight, transparent);
    SelectObject(memory, old);
    DeleteDC(memory);
    KRXThemeApi::CloseThemeData(theme);
    return blitted ? S_OK : E_FAIL;
}

} // namespace skarven::foundation

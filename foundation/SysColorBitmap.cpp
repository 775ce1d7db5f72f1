/*
 * Turns a bitmap resource into a screen-compatible bitmap whose standard greys follow the user's
 * colour scheme. The loader locks the resource and passes its bytes and size on; the header,
 * colour table and pixel extent are checked against that size before the image is drawn. Images of
 * up to 8 bits per pixel get a rebuilt colour table with swapped entries, deeper ones are drawn as
 * they are. A null bitmap on the way becomes FALSE, with the caller's bitmap untouched.
 */
#include "SysColorBitmap.h"

#include <cstring>
#include <vector>

namespace skarven::foundation {

namespace {

constexpr DWORD kColourMaskBytes = 3 * sizeof(DWORD);

struct SysColourSwap {
    COLORREF from;
    int sysColour;
};

const SysColourSwap kSwaps[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},
                                {RGB(128, 128, 128), COLOR_BTNSHADOW},
                                {RGB(192, 192, 192), COLOR_BTNFACE},
                                {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT}};

RGBQUAD ToQuad(COLORREF c)
{
    // The two layouts order their bytes differently, RGBQUAD starting with blue and COLORREF with
    // red, so the parts are moved one by one.
    return {GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

void SwapForSysColours(RGBQUAD* entry)
{
    const COLORREF c = RGB(entry->rgbRed, entry->rgbGreen, entry->rgbBlue);
    for (const SysColourSwap& swap : kSwaps) {
        if (c == swap.from) {
            *entry = ToQuad(GetSysColor(swap.sysColour));
            return;
        }
    }
}

// Bytes of pixel data the header describes, or 0 when it cannot be told.
DWORD PixelBytes(const BITMAPINFOHEADER& header)
{
    // Run-length data has no size that follows from the dimensions, so the header's own figure is
    // used; 0 there makes the caller reject the image.
    if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4)
        return header.biSizeImage;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    const long long stride = ((static_cast<long long>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    const long long bytes = stride * height;
    return bytes > 0 && bytes <= MAXDWORD ? static_cast<DWORD>(bytes) : 0;
}

// Draws the image 1:1 into a new bitmap compatible with the screen.
HBITMAP DrawToScreenBitmap(const BITMAPINFO* info, const void* pixels)
{
    const int width = info->bmiHeader.biWidth;
    const int height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::StretchDIBits(memory, 0, 0, width, height, 0, 0, width, height, pixels, info, DIB_RGB_COLORS, SRCCOPY);
        ::SelectObject(memory, old);
    } else if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// The bitmap of a packed DIB of `size` bytes; null when it is malformed.
HBITMAP CreateSysColourBitmap(const BYTE* dib, DWORD size)
{
    BITMAPINFOHEADER header;
    if (size < sizeof(header))
        return nullptr;
    std::memcpy(&header, dib, sizeof(header));
    // The colour table follows the header's own size, which later header
    // versions make larger than the classic one.
    if (header.biSize < sizeof(header) || header.biSize > size || header.biWidth <= 0 || header.biHeight == 0)
        return nullptr;

    const DWORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    DWORD tableBytes = 0;
    if (bits <= 8) {
        const DWORD entries = DWORD{1} << bits;
        const DWORD used = header.biClrUsed != 0 ? header.biClrUsed : entries;
        if (used > entries)
            return nullptr;
        tableBytes = used * sizeof(RGBQUAD);
    } else {
        // Deeper images may carry a table too. Limiting the count by the size keeps the
        // multiplication below from overflowing.
        if (header.biClrUsed > size / sizeof(RGBQUAD))
            return nullptr;
        tableBytes = header.biClrUsed * sizeof(RGBQUAD);
        // Only the classic header is followed by separate masks; longer ones hold them inside
        // biSize.
        if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(header))
            tableBytes += kColourMaskBytes;
    }
    const DWORD pixelOffset = header.biSize + tableBytes;
    const DWORD pixelBytes = PixelBytes(header);
    // The offset is compared first, so the subtraction cannot wrap below zero.
    if (pixelOffset > size || pixelBytes == 0 || pixelBytes > size - pixelOffset)
        return nullptr;

    if (bits > 15)
        return DrawToScreenBitmap(reinterpret_cast<const BITMAPINFO*>(dib), dib + pixelOffset);

    // A classic header and a full colour table, with the four greys swapped
    // for the system colours.
    const DWORD entries = DWORD{1} << bits;
    // The buffer starts zeroed, so a short table leaves black entries, which the swap turns into
    // the button text colour: with 5 of 16 colours stored, 20 bytes are copied and 11 entries stay
    // black.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    auto* copy = reinterpret_cast<BITMAPINFO*>(info.data());
    copy->bmiHeader = header;
    copy->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    copy->bmiHeader.biClrUsed = 0;
    std::memcpy(copy->bmiColors, dib + header.biSize, tableBytes);
    for (DWORD i = 0; i < entries; ++i)
        SwapForSysColours(&copy->bmiColors[i]);
    return DrawToScreenBitmap(copy, dib + pixelOffset);
}

} // namespace

BOOL KRXLoadSysColorBitmap(CBitmap* bitmap, LPCTSTR name)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = ::FindResource(module, name, RT_BITMAP);
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(module, resource);
    const DWORD size = ::SizeofResource(module, resource);
    const auto* dib = static_cast<const BYTE*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
    if (dib == nullptr)
        return FALSE;
    HBITMAP created = CreateSysColourBitmap(dib, size);
    if (created == nullptr)
        return FALSE;
    // The old bitmap goes only once the new one exists, so every failure above leaves it in place.
    bitmap->DeleteObject();
    return bitmap->Attach(created);
}

} // namespace skarven::foundation

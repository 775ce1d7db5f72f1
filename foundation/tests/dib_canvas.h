/*
 * Gives tests a drawing surface in memory. The constructor creates the DC and the bitmap, joins
 * them and fills the surface; the drawing helpers then work through that DC. Copying is disabled
 * because the destructor frees the handles, and two owners would free them twice.
 */
#pragma once

#include <windows.h>

// A top-down DIB selected into a memory DC, 32 bits per pixel unless asked
// otherwise: pixels drawn by GDI can be read back exactly.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill = RGB(0, 0, 0), WORD bitsPerPixel = 32)
        : width_(width), height_(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes row 0 the top one.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = bitsPerPixel;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~DibCanvas()
    {
        // The bitmap must leave the DC first: GDI does not delete one that is still selected.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(COLORREF colour)
    {
        FillArea(0, 0, width_, height_, colour);
    }
    void FillArea(int x, int y, int cx, int cy, COLORREF colour)
    {
        // FillRect leaves out the right and bottom edges: x = 1 with cx = 2 fills columns 1 and 2.
        const RECT r = {x, y, x + cx, y + cy};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    void SetPixelColour(int x, int y, COLORREF colour) { SetPixelV(dc_, x, y, colour); }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

#include "SysColorBitmap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skarven::foundation;

namespace {

std::vector<COLORREF> Row(CBitmap& bitmap, int width)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap.m_hObject);
    std::vector<COLORREF> row;
    for (int x = 0; x < width; ++x)
        row.push_back(GetPixel(dc, x, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    return row;
}

const std::vector<COLORREF>& SysColourRow()
{
    static const std::vector<COLORREF> row = {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNSHADOW),
                                              GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT),
                                              RGB(255, 0, 0)};
    return row;
}

// The test bitmaps (foundation_test.rc): GREYS8 and GREYS4V5 are one row of
// black, dark grey, light grey, white and red, with 8 and 4 bits per pixel;
// TRUE24 is dark grey and black in 24 bits; TRUNCATED8 claims 64 by 64
// pixels of 8 bits but holds one row.
TEST(SysColorBitmap, GreysBecomeTheButtonColours)
{
    CBitmap bitmap;
    ASSERT_TRUE(KRXLoadSysColorBitmap(&bitmap, "GREYS8"));
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(5, info.bmWidth);
    EXPECT_EQ(1, info.bmHeight);
    EXPECT_EQ(SysColourRow(), Row(bitmap, 5));
}

TEST(SysColorBitmap, ColourTableFollowsALargerHeader)
{
    // The image's header is 124 bytes long: the table is not at byte 40.
    CBitmap bitmap;
    ASSERT_TRUE(KRXLoadSysColorBitmap(&bitmap, "GREYS4V5"));
    EXPECT_EQ(SysColourRow(), Row(bitmap, 5));
}

TEST(SysColorBitmap, TrueColourImagesAreDrawnUnchanged)
{
    CBitmap bitmap;
    ASSERT_TRUE(KRXLoadSysColorBitmap(&bitmap, "TRUE24"));
    EXPECT_EQ((std::vector<COLORREF>{RGB(128, 128, 128), RGB(0, 0, 0)}), Row(bitmap, 2));
}

TEST(SysColorBitmap, ImageLargerThanItsResourceIsRefused)
{
    CBitmap bitmap;
    EXPECT_FALSE(KRXLoadSysColorBitmap(&bitmap, "TRUNCATED8"));
    EXPECT_EQ(nullptr, bitmap.m_hObject);
}

TEST(SysColorBitmap, MissingResourceIsRefused)
{
    CBitmap bitmap;
    EXPECT_FALSE(KRXLoadSysColorBitmap(&bitmap, "NO_SUCH_BITMAP"));
}

TEST(SysColorBitmap, ReloadingReplacesTheBitmap)
{
    CBitmap bitmap;
    ASSERT_TRUE(KRXLoadSysColorBitmap(&bitmap, "TRUE24"));
    ASSERT_TRUE(KRXLoadSysColorBitmap(&bitmap, "GREYS8"));
    EXPECT_EQ(SysColourRow(), Row(bitmap, 5));
}

} // namespace

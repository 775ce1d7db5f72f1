/*
 * Checks the KRX image functions by drawing small images and reading the result back as exact
 * colours. Most tests paint a known row into a source canvas, draw it one pixel inside a larger
 * blue target, then compare the drawn row and the margin around it. The image list tests expect
 * the same colours from a masked list. The themed background tests replace the visual-styles calls
 * with fakes that report through globals, which the fixture resets before each test.
 */
#include "ImageOperations.h"
#include "ThemeApi.h"

#include "dib_canvas.h"
#include "theme_fakes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skarven::foundation;

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The luminances noted here are 256 times the grey level, and 77 * 255 for pure red. Red therefore
// counts as darker than the dark grey, although one of its channels is full.
constexpr COLORREF kDarkGrey = RGB(100, 100, 100);  // luminance 25600
constexpr COLORREF kLightGrey = RGB(200, 200, 200); // luminance 51200
constexpr COLORREF kRed = RGB(255, 0, 0);           // luminance 19635

// One row of the test image: transparent first, then the colours whose
// treatment differs between the operations.
const std::vector<COLORREF> kImage = {kMagenta, kBlack, kWhite, kDarkGrey, kLightGrey, kRed};
// Computed from kImage at run time, so it has to stay below it: objects in one source file are
// initialised in the order of their definition.
const int kWidth = static_cast<int>(kImage.size());

void PaintImage(DibCanvas& canvas, const std::vector<COLORREF>& row)
{
    // Every row gets the same colours, so a test may read any drawn row and expect the same
    // result.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            canvas.SetPixelColour(x, y, row[x]);
    }
}

// The destination row at y = 1 from x = 1 on, where every test draws.
std::vector<COLORREF> DrawnRow(const DibCanvas& canvas)
{
    std::vector<COLORREF> row;
    // Image column 0 lands in target column 1, so entry i of the result belongs to entry i of
    // kImage.
    for (int x = 1; x <= kWidth; ++x)
        row.push_back(canvas.Pixel(x, 1));
    return row;
}

class ImageOperations : public testing::Test {
protected:
    // With six colours the source is 6 by 2 and the target 8 by 4. An image drawn at (1, 1) leaves
    // a blue margin one pixel wide on each side.
    ImageOperations() : source_(kWidth, 2), target_(kWidth + 2, 4, kBlue) { PaintImage(source_, kImage); }

    void ExpectUntouchedFrame()
    {
        // One pixel is probed on each side of the drawn area: left, right, above and below.
        // Drawing that is shifted or too large by one pixel shows up here.
        EXPECT_EQ(kBlue, target_.Pixel(0, 1));
        EXPECT_EQ(kBlue, target_.Pixel(kWidth + 1, 1));
        EXPECT_EQ(kBlue, target_.Pixel(1, 0));
        EXPECT_EQ(kBlue, target_.Pixel(1, 3));
    }

    DibCanvas source_;
    DibCanvas target_;
};

TEST_F(ImageOperations, BlendMixesDestinationAndSource)
{
    DibCanvas white(kWidth + 2, 4, kWhite);
    DibCanvas black(kWidth, 2, kBlack);
    EXPECT_TRUE(KRXBlendBitmap(white.dc(), 1, 1, kWidth, 2, black.dc(), 0, 0, 50));
    // Half of 255 is 127.5, and 128 is expected. The far corner is checked as well, to show that
    // the whole area was blended.
    EXPECT_EQ(RGB(128, 128, 128), white.Pixel(1, 1));
    EXPECT_EQ(RGB(128, 128, 128), white.Pixel(kWidth, 2));
    EXPECT_EQ(kWhite, white.Pixel(0, 1));
    EXPECT_EQ(kWhite, white.Pixel(1, 3));

    // The weight is the destination's share.
    KRXBlendBitmap(white.dc(), 1, 1, 1, 1, black.dc(), 0, 0, 75);
    // The pixel is already 128 from the first blend, so keeping 75 percent of it over black gives
    // 96. Were the weight the source's share, the result would be 32.
    EXPECT_EQ(RGB(96, 96, 96), white.Pixel(1, 1));
}

TEST_F(ImageOperations, MonochromeDrawsTheSilhouetteInOneColour)
{
    EXPECT_TRUE(KRXDrawMonochromeImage(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kMagenta, kGreen));
    // The first pixel is transparent and stays blue. The others turn green whatever their own
    // colour, white included.
    const std::vector<COLORREF> expected = {kBlue, kGreen, kGreen, kGreen, kGreen, kGreen};
    EXPECT_EQ(expected, DrawnRow(target_));
    ExpectUntouchedFrame();
}

TEST_F(ImageOperations, ShadowColoursOnlyTheDarkPixels)
{
    KRXDrawShadowImage(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kMagenta, kGreen);
    // Black, dark grey and red are drawn, while white and light grey leave the blue alone. The
    // limit thus lies between the luminances 25600 and 51200.
    const std::vector<COLORREF> expected = {kBlue, kGreen, kBlue, kGreen, kBlue, kGreen};
    EXPECT_EQ(expected, DrawnRow(target_));
    ExpectUntouchedFrame();
}

TEST_F(ImageOperations, TintMixesTheImageWithTheTint)
{
    // Only the low byte of the weight counts: 64 + 0x100 has to give the same colours as the plain
    // 64 used for the image list below.
    EXPECT_TRUE(KRXTintImage(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kMagenta, kRed, 64 + 0x100));
    // The image weighs 64 and the tint 191, and the sum is divided by 256 and cut off. Dark grey
    // gives (100 * 64 + 255 * 191) / 256 = 215 for red and 100 * 64 / 256 = 25 for the other
    // channels. The weights add up to 255, so full white reaches only 254 in red.
    const std::vector<COLORREF> expected = {kBlue,           RGB(190, 0, 0),   RGB(254, 63, 63),
                                            RGB(215, 25, 25), RGB(240, 50, 50), RGB(254, 0, 0)};
    EXPECT_EQ(expected, DrawnRow(target_));
    ExpectUntouchedFrame();
}

TEST_F(ImageOperations, TransparentCopiesAllButTheTransparentPixels)
{
    KRXDrawTransparentImage(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kMagenta, FALSE);
    std::vector<COLORREF> expected = kImage;
    expected[0] = kBlue;
    EXPECT_EQ(expected, DrawnRow(target_));
    ExpectUntouchedFrame();
}

TEST_F(ImageOperations, DisabledLookInvertsTheExtremesAndLightens)
{
    KRXDrawTransparentImage(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kMagenta, TRUE);
    // The greys gain 32 per channel, 100 becoming 132 and 200 becoming 232. White ends at 32, as
    // if turned to black and then lightened, and red is expected as white, like black.
    const std::vector<COLORREF> expected = {kBlue, kWhite, RGB(32, 32, 32), RGB(132, 132, 132), RGB(232, 232, 232),
                                            kWhite};
    EXPECT_EQ(expected, DrawnRow(target_));
}

TEST_F(ImageOperations, FirstPixelIsTestedWithItsOwnColour)
{
    // The transparent colour is probed in the first pixel of the working
    // copy; the pixel must be tested as it was, not as the probe left it.
    DibCanvas image(2, 1);
    image.SetPixelColour(0, 0, kRed);
    image.SetPixelColour(1, 0, kMagenta);
    KRXDrawTransparentImage(target_.dc(), 1, 1, 2, 1, image.dc(), 0, 0, kMagenta, FALSE);
    EXPECT_EQ(kRed, target_.Pixel(1, 1));
    EXPECT_EQ(kBlue, target_.Pixel(2, 1));
    // The probe must not reach the caller's bitmap either.
    EXPECT_EQ(kRed, image.Pixel(0, 0));
}

TEST_F(ImageOperations, TransparentColourIsComparedAsTheSourceStoresIt)
{
    // 16 bits per pixel keep 5 bits per channel: the pixel and the colour
    // asked for differ, yet they are the same stored colour.
    const COLORREF asked = RGB(250, 3, 250);
    DibCanvas image(3, 1, asked, 16);
    image.SetPixelColour(1, 0, kRed);
    // Guards the premise: if the bitmap kept 250 and 3 exactly, a plain comparison of colours
    // would pass too.
    ASSERT_NE(asked, image.Pixel(0, 0));
    KRXDrawTransparentImage(target_.dc(), 1, 1, 3, 1, image.dc(), 0, 0, asked, FALSE);
    EXPECT_EQ(kBlue, target_.Pixel(1, 1));
    EXPECT_EQ(kRed, target_.Pixel(2, 1));
    EXPECT_EQ(kBlue, target_.Pixel(3, 1));
}

TEST_F(ImageOperations, TransparentBltKeepsTheDestinationBehindTransparentPixels)
{
    EXPECT_TRUE(KRXTransparentBlt(target_.dc(), 1, 1, kWidth, 2, source_.dc(), 0, 0, kWidth, 2, kMagenta));
    std::vector<COLORREF> expected = kImage;
    expected[0] = kBlue;
    EXPECT_EQ(expected, DrawnRow(target_));
    // Entry 3 of the row sits at x = 4; reading it at y = 2 shows that the second row was drawn as
    // well.
    EXPECT_EQ(expected[3], target_.Pixel(4, 2));
    ExpectUntouchedFrame();
}

// A bitmap of its own (selected nowhere) holding the test image.
HBITMAP ImageBitmap()
{
    DibCanvas canvas(kWidth, 2);
    PaintImage(canvas, kImage);
    HDC screen = GetDC(nullptr);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, kWidth, 2, canvas.dc(), 0, 0, SRCCOPY);
    // Deselecting the bitmap lets the caller select it into another DC, which GDI allows for only
    // one DC at a time, and delete it when done.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// An image list holding the test image once, with magenta as its mask colour.
class ListImage {
public:
    ListImage()
    {
        list_ = ImageList_Create(kWidth, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
        HBITMAP bitmap = ImageBitmap();
        ImageList_AddMasked(list_, bitmap, kMagenta);
        // The list keeps its own copy of the pixels, so the bitmap can go at once.
        DeleteObject(bitmap);
    }
    ~ListImage() { ImageList_Destroy(list_); }
    HIMAGELIST get() const { return list_; }

private:
    HIMAGELIST list_;
};

TEST_F(ImageOperations, ListImageForms)
{
    ListImage list;
    ASSERT_NE(nullptr, list.get());

    EXPECT_TRUE(KRXDrawMonochromeListImage(target_.dc(), list.get(), 0, 1, 1, kWidth, 2, kGreen));
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kGreen, kGreen, kGreen, kGreen, kGreen}), DrawnRow(target_));

    // Each form draws over the same place, so the blue has to be restored or pixels left alone
    // would show the previous result.
    target_.Fill(kBlue);
    EXPECT_TRUE(KRXDrawShadowListImage(target_.dc(), list.get(), 0, 1, 1, kWidth, 2, kGreen));
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kGreen, kBlue, kGreen, kBlue, kGreen}), DrawnRow(target_));

    target_.Fill(kBlue);
    EXPECT_TRUE(KRXTintListImage(target_.dc(), list.get(), 0, 1, 1, kWidth, 2, kRed, 64));
    EXPECT_EQ((std::vector<COLORREF>{kBlue, RGB(190, 0, 0), RGB(254, 63, 63), RGB(215, 25, 25), RGB(240, 50, 50),
                                     RGB(254, 0, 0)}),
              DrawnRow(target_));

    target_.Fill(kBlue);
    EXPECT_TRUE(KRXDrawTransparentListImage(target_.dc(), list.get(), 0, 1, 1, kWidth, 2, TRUE));
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kWhite, RGB(32, 32, 32), RGB(132, 132, 132), RGB(232, 232, 232), kWhite}),
              DrawnRow(target_));
    ExpectUntouchedFrame();
}

TEST_F(ImageOperations, TransparentListImageWithoutDisabledIsAPlainImageListDraw)
{
    ListImage list;
    DibCanvas direct(kWidth + 2, 4, kBlue);
    // The reference is drawn by the image list itself, and the loop compares the whole canvas,
    // margin included.
    ImageList_Draw(list.get(), 0, direct.dc(), 1, 1, ILD_TRANSPARENT);
    EXPECT_TRUE(KRXDrawTransparentListImage(target_.dc(), list.get(), 0, 1, 1, kWidth, 2, FALSE));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < kWidth + 2; ++x)
            EXPECT_EQ(direct.Pixel(x, y), target_.Pixel(x, y)) << x << "," << y;
    }
}

// The visual-styles calls of the themed background, as fakes record them.
RECT g_themeRect;
// The fakes are plain functions without an object to write to, hence the globals.
int g_themeOpened;
int g_themeClosed;
HRESULT g_drawResult;
constexpr COLORREF kThemeFill = RGB(10, 20, 30);

HTHEME WINAPI FakeOpen(HWND, LPCWSTR)
{
    ++g_themeOpened;
    // The fakes ignore the handle; it only has to differ from null, which OpenThemeData returns on
    // failure.
    return reinterpret_cast<HTHEME>(5);
}

HRESULT WINAPI FakeClose(HTHEME)
{
    ++g_themeClosed;
    return S_OK;
}

HRESULT WINAPI FakeDraw(HTHEME, HDC dc, int, int, const RECT* rect, const RECT*)
{
    // The rectangle is recorded and filled even when a failure is to be returned, so a test can
    // choose the result separately.
    g_themeRect = *rect;
    HBRUSH brush = CreateSolidBrush(kThemeFill);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
    return g_drawResult;
}

BOOL WINAPI Yes() { return TRUE; }

class ThemedBackgroundImage : public ImageOperations {
protected:
    void SetUp() override
    {
        KRXThemeApi::LoadCommonControls();
        // The value returned here is handed back in TearDown, so the setting does not leak into
        // other tests.
        cc6_ = KRXThemeApi::SetCommonControls6(TRUE);
        fakes_.Replace("IsAppThemed", &Yes);
        fakes_.Replace("IsThemeActive", &Yes);
        fakes_.Replace("OpenThemeData", &FakeOpen);
        fakes_.Replace("CloseThemeData", &FakeClose);
        fakes_.Replace("DrawThemeBackground", &FakeDraw);
        // These outlive the fixture object, so counts from an earlier test would otherwise add up.
        g_themeOpened = g_themeClosed = 0;
        g_drawResult = S_OK;
        g_themeRect = {};
    }
    void TearDown() override { KRXThemeApi::SetCommonControls6(cc6_); }

    HRESULT Draw(HBITMAP bitmap)
    {
        // The part covers three rows from y = 1 and the image two rows, one row lower. Row 1
        // therefore shows the part alone, and the image starts at y = 2.
        return KRXDrawThemedBackgroundImage(nullptr, target_.dc(), bitmap, L"Button", 1, 1, 1, 1, kWidth, 3, 0, 1,
                                            kWidth, 2, kMagenta);
    }

    ThemeFakes fakes_;
    BOOL cc6_ = FALSE;
};

TEST_F(ThemedBackgroundImage, DrawsThePartThenTheImageTransparently)
{
    HBITMAP bitmap = ImageBitmap();
    EXPECT_EQ(S_OK, Draw(bitmap));
    DeleteObject(bitmap);

    const RECT part = {1, 1, 1 + kWidth, 4};
    EXPECT_TRUE(EqualRect(&part, &g_themeRect));
    EXPECT_EQ(kThemeFill, target_.Pixel(1, 1)) << "above the image";
    std::vector<COLORREF> expected = kImage;
    // The transparent pixel shows the part drawn beneath it, not the blue of the target, which
    // proves the order of the two steps.
    expected[0] = kThemeFill;
    std::vector<COLORREF> row;
    for (int x = 1; x <= kWidth; ++x)
        row.push_back(target_.Pixel(x, 2));
    EXPECT_EQ(expected, row);
    EXPECT_EQ(1, g_themeClosed);
}

TEST_F(ThemedBackgroundImage, FailsWithoutActiveVisualStyles)
{
    fakes_.Remove("IsAppThemed");
    EXPECT_EQ(E_FAIL, Draw(nullptr));
    // The failure has to come before a theme is opened, so nothing is left to close.
    EXPECT_EQ(0, g_themeOpened);
}

TEST_F(ThemedBackgroundImage, PassesAFailedPartDrawingOnAndClosesTheTheme)
{
    // A code other than E_FAIL, so the test can tell a result passed on from a general failure.
    g_drawResult = E_OUTOFMEMORY;
    EXPECT_EQ(E_OUTOFMEMORY, Draw(nullptr));
    EXPECT_EQ(1, g_themeClosed);
}

} // namespace

/*
 * Checks the colour tables of the library: cached system colours, blended colours derived from
 * them, and eight scheme colours. These tables are shared by the whole process, so a test that
 * depends on a refresh triggers it itself, and marker colours written beforehand show which
 * entries the refresh replaced. For the theme-dependent paths, a fixture puts fakes in place of
 * the theme functions and sets the Windows version. Its Update stores the scheme the fakes answer
 * from, seeds the table with greys and runs the refresh, after which entries are compared with
 * theme answers, system colours or the defaults.
 */
#include "ColorArithmetic.h"
#include "ColorTables.h"
#include "ThemeApi.h"

#include "theme_fakes.h"

#include <gtest/gtest.h>

#include <cwchar>

using namespace skarven::foundation;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF holds blue in the high byte and red in the low one, so 0xE4AE88 means red 0x88, green
// 0xAE, blue 0xE4.
const COLORREF kDefaults[KRX_SCHEME_COLOR_COUNT] = {0xE4AE88, 0xFEEBDC, 0xF5BE9E, 0x5FB4FF,
                                                    0x089AF7, 0xBDF0FF, 0xC66931, 0x000000};

TEST(ColorTables, AuxDataHoldsMetricsCursorAndSystemColours)
{
    KRX_AUX_DATA* data = KRXGetAuxData();
    ASSERT_EQ(&krxAuxData, data);
    EXPECT_EQ(2, data->cxBorder2);
    EXPECT_EQ(2, data->cyBorder2);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), data->hcurArrow);
    const struct {
        COLORREF cached;
        int index;
    } colours[] = {{data->clrBtnFace, COLOR_BTNFACE},         {data->clrBtnShadow, COLOR_BTNSHADOW},
                   {data->clrBtnHilite, COLOR_BTNHIGHLIGHT},   {data->clrWindowFrame, COLOR_WINDOWFRAME},
                   {data->clr3DLight, COLOR_3DLIGHT},          {data->clr3DDkShadow, COLOR_3DDKSHADOW},
                   {data->clrWindowText, COLOR_WINDOWTEXT},    {data->clrWindow, COLOR_WINDOW},
                   {data->clrHighlight, COLOR_HIGHLIGHT},      {data->clrHighlightText, COLOR_HIGHLIGHTTEXT}};
    for (const auto& c : colours)
        EXPECT_EQ(GetSysColor(c.index), c.cached) << "system colour " << c.index;
}

TEST(ColorTables, IndexesOutsideTheTablesYieldWhite)
{
    // The count is the first index past the end and -1 the last one before the start, so these
    // pairs pin both bounds.
    EXPECT_EQ(kWhite, KRXGetBlendedColor(KRX_BLENDED_COLOR_COUNT));
    EXPECT_EQ(kWhite, KRXGetBlendedColor(-1));
    EXPECT_EQ(kWhite, KRXGetSchemeColor(KRX_SCHEME_COLOR_COUNT));
    EXPECT_EQ(kWhite, KRXGetSchemeColor(-1));
}

TEST(ColorTables, BlendedTableFollowsTheSystemColours)
{
    KRXUpdateBlendedColors();
    const COLORREF w = GetSysColor(COLOR_WINDOW);
    const COLORREF f = GetSysColor(COLOR_BTNFACE);
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    // Entry 0 mixes window and face colours with 165; entry 15 below passes the same two in the
    // opposite order with 143.
    EXPECT_EQ(KRXBlendColors(w, f, 165), KRXGetBlendedColor(0));
    EXPECT_EQ(h, KRXGetBlendedColor(8));
    EXPECT_EQ(h, KRXGetBlendedColor(12));
    EXPECT_EQ(f, KRXGetBlendedColor(28));
    EXPECT_EQ(KRXBlendColors(f, w, 143), KRXGetBlendedColor(15));
    // Entries that repeat others.
    for (int i : {3, 4, 9, 10, 25})
        EXPECT_EQ(KRXGetBlendedColor(0), KRXGetBlendedColor(i)) << i;
    EXPECT_EQ(KRXGetBlendedColor(1), KRXGetBlendedColor(27));
    EXPECT_EQ(KRXGetBlendedColor(2), KRXGetBlendedColor(29));
    EXPECT_EQ(KRXGetBlendedColor(5), KRXGetBlendedColor(19));
    EXPECT_EQ(KRXGetBlendedColor(6), KRXGetBlendedColor(20));
    EXPECT_EQ(KRXGetBlendedColor(6), KRXGetBlendedColor(24));
    EXPECT_EQ(KRXGetBlendedColor(15), KRXGetBlendedColor(17));
    EXPECT_EQ(KRXGetBlendedColor(15), KRXGetBlendedColor(22));
}

TEST(ColorTables, TextEntriesKeepTheirContrastWithTheirBackgrounds)
{
    KRXUpdateBlendedColors();
    const struct {
        int text, background, distance;
    } pairs[] = {{2, 0, 180}, {16, 15, 180}, {21, 5, 180}, {26, 0, 100}, {6, 0, 100}};
    for (const auto& p : pairs) {
        const COLORREF background = KRXGetBlendedColor(p.background);
        const double lb = KRXColorDistance(background, RGB(0, 0, 0));
        // Dark backgrounds demand more distance: below 220 from black the factor rises from 1
        // towards 2. With a distance of 180, a background at 110 requires 180 * 1.5 = 270, and
        // black itself 360.
        const double required = lb < 220 ? p.distance * (2 - lb / 220) : p.distance;
        EXPECT_GT(KRXColorDistance(KRXGetBlendedColor(p.text), background), required - 3) << "entry " << p.text;
    }
}

TEST(ColorTables, SetSchemeColorLastsUntilTheNextRefresh)
{
    KRXSetSchemeColor(1, RGB(1, 2, 3));
    // Index 8 is one past the table, so this write must have no effect that a later read can see.
    KRXSetSchemeColor(8, RGB(4, 5, 6));
    EXPECT_EQ(RGB(1, 2, 3), KRXGetSchemeColor(1));
    EXPECT_EQ(kWhite, KRXGetSchemeColor(8));
    // Refreshing the system colours also rebuilds the scheme, which is why the colour set by hand
    // gives way to the default.
    krxAuxData.UpdateSysColors();
    EXPECT_EQ(kDefaults[1], KRXGetSchemeColor(1));
}

TEST(ColorTables, NullWindowLeavesTheSchemeAlone)
{
    // The marker differs from the default for entry 3, so a refresh that ran despite the null
    // window would show.
    KRXSetSchemeColor(3, RGB(9, 9, 9));
    KRXUpdateSchemeColors(nullptr);
    EXPECT_EQ(RGB(9, 9, 9), KRXGetSchemeColor(3));
}

// A visual-styles scheme as the fakes below report it.
struct FakeScheme {
    const wchar_t* fileName;
    const wchar_t* colourName;
    // FakeCurrentThemeName fills both names even when this is a failure code, so a caller that
    // ignores the result would still find a usable Luna name.
    HRESULT nameResult;
    bool opens;
    HRESULT colourResult;
};

// Global because the fakes are plain functions with signatures fixed by the theme API and cannot
// carry a context.
FakeScheme g_scheme;
int g_closed;

HRESULT WINAPI FakeCurrentThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR, int)
{
    wcsncpy(file, g_scheme.fileName, fileChars);
    wcsncpy(colour, g_scheme.colourName, colourChars);
    return g_scheme.nameResult;
}

HTHEME WINAPI FakeOpen(HWND, LPCWSTR classList)
{
    // The 7 is a mere marker that the fakes never dereference; FakeClose counts closings of this
    // handle alone.
    return g_scheme.opens && std::wcscmp(classList, L"TASKBAND") == 0 ? reinterpret_cast<HTHEME>(7) : nullptr;
}

HRESULT WINAPI FakeClose(HTHEME theme)
{
    if (theme == reinterpret_cast<HTHEME>(7))
        ++g_closed;
    return S_OK;
}

HRESULT WINAPI FakeColor(HTHEME, int part, int state, int prop, COLORREF* colour)
{
    // The property number is encoded in the colour so a test can tell which property was read:
    // 3823 becomes RGB(239, 14, 1). On failure the output stays untouched.
    if (part != 2 || state != 0 || FAILED(g_scheme.colourResult))
        return E_FAIL;
    *colour = RGB(prop % 256, prop / 256, 1);
    return S_OK;
}

BOOL WINAPI Yes() { return TRUE; }

// Visual styles in force on a system before version 6: the only place where
// the scheme colours come from the theme.
class ThemedScheme : public testing::Test {
protected:
    void SetUp() override
    {
        KRXThemeApi::LoadCommonControls();
        // The previous setting is kept and put back by TearDown, so it does not leak into later
        // tests.
        cc6_ = KRXThemeApi::SetCommonControls6(TRUE);
        fakes_.Replace("IsThemeActive", &Yes);
        fakes_.Replace("IsAppThemed", &Yes);
        fakes_.Replace("GetCurrentThemeName", &FakeCurrentThemeName);
        fakes_.Replace("OpenThemeData", &FakeOpen);
        fakes_.Replace("CloseThemeData", &FakeClose);
        fakes_.Replace("GetThemeColor", &FakeColor);
        fakes_.WindowsVersion(5);
        g_closed = 0;
    }
    void TearDown() override { KRXThemeApi::SetCommonControls6(cc6_); }

    void Update(const FakeScheme& scheme)
    {
        g_scheme = scheme;
        // Greys of the form (i, i, i) mark entries the refresh never wrote;
        // UnreadablePropertiesKeepThePreviousEntries relies on finding them again.
        for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
            KRXSetSchemeColor(i, RGB(i, i, i));
        KRXUpdateSchemeColors(GetDesktopWindow());
    }
    COLORREF Entry(int i) { return KRXGetSchemeColor(i); }
    // Leaves out entries 0 to 2, which depend on the colour variant. Entry 4 is derived from entry
    // 3, entry 5 is fixed, and the opened theme must have been closed exactly once.
    void ExpectThemeEntries()
    {
        EXPECT_EQ(RGB(3823 % 256, 3823 / 256, 1), Entry(3));
        EXPECT_EQ(KRXForceContrast(Entry(3), Entry(3), -0.45), Entry(4));
        EXPECT_EQ(0xBDF0FFu, Entry(5));
        EXPECT_EQ(RGB(3808 % 256, 3808 / 256, 1), Entry(6));
        EXPECT_EQ(RGB(3807 % 256, 3807 / 256, 1), Entry(7));
        EXPECT_EQ(1, g_closed);
    }

    ThemeFakes fakes_;
    BOOL cc6_ = FALSE;
};

const wchar_t kLuna[] = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";

TEST_F(ThemedScheme, LunaColourVariantsGiveTheirCaptionColours)
{
    const struct {
        const wchar_t* variant;
        COLORREF first, second;
    } variants[] = {{L"NormalColor", 0xE4AE88, 0xFEEBDC},
                    {L"HomeStead", 0x95CABB, 0xCAEDE6},
                    {L"Metallic", 0xBFA5A6, 0xF6EFEE}};
    for (const auto& v : variants) {
        Update({kLuna, v.variant, S_OK, true, S_OK});
        EXPECT_EQ(v.first, Entry(0));
        EXPECT_EQ(v.second, Entry(1));
        // Entry 2 is the average per channel, rounded down: for NormalColor, greens 174 and 235
        // give 204, and the whole colour is RGB(178, 204, 241).
        EXPECT_EQ(RGB((GetRValue(v.first) + GetRValue(v.second)) / 2, (GetGValue(v.first) + GetGValue(v.second)) / 2,
                      (GetBValue(v.first) + GetBValue(v.second)) / 2),
                  Entry(2));
        ExpectThemeEntries();
        // SetUp runs once per test, not once per variant, and ExpectThemeEntries wants a count of
        // exactly one.
        g_closed = 0;
    }
}

TEST_F(ThemedScheme, OtherThemesTakeTheInactiveCaptionColours)
{
    // The variant name is one Luna also uses, so only the file name can tell the two themes apart.
    Update({L"C:\\Themes\\Royale.msstyles", L"NormalColor", S_OK, true, S_OK});
    EXPECT_EQ(GetSysColor(COLOR_GRADIENTINACTIVECAPTION), Entry(0));
    EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTIONTEXT), Entry(1));
    ExpectThemeEntries();
}

TEST_F(ThemedScheme, UnknownLunaVariantStartsFromTheDefaults)
{
    Update({kLuna, L"Olive", S_OK, true, E_FAIL});
    EXPECT_EQ(GetSysColor(COLOR_GRADIENTINACTIVECAPTION), Entry(0));
    EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTIONTEXT), Entry(1));
    // Properties that cannot be read keep the defaults stored first.
    EXPECT_EQ(kDefaults[3], Entry(3));
    EXPECT_EQ(kDefaults[6], Entry(6));
    EXPECT_EQ(kDefaults[7], Entry(7));
}

TEST_F(ThemedScheme, UnreadablePropertiesKeepThePreviousEntries)
{
    // Same failing reads as in the test above, but a known variant does not store the defaults
    // first, so the seeded greys survive.
    Update({kLuna, L"NormalColor", S_OK, true, E_FAIL});
    EXPECT_EQ(RGB(3, 3, 3), Entry(3));
    EXPECT_EQ(RGB(6, 6, 6), Entry(6));
    EXPECT_EQ(RGB(7, 7, 7), Entry(7));
    EXPECT_EQ(0xBDF0FFu, Entry(5));
}

TEST_F(ThemedScheme, NoThemeNameMeansInactiveCaptionColours)
{
    Update({kLuna, L"NormalColor", E_FAIL, true, S_OK});
    EXPECT_EQ(GetSysColor(COLOR_GRADIENTINACTIVECAPTION), Entry(0));
    ExpectThemeEntries();
}

TEST_F(ThemedScheme, NoTaskBandThemeMeansAllDefaults)
{
    Update({kLuna, L"HomeStead", S_OK, false, S_OK});
    for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
        EXPECT_EQ(kDefaults[i], Entry(i)) << i;
    // No handle was obtained, so none may be closed.
    EXPECT_EQ(0, g_closed);
}

TEST_F(ThemedScheme, VersionSixOrLaterAlwaysUsesTheDefaults)
{
    // Overrides the 5 from SetUp while the theme stays fully readable, so the version alone
    // decides the outcome.
    fakes_.WindowsVersion(6);
    Update({kLuna, L"HomeStead", S_OK, true, S_OK});
    for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
        EXPECT_EQ(kDefaults[i], Entry(i)) << i;
}

TEST_F(ThemedScheme, WithoutVisualStylesTheDefaultsAreUsed)
{
    fakes_.Remove("IsAppThemed");
    Update({kLuna, L"HomeStead", S_OK, true, S_OK});
    for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
        EXPECT_EQ(kDefaults[i], Entry(i)) << i;
}

// Runs without fakes, so it holds where the real system leads to the defaults, as version 6 or
// later does.
TEST(ColorTables, ThisSystemUsesTheDefaultScheme)
{
    KRXUpdateSchemeColors(GetDesktopWindow());
    for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
        EXPECT_EQ(kDefaults[i], KRXGetSchemeColor(i)) << i;
}

} // namespace

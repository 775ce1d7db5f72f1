/*
 * Checks the wrapper functions around the Windows visual styles library, partly against the real
 * library and partly with its bound entry points swapped out. A table pairs an entry point's name
 * with a call of its wrapper and the value expected when that entry point is gone; one test
 * empties the slots through ThemeFakes and then walks the table. The common-controls flag and the
 * bound entry points are shared by the tests, so stack objects change them and put them back, even
 * when an assertion leaves a test early.
 */
#include "ThemeApi.h"

#include "theme_fakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace skarven::foundation;

namespace {

// Loads the common controls before the flag is set: loading sets it from
// the library's version.
class CommonControls6Scope {
public:
    explicit CommonControls6Scope(BOOL on)
    {
        KRXThemeApi::LoadCommonControls();
        // The call that sets the new value hands back the old one, which the destructor needs.
        previous_ = KRXThemeApi::SetCommonControls6(on);
    }
    ~CommonControls6Scope() { KRXThemeApi::SetCommonControls6(previous_); }

private:
    BOOL previous_;
};

// Runs against the real library and needs an active theme, because OpenThemeData gives null when
// it finds no theme data for the class. The assertion then ends the test before a null handle is
// closed.
TEST(ThemeApi, BindsTheVisualStylesLibraryOnFirstUse)
{
    EXPECT_TRUE(KRXThemeApi::Load());
    HTHEME theme = KRXThemeApi::OpenThemeData(GetDesktopWindow(), L"Button");
    ASSERT_NE(nullptr, theme);
    EXPECT_EQ(S_OK, KRXThemeApi::CloseThemeData(theme));
}

// With the flag off the answer is FALSE whatever the system setting. With it on, the expected
// value is read from the system's own function, so the comparison holds with themes on or off.
TEST(ThemeApi, IsThemeActiveNeedsCommonControlsSix)
{
    // Without a version-6 manifest the common controls report a version
    // below 6 (Wine even with one), so the themed look is off...
    EXPECT_TRUE(KRXThemeApi::LoadCommonControls());
    EXPECT_FALSE(KRXThemeApi::IsThemeActive());
    // ...until the flag says otherwise; then the library is asked.
    CommonControls6Scope cc6(TRUE);
    EXPECT_EQ(::IsThemeActive(), KRXThemeApi::IsThemeActive());
}

TEST(ThemeApi, SetCommonControls6ReturnsThePreviousFlag)
{
    // Loading here keeps a later load from changing the flag between the calls below.
    KRXThemeApi::LoadCommonControls();
    // This first result depends on the installed library, so it is kept for the last call and not
    // checked. The next two returns must be the TRUE and the FALSE just stored.
    const BOOL original = KRXThemeApi::SetCommonControls6(TRUE);
    EXPECT_TRUE(KRXThemeApi::SetCommonControls6(FALSE));
    EXPECT_FALSE(KRXThemeApi::SetCommonControls6(original));
}

// Mixes both inputs into the output, so a lost or swapped argument changes the number: theme 1 and
// id 20 give 20 * 2 + 1 = 41, while swapped they would give 1 * 2 + 20 = 22.
HRESULT WINAPI FakeSysInt(HTHEME theme, int id, int* value)
{
    *value = id * 2 + static_cast<int>(reinterpret_cast<INT_PTR>(theme));
    // S_FALSE differs from both S_OK and E_FAIL, so a wrapper that made up its own result would be
    // noticed.
    return S_FALSE;
}

TEST(ThemeApi, WrapperPassesArgumentsAndResultThrough)
{
    ThemeFakes fakes;
    fakes.Replace("GetThemeSysInt", &FakeSysInt);
    int value = 0;
    EXPECT_EQ(S_FALSE, KRXThemeApi::GetThemeSysInt(reinterpret_cast<HTHEME>(1), 20, &value));
    EXPECT_EQ(41, value);
}

TEST(ThemeApi, UnknownEntryPointNameReplacesNothing)
{
    EXPECT_EQ(nullptr, KRXThemeApiSeam::ReplaceEntryPoint("NoSuchThemeFunction", nullptr));
}

// One row of the table below. Results are widened to long long so that HRESULT, BOOL and pointer
// results fit one comparison; the negative E_FAIL is sign-extended alike on both sides.
struct FailureCase {
    // Selects the entry point to remove and labels a failed comparison. It must match the bound
    // name exactly: a misspelt name replaces nothing and leaves the real function in place.
    const char* name;
    std::function<long long()> call;
    long long failure;
};

// These numbers are not real handles. They serve only because the entry points that would use them
// are removed before the rows are called.
const HTHEME kTheme = reinterpret_cast<HTHEME>(1);
const HDC kDc = reinterpret_cast<HDC>(2);

// Lets handle results share the numeric comparison; a null handle becomes 0.
long long AsNumber(const void* p) { return reinterpret_cast<INT_PTR>(p); }

// Builds the table on the first call and returns the same one afterwards. The lambdas outlive that
// call, so the output buffers they write to are static and need no capture.
const std::vector<FailureCase>& FailureCases()
{
    namespace T = KRXThemeApi;
    // A plain local, so the lambdas capture it by value. Their copy is read-only, which is why the
    // GetThemePartSize row copies it once more into a writable rectangle.
    RECT r = {};
    static SIZE size;
    static WORD code;
    static int value;
    static BOOL flag;
    static COLORREF colour;
    static POINT point;
    static LOGFONTW font;
    static TEXTMETRICW metrics;
    static MARGINS margins;
    static INTLIST list;
    static PROPERTYORIGIN origin;
    static HRGN region;
    static wchar_t text[16];
    static TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, nullptr, 0};
    // HRESULT wrappers answer E_FAIL, BOOL and handle wrappers 0, and GetThemeSysSize -1.
    // SetThemeAppProperties returns nothing, so its row supplies the 0 itself and shows only that
    // the call comes back.
    static const std::vector<FailureCase> cases = {
        {"OpenThemeData", [] { return AsNumber(T::OpenThemeData(nullptr, L"Button")); }, 0},
        {"CloseThemeData", [] { return (long long)T::CloseThemeData(kTheme); }, E_FAIL},
        {"DrawThemeBackground", [r] { return (long long)T::DrawThemeBackground(kTheme, kDc, 1, 1, &r, nullptr); }, E_FAIL},
        {"DrawThemeText", [r] { return (long long)T::DrawThemeText(kTheme, kDc, 1, 1, L"a", 1, 0, 0, &r); }, E_FAIL},
        {"GetThemeBackgroundContentRect", [r] { RECT o; return (long long)T::GetThemeBackgroundContentRect(kTheme, kDc, 1, 1, &r, &o); }, E_FAIL},
        {"GetThemeBackgroundExtent", [r] { RECT o; return (long long)T::GetThemeBackgroundExtent(kTheme, kDc, 1, 1, &r, &o); }, E_FAIL},
        {"GetThemePartSize", [r] { RECT o = r; return (long long)T::GetThemePartSize(kTheme, kDc, 1, 1, &o, TS_TRUE, &size); }, E_FAIL},
        {"GetThemeTextExtent", [r] { RECT o; return (long long)T::GetThemeTextExtent(kTheme, kDc, 1, 1, L"a", 1, 0, &r, &o); }, E_FAIL},
        {"GetThemeTextMetrics", [] { return (long long)T::GetThemeTextMetrics(kTheme, kDc, 1, 1, &metrics); }, E_FAIL},
        {"GetThemeBackgroundRegion", [r] { return (long long)T::GetThemeBackgroundRegion(kTheme, kDc, 1, 1, &r, &region); }, E_FAIL},
        {"HitTestThemeBackground", [r] { return (long long)T::HitTestThemeBackground(kTheme, kDc, 1, 1, 0, &r, nullptr, POINT{}, &code); }, E_FAIL},
        {"DrawThemeEdge", [r] { return (long long)T::DrawThemeEdge(kTheme, kDc, 1, 1, &r, 0, 0, nullptr); }, E_FAIL},
        {"DrawThemeIcon", [r] { return (long long)T::DrawThemeIcon(kTheme, kDc, 1, 1, &r, nullptr, 0); }, E_FAIL},
        {"IsThemePartDefined", [] { return (long long)T::IsThemePartDefined(kTheme, 1, 1); }, 0},
        {"IsThemeBackgroundPartiallyTransparent", [] { return (long long)T::IsThemeBackgroundPartiallyTransparent(kTheme, 1, 1); }, 0},
        {"GetThemeColor", [] { return (long long)T::GetThemeColor(kTheme, 1, 1, 1, &colour); }, E_FAIL},
        {"GetThemeMetric", [] { return (long long)T::GetThemeMetric(kTheme, kDc, 1, 1, 1, &value); }, E_FAIL},
        {"GetThemeString", [] { return (long long)T::GetThemeString(kTheme, 1, 1, 1, text, 16); }, E_FAIL},
        {"GetThemeBool", [] { return (long long)T::GetThemeBool(kTheme, 1, 1, 1, &flag); }, E_FAIL},
        {"GetThemeInt", [] { return (long long)T::GetThemeInt(kTheme, 1, 1, 1, &value); }, E_FAIL},
        {"GetThemeEnumValue", [] { return (long long)T::GetThemeEnumValue(kTheme, 1, 1, 1, &value); }, E_FAIL},
        {"GetThemePosition", [] { return (long long)T::GetThemePosition(kTheme, 1, 1, 1, &point); }, E_FAIL},
        {"GetThemeFont", [] { return (long long)T::GetThemeFont(kTheme, kDc, 1, 1, 1, &font); }, E_FAIL},
        {"GetThemeRect", [] { RECT o; return (long long)T::GetThemeRect(kTheme, 1, 1, 1, &o); }, E_FAIL},
        {"GetThemeMargins", [] { return (long long)T::GetThemeMargins(kTheme, kDc, 1, 1, 1, nullptr, &margins); }, E_FAIL},
        {"GetThemeIntList", [] { return (long long)T::GetThemeIntList(kTheme, 1, 1, 1, &list); }, E_FAIL},
        {"GetThemePropertyOrigin", [] { return (long long)T::GetThemePropertyOrigin(kTheme, 1, 1, 1, &origin); }, E_FAIL},
        {"SetWindowTheme", [] { return (long long)T::SetWindowTheme(nullptr, L"", L""); }, E_FAIL},
        {"GetThemeFilename", [] { return (long long)T::GetThemeFilename(kTheme, 1, 1, 1, text, 16); }, E_FAIL},
        {"GetThemeSysColor", [] { return (long long)T::GetThemeSysColor(kTheme, 1); }, 0},
        {"GetThemeSysColorBrush", [] { return AsNumber(T::GetThemeSysColorBrush(kTheme, 1)); }, 0},
        {"GetThemeSysBool", [] { return (long long)T::GetThemeSysBool(kTheme, 1); }, 0},
        {"GetThemeSysSize", [] { return (long long)T::GetThemeSysSize(kTheme, 1); }, -1},
        {"GetThemeSysFont", [] { return (long long)T::GetThemeSysFont(kTheme, 1, &font); }, E_FAIL},
        {"GetThemeSysString", [] { return (long long)T::GetThemeSysString(kTheme, 1, text, 16); }, E_FAIL},
        {"GetThemeSysInt", [] { return (long long)T::GetThemeSysInt(kTheme, 1, &value); }, E_FAIL},
        {"IsThemeActive", [] { return (long long)T::IsThemeActive(); }, 0},
        {"IsAppThemed", [] { return (long long)T::IsAppThemed(); }, 0},
        {"GetWindowTheme", [] { return AsNumber(T::GetWindowTheme(nullptr)); }, 0},
        {"EnableThemeDialogTexture", [] { return (long long)T::EnableThemeDialogTexture(nullptr, 0); }, E_FAIL},
        {"IsThemeDialogTextureEnabled", [] { return (long long)T::IsThemeDialogTextureEnabled(nullptr); }, 0},
        {"GetThemeAppProperties", [] { return (long long)T::GetThemeAppProperties(); }, 0},
        {"SetThemeAppProperties", [] { T::SetThemeAppProperties(0); return 0LL; }, 0},
        {"GetCurrentThemeName", [] { return (long long)T::GetCurrentThemeName(text, 16, nullptr, 0, nullptr, 0); }, E_FAIL},
        {"GetThemeDocumentationProperty", [] { return (long long)T::GetThemeDocumentationProperty(L"", L"", text, 16); }, E_FAIL},
        {"DrawThemeParentBackground", [] { return (long long)T::DrawThemeParentBackground(nullptr, kDc, nullptr); }, E_FAIL},
        {"EnableTheming", [] { return (long long)T::EnableTheming(TRUE); }, E_FAIL},
        {"TrackMouseEvent", [] { return (long long)T::TrackMouseEvent(&track); }, 0},
    };
    return cases;
}

TEST(ThemeApi, EveryWrapperAnswersItsFailureValueWhenTheEntryPointIsMissing)
{
    // Guards against a row being dropped; adding a wrapper to the table means raising this number.
    ASSERT_EQ(48u, FailureCases().size());
    // With the flag off, IsThemeActive would answer 0 without consulting its entry point, and its
    // row would prove nothing. Declared before the fakes, the flag is restored after them.
    CommonControls6Scope cc6(TRUE);
    ThemeFakes fakes;
    for (const FailureCase& c : FailureCases())
        fakes.Remove(c.name);
    // Starts only once the whole table has been removed, so no row runs while another row's entry
    // point is still bound.
    for (const FailureCase& c : FailureCases())
        EXPECT_EQ(c.failure, c.call()) << c.name;
}

} // namespace

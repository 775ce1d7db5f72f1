/*
 * Holds the colours derived from the system settings: a blended table, a scheme table and the
 * plain system colours in krxAuxData. The getters fill all of them on first use by calling
 * UpdateSysColors, which computes the blended table, then the scheme colours, then the plain ones,
 * and finally marks them as cached. Nothing clears that mark, so after a change of system colours
 * UpdateSysColors has to be called again.
 */
#include "ColorTables.h"

#include "ColorArithmetic.h"
#include "ThemeApi.h"
#include "ThemeApiSeam.h"

#include <cwchar>
#include <cwctype>

// Starts with its colours at zero; code that reads it directly, without KRXGetAuxData, sees zeros
// until the first update.
KRX_AUX_DATA krxAuxData;

namespace skarven::foundation {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Visual-styles colour properties of the task band.
constexpr int kTaskBandPart = 2;
constexpr int kPropAccentColorHint = 3823;
constexpr int kPropEdgeFillColor = 3808;
constexpr int kPropEdgeDkShadowColor = 3807;

// COLORREF order puts blue in the high byte: 0xE4AE88 is red 0x88, green 0xAE, blue 0xE4.
constexpr COLORREF kDefaultScheme[KRX_SCHEME_COLOR_COUNT] = {0xE4AE88, 0xFEEBDC, 0xF5BE9E, 0x5FB4FF,
                                                             0x089AF7, 0xBDF0FF, 0xC66931, 0x000000};

BOOL g_coloursCached = FALSE;
COLORREF g_blended[KRX_BLENDED_COLOR_COUNT];
COLORREF g_scheme[KRX_SCHEME_COLOR_COUNT];

void RefreshWhenNotCached()
{
    // The update functions must not use the getters: the flag is still unset while they run, so
    // the calls would recurse without end.
    if (!g_coloursCached)
        krxAuxData.UpdateSysColors();
}

void UseDefaultScheme()
{
    for (int i = 0; i < KRX_SCHEME_COLOR_COUNT; ++i)
        g_scheme[i] = kDefaultScheme[i];
}

void UseInactiveCaptionColours()
{
    // Replaces the first two entries alone; the caller provides the others.
    g_scheme[0] = GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    g_scheme[1] = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
}

void ToLower(wchar_t* text)
{
    for (; *text != L'\0'; ++text)
        *text = static_cast<wchar_t>(std::towlower(*text));
}

// The two caption colours of the standard scheme colour variants; false for
// a scheme that is not one of them.
bool LunaCaptionColours(const wchar_t* scheme, COLORREF* first, COLORREF* second)
{
    struct Variant {
        const wchar_t* name;
        COLORREF first, second;
    };
    static const Variant kVariants[] = {{L"normalcolor", 0xE4AE88, 0xFEEBDC},
                                        {L"homestead", 0x95CABB, 0xCAEDE6},
                                        {L"metallic", 0xBFA5A6, 0xF6EFEE}};
    for (const Variant& v : kVariants) {
        // The comparison is exact, so the scheme name must already be in lower case. Without a
        // match the outputs stay untouched.
        if (std::wcscmp(scheme, v.name) == 0) {
            *first = v.first;
            *second = v.second;
            return true;
        }
    }
    return false;
}

COLORREF Average(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
               (GetBValue(a) + GetBValue(b)) / 2);
}

void ReadThemeColour(HTHEME theme, int propId, COLORREF* entry)
{
    COLORREF colour = 0;
    // When the theme lacks the property, the entry keeps its earlier value.
    if (SUCCEEDED(KRXThemeApi::GetThemeColor(theme, kTaskBandPart, 0, propId, &colour)))
        *entry = colour;
}

} // namespace

KRX_AUX_DATA* KRXGetAuxData()
{
    RefreshWhenNotCached();
    return &krxAuxData;
}

COLORREF KRXGetBlendedColor(int index)
{
    RefreshWhenNotCached();
    // An index out of range gives white, so callers need no test of their own.
    return index >= 0 && index < KRX_BLENDED_COLOR_COUNT ? g_blended[index] : kWhite;
}

COLORREF KRXGetSchemeColor(int index)
{
    RefreshWhenNotCached();
    return index >= 0 && index < KRX_SCHEME_COLOR_COUNT ? g_scheme[index] : kWhite;
}

void KRXSetSchemeColor(int index, COLORREF colour)
{
    // An index out of range is ignored. A colour set here can be overwritten by the next scheme
    // update, including the one the first getter call starts, so it should be set after that.
    if (index >= 0 && index < KRX_SCHEME_COLOR_COUNT)
        g_scheme[index] = colour;
}

void KRXUpdateBlendedColors()
{
    const COLORREF w = GetSysColor(COLOR_WINDOW);
    const COLORREF wt = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF f = GetSysColor(COLOR_BTNFACE);
    const COLORREF s = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF bt = GetSysColor(COLOR_BTNTEXT);
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF gt = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF mt = GetSysColor(COLOR_MENUTEXT);

    COLORREF* e = g_blended;
    // The order of the assignments matters, since later entries build on earlier ones: e[14] needs
    // e[13], which needs e[7]. The weight 165 is per mille, so this is 16.5 percent window colour
    // and the rest button face.
    e[0] = KRXBlendColors(w, f, 165);
    e[1] = KRXEnsureContrast(KRXBlendColors(s, w, 70), e[0], 50);
    e[2] = KRXEnsureContrast(bt, e[0], 180);
    e[3] = e[0];
    e[4] = e[0];
    e[5] = KRXEnsureContrast(KRXBlendColors(h, w, 30), e[0], 50);
    e[6] = KRXEnsureContrast(h, e[0], 100);
    e[7] = KRXBlendColors(h, w, 50);
    e[8] = h;
    e[9] = e[0];
    e[10] = e[0];
    // Two mixes are nested: 48 percent face with window, then 7 percent highlight over that.
    e[11] = KRXEnsureContrast(KRXBlendColors(h, KRXBlendColors(f, w, 48), 7), e[0], 5);
    e[12] = h;
    e[13] = KRXEnsureContrast(e[7], e[0], 30);
    // Measured against e[13] and not e[0], so e[13] must be final by now.
    e[14] = KRXEnsureContrast(h, e[13], 100);
    e[15] = KRXBlendColors(f, w, 143);
    e[16] = KRXEnsureContrast(wt, e[15], 180);
    e[17] = e[15];
    e[18] = KRXEnsureContrast(KRXBlendColors(gt, w, 70), e[15], 80);
    e[19] = e[5];
    e[20] = e[6];
    e[21] = KRXEnsureContrast(mt, e[5], 180);
    e[22] = e[15];
    e[23] = KRXBlendColors(gt, w, 70);
    e[24] = e[6];
    e[25] = e[0];
    e[26] = KRXEnsureContrast(KRXBlendColors(bt, s, 20), e[0], 100);
    e[27] = e[1];
    e[28] = f;
    e[29] = e[2];
    // A quarter of black leaves three quarters of each channel of e[5]: 200 becomes 150.
    e[30] = KRXBlendColors(kBlack, e[5], 25);
    e[31] = KRXBlendColors(s, w, 90);
    e[32] = KRXEnsureContrast(KRXBlendColors(s, w, 75), e[0], 85);
}

void KRXUpdateSchemeColors(HWND window)
{
    if (window == nullptr)
        return;

    // Scheme colours come from the visual styles only on systems before
    // version 6, and only while visual styles are in force for the program.
    const bool themed = KRXThemeApi::IsThemeActive() && KRXThemeApi::IsAppThemed();
    if (!themed || KRXThemeApiSeam::WindowsMajorVersion() >= 6) {
        UseDefaultScheme();
        return;
    }

    wchar_t fileName[MAX_PATH] = {};
    wchar_t colourName[MAX_PATH] = {};
    wchar_t sizeName[MAX_PATH] = {};
    const HRESULT named =
        KRXThemeApi::GetCurrentThemeName(fileName, MAX_PATH, colourName, MAX_PATH, sizeName, MAX_PATH);
    // ToLower and the searches run to the terminator, so one is forced in case a name fills its
    // buffer.
    fileName[MAX_PATH - 1] = L'\0';
    colourName[MAX_PATH - 1] = L'\0';
    ToLower(fileName);
    ToLower(colourName);

    COLORREF first = 0;
    COLORREF second = 0;
    // Without a usable theme name, or with another theme file, the first two entries come from the
    // inactive caption.
    if (FAILED(named) || std::wcsstr(fileName, L"luna.msstyles") == nullptr) {
        UseInactiveCaptionColours();
    } else if (LunaCaptionColours(colourName, &first, &second)) {
        g_scheme[0] = first;
        g_scheme[1] = second;
    } else {
        // The defaults go in first because they fill the whole table and would otherwise overwrite
        // the caption colours.
        UseDefaultScheme();
        UseInactiveCaptionColours();
    }
    g_scheme[2] = Average(g_scheme[0], g_scheme[1]);

    HTHEME theme = KRXThemeApi::OpenThemeData(window, L"TASKBAND");
    if (theme == nullptr) {
        // This also discards the entries computed above, so the table does not mix defaults with
        // theme colours.
        UseDefaultScheme();
        return;
    }
    ReadThemeColour(theme, kPropAccentColorHint, &g_scheme[3]);
    // Passing the colour as its own background with a negative distance darkens it slightly, by at
    // most 0.9 in weighted length. Entry 3 has to be read before this.
    g_scheme[4] = KRXForceContrast(g_scheme[3], g_scheme[3], -0.45);
    g_scheme[5] = 0xBDF0FF;
    ReadThemeColour(theme, kPropEdgeFillColor, &g_scheme[6]);
    ReadThemeColour(theme, kPropEdgeDkShadowColor, &g_scheme[7]);
    KRXThemeApi::CloseThemeData(theme);
}

} // namespace skarven::foundation

KRX_AUX_DATA::KRX_AUX_DATA()
    : cxBorder2(2), cyBorder2(2), clrBtnFace(0), clrBtnShadow(0), clrBtnHilite(0), clrWindowFrame(0),
      clr3DLight(0), clr3DDkShadow(0), clrWindowText(0), clrWindow(0), clrHighlight(0), clrHighlightText(0),
      hcurArrow(LoadCursor(nullptr, IDC_ARROW))
{
}

// The cursor is a shared system cursor, which must not be destroyed, so there is nothing to
// release.
KRX_AUX_DATA::~KRX_AUX_DATA() = default;

void KRX_AUX_DATA::UpdateSysColors()
{
    using namespace skarven::foundation;
    KRXUpdateBlendedColors();
    if (HWND desktop = GetDesktopWindow())
        KRXUpdateSchemeColors(desktop);

    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    clr3DLight = GetSysColor(COLOR_3DLIGHT);
    clr3DDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
    clrWindow = GetSysColor(COLOR_WINDOW);
    clrHighlight = GetSysColor(COLOR_HIGHLIGHT);
    clrHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Set last, once every table is filled.
    g_coloursCached = TRUE;
}

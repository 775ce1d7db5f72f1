/*
 * Binds the visual-styles functions by name at run time, so that a missing library or function
 * gives a failure answer instead of a call. One macro table is expanded three times, into row
 * numbers, export names and wrapper functions, and the row number ties a wrapper to its slot in
 * the table of bound pointers. The first wrapper call loads the libraries and fills the slots;
 * later calls go through them directly. Unload empties the slots and frees the libraries. The seam
 * at the end swaps single slots or the reported Windows version.
 */
#include "ThemeApi.h"

#include "ColorTables.h"
#include "ThemeApiSeam.h"

#include <shlwapi.h>

#include <cstring>
#include <initializer_list>

namespace skarven::foundation {

namespace {

using AnyFn = void (*)();

// One row per bound entry point: result type, name, parameters, arguments,
// the answer when it cannot be called. All but the last come from the
// visual-styles library; the last from the window manager.
#define KRX_THEME_ENTRY_POINTS(X)                                                                        \
    X(HTHEME, OpenThemeData, (HWND hwnd, LPCWSTR classList), (hwnd, classList), nullptr)                 \
    X(HRESULT, CloseThemeData, (HTHEME theme), (theme), E_FAIL)                                          \
    X(HRESULT, DrawThemeBackground,                                                                      \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, const RECT* clipRect),         \
      (theme, hdc, partId, stateId, rect, clipRect), E_FAIL)                                             \
    X(HRESULT, DrawThemeText,                                                                            \
      (HTHEME theme, HDC hdc, int partId, int stateId, LPCWSTR text, int charCount, DWORD textFlags,    \
       DWORD textFlags2, const RECT* rect),                                                              \
      (theme, hdc, partId, stateId, text, charCount, textFlags, textFlags2, rect), E_FAIL)              \
    X(HRESULT, GetThemeBackgroundContentRect,                                                            \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* boundingRect, RECT* contentRect),    \
      (theme, hdc, partId, stateId, boundingRect, contentRect), E_FAIL)                                  \
    X(HRESULT, GetThemeBackgroundExtent,                                                                 \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* contentRect, RECT* extentRect),      \
      (theme, hdc, partId, stateId, contentRect, extentRect), E_FAIL)                                    \
    X(HRESULT, GetThemePartSize,                                                                         \
      (HTHEME theme, HDC hdc, int partId, int stateId, RECT* rect, THEMESIZE sizeKind, SIZE* size),     \
      (theme, hdc, partId, stateId, rect, sizeKind, size), E_FAIL)                                       \
    X(HRESULT, GetThemeTextExtent,                                                                       \
      (HTHEME theme, HDC hdc, int partId, int stateId, LPCWSTR text, int charCount, DWORD textFlags,    \
       const RECT* boundingRect, RECT* extentRect),                                                      \
      (theme, hdc, partId, stateId, text, charCount, textFlags, boundingRect, extentRect), E_FAIL)      \
    X(HRESULT, GetThemeTextMetrics,                                                                      \
      (HTHEME theme, HDC hdc, int partId, int stateId, TEXTMETRICW* metrics),                           \
      (theme, hdc, partId, stateId, metrics), E_FAIL)                                                    \
    X(HRESULT, GetThemeBackgroundRegion,                                                                 \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, HRGN* region),                 \
      (theme, hdc, partId, stateId, rect, region), E_FAIL)                                               \
    X(HRESULT, HitTestThemeBackground,                                                                   \
      (HTHEME theme, HDC hdc, int partId, int stateId, DWORD options, const RECT* rect, HRGN region,    \
       POINT test, WORD* hitTestCode),                                                                   \
      (theme, hdc, partId, stateId, options, rect, region, test, hitTestCode), E_FAIL)                  \
    X(HRESULT, DrawThemeEdge,                                                                            \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* destRect, UINT edge, UINT flags,     \
       RECT* contentRect),                                                                               \
      (theme, hdc, partId, stateId, destRect, edge, flags, contentRect), E_FAIL)                        \
    X(HRESULT, DrawThemeIcon,                                                                            \
      (HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, HIMAGELIST images,             \
       int imageIndex),                                                                                  \
      (theme, hdc, partId, stateId, rect, images, imageIndex), E_FAIL)                                   \
    X(BOOL, IsThemePartDefined, (HTHEME theme, int partId, int stateId), (theme, partId, stateId), FALSE) \
    X(BOOL, IsThemeBackgroundPartiallyTransparent, (HTHEME theme, int partId, int stateId),             \
      (theme, partId, stateId), FALSE)                                                                   \
    X(HRESULT, GetThemeColor, (HTHEME theme, int partId, int stateId, int propId, COLORREF* colour),    \
      (theme, partId, stateId, propId, colour), E_FAIL)                                                  \
    X(HRESULT, GetThemeMetric,                                                                           \
      (HTHEME theme, HDC hdc, int partId, int stateId, int propId, int* value),                         \
      (theme, hdc, partId, stateId, propId, value), E_FAIL)                                              \
    X(HRESULT, GetThemeString,                                                                           \
      (HTHEME theme, int partId, int stateId, int propId, LPWSTR buffer, int maxChars),                 \
      (theme, partId, stateId, propId, buffer, maxChars), E_FAIL)                                        \
    X(HRESULT, GetThemeBool, (HTHEME theme, int partId, int stateId, int propId, BOOL* value),          \
      (theme, partId, stateId, propId, value), E_FAIL)                                                   \
    X(HRESULT, GetThemeInt, (HTHEME theme, int partId, int stateId, int propId, int* value),            \
      (theme, partId, stateId, propId, value), E_FAIL)                                                   \
    X(HRESULT, GetThemeEnumValue, (HTHEME theme, int partId, int stateId, int propId, int* value),      \
      (theme, partId, stateId, propId, value), E_FAIL)                                                   \
    X(HRESULT, GetThemePosition, (HTHEME theme, int partId, int stateId, int propId, POINT* point),     \
      (theme, partId, stateId, propId, point), E_FAIL)                                                   \
    X(HRESULT, GetThemeFont,                                                                             \
      (HTHEME theme, HDC hdc, int partId, int stateId, int propId, LOGFONTW* font),                     \
      (theme, hdc, partId, stateId, propId, font), E_FAIL)                                               \
    X(HRESULT, GetThemeRect, (HTHEME theme, int partId, int stateId, int propId, RECT* rect),           \
      (theme, partId, stateId, propId, rect), E_FAIL)                                                    \
    X(HRESULT, GetThemeMargins,                                                                          \
      (HTHEME theme, HDC hdc, int partId, int stateId, int propId, RECT* rect, MARGINS* margins),       \
      (theme, hdc, partId, stateId, propId, rect, margins), E_FAIL)                                      \
    X(HRESULT, GetThemeIntList, (HTHEME theme, int partId, int stateId, int propId, INTLIST* list),     \
      (theme, partId, stateId, propId, list), E_FAIL)                                                    \
    X(HRESULT, GetThemePropertyOrigin,                                                                   \
      (HTHEME theme, int partId, int stateId, int propId, PROPERTYORIGIN* origin),                      \
      (theme, partId, stateId, propId, origin), E_FAIL)                                                  \
    X(HRESULT, SetWindowTheme, (HWND hwnd, LPCWSTR subAppName, LPCWSTR subIdList),                      \
      (hwnd, subAppName, subIdList), E_FAIL)                                                             \
    X(HRESULT, GetThemeFilename,                                                                         \
      (HTHEME theme, int partId, int stateId, int propId, LPWSTR fileName, int maxChars),               \
      (theme, partId, stateId, propId, fileName, maxChars), E_FAIL)                                      \
    X(COLORREF, GetThemeSysColor, (HTHEME theme, int colourId), (theme, colourId), 0)                   \
    X(HBRUSH, GetThemeSysColorBrush, (HTHEME theme, int colourId), (theme, colourId), nullptr)          \
    X(BOOL, GetThemeSysBool, (HTHEME theme, int boolId), (theme, boolId), FALSE)                        \
    X(int, GetThemeSysSize, (HTHEME theme, int sizeId), (theme, sizeId), -1)                            \
    X(HRESULT, GetThemeSysFont, (HTHEME theme, int fontId, LOGFONTW* font), (theme, fontId, font), E_FAIL) \
    X(HRESULT, GetThemeSysString, (HTHEME theme, int stringId, LPWSTR buffer, int maxChars),            \
      (theme, stringId, buffer, maxChars), E_FAIL)                                                       \
    X(HRESULT, GetThemeSysInt, (HTHEME theme, int intId, int* value), (theme, intId, value), E_FAIL)    \
    X(BOOL, IsThemeActive, (), (), FALSE)                                                                \
    X(BOOL, IsAppThemed, (), (), FALSE)                                                                  \
    X(HTHEME, GetWindowTheme, (HWND hwnd), (hwnd), nullptr)                                              \
    X(HRESULT, EnableThemeDialogTexture, (HWND hwnd, DWORD flags), (hwnd, flags), E_FAIL)               \
    X(BOOL, IsThemeDialogTextureEnabled, (HWND hwnd), (hwnd), FALSE)                                     \
    X(DWORD, GetThemeAppProperties, (), (), 0)                                                           \
    X(void, SetThemeAppProperties, (DWORD flags), (flags), )                                             \
    X(HRESULT, GetCurrentThemeName,                                                                      \
      (LPWSTR fileName, int maxFileChars, LPWSTR colourName, int maxColourChars, LPWSTR sizeName,       \
       int maxSizeChars),                                                                                \
      (fileName, maxFileChars, colourName, maxColourChars, sizeName, maxSizeChars), E_FAIL)             \
    X(HRESULT, GetThemeDocumentationProperty,                                                            \
      (LPCWSTR themeName, LPCWSTR propertyName, LPWSTR value, int maxChars),                            \
      (themeName, propertyName, value, maxChars), E_FAIL)                                                \
    X(HRESULT, DrawThemeParentBackground, (HWND hwnd, HDC hdc, RECT* rect), (hwnd, hdc, rect), E_FAIL)  \
    X(HRESULT, EnableTheming, (BOOL enable), (enable), E_FAIL)                                           \
    X(BOOL, TrackMouseEvent, (TRACKMOUSEEVENT * track), (track), FALSE)

// Numbers the table's rows from 0, in table order: Row_OpenThemeData is 0, Row_TrackMouseEvent is
// 47 and RowCount is 48. The arrays below are indexed by these numbers, and since names and
// wrappers expand the same table, a new row keeps them in step.
enum Row {
#define KRX_ROW(Ret, Name, Params, Args, Failure) Row_##Name,
    KRX_THEME_ENTRY_POINTS(KRX_ROW)
#undef KRX_ROW
    RowCount
};

// Relies on TrackMouseEvent staying the last row: here that makes 47, and Load binds rows 0 to 46
// from the visual-styles library. A row added after it would be bound from neither library.
constexpr int kUxThemeRows = Row_TrackMouseEvent; // every row before it

// The spelling of each row is also the export name given to GetProcAddress and the key that
// ReplaceEntryPoint searches for, so a row cannot be renamed freely.
const char* const kEntryNames[RowCount] = {
#define KRX_NAME(Ret, Name, Params, Args, Failure) #Name,
    KRX_THEME_ENTRY_POINTS(KRX_NAME)
#undef KRX_NAME
};

// A module handle is non-null while this code holds the library: it serves both as the sign that
// loading is done and as the reference that Unload gives back.
HMODULE g_commonControls = nullptr;
HMODULE g_uxTheme = nullptr;
HMODULE g_user32 = nullptr;
// Falls to FALSE when the visual-styles library or user32 cannot be loaded and is not raised
// again, not even by Unload, so Load does not retry after a failure.
BOOL g_themesAvailable = TRUE;
BOOL g_commonControls6 = TRUE;
AnyFn g_bound[RowCount] = {};
int g_windowsMajorOverride = -1;

AnyFn Bind(HMODULE module, int row)
{
    // Null when the library has no export of that name. AnyFn is just a storage type; a wrapper
    // casts the pointer back to its true signature before calling.
    return reinterpret_cast<AnyFn>(GetProcAddress(module, kEntryNames[row]));
}

// Steps every wrapper takes before calling: libraries loaded and bound.
bool LibrariesReady()
{
    // The common controls come first because their version decides an answer in Callable. Each
    // step is skipped once its handle is set, so an ordinary call costs two comparisons here.
    if (g_commonControls == nullptr && !KRXThemeApi::LoadCommonControls())
        return false;
    if (g_uxTheme == nullptr && !KRXThemeApi::Load())
        return false;
    return true;
}

bool Callable(Row row)
{
    // Must run before the version flag and the slot are read, since loading is what fills both.
    if (!LibrariesReady())
        return false;
    // The themed look needs version 6 of the common controls.
    if (row == Row_IsThemeActive && !g_commonControls6)
        return false;
    return g_bound[row] != nullptr;
}

} // namespace

namespace KRXThemeApi {

BOOL LoadCommonControls()
{
    if (g_commonControls != nullptr)
        return TRUE;
    g_commonControls = LoadLibraryA("COMCTL32.DLL");
    if (g_commonControls == nullptr)
        return FALSE;

    // Assumed when the library cannot state its version: 5.0, too old for the themed look. The
    // major number sits in the high word, so plain comparison orders by major first: 5.82 is
    // 0x00050052, below 0x00060000, and 6.10 is 0x0006000A, above it.
    DWORD version = MAKELONG(0, 5);
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<AnyFn>(GetProcAddress(g_commonControls, "DllGetVersion")));
    if (getVersion != nullptr) {
        DLLVERSIONINFO info = {};
        info.cbSize = sizeof(info);
        if (SUCCEEDED(getVersion(&info)))
            version = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
    }
    // Overwrites a value given to SetCommonControls6 earlier, so an override has to follow the
    // first load and be repeated after Unload and a new load.
    g_commonControls6 = version >= MAKELONG(0, 6);
    return TRUE;
}

BOOL Load()
{
    if (!g_themesAvailable)
        return FALSE;
    if (g_uxTheme != nullptr && g_user32 != nullptr)
        return TRUE;

    InitCommonControls();
    g_uxTheme = LoadLibraryA("UXTHEME.DLL");
    if (g_uxTheme == nullptr) {
        // The function carries on after this failure: user32 is still tried and the colours below
        // are still updated; only the answer becomes FALSE.
        g_themesAvailable = FALSE;
    } else {
        // An export missing here leaves its slot null without failing the load, so one absent
        // function disables just its own wrapper.
        for (int row = 0; row < kUxThemeRows; ++row)
            g_bound[row] = Bind(g_uxTheme, row);
    }
    g_user32 = LoadLibraryA("USER32.DLL");
    if (g_user32 == nullptr)
        g_themesAvailable = FALSE;
    else
        g_bound[Row_TrackMouseEvent] = Bind(g_user32, Row_TrackMouseEvent);

    // Reached once for each real load, as the two tests at the top turn later calls away. It comes
    // after the binding, so the slots have been set when the colour code runs.
    KRXUpdateBlendedColors();
    if (HWND desktop = GetDesktopWindow())
        KRXUpdateSchemeColors(desktop);
    return g_themesAvailable;
}

BOOL Unload()
{
    if (g_commonControls == nullptr && g_uxTheme == nullptr && g_user32 == nullptr)
        return TRUE;
    // Cleared before the libraries go, so no slot points into unloaded code. Replacements made
    // through the seam are lost here too.
    for (AnyFn& fn : g_bound)
        fn = nullptr;
    for (HMODULE* module : {&g_commonControls, &g_uxTheme, &g_user32}) {
        if (*module != nullptr) {
            FreeLibrary(*module);
            *module = nullptr;
        }
    }
    return TRUE;
}

BOOL SetCommonControls6(BOOL on)
{
    // The old value is returned so that a caller can put it back. Of the wrappers, only
    // IsThemeActive looks at this flag; drawing and the other queries go on as before.
    const BOOL previous = g_commonControls6;
    g_commonControls6 = on;
    return previous;
}

// Each wrapper asks Callable for its row and then casts the slot back to the real type, WINAPI
// convention included. A row must match its export exactly, since the cast hides a mismatch from
// the compiler. The failure answer comes from the row: null from OpenThemeData, -1 from
// GetThemeSysSize, E_FAIL from DrawThemeBackground. SetThemeAppProperties returns nothing, so its
// last field is empty and the line becomes a bare return.
#define KRX_WRAPPER(Ret, Name, Params, Args, Failure)                                                   \
    Ret Name Params                                                                                      \
    {                                                                                                    \
        using Fn = Ret(WINAPI*) Params;                                                                  \
        if (!Callable(Row_##Name))                                                                       \
            return Failure;                                                                              \
        return reinterpret_cast<Fn>(g_bound[Row_##Name]) Args;                                           \
    }
// Expands to one function per row. With common controls 5.82, IsThemeActive() finds the libraries
// ready, meets the version test in Callable and returns FALSE without calling; IsAppThemed()
// passes that test by and reaches its slot.
KRX_THEME_ENTRY_POINTS(KRX_WRAPPER)
#undef KRX_WRAPPER

} // namespace KRXThemeApi

namespace KRXThemeApiSeam {

EntryPoint ReplaceEntryPoint(const char* name, EntryPoint replacement)
{
    // Loading comes first: a load that ran later would bind the real export over the replacement.
    KRXThemeApi::LoadCommonControls();
    KRXThemeApi::Load();
    for (int row = 0; row < RowCount; ++row) {
        if (std::strcmp(kEntryNames[row], name) == 0) {
            // The old pointer goes back to the caller, who can restore it by a second call. The
            // replacement needs the same parameters, result and WINAPI convention as the row, as
            // the wrapper casts it without a check; null makes the wrapper give its failure
            // answer.
            const EntryPoint previous = g_bound[row];
            g_bound[row] = replacement;
            return previous;
        }
    }
    // No row has this name; the match is exact, including case. Null can also come from the return
    // above, when the slot was empty.
    return nullptr;
}

int WindowsMajorVersion()
{
    if (g_windowsMajorOverride >= 0)
        return g_windowsMajorOverride;
    // GetVersion keeps the major number in the lowest byte and the minor one above it: a low word
    // of 0x0105 gives 5.
    return LOBYTE(LOWORD(GetVersion()));
}

void OverrideWindowsMajorVersion(int major)
{
    // Stays in force until the next call; a negative number brings the system's own answer back,
    // while 0 counts as an override.
    g_windowsMajorOverride = major;
}

} // namespace KRXThemeApiSeam

} // namespace skarven::foundation

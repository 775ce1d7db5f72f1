#pragma once

#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

namespace skarven::foundation {

// The visual-styles library and the window manager's mouse tracking, bound
// by name at run time so that the programs also run where they are missing.
// Each wrapper loads and binds on first use and answers a fixed failure
// value when the library or its entry point is missing; callers then draw
// the classic look.
namespace KRXThemeApi {

// Loads the common-controls library and learns its version.
BOOL LoadCommonControls();
// Loads and binds the visual-styles library and mouse tracking; returns
// whether themes are available. A failed load is final for the process.
BOOL Load();
// Frees what was loaded; always TRUE.
BOOL Unload();
// Overrides whether the common controls are of version 6 or later; returns
// the previous value.
BOOL SetCommonControls6(BOOL on);

HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
HRESULT CloseThemeData(HTHEME theme);
HRESULT DrawThemeBackground(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect,
                            const RECT* clipRect);
HRESULT DrawThemeText(HTHEME theme, HDC hdc, int partId, int stateId, LPCWSTR text, int charCount,
                      DWORD textFlags, DWORD textFlags2, const RECT* rect);
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC hdc, int partId, int stateId,
                                      const RECT* boundingRect, RECT* contentRect);
HRESULT GetThemeBackgroundExtent(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* contentRect,
                                 RECT* extentRect);
HRESULT GetThemePartSize(HTHEME theme, HDC hdc, int partId, int stateId, RECT* rect, THEMESIZE sizeKind,
                         SIZE* size);
HRESULT GetThemeTextExtent(HTHEME theme, HDC hdc, int partId, int stateId, LPCWSTR text, int charCount,
                           DWORD textFlags, const RECT* boundingRect, RECT* extentRect);
HRESULT GetThemeTextMetrics(HTHEME theme, HDC hdc, int partId, int stateId, TEXTMETRICW* metrics);
HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect,
                                 HRGN* region);
HRESULT HitTestThemeBackground(HTHEME theme, HDC hdc, int partId, int stateId, DWORD options,
                               const RECT* rect, HRGN region, POINT test, WORD* hitTestCode);
HRESULT DrawThemeEdge(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* destRect, UINT edge,
                      UINT flags, RECT* contentRect);
HRESULT DrawThemeIcon(HTHEME theme, HDC hdc, int partId, int stateId, const RECT* rect, HIMAGELIST images,
                      int imageIndex);
BOOL IsThemePartDefined(HTHEME theme, int partId, int stateId);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int partId, int stateId);
HRESULT GetThemeColor(HTHEME theme, int partId, int stateId, int propId, COLORREF* colour);
HRESULT GetThemeMetric(HTHEME theme, HDC hdc, int partId, int stateId, int propId, int* value);
HRESULT GetThemeString(HTHEME theme, int partId, int stateId, int propId, LPWSTR buffer, int maxChars);
HRESULT GetThemeBool(HTHEME theme, int partId, int stateId, int propId, BOOL* value);
HRESULT GetThemeInt(HTHEME theme, int partId, int stateId, int propId, int* value);
HRESULT GetThemeEnumValue(HTHEME theme, int partId, int stateId, int propId, int* value);
HRESULT GetThemePosition(HTHEME theme, int partId, int stateId, int propId, POINT* point);
HRESULT GetThemeFont(HTHEME theme, HDC hdc, int partId, int stateId, int propId, LOGFONTW* font);
HRESULT GetThemeRect(HTHEME theme, int partId, int stateId, int propId, RECT* rect);
HRESULT GetThemeMargins(HTHEME theme, HDC hdc, int partId, int stateId, int propId, RECT* rect,
                        MARGINS* margins);
HRESULT GetThemeIntList(HTHEME theme, int partId, int stateId, int propId, INTLIST* list);
HRESULT GetThemePropertyOrigin(HTHEME theme, int partId, int stateId, int propId, PROPERTYORIGIN* origin);
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR subAppName, LPCWSTR subIdList);
HRESULT GetThemeFilename(HTHEME theme, int partId, int stateId, int propId, LPWSTR fileName, int maxChars);
COLORREF GetThemeSysColor(HTHEME theme, int colourId);
HBRUSH GetThemeSysColorBrush(HTHEME theme, int colourId);
BOOL GetThemeSysBool(HTHEME theme, int boolId);
int GetThemeSysSize(HTHEME theme, int sizeId);
HRESULT GetThemeSysFont(HTHEME theme, int fontId, LOGFONTW* font);
HRESULT GetThemeSysString(HTHEME theme, int stringId, LPWSTR buffer, int maxChars);
HRESULT GetThemeSysInt(HTHEME theme, int intId, int* value);
// Answers 0 while the common controls are older than version 6.
BOOL IsThemeActive();
BOOL IsAppThemed();
HTHEME GetWindowTheme(HWND hwnd);
HRESULT EnableThemeDialogTexture(HWND hwnd, DWORD flags);
BOOL IsThemeDialogTextureEnabled(HWND hwnd);
DWORD GetThemeAppProperties();
void SetThemeAppProperties(DWORD flags);
HRESULT GetCurrentThemeName(LPWSTR fileName, int maxFileChars, LPWSTR colourName, int maxColourChars,
                            LPWSTR sizeName, int maxSizeChars);
HRESULT GetThemeDocumentationProperty(LPCWSTR themeName, LPCWSTR propertyName, LPWSTR value, int maxChars);
HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, RECT* rect);
HRESULT EnableTheming(BOOL enable);
// Bound like the visual-styles entry points: FALSE whenever they are missing.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

} // namespace KRXThemeApi

} // namespace skarven::foundation

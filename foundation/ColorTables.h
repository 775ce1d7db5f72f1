#pragma once

#include <windows.h>

// Process-wide cache of the arrow cursor, the border metrics and the system
// colours the foundation's controls draw with. The colours are read on first
// use and again whenever a drawing style is selected.
struct KRX_AUX_DATA {
    KRX_AUX_DATA();
    virtual ~KRX_AUX_DATA();

    // Reads the blended and scheme tables and the ten colours below again.
    void UpdateSysColors();

    int cxBorder2;
    int cyBorder2;

    COLORREF clrBtnFace;
    COLORREF clrBtnShadow;
    COLORREF clrBtnHilite;
    COLORREF clrWindowFrame;
    COLORREF clr3DLight;
    COLORREF clr3DDkShadow;
    COLORREF clrWindowText;
    COLORREF clrWindow;
    COLORREF clrHighlight;
    COLORREF clrHighlightText;

    HCURSOR hcurArrow;
};

extern KRX_AUX_DATA krxAuxData;

namespace skarven::foundation {

inline constexpr int KRX_BLENDED_COLOR_COUNT = 33;
inline constexpr int KRX_SCHEME_COLOR_COUNT = 8;

// The global instance; refreshes its colours first when none are cached.
KRX_AUX_DATA* KRXGetAuxData();

// Entry 0-32 of the interface colours blended from the system colours;
// white for any other index.
COLORREF KRXGetBlendedColor(int index);
// Entry 0-7 of the visual-styles scheme colours; white for any other index.
COLORREF KRXGetSchemeColor(int index);
// Stores a scheme colour until the next refresh; other indexes are ignored.
void KRXSetSchemeColor(int index, COLORREF colour);

void KRXUpdateBlendedColors();
// Nothing for a null window.
void KRXUpdateSchemeColors(HWND window);

} // namespace skarven::foundation

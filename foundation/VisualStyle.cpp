/*
 * Keeps one flag per style number and clears them all before setting one, so at most one is ever
 * TRUE. Select decides which style is granted and the Enable functions go through it; Choose then
 * sets the flag and refreshes the colours in krxAuxData. Until the first selection every flag is
 * FALSE.
 */
#include "VisualStyle.h"

#include "ColorTables.h"
#include "ThemeApi.h"
#include "ThemeApiSeam.h"

namespace skarven::foundation {

namespace {

constexpr int kStyleCount = 5;
BOOL g_style[kStyleCount + 1] = {}; // indexed 1 to 5

void Choose(int style)
{
    g_style[style] = TRUE;
    krxAuxData.UpdateSysColors();
}

// Reads the old flag before Select clears it: with style 3 selected, EnableStyle2(TRUE) returns
// FALSE.
BOOL EnableNumbered(int style, BOOL on)
{
    const BOOL before = g_style[style];
    KRXVisualStyle::Select(on ? style : 0);
    return before;
}

} // namespace

namespace KRXVisualStyle {

BOOL Select(int style)
{
    for (BOOL& flag : g_style)
        flag = FALSE;

    switch (style) {
    case 1:
    case 2:
    case 3:
        Choose(style);
        return TRUE;
    case 4:
        // The version is tested first, so older systems are refused without a call into the theme
        // wrappers.
        if (KRXThemeApiSeam::WindowsMajorVersion() >= 6 && KRXThemeApi::IsThemeActive() &&
            KRXThemeApi::IsAppThemed()) {
            Choose(4);
            return TRUE;
        }
        break;
    default:
        // Style 5 has no look of its own; like any unknown number it falls
        // back to the classic style.
        break;
    }
    Choose(1);
    return FALSE;
}

int GetCurrent()
{
    for (int style = 1; style <= kStyleCount; ++style) {
        if (g_style[style])
            return style;
    }
    return 0;
}

BOOL IsStyle1() { return g_style[1]; }
BOOL IsStyle2() { return g_style[2]; }
BOOL IsStyle3() { return g_style[3]; }
BOOL IsStyle4() { return g_style[4]; }
BOOL IsStyle5() { return g_style[5]; }

BOOL EnableStyle1(BOOL on) { return EnableNumbered(1, on); }
BOOL EnableStyle2(BOOL on) { return EnableNumbered(2, on); }
BOOL EnableStyle3(BOOL on) { return EnableNumbered(3, on); }

BOOL EnableStyle4(BOOL on)
{
    return Select(on ? 4 : 0);
}

} // namespace KRXVisualStyle

} // namespace skarven::foundation

#pragma once

#include <windows.h>

namespace skarven::foundation {

// The one process-wide choice among the numbered drawing styles. Style 4
// draws with the visual styles and is taken only where they are in force;
// any request that cannot be met leaves style 1. Selecting a style reads
// the system colours again.
namespace KRXVisualStyle {

BOOL Select(int style);
// 1 to 5 for the selected style, 0 before any selection.
int GetCurrent();

BOOL IsStyle1();
BOOL IsStyle2();
BOOL IsStyle3();
BOOL IsStyle4();
BOOL IsStyle5();

// Select the style (or style 1 when off) and return whether it was selected
// before.
BOOL EnableStyle1(BOOL on);
BOOL EnableStyle2(BOOL on);
BOOL EnableStyle3(BOOL on);
// Selects style 4 (or style 1 when off) and returns whether that succeeded.
BOOL EnableStyle4(BOOL on);

} // namespace KRXVisualStyle

} // namespace skarven::foundation

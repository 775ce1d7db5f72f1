#pragma once

#include <windows.h>

namespace skarven::foundation {

// WM_MOUSEMOVE to WM_MOUSEWHEEL.
BOOL IsMouseMessage(UINT message);
// WM_KEYDOWN, WM_KEYUP and WM_CHAR.
BOOL IsKeyboardMessage(UINT message);
// The point of a mouse message: the low and high words of lParam, without
// sign. FALSE for other messages.
BOOL GetMouseMessagePoint(UINT message, WPARAM wParam, LPARAM lParam, POINT* point);

} // namespace skarven::foundation

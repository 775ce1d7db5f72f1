/*
 * Classifies messages by numeric range, relying on the order of the WM_ constants, and unpacks
 * mouse coordinates.
 */
#include "MessageTests.h"

namespace skarven::foundation {

BOOL IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL;
}

BOOL IsKeyboardMessage(UINT message)
{
    return message >= WM_KEYDOWN && message <= WM_CHAR;
}

BOOL GetMouseMessagePoint(UINT message, WPARAM, LPARAM lParam, POINT* point)
{
    // A rejected message leaves *point untouched.
    if (!IsMouseMessage(message))
        return FALSE;
    point->x = LOWORD(lParam);
    point->y = HIWORD(lParam);
    return TRUE;
}

} // namespace skarven::foundation

#pragma once

#include <afxwin.h>

namespace skarven::foundation {

// Loads a bitmap resource of the current resource module into a new bitmap
// compatible with the screen. In images of up to 8 bits per pixel, black,
// dark grey, light grey and white become the button text, shadow, face and
// highlight colours. FALSE when the resource is missing or malformed or the
// bitmap cannot be made.
BOOL KRXLoadSysColorBitmap(CBitmap* bitmap, LPCTSTR name);

} // namespace skarven::foundation

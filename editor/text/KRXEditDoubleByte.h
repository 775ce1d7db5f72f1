#pragma once

#include <windows.h>

// TRUE when the system's OEM code page has characters of more than one byte.
// Decided once per process; it selects the default font and the editor's
// double-byte handling of columns and whitespace glyphs.
BOOL KRXEditIsDoubleByte();

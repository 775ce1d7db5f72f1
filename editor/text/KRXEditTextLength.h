// The longest text the editor holds, in bytes. Offsets are 32-bit: the
// text, its NUL and one spare byte of capacity must stay addressable.
#pragma once

#include <climits>

const int KRXEditMaxTextLength = INT_MAX - 2;

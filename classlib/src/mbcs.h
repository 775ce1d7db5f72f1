// Double-byte character handling by the process's ANSI code page.
#pragma once

#include "afx_config.h"

namespace afx_detail {

// TRUE when b starts a double-byte character in the ANSI code page.
bool IsLeadByte(unsigned char b);

// Length in bytes (1 or 2) of the character at p; a lead byte followed by
// the terminator or by the end of the data counts as one byte.
inline int CharLength(const char* p, const char* end)
{
    return (IsLeadByte((unsigned char)*p) && p + 1 < end && p[1] != '\0') ? 2 : 1;
}

// The character's code: lead * 256 + trail for a double-byte character.
inline unsigned int CharCode(const char* p, int len)
{
    return len == 2 ? ((unsigned int)(unsigned char)p[0] << 8) | (unsigned char)p[1]
                    : (unsigned char)p[0];
}

// Lower- or upper-cases one character in place (len bytes); the length of
// the character never changes.
void LowerChar(char* p, int len);
void UpperChar(char* p, int len);

// The lower-case code of the character at p of len bytes.
unsigned int LowerCode(const char* p, int len);

// Compares two NUL-terminated strings character by character.
int CompareMb(const char* s1, const char* s2, bool ignoreCase);

// First occurrence of the character code ch (as a whole character) in the
// NUL-terminated or end-bounded text, or NULL.
const char* FindCharMb(const char* s, const char* end, unsigned int ch);

} // namespace afx_detail

// Turns UTF-16 little-endian bytes that arrive in pieces into text of the
// ANSI code page. A 16-bit unit or a surrogate pair cut by the end of a
// piece waits for the next piece, so no character is split.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

class KRXEditUtf16Decoder
{
public:
    // Converts nLength bytes into *pOut (replaced). With bLast, whatever
    // still waits is converted too, but for an odd last byte: half a unit is
    // no character, and is kept as it is (GetOddByte).
    void Decode(const BYTE* pBytes, int nLength, BOOL bLast, std::string* pOut);
    // The odd last byte of the bytes decoded with bLast, -1 when their
    // count was even.
    int GetOddByte() const { return m_nOddByte; }
    // Whether a character converted so far has no exact equivalent in the
    // code page (it became a question mark or a look-alike).
    BOOL LostCharacters() const { return m_bLost; }

private:
    BOOL m_bLost = FALSE;
    int m_nOddByte = -1;
    std::vector<BYTE> m_pending;
    std::vector<wchar_t> m_units;
};

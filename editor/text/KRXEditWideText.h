// ANSI text as the UTF-16 string the regular-expression object works on,
// with the map between its 16-bit units and the ANSI bytes: the object
// counts match positions in units, the editor in bytes.
#pragma once

#include "KRXEditUnitString.h"

#include <vector>

// Bytes of a text that lie together; a text may come in several, as the
// block buffer holds it, each ending with a whole character.
struct KRXEditByteRun
{
    const char* pBytes;
    int nLength;
};

class KRXEditWideText
{
public:
    // No text yet.
    KRXEditWideText() {}
    KRXEditWideText(const KRXEditWideText&) = delete;
    KRXEditWideText& operator=(const KRXEditWideText&) = delete;

    // Converts the nLength bytes at pText from the ANSI code page, in place
    // of the text before and in the same storage.
    void Assign(const char* pText, int nLength);
    // The same for a text made of the nRuns runs at pRuns, one after the
    // other; byte offsets count through them all.
    void Assign(const KRXEditByteRun* pRuns, int nRuns);

    // The whole text; owned by this object.
    BSTR GetBSTR() const { return m_units.Get(); }
    int GetUnitCount() const { return m_units.GetLength(); }
    // Units nFirst to nFirst + nUnits, handed over as a BSTR of their own
    // while the result lives.
    KRXEditLentUnits Lend(int nFirst, int nUnits) { return KRXEditLentUnits(m_units, nFirst, nUnits); }
    // The byte offset where unit nUnit (0 to the unit count) begins.
    int UnitToByte(int nUnit) const;
    // The first unit that begins at or after byte nByte.
    int ByteToUnit(int nByte) const;

private:
    // The runs, nBytes in all, mapped character by character.
    void MapByCharacters(const KRXEditByteRun* pRuns, int nRuns, int nBytes, int nUnits);
    // The runs converted into the string, already as long as they make.
    void ConvertRuns(const KRXEditByteRun* pRuns, int nRuns);

    KRXEditUnitString m_units;
    // unit -> byte offset, one entry per unit and one for the end; empty
    // when every byte is one unit.
    std::vector<int> m_unitToByte;
};

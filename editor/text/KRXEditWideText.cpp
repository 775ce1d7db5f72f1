/*
 * Converts ANSI runs to UTF-16 in two passes, first counting the units and then writing them into
 * storage of that size. When the count equals the number of bytes, UnitToByte and ByteToUnit
 * return their argument; otherwise MapByCharacters records where the character of each unit
 * begins. An empty map stands for one unit per byte, so Assign clears it before anything else.
 */
#include "KRXEditWideText.h"

#include <algorithm>

void KRXEditWideText::Assign(const char* pText, int nLength)
{
    const KRXEditByteRun run = {pText, nLength};
    Assign(&run, 1);
}

void KRXEditWideText::Assign(const KRXEditByteRun* pRuns, int nRuns)
{
    m_unitToByte.clear();
    int bytes = 0;
    int units = 0;
    for (int r = 0; r < nRuns; ++r) {
        const KRXEditByteRun& run = pRuns[r];
        // MultiByteToWideChar fails on a length of 0, so empty runs are passed over.
        if (run.nLength > 0)
            units += MultiByteToWideChar(CP_ACP, 0, run.pBytes, run.nLength, NULL, 0);
        bytes += run.nLength;
    }
    if (units != bytes) {
        MapByCharacters(pRuns, nRuns, bytes, units);
        return;
    }
    m_units.Resize(units);
    ConvertRuns(pRuns, nRuns);
}

void KRXEditWideText::ConvertRuns(const KRXEditByteRun* pRuns, int nRuns)
{
    int done = 0;
    const int units = GetUnitCount();
    for (int r = 0; r < nRuns; ++r) {
        const KRXEditByteRun& run = pRuns[r];
        if (run.nLength > 0)
            done += MultiByteToWideChar(CP_ACP, 0, run.pBytes, run.nLength, m_units.Get() + done, units - done);
    }
}

void KRXEditWideText::MapByCharacters(const KRXEditByteRun* pRuns, int nRuns, int nBytes, int nUnits)
{
    const UINT codePage = GetACP();
    // A lead byte takes the next byte with it only when that byte is in the same run and is 0x40
    // or more; otherwise it counts as a character of one byte.
    auto charSize = [&](const KRXEditByteRun& run, int i) {
        return IsDBCSLeadByteEx(codePage, (BYTE)run.pBytes[i]) && i + 1 < run.nLength &&
                       (unsigned char)run.pBytes[i + 1] >= 0x40
                   ? 2
                   : 1;
    };
    m_unitToByte.reserve((size_t)nBytes + 1);
    int base = 0;
    for (int r = 0; r < nRuns; ++r) {
        const KRXEditByteRun& run = pRuns[r];
        for (int i = 0; i < run.nLength; i += charSize(run, i))
            m_unitToByte.push_back(base + i);
        base += run.nLength;
    }
    m_unitToByte.push_back(base);
    // The map has one entry more than there are characters, for the end: characters of 1, 2 and 1
    // bytes give 0, 1, 3, 4 and should make 3 units.
    if ((int)m_unitToByte.size() - 1 == nUnits) {
        // One unit per character: the usual case.
        m_units.Resize(nUnits);
        ConvertRuns(pRuns, nRuns);
        return;
    }
    // Broken double-byte sequences: each character is converted on its own,
    // so the map holds whatever the code page makes of them.
    m_unitToByte.clear();
    std::vector<wchar_t> units;
    units.reserve((size_t)nBytes);
    base = 0;
    for (int r = 0; r < nRuns; ++r) {
        const KRXEditByteRun& run = pRuns[r];
        for (int i = 0; i < run.nLength;) {
            const int size = charSize(run, i);
            wchar_t buffer[4];
            int count = MultiByteToWideChar(CP_ACP, 0, run.pBytes + i, size, buffer, 4);
            // A character that does not convert still gets a unit, so that its bytes keep a place
            // in the map.
            if (count <= 0) {
                buffer[0] = L'?';
                count = 1;
            }
            for (int k = 0; k < count; ++k) {
                units.push_back(buffer[k]);
                m_unitToByte.push_back(base + i);
            }
            i += size;
        }
        base += run.nLength;
    }
    m_unitToByte.push_back(base);
    m_units.Resize((int)units.size());
    std::copy(units.begin(), units.end(), m_units.Get());
}

int KRXEditWideText::UnitToByte(int nUnit) const
{
    if (m_unitToByte.empty())
        return nUnit;
    // Out-of-range units are clamped to the start or the end entry, but only here: without a map
    // the number comes back unchanged.
    return m_unitToByte[(size_t)std::min(std::max(nUnit, 0), GetUnitCount())];
}

int KRXEditWideText::ByteToUnit(int nByte) const
{
    if (m_unitToByte.empty())
        return nByte;
    // A byte inside a character gives the unit after it: with the map 0, 1, 3, 4, byte 2 gives
    // unit 2.
    return (int)(std::lower_bound(m_unitToByte.begin(), m_unitToByte.end(), nByte) -
                 m_unitToByte.begin());
}

#include "KRXEditWideText.h"

#include <algorithm>

void KRXEditWideText::Assign(const char* pText, int nLength)
{
    m_unitToByte.clear();
    const int units =
        nLength > 0 ? MultiByteToWideChar(CP_ACP, 0, pText, nLength, NULL, 0) : 0;
    if (units == nLength) {
        m_units.Resize(units);
        if (units > 0)
            MultiByteToWideChar(CP_ACP, 0, pText, nLength, m_units.Get(), units);
        return;
    }
    MapByCharacters(pText, nLength, units);
}

void KRXEditWideText::MapByCharacters(const char* pText, int nLength, int nUnits)
{
    const UINT codePage = GetACP();
    auto charSize = [&](int i) {
        return IsDBCSLeadByteEx(codePage, (BYTE)pText[i]) && i + 1 < nLength &&
                       (unsigned char)pText[i + 1] >= 0x40
                   ? 2
                   : 1;
    };
    m_unitToByte.reserve((size_t)nLength + 1);
    for (int i = 0; i < nLength; i += charSize(i))
        m_unitToByte.push_back(i);
    m_unitToByte.push_back(nLength);
    if ((int)m_unitToByte.size() - 1 == nUnits) {
        // One unit per character: the usual case.
        m_units.Resize(nUnits);
        MultiByteToWideChar(CP_ACP, 0, pText, nLength, m_units.Get(), nUnits);
        return;
    }
    // Broken double-byte sequences: each character is converted on its own,
    // so the map holds whatever the code page makes of them.
    m_unitToByte.clear();
    std::vector<wchar_t> units;
    units.reserve((size_t)nLength);
    for (int i = 0; i < nLength;) {
        const int size = charSize(i);
        wchar_t buffer[4];
        int count = MultiByteToWideChar(CP_ACP, 0, pText + i, size, buffer, 4);
        if (count <= 0) {
            buffer[0] = L'?';
            count = 1;
        }
        for (int k = 0; k < count; ++k) {
            units.push_back(buffer[k]);
            m_unitToByte.push_back(i);
        }
        i += size;
    }
    m_unitToByte.push_back(nLength);
    m_units.Resize((int)units.size());
    std::copy(units.begin(), units.end(), m_units.Get());
}

int KRXEditWideText::UnitToByte(int nUnit) const
{
    if (m_unitToByte.empty())
        return nUnit;
    return m_unitToByte[(size_t)std::min(std::max(nUnit, 0), GetUnitCount())];
}

int KRXEditWideText::ByteToUnit(int nByte) const
{
    if (m_unitToByte.empty())
        return nByte;
    return (int)(std::lower_bound(m_unitToByte.begin(), m_unitToByte.end(), nByte) -
                 m_unitToByte.begin());
}

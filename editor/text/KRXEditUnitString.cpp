#include "KRXEditUnitString.h"

#include <cstring>

namespace {

// Writes a BSTR's length (its bytes, as a 32-bit number) into the two units
// before pUnits.
void WriteLength(BSTR pUnits, int nUnits)
{
    const DWORD bytes = (DWORD)nUnits * sizeof(wchar_t);
    std::memcpy(pUnits - 2, &bytes, sizeof bytes);
}

} // namespace

void KRXEditUnitString::Resize(int nUnits)
{
    const UINT units = (UINT)(nUnits + kRoomBefore);
    if (!m_pAllocated)
        m_pAllocated = SysAllocStringLen(NULL, units);
    else if (!SysReAllocStringLen(&m_pAllocated, NULL, units))
        AfxThrowMemoryException();
    if (!m_pAllocated)
        AfxThrowMemoryException();
    // The string is a BSTR of its own, from its first unit to the NUL the
    // allocation ends with.
    m_nLength = nUnits;
    WriteLength(Get(), nUnits);
}

KRXEditLentUnits::KRXEditLentUnits(KRXEditUnitString& string, int nFirst, int nUnits)
    : m_pFirst(string.Get() + nFirst), m_nUnits(nUnits)
{
    static_assert(sizeof m_before == sizeof(DWORD), "a BSTR's length takes two units");
    std::memcpy(m_before, m_pFirst - 2, sizeof m_before);
    m_after = m_pFirst[nUnits];
    WriteLength(m_pFirst, nUnits);
    m_pFirst[nUnits] = L'\0';
}

KRXEditLentUnits::~KRXEditLentUnits()
{
    std::memcpy(m_pFirst - 2, m_before, sizeof m_before);
    m_pFirst[m_nUnits] = m_after;
}

#include "KRXEditUnitString.h"

void KRXEditUnitString::Resize(int nUnits)
{
    if (!m_bstr)
        m_bstr = SysAllocStringLen(NULL, (UINT)nUnits);
    else if (!SysReAllocStringLen(&m_bstr, NULL, (UINT)nUnits))
        AfxThrowMemoryException();
    if (!m_bstr)
        AfxThrowMemoryException();
}

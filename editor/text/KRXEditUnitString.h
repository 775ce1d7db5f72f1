// A string of 16-bit units (a BSTR, as the system's objects take text) kept
// from one use to the next and resized in place: a large string made anew
// costs about as much as the regular-expression engine's search through it.
#pragma once

#include <afx.h>
#include <oleauto.h>

class KRXEditUnitString
{
public:
    KRXEditUnitString() : m_bstr(NULL) {}
    ~KRXEditUnitString() { SysFreeString(m_bstr); }
    KRXEditUnitString(const KRXEditUnitString&) = delete;
    KRXEditUnitString& operator=(const KRXEditUnitString&) = delete;

    // Makes the string nUnits long; its units are the caller's to write.
    void Resize(int nUnits);
    // NULL until the first Resize.
    BSTR Get() const { return m_bstr; }
    int GetLength() const { return (int)SysStringLen(m_bstr); }

private:
    BSTR m_bstr;
};

// A string of 16-bit units (a BSTR, as the system's objects take text) kept
// from one use to the next and resized in place: a large string made anew
// costs about as much as the regular-expression engine's search through it.
#pragma once

#include <afx.h>
#include <oleauto.h>

class KRXEditUnitString
{
public:
    KRXEditUnitString() : m_pAllocated(NULL), m_nLength(0) {}
    ~KRXEditUnitString() { SysFreeString(m_pAllocated); }
    KRXEditUnitString(const KRXEditUnitString&) = delete;
    KRXEditUnitString& operator=(const KRXEditUnitString&) = delete;

    // Makes the string nUnits long; its units are the caller's to write.
    void Resize(int nUnits);
    // NULL until the first Resize. Two units lie before the first, for the
    // length of a stretch lent out (KRXEditLentUnits).
    BSTR Get() const { return m_pAllocated ? m_pAllocated + kRoomBefore : NULL; }
    int GetLength() const { return m_nLength; }

private:
    friend class KRXEditLentUnits;
    // The units before the string: a BSTR's length takes two.
    static const int kRoomBefore = 2;

    BSTR m_pAllocated;
    int m_nLength;
};

// A stretch of a unit string handed to an object as a BSTR of its own,
// without a copy: the length a BSTR keeps before its first unit and the NUL
// after its last are written over the units around the stretch while this
// lives, and those units put back after. An object may read a BSTR it is
// given only during the call (it copies what it keeps), so a call made
// while this lives sees the stretch alone.
class KRXEditLentUnits
{
public:
    KRXEditLentUnits(KRXEditUnitString& string, int nFirst, int nUnits);
    ~KRXEditLentUnits();
    KRXEditLentUnits(const KRXEditLentUnits&) = delete;
    KRXEditLentUnits& operator=(const KRXEditLentUnits&) = delete;

    BSTR Get() const { return m_pFirst; }

private:
    BSTR m_pFirst;
    int m_nUnits;
    // The units the length and the NUL are written over.
    wchar_t m_before[KRXEditUnitString::kRoomBefore];
    wchar_t m_after;
};

// The colour runs of one line: stretches of bytes in one colour group of the
// language configuration, in line order, covering the line from column 0.
#pragma once

#include <afxtempl.h>

// One run: the colour group in the high 16 bits, the length in bytes in the
// low 16 bits. Length 0 means the run covers the whole line (a line inside a
// multi-line tag, or an empty line).
struct KRXEditTextColor
{
    KRXEditTextColor() : m_dwValue(0) {}
    KRXEditTextColor(WORD wGroup, WORD wLength) : m_dwValue(MAKELONG(wLength, wGroup)) {}

    WORD GetGroup() const { return HIWORD(m_dwValue); }
    WORD GetLength() const { return LOWORD(m_dwValue); }

    bool operator==(const KRXEditTextColor& o) const { return m_dwValue == o.m_dwValue; }
    bool operator!=(const KRXEditTextColor& o) const { return m_dwValue != o.m_dwValue; }

    DWORD m_dwValue;
};

class KRXEditLineColor : public CArray<KRXEditTextColor, KRXEditTextColor>
{
public:
    KRXEditLineColor() {}
    // A list holding the one run (group, length).
    KRXEditLineColor(WORD wGroup, WORD wLength) { Add(KRXEditTextColor(wGroup, wLength)); }
    ~KRXEditLineColor() override {}

    // Appends a run; a list that has room takes it without growing.
    INT_PTR Add(KRXEditTextColor run)
    {
        if (m_nSize < m_nMaxSize) {
            m_pData[m_nSize] = run;
            return m_nSize++;
        }
        return CArray::Add(run);
    }
    // No runs, keeping the room for the next line's.
    void Empty() { m_nSize = 0; }
};

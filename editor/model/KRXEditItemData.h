// The marker data of one line: 32 marker bits and a value for the caller's
// own use. A line without markers carries none.
#pragma once

#include <afx.h>

#include "KRXBitArray.h"

// Marker bits with a meaning of their own.
enum
{
    KRXEDIT_BIT_BREAKPOINT = 16,
    KRXEDIT_BIT_BOOKMARK = 17,
    KRXEDIT_BIT_CHANGED = 18,
    KRXEDIT_BIT_HIGHLIGHT = 19,
};

class KRXEditItemData
{
public:
    virtual ~KRXEditItemData() {}

    // An edit marks every line it changes, so items come and go by the
    // hundred thousand with a paste and its undo: they are carved out of
    // blocks, which the system's heap does faster than one item at a time.
    // Objects of derived classes come from the heap as usual.
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize);

    // An empty item carries nothing and is deleted.
    BOOL IsEmpty() const { return m_dwValue == 0 && m_bits.IsEmpty(); }

    DWORD m_dwValue = 0;
    KRXBitArray<32, unsigned long> m_bits;
};

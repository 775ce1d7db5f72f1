// One block of the block buffer: its bytes followed by one NUL byte that is
// part of the block's size but not of the text.
#pragma once

#include <afxtempl.h>

class KRXEditBufferArray : public CArray<char, char>
{
public:
    KRXEditBufferArray() : m_nStart(0) {}

    // Makes room for nCapacity bytes without touching the new memory, so
    // that growing up to it moves nothing.
    void Reserve(INT_PTR nCapacity)
    {
        if (nCapacity > m_nMaxSize)
            Reallocate(nCapacity);
    }

    // Offset in the whole text of the block's first byte.
    int m_nStart;
};

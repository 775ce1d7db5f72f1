// One block of the block buffer: its bytes followed by one NUL byte that is
// part of the block's size but not of the text.
#pragma once

#include <afxtempl.h>

class KRXEditBufferArray : public CArray<char, char>
{
public:
    KRXEditBufferArray() : m_nStart(0) {}

    // Offset in the whole text of the block's first byte.
    int m_nStart;
};

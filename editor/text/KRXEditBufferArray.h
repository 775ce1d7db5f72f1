// One block of the block buffer: its bytes followed by one NUL byte that is
// part of the block's size but not of the text. A block holds whole lines:
// every block but the last ends with a line terminator, so a line never
// spans two blocks and each block starts on a character boundary.
#pragma once

#include <afxtempl.h>

#include <vector>

class KRXEditBufferArray : public CArray<char, char>
{
public:
    KRXEditBufferArray() : m_nStart(0) {}

    // Bytes of text, without the NUL.
    int GetTextLength() const { return (int)GetSize() - 1; }

    // Offset in the whole text of the block's first byte.
    int m_nStart;
    // The offsets in the block just after each line terminator, in order:
    // the starts of the lines that begin after the block's first byte.
    std::vector<int> m_lineStarts;
};

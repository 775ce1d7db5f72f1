/*
 * Round-trips a label through a zero-filled, writable buffer.
 */
#include "KRXLabelEditCopy.h"

#include <algorithm>
#include <cstring>

KRXLabelEditCopy::KRXLabelEditCopy(const CString& text, int nMinSize)
    : m_buffer((size_t)std::max(nMinSize, text.GetLength() + 1), '\0')
{
    std::memcpy(m_buffer.data(), (LPCSTR)text, (size_t)text.GetLength());
}

CString KRXLabelEditCopy::GetText()
{
    // Bounds the read below even if the buffer was filled completely; the constructor guarantees
    // at least one byte.
    m_buffer.back() = '\0';
    return CString(m_buffer.data());
}

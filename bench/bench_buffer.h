#pragma once
// Filling a text store as opening a file does: the text appended in pieces
// of a file read's size.
#include "KRXEditBlockBuffer.h"

#include <algorithm>
#include <string>

namespace krx::bench {

inline void Build(KRXEditBlockBuffer& buffer, const std::string& text)
{
    const size_t kPiece = 512000;
    buffer.Clear();
    KRXEditLineColPair range;
    for (size_t at = 0; at < text.size(); at += kPiece) {
        const int n = (int)std::min(kPiece, text.size() - at);
        range.start = range.end;
        buffer.InsertText(&range, text.data() + at, n);
    }
}

} // namespace krx::bench

// Replacing many stretches of the block buffer's text in one pass: the
// blocks from the first stretch to the last are laid out again, so that the
// cost is that of their bytes, however many stretches there are.
#include "KRXEditBlockBuffer.h"

#include "KRXEditByteScan.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Offsets are 32-bit: the text, its NUL and one spare byte of capacity must
// stay addressable.
const long long kMaxTextLength = INT_MAX - 2;

} // namespace

BOOL KRXEditBlockBuffer::Splice(const std::vector<KRXEditSplice>& splices, const char* pInserted)
{
    if (splices.empty())
        return TRUE;
    long long length = m_nTextLength;
    long long insertedBytes = 0;
    int previousEnd = 0;
    for (const KRXEditSplice& s : splices) {
        if (s.offset < previousEnd || s.removed < 0 || s.inserted < 0 ||
            (long long)s.offset + s.removed > m_nTextLength)
            return FALSE;
        previousEnd = s.offset + s.removed;
        length += (long long)s.inserted - s.removed;
        insertedBytes += s.inserted;
    }
    if (length > kMaxTextLength || (insertedBytes > 0 && !pInserted))
        return FALSE;

    // The stretches and the bytes between them, up to the end of the block
    // that holds the last one, are laid out anew after the bytes of the
    // first block that come before the first stretch.
    const int first = splices.front().offset;
    const int b0 = FindBlock(first, TRUE);
    const int b1 = std::max(b0, FindBlock(previousEnd, FALSE));
    const int from = first - BlockStart(b0);
    const int regionEnd = BlockStart(b1) + GetAt(b1)->GetTextLength();
    std::string rebuilt;
    rebuilt.reserve((size_t)(regionEnd - first + length - m_nTextLength));
    auto copyOld = [&](int nOffset, int n) {
        if (n <= 0)
            return;
        const size_t at = rebuilt.size();
        rebuilt.resize(at + (size_t)n);
        CopyText(nOffset, n, &rebuilt[at]);
    };
    int at = first;
    const char* pNext = pInserted;
    for (const KRXEditSplice& s : splices) {
        copyOld(at, s.offset - at);
        rebuilt.append(pNext, (size_t)s.inserted);
        pNext += s.inserted;
        at = s.offset + s.removed;
    }
    copyOld(at, regionEnd - at);

    // The line breaks the blocks held from the first stretch on.
    const std::vector<int>& firstStarts = GetAt(b0)->m_lineStarts;
    int oldBreaks = (int)(firstStarts.end() - std::upper_bound(firstStarts.begin(), firstStarts.end(), from));
    for (int b = b0 + 1; b <= b1; ++b)
        oldBreaks += (int)GetAt(b)->m_lineStarts.size();
    const int newBreaks = CountLineBreaks(rebuilt.data(), (int)rebuilt.size(), NULL);

    DeleteBlocks(b0 + 1, b1 - b0);
    KRXEditBufferArray* pBlock = GetAt(b0);
    pBlock->SetSize(from + 1);
    pBlock->ElementAt(from) = '\0';
    const INT_PTR blocksBefore = GetSize();
    Respread(b0, from, rebuilt.data(), (int)rebuilt.size());
    m_nTextLength = (int)length;
    m_nLineCount += newBreaks - oldBreaks;
    // The last block laid out may be small, and the first may now be empty
    // or end inside a line: both are made whole again.
    Mend(b0 + (int)(GetSize() - blocksBefore));
    if (b0 < GetSize())
        Mend(std::min(b0, (int)GetSize() - 1));
    return TRUE;
}

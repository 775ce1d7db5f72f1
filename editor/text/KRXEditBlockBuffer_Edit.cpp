// Inserting into and deleting from the block buffer, and keeping its blocks
// whole: each holds whole lines, is split at a line break when it grows past
// the limit and joins a neighbour when it shrinks far below it.
#include "KRXEditBlockBuffer.h"

#include "KRXEditByteScan.h"
#include "KRXEditTextLength.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kMaxTextLength = KRXEditMaxTextLength;
// An edited block grows by this much at a time.
const int kBlockGrowth = 8192;
// A larger insertion goes in pieces of this size, which stay in the
// processor's caches between the passes over them.
const int kCachedPiece = 512 * 1024;

// Lays bytes out into blocks of whole lines: the first block is given, each
// is filled up to the fill size where a line break allows, and a line
// longer than that gets a block of its own size.
class Spreader
{
public:
    // pFirst holds the bytes laid out so far; its lines end at nLastBreak.
    Spreader(KRXEditBufferArray* pFirst, int nLastBreak, char chTerminator, int nFill)
        : m_pFirst(pFirst), m_pCur(pFirst), m_nLastBreak(nLastBreak), m_chTerminator(chTerminator),
          m_nFill(nFill)
    {
    }

    void Add(const char* p, int n)
    {
        while (n > 0) {
            const int room = m_nFill - m_pCur->GetTextLength();
            if (n <= room) {
                Append(p, n);
                return;
            }
            int after = 0;
            if (room > 0 && KRXEditCountByte(p, room, m_chTerminator, &after) > 0) {
                Append(p, after);
                p += after;
                n -= after;
                Next();
            } else if (m_nLastBreak > 0) {
                // The block keeps its whole lines; its unfinished last line
                // goes on in the next one.
                Next();
            } else {
                // One line longer than a block: it takes the rest of its line.
                const char* pBreak = (const char*)std::memchr(p, m_chTerminator, (size_t)n);
                const int take = pBreak ? (int)(pBreak - p) + 1 : n;
                Append(p, take);
                p += take;
                n -= take;
                if (pBreak)
                    Next();
            }
        }
    }

    // The blocks made after the first; an empty last one is dropped.
    std::vector<KRXEditBufferArray*> Finish()
    {
        if (m_pCur != m_pFirst) {
            if (m_pCur->GetTextLength() == 0)
                delete m_pCur;
            else
                m_made.push_back(m_pCur);
        }
        return m_made;
    }

private:
    void Append(const char* p, int n)
    {
        const int length = m_pCur->GetTextLength();
        m_pCur->SetSize(length + n + 1);
        char* pData = m_pCur->GetData();
        std::memcpy(pData + length, p, (size_t)n);
        pData[length + n] = '\0';
        int after = 0;
        if (KRXEditCountByte(p, n, m_chTerminator, &after) > 0)
            m_nLastBreak = length + after;
    }

    // Ends the current block after its last line break and starts the next
    // with what follows it.
    void Next()
    {
        const int length = m_pCur->GetTextLength();
        KRXEditBufferArray* pNext = new KRXEditBufferArray;
        pNext->SetSize(length - m_nLastBreak + 1, m_nFill + 1);
        char* pNew = pNext->GetData();
        std::memcpy(pNew, m_pCur->GetData() + m_nLastBreak, (size_t)(length - m_nLastBreak));
        pNew[length - m_nLastBreak] = '\0';
        m_pCur->SetSize(m_nLastBreak + 1);
        m_pCur->ElementAt(m_nLastBreak) = '\0';
        if (m_pCur != m_pFirst)
            m_made.push_back(m_pCur);
        m_pCur = pNext;
        m_nLastBreak = 0;
    }

    KRXEditBufferArray* m_pFirst;
    KRXEditBufferArray* m_pCur;
    int m_nLastBreak;
    char m_chTerminator;
    int m_nFill;
    std::vector<KRXEditBufferArray*> m_made;
};

} // namespace

KRXEditBufferArray* KRXEditBlockBuffer::NewBlock(const char* p, int n) const
{
    KRXEditBufferArray* pBlock = new KRXEditBufferArray;
    pBlock->SetSize(n + 1, kBlockGrowth);
    std::memcpy(pBlock->GetData(), p, (size_t)n);
    pBlock->ElementAt(n) = '\0';
    IndexLines(pBlock);
    return pBlock;
}

void KRXEditBlockBuffer::IndexLines(KRXEditBufferArray* pBlock) const
{
    std::vector<int>& starts = pBlock->m_lineStarts;
    const int length = pBlock->GetTextLength();
    starts.clear();
    starts.reserve((size_t)KRXEditCountByte(pBlock->GetData(), length, m_chTerminator1, NULL));
    KRXEditFindByte(pBlock->GetData(), length, m_chTerminator1, 0, &starts);
}

BOOL KRXEditBlockBuffer::EndsLine(int nBlock) const
{
    const KRXEditBufferArray* pBlock = GetAt(nBlock);
    const int length = pBlock->GetTextLength();
    return length > 0 && pBlock->GetData()[length - 1] == m_chTerminator1;
}

void KRXEditBlockBuffer::DeleteBlocks(int nFirst, int nCount)
{
    if (nCount <= 0)
        return;
    for (int i = nFirst; i < nFirst + nCount; ++i)
        delete GetAt(i);
    RemoveAt(nFirst, nCount);
    m_places.Remove(nFirst, nCount);
    // The block that comes first now starts the text.
    if (nFirst == 0 && GetSize() > 0)
        m_places.Set(0, KRXEditBlockPlaces::Place{0, 0});
    SetFirstStaleBlock(nFirst);
}

void KRXEditBlockBuffer::Respread(int nBlock, int nFrom, const char* pText, int nLength)
{
    KRXEditBufferArray* pBlock = GetAt(nBlock);
    const std::string suffix(pBlock->GetData() + nFrom, (size_t)(pBlock->GetTextLength() - nFrom));
    LayOut(nBlock, nFrom, [&](const ByteSink& add) {
        add(pText, nLength);
        add(suffix.data(), (int)suffix.size());
    });
}

int KRXEditBlockBuffer::LayOut(int nBlock, int nFrom, const std::function<void(const ByteSink&)>& produce)
{
    KRXEditBufferArray* pBlock = GetAt(nBlock);
    // The block keeps the lines before nFrom and the start of the line
    // that nFrom falls in.
    std::vector<int>& starts = pBlock->m_lineStarts;
    const auto kept = std::upper_bound(starts.begin(), starts.end(), nFrom);
    const int lastBreak = kept == starts.begin() ? 0 : *(kept - 1);
    pBlock->SetSize(nFrom + 1, m_nFill + 1);
    pBlock->ElementAt(nFrom) = '\0';

    Spreader spreader(pBlock, lastBreak, m_chTerminator1, m_nFill);
    produce([&spreader](const char* p, int n) { spreader.Add(p, n); });
    const std::vector<KRXEditBufferArray*> made = spreader.Finish();

    pBlock->SetSize(pBlock->GetSize(), kBlockGrowth);
    IndexLines(pBlock);
    if (!made.empty()) {
        InsertAt(nBlock + 1, (KRXEditBufferArray*)NULL, (INT_PTR)made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            made[i]->SetSize(made[i]->GetSize(), kBlockGrowth);
            IndexLines(made[i]);
            SetAt(nBlock + 1 + (INT_PTR)i, made[i]);
        }
        m_places.Insert(nBlock + 1, (int)made.size());
    }
    SetFirstStaleBlock(nBlock + 1);
    return (int)made.size();
}

void KRXEditBlockBuffer::Mend(int nBlock)
{
    for (;;) {
        if (GetSize() <= 1)
            return;
        KRXEditBufferArray* pBlock = GetAt(nBlock);
        const int length = pBlock->GetTextLength();
        if (length == 0) {
            DeleteBlocks(nBlock, 1);
            return;
        }
        const BOOL hasNext = nBlock + 1 < GetSize();
        const BOOL small = length < m_nBlockLimit / 4;
        int join = -1;
        if (hasNext && (!EndsLine(nBlock) ||
                        (small && length + GetAt(nBlock + 1)->GetTextLength() <= m_nFill)))
            join = nBlock;
        else if (small && nBlock > 0 && GetAt(nBlock - 1)->GetTextLength() + length <= m_nFill)
            join = nBlock - 1;
        if (join >= 0) {
            // The next block's bytes move to the end of this one.
            KRXEditBufferArray* pInto = GetAt(join);
            const KRXEditBufferArray* pFrom = GetAt(join + 1);
            const int at = pInto->GetTextLength();
            const int moved = pFrom->GetTextLength();
            pInto->SetSize(at + moved + 1);
            std::memcpy(pInto->GetData() + at, pFrom->GetData(), (size_t)moved + 1);
            for (int start : pFrom->m_lineStarts)
                pInto->m_lineStarts.push_back(at + start);
            DeleteBlocks(join + 1, 1);
            nBlock = join;
            continue;
        }
        const std::vector<int>& starts = pBlock->m_lineStarts;
        if (length > m_nBlockLimit && !starts.empty() && starts.front() < length)
            Respread(nBlock, 0, NULL, 0);
        return;
    }
}

BOOL KRXEditBlockBuffer::InsertBytes(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    const int off = PositionToOffset(pRange->start.line, pRange->start.column);
    if (off < 0 || nLength < -1 || (!pszText && nLength != 0))
        return FALSE;
    const size_t length = nLength == -1 ? std::strlen(pszText) : (size_t)nLength;
    // The position just after a line's terminator is the next line's start.
    pRange->start = CanonicalPosition(off);
    if (length == 0) {
        pRange->end = pRange->start;
        return TRUE;
    }
    if (length > (size_t)(kMaxTextLength - m_nTextLength))
        return FALSE;
    const int len = (int)length;

    const int b = FindBlock(off, TRUE);
    KRXEditBufferArray* pBlock = GetAt(b);
    const int at = off - BlockStart(b);
    const int oldLength = pBlock->GetTextLength();
    // The block's bytes move: text taken from the block itself is copied
    // out first.
    std::string ownCopy;
    const char* pOldData = pBlock->GetData();
    if (pszText >= pOldData && pszText <= pOldData + oldLength) {
        ownCopy.assign(pszText, length);
        pszText = ownCopy.data();
    }
    if (len > kCachedPiece) {
        // Counted and laid out a piece at a time, a large text is read from
        // memory once: each piece is still in the processor's caches when
        // its lines are laid out after being counted.
        KRXEditLineColPair piece(pRange->start, pRange->start);
        for (int done = 0; done < len;) {
            const int n = std::min(len - done, kCachedPiece);
            piece.start = piece.end;
            if (!InsertBytes(&piece, pszText + done, n))
                return FALSE;
            done += n;
        }
        pRange->end = piece.end;
        return TRUE;
    }
    int tail = 0;
    const int breaks = CountLineBreaks(pszText, len, &tail);
    std::vector<int>& starts = pBlock->m_lineStarts;
    // A block of one line that gets no line break cannot be split.
    const BOOL oneLine = starts.empty() || (starts.size() == 1 && starts[0] == oldLength);
    if (oldLength + len <= m_nBlockLimit || (oneLine && breaks == 0)) {
        pBlock->SetSize(oldLength + len + 1, kBlockGrowth);
        char* pData = pBlock->GetData();
        std::memmove(pData + at + len, pData + at, (size_t)(oldLength + 1 - at));
        std::memcpy(pData + at, pszText, length);
        const auto later = std::upper_bound(starts.begin(), starts.end(), at);
        for (auto it = later; it != starts.end(); ++it)
            *it += len;
        if (breaks > 0) {
            std::vector<int> added;
            added.reserve((size_t)breaks);
            KRXEditFindByte(pszText, len, m_chTerminator1, at, &added);
            starts.insert(later, added.begin(), added.end());
        }
        m_places.Shift(b + 1, len, breaks);
    } else {
        Respread(b, at, pszText, len);
    }
    m_nTextLength += len;
    m_nLineCount += breaks;
    pRange->end = KRXEditLineCol(pRange->start.line + breaks,
                                 breaks > 0 ? tail : pRange->start.column + len);
    return TRUE;
}

BOOL KRXEditBlockBuffer::DeleteText(KRXEditLineColPair* pRange)
{
    if (!pRange)
        return FALSE;
    int s = 0, e = 0;
    if (!RangeOffsets(pRange->start.line, pRange->start.column, pRange->end.line,
                      pRange->end.column, &s, &e))
        return FALSE;
    pRange->start = CanonicalPosition(s);
    pRange->end = CanonicalPosition(e);
    if (s == e)
        return TRUE;

    const int first = FindBlock(s, TRUE);
    const int last = FindBlock(e, FALSE);
    int removedBreaks = 0;
    // Removes the bytes [from, to) of a block with the line starts they hold.
    auto cut = [&](int nBlock, int from, int to) {
        KRXEditBufferArray* pBlock = GetAt(nBlock);
        std::vector<int>& starts = pBlock->m_lineStarts;
        const auto gone = std::upper_bound(starts.begin(), starts.end(), from);
        const auto kept = std::upper_bound(gone, starts.end(), to);
        removedBreaks += (int)(kept - gone);
        for (auto it = kept; it != starts.end(); ++it)
            *it -= to - from;
        starts.erase(gone, kept);
        const int length = pBlock->GetTextLength();
        char* pData = pBlock->GetData();
        std::memmove(pData + from, pData + to, (size_t)(length + 1 - to));
        pBlock->SetSize(length + 1 - (to - from));
    };
    const int firstStart = BlockStart(first);
    if (first == last) {
        cut(first, s - firstStart, e - firstStart);
        m_places.Shift(first + 1, s - e, -removedBreaks);
    } else {
        const int lastStart = BlockStart(last);
        cut(first, s - firstStart, GetAt(first)->GetTextLength());
        for (int i = first + 1; i < last; ++i)
            removedBreaks += (int)GetAt(i)->m_lineStarts.size();
        cut(last, 0, e - lastStart);
        DeleteBlocks(first + 1, last - first - 1);
        SetFirstStaleBlock(first + 1);
    }
    m_nTextLength -= e - s;
    m_nLineCount -= removedBreaks;
    if (first + 1 < GetSize() && GetAt(first + 1)->GetTextLength() == 0)
        DeleteBlocks(first + 1, 1);
    Mend(first);
    return TRUE;
}

void KRXEditBlockBuffer::SetText(const std::string& text)
{
    DeleteBlocks(1, (int)GetSize() - 1);
    KRXEditBufferArray* pBlock = GetAt(0);
    pBlock->SetSize(1);
    pBlock->ElementAt(0) = '\0';
    pBlock->m_lineStarts.clear();
    m_nTextLength = 0;
    m_nLineCount = 1;
    KRXEditLineColPair range;
    InsertBytes(&range, text.data(), (int)text.size());
}

BOOL KRXEditBlockBuffer::Splice(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                                KRXEditSpliceBytes* pRemoved)
{
    const int count = splices.GetCount();
    if (count == 0)
        return TRUE;
    // Each stretch as the change sees it: undoing, where it lies once the
    // ones before it are undone, holding what went in.
    auto stretch = [&splices, bUndo](int i, int shift) {
        return bUndo ? splices.GetUndone(i, shift) : splices.Get(i);
    };
    long long length = m_nTextLength;
    int previousEnd = 0;
    int shift = 0;
    for (int i = 0; i < count; ++i) {
        const KRXEditSplice s = stretch(i, shift);
        if (s.offset < previousEnd || s.removed < 0 || s.inserted < 0 ||
            (long long)s.offset + s.removed > m_nTextLength)
            return FALSE;
        previousEnd = s.offset + s.removed;
        length += (long long)s.inserted - s.removed;
        shift += s.removed - s.inserted;
    }
    if (length > kMaxTextLength)
        return FALSE;

    // The blocks from the one holding the first stretch to the one holding
    // the last are laid out anew; the bytes of the first one from the first
    // stretch on, and those of the others, are read until then.
    const int first = splices.Get(0).offset;
    const int b0 = FindBlock(first, TRUE);
    const int b1 = std::max(b0, FindBlock(previousEnd, FALSE));
    const int firstStart = BlockStart(b0);
    const int from = first - firstStart;
    const std::string head(GetAt(b0)->GetData() + from, (size_t)(GetAt(b0)->GetTextLength() - from));
    std::vector<KRXEditBufferArray*> old;
    std::vector<int> oldStarts;
    int oldBreaks = (int)(GetAt(b0)->m_lineStarts.end() -
                          std::upper_bound(GetAt(b0)->m_lineStarts.begin(), GetAt(b0)->m_lineStarts.end(), from));
    for (int b = b0 + 1; b <= b1; ++b) {
        old.push_back(GetAt(b));
        oldStarts.push_back(BlockStart(b));
        oldBreaks += (int)GetAt(b)->m_lineStarts.size();
    }
    const int regionEnd = b1 > b0 ? oldStarts.back() + old.back()->GetTextLength() : firstStart + GetAt(b0)->GetTextLength();
    size_t source = 0;
    // Hands on the old bytes [nOffset, nOffset + n), where they lie.
    auto readOld = [&](int nOffset, int n, const ByteSink& add) {
        while (n > 0) {
            const char* p = NULL;
            int available = 0;
            if (nOffset < firstStart + from + (int)head.size()) {
                p = head.data() + (nOffset - first);
                available = first + (int)head.size() - nOffset;
            } else {
                while (nOffset >= oldStarts[source] + old[source]->GetTextLength())
                    ++source;
                p = old[source]->GetData() + (nOffset - oldStarts[source]);
                available = oldStarts[source] + old[source]->GetTextLength() - nOffset;
            }
            const int piece = std::min(n, available);
            add(p, piece);
            nOffset += piece;
            n -= piece;
        }
    };
    const int made = LayOut(b0, from, [&](const ByteSink& lay) {
        // The new bytes are gathered a cached piece at a time and laid out
        // in those pieces, not a stretch at a time.
        std::string gathered;
        gathered.reserve(kCachedPiece);
        const ByteSink add = [&](const char* p, int n) {
            if (gathered.size() + (size_t)n > (size_t)kCachedPiece) {
                lay(gathered.data(), (int)gathered.size());
                gathered.clear();
            }
            if (n > kCachedPiece)
                lay(p, n);
            else
                gathered.append(p, (size_t)n);
        };
        std::string out;
        const ByteSink keep = [&out](const char* p, int n) { out.append(p, (size_t)n); };
        KRXEditSpliceBytes::Reader next(putIn);
        int at = first;
        int moved = 0;
        for (int i = 0; i < count; ++i) {
            const KRXEditSplice s = stretch(i, moved);
            readOld(at, s.offset - at, add);
            if (pRemoved) {
                out.clear();
                readOld(s.offset, s.removed, keep);
                pRemoved->Append(out.data(), (int)out.size());
            }
            add(next.Next(s.inserted), s.inserted);
            at = s.offset + s.removed;
            moved += s.removed - s.inserted;
        }
        readOld(at, regionEnd - at, add);
        lay(gathered.data(), (int)gathered.size());
    });
    // The old blocks after the first follow the new ones.
    const int oldFirst = b0 + 1 + made;
    for (KRXEditBufferArray* pOld : old)
        delete pOld;
    RemoveAt(oldFirst, (INT_PTR)old.size());
    m_places.Remove(oldFirst, (int)old.size());
    SetFirstStaleBlock(b0 + 1);
    int newBreaks = (int)(GetAt(b0)->m_lineStarts.end() -
                          std::upper_bound(GetAt(b0)->m_lineStarts.begin(), GetAt(b0)->m_lineStarts.end(), from));
    for (int b = b0 + 1; b < oldFirst; ++b)
        newBreaks += (int)GetAt(b)->m_lineStarts.size();
    m_nTextLength = (int)length;
    m_nLineCount += newBreaks - oldBreaks;
    // The last block laid out may be small, and the first may now be empty
    // or end inside a line: both are made whole again.
    Mend(oldFirst - 1);
    Mend(std::min(b0, (int)GetSize() - 1));
    return TRUE;
}

// Inserting into and deleting from the block buffer, and keeping its blocks
// whole: each holds whole lines, is split at a line break when it grows past
// the limit and joins a neighbour when it shrinks far below it.
#include "KRXEditBlockBuffer.h"

#include "KRXEditByteScan.h"
#include "KRXEditHeldText.h"
#include "KRXEditRoom.h"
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
// longer than that gets a block of its own size. The blocks are its own
// until it hands them over.
class Spreader
{
public:
    using Blocks = std::vector<std::unique_ptr<KRXEditBufferArray>>;

    // pFirst holds the bytes laid out so far; its lines end at nLastBreak.
    Spreader(std::unique_ptr<KRXEditBufferArray> pFirst, int nLastBreak, char chTerminator, int nFill)
        : m_nLastBreak(nLastBreak), m_chTerminator(chTerminator), m_nFill(nFill)
    {
        m_blocks.push_back(std::move(pFirst));
    }

    void Add(const char* p, int n)
    {
        while (n > 0) {
            const int room = m_nFill - Current()->GetTextLength();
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

    // Every block laid out, the first included; an empty last one after
    // the first is dropped.
    Blocks Finish()
    {
        if (m_blocks.size() > 1 && m_blocks.back()->GetTextLength() == 0)
            m_blocks.pop_back();
        return std::move(m_blocks);
    }

private:
    KRXEditBufferArray* Current() const { return m_blocks.back().get(); }

    void Append(const char* p, int n)
    {
        KRXEditBufferArray* pCur = Current();
        const int length = pCur->GetTextLength();
        pCur->SetSize(length + n + 1);
        char* pData = pCur->GetData();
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
        KRXEditBufferArray* pCur = Current();
        const int length = pCur->GetTextLength();
        std::unique_ptr<KRXEditBufferArray> pNext(new KRXEditBufferArray);
        pNext->SetSize(length - m_nLastBreak + 1, m_nFill + 1);
        char* pNew = pNext->GetData();
        std::memcpy(pNew, pCur->GetData() + m_nLastBreak, (size_t)(length - m_nLastBreak));
        pNew[length - m_nLastBreak] = '\0';
        m_blocks.push_back(std::move(pNext));
        pCur->SetSize(m_nLastBreak + 1);
        pCur->ElementAt(m_nLastBreak) = '\0';
        m_nLastBreak = 0;
    }

    Blocks m_blocks;
    int m_nLastBreak;
    char m_chTerminator;
    int m_nFill;
};

} // namespace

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

void KRXEditBlockBuffer::ReplaceBlocks(int nFirst, int nOld, BlockList& made)
{
    const int nNew = (int)made.size();
    // What can fail comes first: room for the step that takes the change
    // back, and for the blocks.
    ReserveStep(0, 0, (size_t)nOld);
    ReserveBlocks(nNew - nOld);

    // The old blocks are kept to take the change back, or go.
    for (int i = nFirst; i < nFirst + nOld; ++i) {
        if (Recording())
            m_keptBlocks.push_back(GetAt(i));
        else
            delete GetAt(i);
    }
    // A block that follows removed ones may begin elsewhere; the first new
    // one begins where the first old one did.
    ResizeRun(nFirst, nOld, nNew, nNew > 0 ? nFirst + 1 : nFirst);
    for (int i = 0; i < nNew; ++i)
        SetAt(nFirst + i, made[(size_t)i].release());
    made.clear();
    RecordStep(Step{Step::Replaced, nFirst, 0, nOld, 0, 0, nNew});
}

void KRXEditBlockBuffer::ResizeRun(int nFirst, int nOld, int nNew, int nFirstStale)
{
    if (nNew > nOld) {
        InsertAt(nFirst + nOld, (KRXEditBufferArray*)NULL, nNew - nOld);
        m_places.Insert(nFirst + nOld, nNew - nOld);
    } else if (nNew < nOld) {
        RemoveAt(nFirst + nNew, nOld - nNew);
        m_places.Remove(nFirst + nNew, nOld - nNew);
    }
    // The block that comes first starts the text.
    if (nFirst == 0 && GetSize() > 0)
        m_places.Set(0, KRXEditBlockPlaces::Place{0, 0});
    SetFirstStaleBlock(nFirstStale);
}

void KRXEditBlockBuffer::DeleteBlocks(int nFirst, int nCount)
{
    if (nCount <= 0)
        return;
    BlockList none;
    ReplaceBlocks(nFirst, nCount, none);
}

void KRXEditBlockBuffer::Respread(int nBlock, int nFrom, const char* pText, int nLength)
{
    // The block is read while the new ones are laid out: it gives way to
    // them only then.
    const KRXEditBufferArray* pBlock = GetAt(nBlock);
    LayOut(nBlock, nBlock, nFrom, [&](const ByteSink& add) {
        add(pText, nLength);
        add(pBlock->GetData() + nFrom, pBlock->GetTextLength() - nFrom);
    });
}

int KRXEditBlockBuffer::LayOut(int nFirst, int nLast, int nFrom, const Producer& produce)
{
    BlockList made = Lay(nFirst, nFrom, produce);
    const int count = (int)made.size();
    ReplaceBlocks(nFirst, nLast - nFirst + 1, made);
    return count;
}

KRXEditBlockBuffer::BlockList KRXEditBlockBuffer::Lay(int nFirst, int nFrom, const Producer& produce)
{
    const KRXEditBufferArray* pOld = GetAt(nFirst);
    // The first block begins with the lines of the old one before nFrom and
    // the start of the line that nFrom falls in.
    const std::vector<int>& starts = pOld->m_lineStarts;
    const auto kept = std::upper_bound(starts.begin(), starts.end(), nFrom);
    const int lastBreak = kept == starts.begin() ? 0 : *(kept - 1);
    std::unique_ptr<KRXEditBufferArray> pFirst(new KRXEditBufferArray);
    pFirst->SetSize(nFrom + 1, m_nFill + 1);
    std::memcpy(pFirst->GetData(), pOld->GetData(), (size_t)nFrom);
    pFirst->ElementAt(nFrom) = '\0';

    Spreader spreader(std::move(pFirst), lastBreak, m_chTerminator1, m_nFill);
    produce([&spreader](const char* p, int n) { spreader.Add(p, n); });
    BlockList made = spreader.Finish();
    for (const std::unique_ptr<KRXEditBufferArray>& pBlock : made) {
        pBlock->SetSize(pBlock->GetSize(), kBlockGrowth);
        IndexLines(pBlock.get());
    }
    return made;
}

void KRXEditBlockBuffer::JoinNext(int nBlock)
{
    KRXEditBufferArray* pInto = GetAt(nBlock);
    const KRXEditBufferArray* pFrom = GetAt(nBlock + 1);
    const int at = pInto->GetTextLength();
    const int moved = pFrom->GetTextLength();
    std::vector<int>& starts = pInto->m_lineStarts;
    // What can fail comes first.
    ReserveStep(0, 0, 0);
    KRXEditReserveMore(starts, pFrom->m_lineStarts.size());
    pInto->SetSize(at + moved + 1);

    std::memcpy(pInto->GetData() + at, pFrom->GetData(), (size_t)moved + 1);
    RecordStep(Step{Step::Appended, nBlock, at, 0, (int)starts.size(), 0, 0});
    for (int start : pFrom->m_lineStarts)
        starts.push_back(at + start);
    DeleteBlocks(nBlock + 1, 1);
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
            JoinNext(join);
            nBlock = join;
            continue;
        }
        const std::vector<int>& starts = pBlock->m_lineStarts;
        if (length > m_nBlockLimit && !starts.empty() && starts.front() < length)
            Respread(nBlock, 0, NULL, 0);
        return;
    }
}

void KRXEditBlockBuffer::InsertInBlock(int nBlock, int nAt, const char* p, int n, int nBreaks)
{
    KRXEditBufferArray* pBlock = GetAt(nBlock);
    std::vector<int>& starts = pBlock->m_lineStarts;
    // Room first: then the block's bytes and line starts change in a way
    // that cannot fail. The bytes grow a block's growth at a time.
    ReserveStep(0, 0, 0);
    KRXEditReserveMore(starts, (size_t)nBreaks);
    const int oldLength = pBlock->GetTextLength();
    pBlock->SetSize(oldLength + n + 1, kBlockGrowth);

    char* pData = pBlock->GetData();
    std::memmove(pData + nAt + n, pData + nAt, (size_t)(oldLength + 1 - nAt));
    std::memcpy(pData + nAt, p, (size_t)n);
    const size_t oldStarts = starts.size();
    const auto later = std::upper_bound(starts.begin(), starts.end(), nAt);
    const int firstStart = (int)(later - starts.begin());
    for (auto it = later; it != starts.end(); ++it)
        *it += n;
    // The new line starts go in after the later ones, then before them.
    KRXEditFindByte(p, n, m_chTerminator1, nAt, &starts);
    std::rotate(starts.begin() + firstStart, starts.begin() + (std::ptrdiff_t)oldStarts, starts.end());
    m_places.Shift(nBlock + 1, n, nBreaks);
    RecordStep(Step{Step::Inserted, nBlock, nAt, n, firstStart, nBreaks, 0});
}

int KRXEditBlockBuffer::CutBlock(int nBlock, int nFrom, int nTo)
{
    KRXEditBufferArray* pBlock = GetAt(nBlock);
    std::vector<int>& starts = pBlock->m_lineStarts;
    const auto gone = std::upper_bound(starts.begin(), starts.end(), nFrom);
    const auto kept = std::upper_bound(gone, starts.end(), nTo);
    const int removed = (int)(kept - gone);
    // What can fail comes first: room to keep the bytes and line starts
    // that the step puts back.
    ReserveStep((size_t)(nTo - nFrom), (size_t)removed, 0);
    const Step step{Step::Cut, nBlock, nFrom, nTo - nFrom, (int)(gone - starts.begin()), removed, 0};
    if (Recording()) {
        m_keptBytes.append(pBlock->GetData() + nFrom, (size_t)(nTo - nFrom));
        m_keptStarts.insert(m_keptStarts.end(), gone, kept);
    }

    for (auto it = kept; it != starts.end(); ++it)
        *it -= nTo - nFrom;
    starts.erase(gone, kept);
    const int length = pBlock->GetTextLength();
    char* pData = pBlock->GetData();
    std::memmove(pData + nFrom, pData + nTo, (size_t)(length + 1 - nTo));
    pBlock->SetSize(length + 1 - (nTo - nFrom));
    RecordStep(step);
    return removed;
}

BOOL KRXEditBlockBuffer::InsertBytes(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    // The position just after a line's terminator is the next line's start.
    KRXEditLineCol start = pRange->start;
    const int off = OffsetOf(&start);
    if (off < 0 || nLength < -1 || (!pszText && nLength != 0))
        return FALSE;
    const size_t length = nLength == -1 ? std::strlen(pszText) : (size_t)nLength;
    pRange->start = start;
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
        // its lines are laid out after being counted. The pieces go in
        // whole or not at all.
        PendingEdits edits(this);
        KRXEditLineColPair piece(pRange->start, pRange->start);
        for (int done = 0; done < len;) {
            const int n = std::min(len - done, kCachedPiece);
            piece.start = piece.end;
            if (!InsertBytes(&piece, pszText + done, n))
                return FALSE;
            done += n;
        }
        pRange->end = piece.end;
        edits.Keep();
        return TRUE;
    }
    int tail = 0;
    const int breaks = CountLineBreaks(pszText, len, &tail);
    const std::vector<int>& starts = pBlock->m_lineStarts;
    // A block of one line that gets no line break cannot be split.
    const BOOL oneLine = starts.empty() || (starts.size() == 1 && starts[0] == oldLength);
    // Either way the insertion is one step, which is whole or not made.
    if (oldLength + len <= m_nBlockLimit || (oneLine && breaks == 0))
        InsertInBlock(b, at, pszText, len, breaks);
    else
        Respread(b, at, pszText, len);
    m_nTextLength += len;
    m_nLineCount += breaks;
    pRange->end = KRXEditLineCol(pRange->start.line + breaks,
                                 breaks > 0 ? tail : pRange->start.column + len);
    return TRUE;
}

BOOL KRXEditBlockBuffer::DeleteText(KRXEditLineColPair* pRange)
{
    return RemoveText(pRange, NULL);
}

BOOL KRXEditBlockBuffer::TakeText(KRXEditLineColPair* pRange, KRXEditHeldText* pText)
{
    // What a text holds is not dropped: it may be blocks it lent to this
    // buffer.
    return pText && pText->IsEmpty() && RemoveText(pRange, pText);
}

BOOL KRXEditBlockBuffer::RemoveText(KRXEditLineColPair* pRange, KRXEditHeldText* pTaken)
{
    if (!pRange)
        return FALSE;
    KRXEditLineCol start = pRange->start;
    KRXEditLineCol end = pRange->end;
    int s = OffsetOf(&start);
    int e = OffsetOf(&end);
    if (s < 0 || e < 0)
        return FALSE;
    if (s > e) {
        std::swap(s, e);
        std::swap(start, end);
    }
    pRange->start = start;
    pRange->end = end;
    if (s == e)
        return TRUE;

    PendingEdits edits(this);
    const int first = FindBlock(s, TRUE);
    const int last = FindBlock(e, FALSE);
    const int firstStart = BlockStart(first);
    const int lastStart = BlockStart(last);
    // The blocks wholly inside the range: those between the first and the
    // last, and for a text taken the first and the last too when the range
    // holds all of them, unless the last ends the text.
    int whole0 = first + 1;
    int whole1 = last - 1;
    if (pTaken) {
        if (s == firstStart)
            whole0 = first;
        if (e == lastStart + GetAt(last)->GetTextLength() && last + 1 < GetSize())
            whole1 = last;
    }
    const int wholeCount = std::max(0, whole1 - whole0 + 1);
    // A text taken keeps copies of the bytes around the whole blocks.
    CString head, tail;
    if (pTaken) {
        const int headEnd = wholeCount > 0 ? BlockStart(whole0) : e;
        CopyText(s, headEnd - s, head.GetBufferSetLength(headEnd - s));
        head.ReleaseBuffer(headEnd - s);
        if (wholeCount > 0) {
            const int tailStart = BlockStart(whole1) + GetAt(whole1)->GetTextLength();
            CopyText(tailStart, e - tailStart, tail.GetBufferSetLength(e - tailStart));
            tail.ReleaseBuffer(e - tailStart);
        }
    }
    int removedBreaks = 0;
    if (wholeCount == 0 && first == last) {
        removedBreaks = CutBlock(first, s - firstStart, e - firstStart);
        m_places.Shift(first + 1, s - e, -removedBreaks);
    } else {
        if (whole0 > first)
            removedBreaks += CutBlock(first, s - firstStart, GetAt(first)->GetTextLength());
        for (int i = whole0; i <= whole1; ++i)
            removedBreaks += (int)GetAt(i)->m_lineStarts.size();
        if (whole1 < last)
            removedBreaks += CutBlock(last, 0, e - lastStart);
        SetFirstStaleBlock(first + 1);
        if (!pTaken)
            DeleteBlocks(whole0, wholeCount);
    }
    if (pTaken)
        HandOverBlocks(whole0, wholeCount, pTaken, head, tail);
    m_nTextLength -= e - s;
    m_nLineCount -= removedBreaks;
    if (first + 1 < GetSize() && GetAt(first + 1)->GetTextLength() == 0)
        DeleteBlocks(first + 1, 1);
    Mend(first);
    edits.Keep();
    return TRUE;
}

void KRXEditBlockBuffer::SetText(const std::string& text)
{
    // The new blocks are laid out aside and take the old ones' place in
    // one step.
    LayOut(0, (int)GetSize() - 1, 0, [&text](const ByteSink& add) { add(text.data(), (int)text.size()); });
    m_nTextLength = (int)text.size();
    m_nLineCount = 1 + KRXEditCountByte(text.data(), (int)text.size(), m_chTerminator1, NULL);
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

    PendingEdits edits(this);
    // The blocks from the one holding the first stretch to the one holding
    // the last are laid out anew; they are read until then.
    const int first = splices.Get(0).offset;
    const int b0 = FindBlock(first, TRUE);
    const int b1 = std::max(b0, FindBlock(previousEnd, FALSE));
    const int from = first - BlockStart(b0);
    std::vector<const KRXEditBufferArray*> old;
    std::vector<int> oldStarts;
    int oldBreaks = 0;
    for (int b = b0; b <= b1; ++b) {
        const std::vector<int>& starts = GetAt(b)->m_lineStarts;
        old.push_back(GetAt(b));
        oldStarts.push_back(BlockStart(b));
        oldBreaks += (int)(b == b0 ? starts.end() - std::upper_bound(starts.begin(), starts.end(), from)
                                   : (std::ptrdiff_t)starts.size());
    }
    const int regionEnd = oldStarts.back() + old.back()->GetTextLength();
    size_t source = 0;
    // Hands on the old bytes [nOffset, nOffset + n), where they lie.
    auto readOld = [&](int nOffset, int n, const ByteSink& add) {
        while (n > 0) {
            while (nOffset >= oldStarts[source] + old[source]->GetTextLength())
                ++source;
            const char* p = old[source]->GetData() + (nOffset - oldStarts[source]);
            const int available = oldStarts[source] + old[source]->GetTextLength() - nOffset;
            const int piece = std::min(n, available);
            add(p, piece);
            nOffset += piece;
            n -= piece;
        }
    };
    const int made = LayOut(b0, b1, from, [&](const ByteSink& lay) {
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
    const std::vector<int>& firstStarts = GetAt(b0)->m_lineStarts;
    int newBreaks = (int)(firstStarts.end() - std::upper_bound(firstStarts.begin(), firstStarts.end(), from));
    for (int b = b0 + 1; b < b0 + made; ++b)
        newBreaks += (int)GetAt(b)->m_lineStarts.size();
    m_nTextLength = (int)length;
    m_nLineCount += newBreaks - oldBreaks;
    // The last block laid out may be small, and the first may now be empty
    // or end inside a line: both are made whole again.
    Mend(b0 + made - 1);
    Mend(std::min(b0, (int)GetSize() - 1));
    edits.Keep();
    return TRUE;
}

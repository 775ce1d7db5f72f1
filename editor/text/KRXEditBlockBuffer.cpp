/*
 * Keeps the text as a row of blocks that end at line breaks, so that an edit or a lookup touches
 * one block instead of the whole text. A lookup goes in two stages: m_places gives the block by
 * text offset or by line number, then the block's m_lineStarts gives the line inside it. Edits
 * leave the places of later blocks stale, and they are brought up to date at the next lookup.
 * Readers turn positions into offsets first and then copy the bytes or point at them. A buffer
 * without blocks answers lookups with failure; Clear gives it its first one.
 */
#include "KRXEditBlockBuffer.h"

#include "KRXEditByteScan.h"
#include "KRXEditLineEnd.h"

#include <algorithm>
#include <cstring>

namespace {

// The first block of an empty buffer grows by this much at a time.
const int kFirstBlockGrowth = 64000;
const int kMaxBlockSize = 256000;

} // namespace

// No block is made here, so the line count is 0 until the buffer is cleared or filled. The fill is
// about three quarters of the limit, divided first: 1000 gives 750, 10 gives 6, and 2 would give
// 0, which is why 1 is the least. m_nFill reads m_nBlockLimit, so that member must be declared
// before it.
KRXEditBlockBuffer::KRXEditBlockBuffer(int nBlockLimit)
    : m_nFirstStaleBlock(1), m_nHintBlock(0), m_nHintLine(0), m_nMaxBlockSize(kMaxBlockSize),
      m_nBlockLimit(std::max(nBlockLimit, 2)), m_nFill(std::max(1, m_nBlockLimit / 4 * 3)),
      m_nLineCount(0), m_nTextLength(0),
      m_chTerminator1('\n'), m_chTerminator2('\r'), m_nPendingDepth(0)
{
}

// The array holds plain pointers and owns the blocks, so they are deleted one by one.
KRXEditBlockBuffer::~KRXEditBlockBuffer()
{
    ForgetSteps();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
}

BOOL KRXEditBlockBuffer::Clear()
{
    ForgetSteps();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // Drops only the pointers; the blocks themselves had to be deleted before.
    RemoveAll();
    SetSize(0, 25);

    KRXEditBufferArray* pBlock = new KRXEditBufferArray;
    // A block's data carries a closing NUL that is not text, so an empty block has size 1.
    pBlock->SetSize(1, kFirstBlockGrowth);
    pBlock->ElementAt(0) = '\0';
    Add(pBlock);
    m_places.Clear();
    // Block 0 needs its entry now: RecomputePlaces starts at block 1 and builds every later place
    // on this one.
    m_places.Insert(0, 1);

    m_nMaxBlockSize = kMaxBlockSize;
    // The terminators go back to their defaults too, so a caller that wants others sets them after
    // Clear.
    m_chTerminator1 = '\n';
    m_chTerminator2 = '\r';
    m_nFirstStaleBlock = 1;
    // An empty text has one empty line, not none.
    m_nLineCount = 1;
    m_nTextLength = 0;
    return TRUE;
}

void KRXEditBlockBuffer::RecomputePlaces() const
{
    const int count = (int)GetSize();
    for (int i = std::max(m_nFirstStaleBlock, 1); i < count; ++i) {
        const KRXEditBufferArray* pPrev = GetAt(i - 1);
        const KRXEditBlockPlaces::Place previous = m_places.Get(i - 1);
        m_places.Set(i, KRXEditBlockPlaces::Place{previous.offset + pPrev->GetTextLength(),
                                                   previous.line +
                                                       (int)pPrev->m_lineStarts.size()});
    }
    m_nFirstStaleBlock = std::max(count, 1);
}

// The mark only moves down: after 3, a call with 7 leaves 3, since everything behind block 3 is
// stale already. Index 0 becomes 1 because the first block's place does not depend on another.
void KRXEditBlockBuffer::SetFirstStaleBlock(int nIndex)
{
    m_nFirstStaleBlock = std::min(m_nFirstStaleBlock, nIndex == 0 ? 1 : nIndex);
}

KRXEditBufferArray*& KRXEditBlockBuffer::GetBlockRef(INT_PTR nIndex)
{
    // Called for its effect of refreshing m_nStart; the reference returned is to the array's slot,
    // so the caller can put another block there.
    GetBlock(nIndex);
    return ElementAt(nIndex);
}

KRXEditBufferArray* KRXEditBlockBuffer::GetBlock(INT_PTR nIndex) const
{
    KRXEditBufferArray* pBlock = GetAt(nIndex);
    UpdatePlaces();
    // A copy of the start as it is now; an edit in an earlier block makes it out of date until the
    // block is asked for again.
    pBlock->m_nStart = BlockStart((int)nIndex);
    return pBlock;
}

// The member pointer chooses whether nValue is an offset or a line. With block offsets 0, 100 and
// 250, the value 120 gives block 1 and 250 or more gives the last. There must be at least one
// block, and callers check the value's range themselves.
int KRXEditBlockBuffer::BlockHolding(int nValue, int KRXEditBlockPlaces::Place::*field) const
{
    UpdatePlaces();
    // Requests come near each other: the block of the last one first. The
    // end of the text, which searches ask for as their stop, does not move
    // it.
    const int last = (int)GetSize() - 1;
    if (m_places.Get(last).*field <= nValue)
        return last;
    const int b = m_nHintBlock;
    // The hint may date from before an edit, so it is used only if it is still a valid index and
    // its block really holds the value.
    if (b < last && m_places.Get(b).*field <= nValue && nValue < m_places.Get(b + 1).*field)
        return b;
    return m_nHintBlock = m_places.Find(nValue, field);
}

int KRXEditBlockBuffer::FindBlock(int nOffset, BOOL bPreferNext) const
{
    // The text's length itself is a valid offset, the position after the last byte.
    if (GetSize() == 0 || nOffset < 0 || nOffset > m_nTextLength)
        return -1;
    const int b = BlockHolding(nOffset, &KRXEditBlockPlaces::Place::offset);
    // An offset where a block starts is also the NUL position of the block
    // before it.
    if (!bPreferNext && b > 0 && BlockStart(b) == nOffset)
        return b - 1;
    return b;
}

// The pointer is good for reading up to the end of its block only, and only until the text
// changes.
const char* KRXEditBlockBuffer::GetPointer(int nOffset) const
{
    const int b = FindBlock(nOffset, TRUE);
    if (b < 0)
        return NULL;
    return GetAt(b)->GetData() + (nOffset - BlockStart(b));
}

// The caller must keep the range inside the text; no NUL is added. With a block boundary at 100,
// 30 bytes from 90 are copied as 10 and 20.
void KRXEditBlockBuffer::CopyText(int nOffset, int n, char* pOut) const
{
    while (n > 0) {
        // The following block must be preferred at a boundary: the block before would have no
        // bytes left there, and the loop would not advance.
        const int b = FindBlock(nOffset, TRUE);
        const KRXEditBufferArray* pBlock = GetAt(b);
        const int at = nOffset - BlockStart(b);
        const int piece = std::min(n, pBlock->GetTextLength() - at);
        std::memcpy(pOut, pBlock->GetData() + at, (size_t)piece);
        pOut += piece;
        nOffset += piece;
        n -= piece;
    }
}

int KRXEditBlockBuffer::CountLineBreaks(const char* p, int n, int* pTail) const
{
    int lastAfter = 0;
    // lastAfter is the index just behind the last break: "ab\ncd" gives one break, 3, and a tail
    // of 2 bytes.
    const int count = KRXEditCountByte(p, n, m_chTerminator1, &lastAfter);
    if (pTail)
        *pTail = n - lastAfter;
    return count;
}

BOOL KRXEditBlockBuffer::LocateLine(int nLine, int* pBlock, int* pStart, int* pEnd) const
{
    if (nLine < 0 || nLine >= m_nLineCount || GetSize() == 0)
        return FALSE;
    const int b = BlockHolding(nLine, &KRXEditBlockPlaces::Place::line);
    const KRXEditBufferArray* pData = GetAt(b);
    const std::vector<int>& starts = pData->m_lineStarts;
    const size_t j = (size_t)(nLine - BlockFirstLine(b));
    *pBlock = b;
    *pStart = j == 0 ? 0 : starts[j - 1];
    *pEnd = j < starts.size() ? starts[j] : pData->GetTextLength();
    return TRUE;
}

// Columns may come in either order and may reach behind the line's terminators, the raw length
// being the limit.
BOOL KRXEditBlockBuffer::LocateColumns(int nLine, int nCol1, int nCol2, int* pBlock, int* pFrom, int* pTo) const
{
    int start = 0, end = 0;
    if (nCol1 < 0 || nCol2 < 0 || !LocateLine(nLine, pBlock, &start, &end) || std::max(nCol1, nCol2) > end - start)
        return FALSE;
    *pFrom = start + std::min(nCol1, nCol2);
    *pTo = start + std::max(nCol1, nCol2);
    return TRUE;
}

// Hands out the rest of the block from the line's start, so that a caller can scan many lines in
// one piece and go on at *pNextLine. A result of 0 means a line that does not exist or an empty
// last line; only the second sets the outputs.
int KRXEditBlockBuffer::GetBlockTail(int nLine, const char** ppText, int* pNextLine)
{
    int b = 0, start = 0, end = 0;
    if (!LocateLine(nLine, &b, &start, &end))
        return 0;
    const KRXEditBufferArray* pBlock = GetAt(b);
    *ppText = pBlock->GetData() + start;
    *pNextLine = b + 1 < GetSize() ? BlockFirstLine(b + 1) : m_nLineCount;
    return pBlock->GetTextLength() - start;
}

// Adds to the vector without clearing it. The terminator1 is not counted but a terminator2 is:
// with nMax 80, a line of 80 characters ended by CR LF counts 81 and is listed.
void KRXEditBlockBuffer::FindLongLines(int nFirst, int nLast, int nMax, std::vector<int>* pLines) const
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nLineCount - 1);
    if (nFirst > nLast || GetSize() == 0)
        return;
    const int blocks = (int)GetSize();
    for (int b = BlockHolding(nFirst, &KRXEditBlockPlaces::Place::line); b < blocks; ++b) {
        const int first = BlockFirstLine(b);
        if (first > nLast)
            return;
        const KRXEditBufferArray* pBlock = GetAt(b);
        const std::vector<int>& starts = pBlock->m_lineStarts;
        const int ended = (int)starts.size();
        // Every block ends with a terminator but the last, whose last line
        // may have none.
        const int lines = b + 1 < blocks ? ended : ended + 1;
        for (int j = std::max(0, nFirst - first); j < lines && first + j <= nLast; ++j) {
            const int start = j == 0 ? 0 : starts[(size_t)j - 1];
            const int bytes = j < ended ? starts[(size_t)j] - 1 - start : pBlock->GetTextLength() - start;
            if (bytes > nMax)
                pLines->push_back(first + j);
        }
    }
}

// The end of a line behind its break is the same offset as the start of the next line, and the
// position is rewritten to that form: in "ab\ncd", (0, 3) gives 3 and becomes (1, 0). The last
// line has no successor and keeps its column.
int KRXEditBlockBuffer::OffsetOf(KRXEditLineCol* pPosition) const
{
    int b = 0, start = 0, end = 0;
    const int line = pPosition->line;
    const int column = pPosition->column;
    if (column < 0 || !LocateLine(line, &b, &start, &end) || column > end - start)
        return -1;
    if (column == end - start && line + 1 < m_nLineCount)
        *pPosition = KRXEditLineCol(line + 1, 0);
    return BlockStart(b) + start + column;
}

int KRXEditBlockBuffer::PositionToOffset(int nLine, int nColumn)
{
    // Works on a copy, so the rewriting in OffsetOf stays hidden from the caller.
    KRXEditLineCol position(nLine, nColumn);
    return OffsetOf(&position);
}

int KRXEditBlockBuffer::GetRawLineLength(int nLine)
{
    int b = 0, start = 0, end = 0;
    return LocateLine(nLine, &b, &start, &end) ? end - start : -1;
}

int KRXEditBlockBuffer::GetLineLength(int nLine)
{
    int b = 0, start = 0, end = 0;
    if (!LocateLine(nLine, &b, &start, &end))
        return -1;
    // Only the last line of the text can end without a terminator1.
    return KRXEditVisibleLength(GetAt(b)->GetData() + start, end - start, m_chTerminator1,
                                m_chTerminator2);
}

int KRXEditBlockBuffer::OffsetToLine(int nOffset, int* pColumn)
{
    LineBytes line;
    if (!GetLineHolding(nOffset, &line))
        return -1;
    *pColumn = nOffset - line.start;
    return line.line;
}

BOOL KRXEditBlockBuffer::GetLineHolding(int nOffset, LineBytes* pLine) const
{
    const int b = FindBlock(nOffset, TRUE);
    if (b < 0)
        return FALSE;
    const KRXEditBufferArray* pBlock = GetAt(b);
    const std::vector<int>& starts = pBlock->m_lineStarts;
    const int at = nOffset - BlockStart(b);
    // Lines asked for one after another lie near each other: the search
    // goes on from the line the last one found, a few lines, then by
    // halves.
    size_t j = m_nHintLine <= starts.size() && (m_nHintLine == 0 || starts[m_nHintLine - 1] <= at) ? m_nHintLine : 0;
    // An entry equal to the offset counts as passed, since a line begins there: with starts 3, 6
    // and 10, offset 6 gives the line from 6 to 10.
    for (const size_t probed = std::min(starts.size(), j + 8); j < probed && starts[j] <= at;)
        ++j;
    if (j < starts.size() && starts[j] <= at)
        j = (size_t)(std::upper_bound(starts.begin() + (std::ptrdiff_t)j, starts.end(), at) - starts.begin());
    // One hint serves all blocks, so it may come from another one; that is why it is tested
    // against this block's starts before use.
    m_nHintLine = j;
    const int start = j == 0 ? 0 : starts[j - 1];
    const int end = j < starts.size() ? starts[j] : pBlock->GetTextLength();
    pLine->line = BlockFirstLine(b) + (int)j;
    // Unlike the block's own offsets, this start counts from the beginning of the text.
    pLine->start = nOffset - (at - start);
    pLine->pBytes = pBlock->GetData() + start;
    pLine->nLength = end - start;
    pLine->nBlockTail = pBlock->GetTextLength() - start;
    return TRUE;
}

BOOL KRXEditBlockBuffer::OffsetToPosition(int nOffset, int* pLine, int* pColumn)
{
    int column = 0;
    const int line = OffsetToLine(nOffset, &column);
    if (line < 0)
        return FALSE;
    *pLine = line;
    *pColumn = column;
    return TRUE;
}

void KRXEditBlockBuffer::SetTerminator1(char ch)
{
    if (ch == m_chTerminator1)
        return;
    if (GetSize() == 0) {
        m_chTerminator1 = ch;
        return;
    }
    // Blocks end at the old terminator: the text is laid out again so that
    // they end at the new one.
    std::string text((size_t)m_nTextLength, '\0');
    // The copy must be complete before the layout begins, because SetText replaces the blocks it
    // was read from.
    CopyText(0, m_nTextLength, &text[0]);
    const char previous = m_chTerminator1;
    // Set before SetText, which lays out the blocks by the current terminator.
    m_chTerminator1 = ch;
    try {
        SetText(text);
    } catch (...) {
        // The blocks are as they were: so is the terminator they end at.
        m_chTerminator1 = previous;
        throw;
    }
}

void KRXEditBlockBuffer::SetTerminator2(char ch)
{
    // Visible lengths are measured on every request: nothing to redo.
    m_chTerminator2 = ch;
}

BOOL KRXEditBlockBuffer::InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    if (!pRange || !InsertBytes(pRange, pszText, nLength))
        return FALSE;
    return pRange->IsNormalized();
}

BOOL KRXEditBlockBuffer::RangeOffsets(int nLine1, int nCol1, int nLine2, int nCol2, int* pStart,
                                      int* pEnd)
{
    // Most ranges lie in one line (the painter asks for every line's text).
    if (nLine1 == nLine2) {
        // One lookup of the line serves both columns.
        int b = 0, from = 0, to = 0;
        if (!LocateColumns(nLine1, nCol1, nCol2, &b, &from, &to))
            return FALSE;
        *pStart = BlockStart(b) + from;
        *pEnd = BlockStart(b) + to;
        return TRUE;
    }
    // The two ends may come in either order; if one is invalid the outputs stay as they were.
    const int a = PositionToOffset(nLine1, nCol1);
    const int z = PositionToOffset(nLine2, nCol2);
    if (a < 0 || z < 0)
        return FALSE;
    *pStart = std::min(a, z);
    *pEnd = std::max(a, z);
    return TRUE;
}

BOOL KRXEditBlockBuffer::GetText(CString* pText, int nLine1, int nCol1, int nLine2, int nCol2)
{
    int s = 0, e = 0;
    if (nLine2 == -1 || nCol2 == -1) {
        s = PositionToOffset(nLine1, nCol1);
        if (s < 0)
            return FALSE;
        // The start of the next line is the end of this one with its terminators; the last line
        // ends with the text.
        e = nLine1 + 1 < m_nLineCount ? PositionToOffset(nLine1 + 1, 0) : GetTextLength();
    } else if (!RangeOffsets(nLine1, nCol1, nLine2, nCol2, &s, &e)) {
        return FALSE;
    }
    // The string handed in keeps its memory where it is its own and large
    // enough: a caller that reads piece after piece allocates once.
    if (e > s) {
        CopyText(s, e - s, pText->GetBufferSetLength(e - s));
        // The explicit length keeps NUL bytes in the text from cutting the string short.
        pText->ReleaseBuffer(e - s);
    } else {
        pText->Empty();
    }
    return TRUE;
}

int KRXEditBlockBuffer::GetTextPointer(const char** ppText, int nLine1, int nCol1, int nLine2,
                                       int nCol2)
{
    *ppText = NULL;
    // Most ranges lie in one line, as the painter asks for them, and a line
    // lies in one block.
    if (nLine1 == nLine2 && nCol2 != -1) {
        // A column of -1 does not come here: it means the end of the line and is resolved below.
        int b = 0, from = 0, to = 0;
        if (!LocateColumns(nLine1, nCol1, nCol2, &b, &from, &to))
            return 0;
        *ppText = GetAt(b)->GetData() + from;
        return to - from;
    }
    int s = 0, e = 0;
    if (nLine2 == -1 || nCol2 == -1) {
        s = PositionToOffset(nLine1, nCol1);
        if (s < 0)
            return 0;
        e = nLine1 + 1 < m_nLineCount ? PositionToOffset(nLine1 + 1, 0) : GetTextLength();
    } else if (!RangeOffsets(nLine1, nCol1, nLine2, nCol2, &s, &e)) {
        return 0;
    }
    // The end is looked up in the block before, so a range that stops exactly at a boundary is
    // still one piece: with a boundary at 100, 40 to 100 passes and 40 to 101 gives -1. An empty
    // range at 100 would get two different blocks, so it is let through first.
    if (s != e && FindBlock(s, TRUE) != FindBlock(e, FALSE))
        return -1;
    *ppText = GetPointer(s);
    // The bytes are not closed by a NUL at the range's end; the caller must go by this count.
    return e - s;
}

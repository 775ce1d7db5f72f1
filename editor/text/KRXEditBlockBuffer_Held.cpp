// Text that leaves the block buffer and comes back (an edit command's
// text): the blocks wholly inside a range taken out are handed over to the
// held text as they are, and put back as they are, so that taking out and
// putting back many lines costs no copy of their bytes nor any new memory
// for them. Each move is one of the held text's transfers, which say who
// owns the blocks (KRXEditHeldText), made as a step of the pending edits.
#include "KRXEditBlockBuffer.h"

#include "KRXEditHeldText.h"
#include "KRXEditRoom.h"
#include "KRXEditTextLength.h"

#include <utility>

void KRXEditBlockBuffer::HandOverBlocks(int nFirst, int nCount, KRXEditHeldText* pText, CString& head,
                                        CString& tail)
{
    // What can fail comes first: the step's room, then the text's.
    ReserveStep(0, 0, 0);
    pText->Take(head, nCount, [this, nFirst](int i) { return GetAt(nFirst + i); }, tail);

    if (nCount > 0)
        ResizeRun(nFirst, nCount, 0, nFirst);
    RecordStep(Step{Step::HandedOver, nFirst, 0, 0, 0, 0, nCount, pText});
}

void KRXEditBlockBuffer::LendBlocks(int nAt, KRXEditHeldText* pText)
{
    const int count = pText->GetBlockCount();
    // What can fail comes first.
    ReserveStep(0, 0, 0);
    ReserveBlocks(count);

    ResizeRun(nAt, 0, count, nAt);
    int at = nAt;
    pText->Lend([this, &at](KRXEditBufferArray* pBlock) { SetAt(at++, pBlock); });
    RecordStep(Step{Step::Lent, nAt, 0, 0, 0, 0, count, pText});
}

BOOL KRXEditBlockBuffer::CanLend(const KRXEditHeldText& text, int nBlock, int nAt) const
{
    // A block holds whole lines: the blocks go in where a line starts, after
    // the bytes before them, and each ends with this buffer's line break.
    const CString& head = text.GetHead();
    const char* pData = GetAt(nBlock)->GetData();
    const char before = head.IsEmpty() ? (nAt > 0 ? pData[nAt - 1] : m_chTerminator1) : head[head.GetLength() - 1];
    if (before != m_chTerminator1)
        return FALSE;
    for (int i = 0; i < text.GetBlockCount(); ++i) {
        const KRXEditBufferArray& block = text.GetBlock(i);
        const int length = block.GetTextLength();
        if (length == 0 || block.GetData()[length - 1] != m_chTerminator1)
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditBlockBuffer::InsertPieces(KRXEditLineColPair* pRange, const KRXEditHeldText& text)
{
    PendingEdits edits(this);
    KRXEditLineColPair piece(pRange->start, pRange->start);
    BOOL inserted = TRUE;
    text.ForEachPiece([&](const char* p, int n) {
        piece.start = piece.end;
        inserted = inserted && InsertBytes(&piece, p, n);
    });
    if (!inserted)
        return FALSE;
    pRange->end = piece.end;
    edits.Keep();
    return pRange->IsNormalized();
}

BOOL KRXEditBlockBuffer::PutText(KRXEditLineColPair* pRange, KRXEditHeldText* pText)
{
    if (!pRange || !pText)
        return FALSE;
    if (!pText->HasBlocks())
        return InsertText(pRange, pText->GetHead(), pText->GetHead().GetLength());
    KRXEditLineCol start = pRange->start;
    const int off = OffsetOf(&start);
    const int length = pText->GetLength();
    if (off < 0 || length > KRXEditMaxTextLength - m_nTextLength)
        return FALSE;
    pRange->start = start;
    const int b = FindBlock(off, TRUE);
    const int at = off - BlockStart(b);
    if (!CanLend(*pText, b, at))
        return InsertPieces(pRange, *pText);

    PendingEdits edits(this);
    // The block gives way to the blocks of its bytes before the place and
    // the bytes before the held blocks, then the held blocks, then the
    // blocks of the bytes after them and the block's bytes from the place
    // on. A side with no bytes has no block.
    const CString& head = pText->GetHead();
    const CString& tail = pText->GetTail();
    const KRXEditBufferArray* pBlock = GetAt(b);
    BlockList before = Lay(b, at, [&](const ByteSink& add) { add(head, head.GetLength()); });
    BlockList after = Lay(b, 0, [&](const ByteSink& add) {
        add(tail, tail.GetLength());
        add(pBlock->GetData() + at, pBlock->GetTextLength() - at);
    });
    for (BlockList* pSide : {&before, &after})
        if (pSide->size() == 1 && pSide->front()->GetTextLength() == 0)
            pSide->clear();
    const int nBefore = (int)before.size();
    const int nAfter = (int)after.size();
    const int nLent = pText->GetBlockCount();
    int breaks = CountLineBreaks(head, head.GetLength(), NULL);
    for (int i = 0; i < nLent; ++i)
        breaks += (int)pText->GetBlock(i).m_lineStarts.size();
    int lastLine = 0;
    breaks += CountLineBreaks(tail, tail.GetLength(), &lastLine);
    BlockList made;
    made.reserve((size_t)(nBefore + nAfter));
    for (BlockList* pSide : {&before, &after})
        for (std::unique_ptr<KRXEditBufferArray>& pMade : *pSide)
            made.push_back(std::move(pMade));

    ReplaceBlocks(b, 1, made);
    LendBlocks(b + nBefore, pText);
    m_nTextLength += length;
    m_nLineCount += breaks;
    // The bytes before the tail end with a line break.
    pRange->end = KRXEditLineCol(pRange->start.line + breaks, lastLine);
    // Either side may be small: each is made whole, the later first.
    if (nAfter > 0)
        Mend(b + nBefore + nLent + nAfter - 1);
    if (nBefore > 0)
        Mend(b + nBefore - 1);
    edits.Keep();
    return pRange->IsNormalized();
}

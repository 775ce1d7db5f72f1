// The pending edits of the block buffer: each edit records how to take it
// back (the bytes it cut, the blocks it replaced, kept aside) after it has
// allocated what it needs and before it returns, so that the edits made
// since a PendingEdits began can be taken back without allocating anything.
#include "KRXEditBlockBuffer.h"

#include <algorithm>
#include <cstring>

KRXEditBlockBuffer::PendingEdits::PendingEdits(IKRXEditBuffer* pBuffer)
    : PendingEdits(dynamic_cast<KRXEditBlockBuffer*>(pBuffer))
{
}

KRXEditBlockBuffer::PendingEdits::PendingEdits(KRXEditBlockBuffer* pBuffer)
    : m_pBuffer(pBuffer), m_nFirstStep(0), m_nTextLength(0), m_nLineCount(0)
{
    if (!m_pBuffer)
        return;
    m_nFirstStep = m_pBuffer->m_steps.size();
    m_nTextLength = m_pBuffer->m_nTextLength;
    m_nLineCount = m_pBuffer->m_nLineCount;
    ++m_pBuffer->m_nPendingDepth;
}

KRXEditBlockBuffer::PendingEdits::~PendingEdits()
{
    if (!m_pBuffer)
        return;
    m_pBuffer->TakeBack(m_nFirstStep);
    m_pBuffer->m_nTextLength = m_nTextLength;
    m_pBuffer->m_nLineCount = m_nLineCount;
    --m_pBuffer->m_nPendingDepth;
}

void KRXEditBlockBuffer::PendingEdits::Keep()
{
    if (!m_pBuffer)
        return;
    if (--m_pBuffer->m_nPendingDepth == 0)
        m_pBuffer->ForgetSteps();
    m_pBuffer = NULL;
}

void KRXEditBlockBuffer::ReserveSteps(int nMore)
{
    const size_t needed = m_steps.size() + (size_t)nMore;
    if (needed > m_steps.capacity())
        m_steps.reserve(std::max(needed, 2 * m_steps.capacity()));
}

void KRXEditBlockBuffer::ReserveBlocks(int nMore)
{
    if (nMore <= 0)
        return;
    // Grown and cut back again, the array keeps the room.
    const INT_PTR size = GetSize();
    SetSize(size + nMore);
    SetSize(size);
    m_places.Reserve(m_places.GetCount() + nMore);
}

void KRXEditBlockBuffer::TakeBack(size_t nFirst)
{
    if (m_steps.size() <= nFirst)
        return;
    while (m_steps.size() > nFirst) {
        UndoStep(m_steps.back());
        m_steps.pop_back();
    }
    // The places are found again from the blocks. There is room for them:
    // there were this many blocks before.
    m_places.Clear();
    m_places.Insert(0, (int)GetSize());
    m_nFirstStaleBlock = 1;
    m_nHintBlock = 0;
}

void KRXEditBlockBuffer::UndoStep(Step& step)
{
    // Every block array, block and line-start list still has the room it
    // had before the step: growing back into it allocates nothing.
    switch (step.kind) {
    case Step::Inserted: {
        KRXEditBufferArray* pBlock = GetAt(step.block);
        char* pData = pBlock->GetData();
        const int length = pBlock->GetTextLength() - step.length;
        std::memmove(pData + step.at, pData + step.at + step.length, (size_t)(length + 1 - step.at));
        pBlock->SetSize(length + 1);
        std::vector<int>& starts = pBlock->m_lineStarts;
        const auto first = starts.begin() + step.firstStart;
        starts.erase(first, first + step.starts);
        for (auto it = starts.begin() + step.firstStart; it != starts.end(); ++it)
            *it -= step.length;
        break;
    }
    case Step::Cut: {
        KRXEditBufferArray* pBlock = GetAt(step.block);
        const int n = (int)step.bytes.size();
        const int length = pBlock->GetTextLength();
        pBlock->SetSize(length + n + 1);
        char* pData = pBlock->GetData();
        std::memmove(pData + step.at + n, pData + step.at, (size_t)(length + 1 - step.at));
        std::memcpy(pData + step.at, step.bytes.data(), (size_t)n);
        std::vector<int>& starts = pBlock->m_lineStarts;
        for (auto it = starts.begin() + step.firstStart; it != starts.end(); ++it)
            *it += n;
        starts.insert(starts.begin() + step.firstStart, step.cutStarts.begin(), step.cutStarts.end());
        break;
    }
    case Step::Appended: {
        KRXEditBufferArray* pBlock = GetAt(step.block);
        pBlock->SetSize(step.at + 1);
        pBlock->ElementAt(step.at) = '\0';
        pBlock->m_lineStarts.resize((size_t)step.firstStart);
        break;
    }
    case Step::Replaced: {
        for (int i = 0; i < step.count; ++i)
            delete GetAt(step.block + i);
        const int old = (int)step.blocks.size();
        if (old > step.count)
            InsertAt(step.block + step.count, (KRXEditBufferArray*)NULL, old - step.count);
        else if (old < step.count)
            RemoveAt(step.block + old, step.count - old);
        for (int i = 0; i < old; ++i)
            SetAt(step.block + i, step.blocks[(size_t)i]);
        step.blocks.clear();
        break;
    }
    }
}

void KRXEditBlockBuffer::ForgetSteps()
{
    for (Step& step : m_steps)
        for (KRXEditBufferArray* pBlock : step.blocks)
            delete pBlock;
    m_steps.clear();
}

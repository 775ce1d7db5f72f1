// The pending edits of the block buffer: while a PendingEdits lives, each
// edit records how to take it back (the bytes it cut, the blocks it
// replaced, kept aside) after it has made room for everything and before it
// changes anything, so that the edits made since a PendingEdits began can be
// taken back without allocating anything. A record is a few numbers in room
// made beforehand; the room is kept from one edit to the next.
#include "KRXEditBlockBuffer.h"

#include "KRXEditHeldText.h"
#include "KRXEditRoom.h"

#include <cstring>

namespace {

// Kept stores larger than this are freed once their steps are forgotten:
// the room stays for typing, not for the deletion of a whole text.
const size_t kKeptRoom = 64 * 1024;

template <class CONTAINER>
void EmptyStore(CONTAINER& store)
{
    if (store.capacity() * sizeof(store[0]) > kKeptRoom)
        CONTAINER().swap(store);
    else
        store.clear();
}

} // namespace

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
    if (--m_pBuffer->m_nPendingDepth == 0)
        m_pBuffer->ForgetSteps();
}

void KRXEditBlockBuffer::PendingEdits::Keep()
{
    if (!m_pBuffer)
        return;
    if (--m_pBuffer->m_nPendingDepth == 0)
        m_pBuffer->ForgetSteps();
    m_pBuffer = NULL;
}

void KRXEditBlockBuffer::ReserveStep(size_t nBytes, size_t nStarts, size_t nBlocks)
{
    if (!Recording())
        return;
    KRXEditReserveMore(m_steps, 1);
    KRXEditReserveMore(m_keptBytes, nBytes);
    KRXEditReserveMore(m_keptStarts, nStarts);
    KRXEditReserveMore(m_keptBlocks, nBlocks);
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

void KRXEditBlockBuffer::UndoStep(const Step& step)
{
    // Every block array, block and line-start list still has the room it
    // had before the step: growing back into it allocates nothing. What the
    // step kept lies last in the kept stores.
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
        const int n = step.length;
        const int length = pBlock->GetTextLength();
        pBlock->SetSize(length + n + 1);
        char* pData = pBlock->GetData();
        std::memmove(pData + step.at + n, pData + step.at, (size_t)(length + 1 - step.at));
        const size_t keptBytes = m_keptBytes.size() - (size_t)n;
        std::memcpy(pData + step.at, m_keptBytes.data() + keptBytes, (size_t)n);
        m_keptBytes.resize(keptBytes);
        std::vector<int>& starts = pBlock->m_lineStarts;
        for (auto it = starts.begin() + step.firstStart; it != starts.end(); ++it)
            *it += n;
        const auto kept = m_keptStarts.end() - step.starts;
        starts.insert(starts.begin() + step.firstStart, kept, m_keptStarts.end());
        m_keptStarts.erase(kept, m_keptStarts.end());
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
        const int old = step.length;
        if (old > step.count)
            InsertAt(step.block + step.count, (KRXEditBufferArray*)NULL, old - step.count);
        else if (old < step.count)
            RemoveAt(step.block + old, step.count - old);
        const size_t kept = m_keptBlocks.size() - (size_t)old;
        for (int i = 0; i < old; ++i)
            SetAt(step.block + i, m_keptBlocks[kept + (size_t)i]);
        m_keptBlocks.resize(kept);
        break;
    }
    case Step::HandedOver: {
        // The held text was empty: all it holds goes back.
        if (step.count > 0)
            InsertAt(step.block, (KRXEditBufferArray*)NULL, step.count);
        int at = step.block;
        step.held->GiveBack([this, &at](KRXEditBufferArray* pBlock) { SetAt(at++, pBlock); });
        break;
    }
    case Step::Lent:
        // The held text still owns them, and reads as before.
        RemoveAt(step.block, step.count);
        break;
    }
}

void KRXEditBlockBuffer::ForgetSteps()
{
    // Kept, the steps leave what they moved where it is: the blocks a held
    // text lent are the buffer's, those the steps replaced go.
    for (const Step& step : m_steps)
        if (step.kind == Step::Lent)
            step.held->KeepLent();
    for (KRXEditBufferArray* pBlock : m_keptBlocks)
        delete pBlock;
    EmptyStore(m_steps);
    EmptyStore(m_keptBytes);
    EmptyStore(m_keptStarts);
    EmptyStore(m_keptBlocks);
}

// Per-line marker bits and item data of the text model.
#include "KRXEdit.h"

#include "KRXEditMsg.h"
#include "editor_resource.h"

#include <vector>

namespace {

BOOL HasBit(KRXEditItemData* pItem, UINT nBit)
{
    return pItem && pItem->m_bits.GetBit(nBit) != 0;
}

} // namespace

BOOL KRXEdit::TestLineBit(int nLine, UINT nBit)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return FALSE;
    return HasBit(m_itemData.Get(nLine), nBit);
}

void KRXEdit::ToggleLineBit(int nLine, UINT nBit)
{
    SetLineBit(nLine, nBit, !TestLineBit(nLine, nBit));
}

// Creates the line's item if it has none and frees it again when nothing is left in it, so
// clearing the last bit leaves no empty item behind. The gutter message goes out even when the bit
// already had this value.
void KRXEdit::SetLineBit(int nLine, UINT nBit, BOOL bOn)
{
    KRXEditItemData* pItem = GetItemData(nLine);
    if (!pItem)
        return;
    pItem->m_bits.SetBit(nBit, bOn);
    if (pItem->IsEmpty())
        DeleteItemData(nLine);
    KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
    NotifyAll(NULL, &message);
}

void KRXEdit::MarkChangedLines(int nFirst, int nLast)
{
    // The pass ends however the marking ends, an exception included.
    struct Pass
    {
        // A reference to the member and the value it had before, so the destructor puts back an
        // enclosing pass's number when passes nest.
        UINT& current;
        const UINT outer;
        ~Pass() { current = outer; }
    } pass{m_nMarkingPass, m_nMarkingPass};
    // Never 0, which means no pass.
    m_nMarkingPass = ++m_nMarkingPasses ? m_nMarkingPasses : ++m_nMarkingPasses;
    for (int line = nFirst; line <= nLast; ++line)
        SetLineBit(line, KRXEDIT_BIT_CHANGED, TRUE);
}

int KRXEdit::ClearBitAllLines(UINT nBit)
{
    for (int line = FindLineWithBit(0, nBit, TRUE); line >= 0;
         line = FindLineWithBit(0, nBit, TRUE))
        ToggleLineBit(line, nBit);
    return -1;
}

int KRXEdit::FindLineWithBit(int nLine, UINT nBit, BOOL bForward)
{
    const int count = m_itemData.GetCount();
    if (count == 0 || nLine < 0 || nLine >= GetLineCount())
        return -1;
    // The lines after nLine in the direction of the search, wrapping round
    // the text; nLine itself comes last.
    const int split = m_itemData.FindFirstAtOrAfter(bForward ? nLine + 1 : nLine);
    for (int step = 0; step < count; ++step) {
        // split - 1 - step can fall as low as -count, so 2 * count is added to keep the remainder
        // from going negative.
        const int i = bForward ? (split + step) % count : (split - 1 - step + 2 * count) % count;
        if (HasBit(m_itemData.GetItemAt(i), nBit))
            return m_itemData.GetLineAt(i);
    }
    return -1;
}

int KRXEdit::CountLinesWithBit(UINT nBit)
{
    int lines = 0;
    for (int i = 0; i < m_itemData.GetCount(); ++i)
        if (HasBit(m_itemData.GetItemAt(i), nBit))
            ++lines;
    return lines;
}

DWORD KRXEdit::GetLineData(int nLine)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return 0;
    KRXEditItemData* pItem = m_itemData.Get(nLine);
    return pItem ? pItem->m_dwValue : 0;
}

DWORD KRXEdit::SetLineData(int nLine, DWORD dwValue)
{
    KRXEditItemData* pItem = GetItemData(nLine);
    if (!pItem)
        return 0;
    const DWORD previous = pItem->m_dwValue;
    pItem->m_dwValue = dwValue;
    if (pItem->IsEmpty())
        DeleteItemData(nLine);
    return previous;
}

// Adds an item when the line has none; TestLineBit and GetLineData go to m_itemData directly so
// that reading creates nothing.
KRXEditItemData* KRXEdit::GetItemData(int nLine)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return NULL;
    KRXEditItemData* pItem = m_itemData.Get(nLine);
    if (!pItem) {
        pItem = new KRXEditItemData;
        m_itemData.Add(nLine, pItem);
    }
    return pItem;
}

void KRXEdit::DeleteItemData(int nLine)
{
    delete m_itemData.Take(nLine);
}

void KRXEdit::InsertItemDataLines(int nLine, int nCount, BOOL bAtLine)
{
    if (nCount > 0)
        m_itemData.InsertLines(bAtLine ? nLine : nLine + 1, nCount);
}

// The hook sees each item while it is still in the table; only then are the items taken out and
// freed.
void KRXEdit::DeleteItemDataLines(int nFirst, int nLast)
{
    const int from = m_itemData.FindFirstAtOrAfter(nFirst);
    const int to = m_itemData.FindFirstAtOrAfter(nLast + 1);
    for (int i = from; i < to; ++i)
        OnDeleteItemData(m_itemData.GetItemAt(i), m_itemData.GetLineAt(i));
    std::vector<std::pair<int, KRXEditItemData*>> removed;
    m_itemData.RemoveLines(nFirst, nLast, &removed);
    for (const auto& entry : removed)
        delete entry.second;
}

void KRXEdit::OnDeleteItemData(KRXEditItemData*, int)
{
}

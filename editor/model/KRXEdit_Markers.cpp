// Per-line marker bits and item data of the text model.
#include "KRXEdit.h"

#include "KRXEditMsg.h"
#include "editor_resource.h"

#include <DropFailure.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

using skarven::foundation::KeepFirstFailure;

namespace {

using Entry = KRXEditItemDataLines::Entry;

BOOL HasBit(KRXEditItemData* pItem, UINT nBit)
{
    return pItem && pItem->m_bits.GetBit(nBit) != 0;
}

// A line of a changed-only stretch carries the changed bit and nothing else.
BOOL EntryHasBit(const Entry& entry, UINT nBit)
{
    return entry.item ? HasBit(entry.item, nBit) : nBit == KRXEDIT_BIT_CHANGED;
}

int LastLineOf(const Entry& entry)
{
    return entry.line + entry.count - 1;
}

} // namespace

BOOL KRXEdit::TestLineBit(int nLine, UINT nBit)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return FALSE;
    Entry entry;
    return m_itemData.GetEntry(nLine, &entry) && EntryHasBit(entry, nBit);
}

void KRXEdit::ToggleLineBit(int nLine, UINT nBit)
{
    SetLineBit(nLine, nBit, !TestLineBit(nLine, nBit));
}

void KRXEdit::SetLineBit(int nLine, UINT nBit, BOOL bOn)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return;
    if (nBit == KRXEDIT_BIT_CHANGED && !m_itemData.Get(nLine)) {
        // A line without an item keeps the changed mark without one.
        if (bOn)
            m_itemData.MarkChanged(nLine, nLine);
        else
            m_itemData.Take(nLine);
    } else {
        // GetItemData makes an item when the line has none, so even clearing a bit may create one;
        // the emptiness check then takes it out again, after which pItem is gone.
        KRXEditItemData* pItem = GetItemData(nLine);
        pItem->m_bits.SetBit(nBit, bOn);
        if (pItem->IsEmpty())
            DeleteItemData(nLine);
    }
    KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
    NotifyAll(NULL, &message);
}

// Takes a fresh number for the pass and remembers the enclosing one, which the destructor puts
// back, so passes can nest.
KRXEdit::MarkingPass::MarkingPass(KRXEdit& edit) : m_edit(edit), m_nOuter(edit.m_nMarkingPass)
{
    // Never 0, which means no pass.
    m_edit.m_nMarkingPass = ++m_edit.m_nMarkingPasses ? m_edit.m_nMarkingPasses : ++m_edit.m_nMarkingPasses;
}

KRXEdit::MarkingPass::~MarkingPass()
{
    m_edit.m_nMarkingPass = m_nOuter;
}

// Sends one message per line, all under the same pass number. Going through NotifyChange, a
// failing observer inside a history step does not stop the remaining messages.
void KRXEdit::NotifyMarkedLines(int nLines)
{
    MarkingPass pass(*this);
    KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
    for (int line = 0; line < nLines; ++line)
        NotifyChange(&message);
}

// The range is clamped to the text, and every mark is set before the first observer hears of it.
void KRXEdit::MarkChangedLines(int nFirst, int nLast)
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, GetLastLine());
    if (nLast < nFirst)
        return;
    SetChangedMarks(nFirst, nLast);
    NotifyMarkedLines(nLast - nFirst + 1);
}

// The mark lives in two places: as a bit in lines that have an item, and in the container itself
// for lines without one. Nothing is announced here, so CommitLineData can use it too.
void KRXEdit::SetChangedMarks(int nFirst, int nLast)
{
    m_itemData.ForEach(nFirst, nLast, [](const Entry& entry) {
        if (entry.item)
            entry.item->m_bits.SetBit(KRXEDIT_BIT_CHANGED, TRUE);
        return true;
    });
    m_itemData.MarkChanged(nFirst, nLast);
}

int KRXEdit::ClearBitAllLines(UINT nBit)
{
    int cleared = 0;
    // Returning true keeps an entry, false drops it; an emptied item is deleted just before its
    // entry goes. A changed-only run of 10 lines counts as 10, giving one notification per line.
    m_itemData.KeepOnly([&](Entry& entry) {
        if (!EntryHasBit(entry, nBit))
            return true;
        cleared += entry.count;
        if (KRXEditItemData* pItem = entry.item) {
            pItem->m_bits.SetBit(nBit, FALSE);
            if (!pItem->IsEmpty())
                return true;
            delete pItem;
        }
        return false;
    });
    NotifyMarkedLines(cleared);
    return -1;
}

int KRXEdit::FindLineWithBit(int nLine, UINT nBit, BOOL bForward)
{
    if (m_itemData.IsEmpty() || nLine < 0 || nLine >= GetLineCount())
        return -1;
    // The first (or last) line from nFrom to nTo that has the bit.
    auto first = [&](int nFrom, int nTo) {
        int found = -1;
        m_itemData.ForEach(nFrom, nTo, [&](const Entry& entry) {
            if (!EntryHasBit(entry, nBit))
                return true;
            found = std::max(entry.line, nFrom);
            return false;
        });
        return found;
    };
    auto last = [&](int nFrom, int nTo) {
        int found = -1;
        m_itemData.ForEachBackward(nFrom, nTo, [&](const Entry& entry) {
            if (!EntryHasBit(entry, nBit))
                return true;
            found = std::min(LastLineOf(entry), nTo);
            return false;
        });
        return found;
    };
    // The lines after nLine in the direction of the search, wrapping round
    // the text; nLine itself comes last.
    const int lastLine = GetLastLine();
    if (bForward) {
        const int found = first(nLine + 1, lastLine);
        return found >= 0 ? found : first(0, nLine);
    }
    const int found = last(0, nLine - 1);
    return found >= 0 ? found : last(nLine, lastLine);
}

int KRXEdit::CountLinesWithBit(UINT nBit)
{
    int lines = 0;
    m_itemData.ForEach(0, INT_MAX, [&](const Entry& entry) {
        if (EntryHasBit(entry, nBit))
            lines += entry.count;
        return true;
    });
    return lines;
}

// Reading never creates an item, so 0 means a stored zero, no item or a line outside the text.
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
    // Storing 0 may leave the item with nothing to hold; it is then removed, which is why the old
    // value was copied first.
    if (pItem->IsEmpty())
        DeleteItemData(nLine);
    return previous;
}

// Returns NULL only for a line outside the text; otherwise the line has an item afterwards, and
// callers that leave it empty remove it themselves.
KRXEditItemData* KRXEdit::GetItemData(int nLine)
{
    if (nLine < 0 || nLine >= GetLineCount())
        return NULL;
    KRXEditItemData* pItem = m_itemData.Get(nLine);
    if (!pItem) {
        // A line with the changed mark alone gets an item that carries it.
        const BOOL changed = m_itemData.IsChangedOnly(nLine);
        // The mark is read before this call, because Take removes it along with the entry.
        m_itemData.Take(nLine);
        pItem = new KRXEditItemData;
        pItem->m_bits.SetBit(KRXEDIT_BIT_CHANGED, changed);
        m_itemData.Add(nLine, pItem);
    }
    return pItem;
}

// Unlike DeleteItemDataLines, this does not call the delete hook.
void KRXEdit::DeleteItemData(int nLine)
{
    delete m_itemData.Take(nLine);
}

void KRXEdit::InsertItemDataLines(int nLine, int nCount, BOOL bAtLine)
{
    if (nCount > 0)
        m_itemData.InsertLines(bAtLine ? nLine : nLine + 1, nCount);
}

void KRXEdit::DeleteItemDataLines(int nFirst, int nLast)
{
    // The hook may look at the markers: it runs on entries copied first.
    std::vector<Entry> going;
    m_itemData.ForEach(nFirst, nLast, [&](const Entry& entry) {
        going.push_back(entry);
        return true;
    });
    // All hooks run before anything is removed, so one that throws leaves the entries and their
    // items in place.
    for (const Entry& entry : going)
        CallDeleteHook(entry, nFirst, nLast);
    std::vector<Entry> removed;
    m_itemData.RemoveLines(nFirst, nLast, &removed);
    for (const Entry& entry : removed)
        delete entry.item;
}

// A failing hook must not keep the other items from being deleted, so the first failure is
// returned rather than thrown; null means there was none. The entries in lines still point at the
// deleted items afterwards, so they must not be used.
std::exception_ptr KRXEdit::DeleteItemDataOf(KRXEditItemDataLines& lines)
{
    std::exception_ptr failure;
    lines.ForEach(0, INT_MAX, [&](const Entry& entry) {
        try {
            CallDeleteHook(entry, 0, INT_MAX);
        } catch (...) {
            KeepFirstFailure(&failure);
        }
        delete entry.item;
        return true;
    });
    return failure;
}

void KRXEdit::CallDeleteHook(const Entry& entry, int nFirst, int nLast)
{
    if (entry.item) {
        OnDeleteItemData(entry.item, entry.line);
        return;
    }
    // The lines that carry the changed mark alone pass the hook as the
    // items they stand for.
    for (int line = std::max(entry.line, nFirst); line <= std::min(LastLineOf(entry), nLast); ++line) {
        // This item lives for one call only, so the hook must neither keep nor delete it.
        KRXEditItemData changed;
        changed.m_bits.SetBit(KRXEDIT_BIT_CHANGED, TRUE);
        OnDeleteItemData(&changed, line);
    }
}

// Does nothing by itself; CallDeleteHook reaches it before an item is deleted, and the caller does
// the deleting.
void KRXEdit::OnDeleteItemData(KRXEditItemData*, int)
{
}

// The marker data of a text by line. Only lines that carry markers take
// room, so counting and searching the markers costs in proportion to the
// marked lines, and inserting or removing lines moves only the entries below
// the edit. The entries are kept in order with a gap at the place of the
// latest change, so that marking a run of lines one after another (an edit
// marks every line it changed) adds each entry without moving the others.
#pragma once

#include "KRXEditItemData.h"

#include <utility>
#include <vector>

class KRXEditItemDataLines
{
public:
    KRXEditItemDataLines() {}
    KRXEditItemDataLines(const KRXEditItemDataLines&) = delete;
    KRXEditItemDataLines& operator=(const KRXEditItemDataLines&) = delete;

    // The items are owned by the text model, which deletes them.
    KRXEditItemData* Get(int nLine) const;
    // Enters the item for a line that has none.
    void Add(int nLine, KRXEditItemData* pItem);
    // Takes the line's entry out and returns its item (NULL when none).
    KRXEditItemData* Take(int nLine);
    // nCount lines without items come in at nLine: entries from nLine on
    // move down.
    void InsertLines(int nLine, int nCount);
    // Entries nFirst to nLast go away (their items are the caller's, listed
    // in *pRemoved with their lines); later entries move up.
    void RemoveLines(int nFirst, int nLast, std::vector<std::pair<int, KRXEditItemData*>>* pRemoved);

    int GetCount() const { return (int)(m_entries.size() - GapLength()); }
    int GetLineAt(int nIndex) const { return At(nIndex).first; }
    KRXEditItemData* GetItemAt(int nIndex) const { return At(nIndex).second; }
    // The index of the first entry at or after the line.
    int FindFirstAtOrAfter(int nLine) const;

private:
    using Entry = std::pair<int, KRXEditItemData*>;

    size_t GapLength() const { return m_nGapEnd - m_nGapStart; }
    // The storage slot of the entry with index nIndex.
    size_t Slot(int nIndex) const { return (size_t)nIndex < m_nGapStart ? (size_t)nIndex : nIndex + GapLength(); }
    const Entry& At(int nIndex) const { return m_entries[Slot(nIndex)]; }
    Entry& At(int nIndex) { return m_entries[Slot(nIndex)]; }
    // Moves the gap to just before the entry with index nIndex (or the end).
    void MoveGap(int nIndex);
    // Makes room for at least one entry in the gap.
    void WidenGap();

    std::vector<Entry> m_entries; // by line, the slots of the gap unused
    size_t m_nGapStart = 0;
    size_t m_nGapEnd = 0;
};

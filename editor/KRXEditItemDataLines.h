// The marker data of a text by line. Only lines that carry markers take
// room, so counting and searching the markers costs in proportion to the
// marked lines, and inserting or removing lines moves only the entries below
// the edit.
#pragma once

#include "KRXEditItemData.h"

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

    int GetCount() const { return (int)m_entries.size(); }
    int GetLineAt(int nIndex) const { return m_entries[nIndex].first; }
    KRXEditItemData* GetItemAt(int nIndex) const { return m_entries[nIndex].second; }
    // The index of the first entry at or after the line.
    int FindFirstAtOrAfter(int nLine) const;

private:
    std::vector<std::pair<int, KRXEditItemData*>> m_entries; // by line
};

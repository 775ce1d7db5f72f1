// The marker data of a text by line. Only lines that carry markers take
// room, so counting and searching the markers costs in proportion to the
// marked lines, and inserting or removing lines moves only the entries below
// the edit. Lines that carry nothing but the changed mark, as edits leave
// them, are kept as stretches without items of their own until one of them
// is asked for its item: marking the million lines of a paste, or of a text
// set whole, costs one entry.
#pragma once

#include "KRXEditItemData.h"

#include <vector>

class KRXEditItemDataLines
{
public:
    // An item of one line, or (item NULL) a stretch of count lines that
    // carry the changed mark alone.
    struct Entry
    {
        int line;
        int count;
        KRXEditItemData* item;
    };

    KRXEditItemDataLines() {}
    KRXEditItemDataLines(const KRXEditItemDataLines&) = delete;
    KRXEditItemDataLines& operator=(const KRXEditItemDataLines&) = delete;

    // The items are owned by the text model, which deletes them.
    KRXEditItemData* Get(int nLine) const;
    // TRUE for a line of a changed-only stretch.
    BOOL IsChangedOnly(int nLine) const;
    // Enters the item for a line that has neither an item nor the changed
    // mark alone.
    void Add(int nLine, KRXEditItemData* pItem);
    // Takes the line's entry out and returns its item (NULL when none; a
    // line of a changed-only stretch leaves the stretch).
    KRXEditItemData* Take(int nLine);
    // Every line from nFirst to nLast that has no item gets the changed mark
    // alone.
    void MarkChanged(int nFirst, int nLast);
    // nCount lines without items come in at nLine: entries from nLine on
    // move down; a stretch that goes on past nLine is cut there.
    void InsertLines(int nLine, int nCount);
    // The entries of lines nFirst to nLast go away (their items are the
    // caller's, listed in *pRemoved, stretches cut to the range); later
    // entries move up.
    void RemoveLines(int nFirst, int nLast, std::vector<Entry>* pRemoved);

    // Takes the entry out (its item is the caller's); later entries keep
    // their lines.
    void Erase(int nIndex) { m_entries.erase(m_entries.begin() + nIndex); }

    int GetCount() const { return (int)m_entries.size(); }
    // The last line that carries anything, -1 when none does.
    int GetLastLine() const
    {
        return m_entries.empty() ? -1 : m_entries.back().line + m_entries.back().count - 1;
    }
    const Entry& GetEntry(int nIndex) const { return m_entries[(size_t)nIndex]; }
    // The index of the first entry that holds or follows the line.
    int FindFirstAtOrAfter(int nLine) const;

private:
    // The entry that holds the line, -1 when none.
    int FindHolding(int nLine) const;
    // Cuts a stretch so that nLine begins an entry; returns that entry's
    // index (or the index where one would begin).
    int SplitAt(int nLine);

    std::vector<Entry> m_entries; // by line, none overlapping
};

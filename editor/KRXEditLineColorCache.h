// The colour runs the text model has computed, by line. Only coloured lines
// take room: a text of millions of lines of which a screenful has been
// painted holds a screenful of entries, and inserting or removing lines
// moves only the entries below the edit. The lines strictly inside a
// multi-line tag share one entry until one of them is asked for, so a
// comment that runs to the end of a huge text costs one entry.
#pragma once

#include "KRXEditLineColor.h"

#include <vector>

class KRXEditLineColorCache
{
public:
    KRXEditLineColorCache() {}
    ~KRXEditLineColorCache();
    KRXEditLineColorCache(const KRXEditLineColorCache&) = delete;
    KRXEditLineColorCache& operator=(const KRXEditLineColorCache&) = delete;

    // The runs of the line, or NULL when none are cached. A line inside a
    // shared span gets a list of its own here.
    KRXEditLineColor* Get(int nLine);
    // Caches pRuns (owned from now on) for the line, deleting the old list.
    void Set(int nLine, KRXEditLineColor* pRuns);
    // Every line from nFirst to nLast holds the one run (wGroup, 0).
    void SetSpan(int nFirst, int nLast, WORD wGroup);
    // Deletes the runs of the lines nFirst to nLast.
    void Drop(int nFirst, int nLast);
    // nCount lines without runs come in after nLine; later entries move down.
    void InsertLines(int nLine, int nCount);
    // Lines nFirst to nLast go away with their runs; later entries move up.
    void RemoveLines(int nFirst, int nLast);
    void Clear();

private:
    // Lines nFirst to nLast: either one line with its own list, or a span
    // of lines that each hold (wGroup, 0) and have no list yet (pRuns NULL).
    struct Entry
    {
        int nFirst;
        int nLast;
        KRXEditLineColor* pRuns;
        WORD wGroup;
    };

    // The first entry that ends at or after the line.
    std::vector<Entry>::iterator FirstEndingAtOrAfter(int nLine);
    // Cuts entries so that no entry crosses the boundary before nLine.
    void SplitBefore(int nLine);

    std::vector<Entry> m_entries; // in line order, not overlapping
};

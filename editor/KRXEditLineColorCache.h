// The colour runs the text model has computed, by line: one slot per line up
// to the last line coloured, so that a text of millions of lines of which a
// screenful has been painted takes room for a screenful. The lines strictly
// inside a multi-line tag hold a mark of the tag's group instead of a list
// of their own until one of them is asked for, so a comment that runs to
// the end of a huge text costs no list per line. A dropped list stays in its
// slot, marked stale, until the line is coloured again or goes away, so that
// dropping the colours of a whole text costs one pass over its slots and no
// allocation at all.
#pragma once

#include "KRXEditLineColor.h"

#include <cstdint>
#include <vector>

class KRXEditLineColorCache
{
public:
    KRXEditLineColorCache() {}
    ~KRXEditLineColorCache();
    KRXEditLineColorCache(const KRXEditLineColorCache&) = delete;
    KRXEditLineColorCache& operator=(const KRXEditLineColorCache&) = delete;

    // The runs of the line, or NULL when none are cached. A line inside a
    // multi-line tag gets a list of its own here.
    KRXEditLineColor* Get(int nLine);
    // An empty list cached for the line in place of its old runs.
    KRXEditLineColor* Renew(int nLine);
    // Every line from nFirst to nLast holds the one run (wGroup, 0).
    void SetSpan(int nFirst, int nLast, WORD wGroup);
    // Drops the runs of the lines nFirst to nLast.
    void Drop(int nFirst, int nLast);
    // nCount lines without runs come in after nLine; later lines move down.
    void InsertLines(int nLine, int nCount);
    // Lines nFirst to nLast go away with their runs; later lines move up.
    void RemoveLines(int nFirst, int nLast);
    void Clear();

private:
    // A slot holds 0 (no runs), a list's address, a stale list's address
    // with bit 1 set, or the mark of a line inside a tag: the group shifted
    // up by one with bit 0 set. Lists are aligned, so their addresses never
    // have either bit.
    static bool IsMark(uintptr_t slot) { return (slot & 1) != 0; }
    static bool IsList(uintptr_t slot) { return slot != 0 && (slot & 3) == 0; }
    static bool HasList(uintptr_t slot) { return slot != 0 && (slot & 1) == 0; }
    static uintptr_t Mark(WORD wGroup) { return ((uintptr_t)wGroup << 1) | 1; }
    static KRXEditLineColor* ListOf(uintptr_t slot) { return (KRXEditLineColor*)(slot & ~(uintptr_t)3); }

    // The slot's list emptied for reuse, or a new one.
    KRXEditLineColor* ListFor(uintptr_t slot);

    std::vector<uintptr_t> m_slots;
};

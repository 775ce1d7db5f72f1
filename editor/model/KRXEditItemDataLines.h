// The marker data of a text by line. Only lines that carry markers take
// room, so counting and searching the markers costs in proportion to the
// marked lines. Lines that carry nothing but the changed mark, as edits
// leave them, are kept as stretches without items of their own until one of
// them is asked for its item: marking the million lines of a paste, or of a
// text set whole, costs one entry.
//
// The entries are kept in chunks of bounded size. An edit changes the
// entries of one chunk; the chunks below it learn that their lines moved
// through one pending shift (KRXEditShiftedArray), so an edit above a million
// marks costs what it costs above none, Return included.
#pragma once

#include "KRXEditItemData.h"
#include "KRXEditShiftedArray.h"
#include "KRXEditSpliceMap.h"

#include <utility>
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

    // Chunks that grow from now on hold at most this many entries (at least
    // 2); small values exercise the chunk edges in tests.
    void SetMaxChunkEntries(int nEntries) { m_nMaxChunkEntries = nEntries < 2 ? 2 : nEntries; }
    int GetMaxChunkEntries() const { return m_nMaxChunkEntries; }
    // Trades every entry and the chunk size with the other; cannot fail.
    void Swap(KRXEditItemDataLines& other);

    // The items are owned by the text model, which deletes them.
    KRXEditItemData* Get(int nLine) const;
    // TRUE for a line of a changed-only stretch.
    BOOL IsChangedOnly(int nLine) const;
    // The entry that holds the line, in one search; FALSE when none does.
    BOOL GetEntry(int nLine, Entry* pEntry) const;
    // Enters the item for a line that has neither an item nor the changed
    // mark alone.
    void Add(int nLine, KRXEditItemData* pItem);
    // Takes the line's entry out and returns its item (NULL when none; a
    // line of a changed-only stretch leaves the stretch).
    KRXEditItemData* Take(int nLine);
    // Every line from nFirst to nLast that has no item gets the changed mark
    // alone. Lines marked already cost a look-up and change nothing.
    void MarkChanged(int nFirst, int nLast);
    // The same for every line of the runs (in order of lines, apart), in
    // one pass over the entries and the runs however many there are; the
    // items that lie on them are added to *pItems.
    void MarkChanged(const std::vector<KRXEditSpliceMap::LineRun>& runs, std::vector<KRXEditItemData*>* pItems);
    // The runs (in order of lines, apart) whose lines do not all carry the
    // changed mark alone already, into an empty *pUnmarked.
    void FindUnmarked(const std::vector<KRXEditSpliceMap::LineRun>& runs,
                      std::vector<KRXEditSpliceMap::LineRun>* pUnmarked) const;
    // Makes room so that MarkChanged of the one line cannot fail: Ready
    // when it cannot; Marked when the line carries the changed mark alone
    // already, which MarkChanged leaves as it is; NoRoom, changing nothing,
    // when the mark would need a full chunk split, which only MarkChanged
    // itself can make.
    enum MarkRoom
    {
        Ready,
        Marked,
        NoRoom,
    };
    MarkRoom ReserveMarkChanged(int nLine);
    // nCount lines without items come in at nLine: entries from nLine on
    // move down; a stretch that goes on past nLine is cut there.
    void InsertLines(int nLine, int nCount);
    // The entries of lines nFirst to nLast go away (their items are the
    // caller's, listed in *pRemoved, stretches cut to the range); later
    // entries move up.
    void RemoveLines(int nFirst, int nLast, std::vector<Entry>* pRemoved);
    // The entries of lines nFirst to nLast, stretches cut to them, into an
    // empty pOut, on the lines they hold here.
    void CopyLines(int nFirst, int nLast, KRXEditItemDataLines* pOut) const;
    // Lines nFirst to nLast give way to the entries of region, which hold
    // lines nFirst to nLast + nDelta, and the later lines move by nDelta:
    // PrepareRewrite makes everything that needs memory and changes
    // nothing, ApplyRewrite then cannot fail. Only the entries of the lines
    // and of their neighbours are rewritten, within their chunk where it
    // keeps a size it may have, else with the chunks that hold them.
    struct Rewrite
    {
        int delta = 0;
        // Within chunk firstChunk: its entries from firstEntry on, entryCount
        // of them, give way to entries (their lines less the chunk's shift).
        bool inChunk = false;
        int firstChunk = 0;
        int firstEntry = 0;
        int entryCount = 0;
        std::vector<Entry> entries;
        // Otherwise: runs of chunks, in order and apart, each giving way to
        // the chunks made for it; the lines after the last move by delta.
        struct ChunkRun
        {
            int firstChunk = 0;
            int chunkCount = 0;
            std::vector<std::vector<Entry>> chunks;
        };
        std::vector<ChunkRun> chunkRuns;
    };
    void PrepareRewrite(int nFirst, int nLast, int nDelta, const KRXEditItemDataLines& region, Rewrite* pRewrite);
    // The rewrite that makes MarkChanged of the runs, with the items that lie
    // on them added to *pItems: only the chunks the runs fall in, and a
    // neighbour whose stretch one of them meets, are written again, so a few
    // runs among a million entries cost a few chunks.
    void PrepareMarkChanged(const std::vector<KRXEditSpliceMap::LineRun>& runs, std::vector<KRXEditItemData*>* pItems,
                            Rewrite* pRewrite);
    void ApplyRewrite(Rewrite& rewrite);
    // Keeps the entries for which keep (an Entry&, whose item it may
    // change) answers true, in one pass over all of them.
    template <class KEEP>
    void KeepOnly(KEEP keep);

    BOOL IsEmpty() const { return m_chunks.empty(); }
    // The last line that carries anything, -1 when none does.
    int GetLastLine() const;
    // Calls visit (a const Entry&) for each entry that holds a line from
    // nFirst to nLast, in order of lines, until it answers false.
    template <class VISIT>
    void ForEach(int nFirst, int nLast, VISIT visit) const;
    // The same from the last line to the first.
    template <class VISIT>
    void ForEachBackward(int nFirst, int nLast, VISIT visit) const;

private:
    // Where an entry stands: a chunk and an index in it. The place after
    // the last entry is (chunk count, 0).
    struct Place
    {
        int chunk;
        int index;
    };

    int ChunkCount() const { return (int)m_chunks.size(); }
    int EntryCount() const;
    // The chunk an entry put in before the place goes into (there is one).
    int ChunkTaking(const Place& place) const { return IsEnd(place) ? ChunkCount() - 1 : place.chunk; }
    bool IsEnd(const Place& place) const { return place.chunk >= ChunkCount(); }
    // The entry at a place that is not the end, its line as it stands.
    Entry At(const Place& place) const;
    // The entry's stored form, whose line lacks the chunk's shift.
    Entry& Stored(const Place& place) { return m_chunks[(size_t)place.chunk][(size_t)place.index]; }
    Place Next(Place place) const;
    // The end when place is the first.
    Place Previous(Place place) const;
    // The first entry that holds or follows the line.
    Place FindFirstAtOrAfter(int nLine) const;
    // The entry that holds the line; FALSE when none does.
    BOOL FindHolding(int nLine, Place* pPlace) const;
    // Cuts a stretch so that nLine begins an entry; the place of that entry
    // (or of the one that would follow it).
    Place SplitAt(int nLine);
    // Puts the entry in before the place; the place where it now stands.
    Place Insert(const Place& place, const Entry& entry);
    // Takes the entry out; the place of the entry that followed it.
    Place Erase(const Place& place);
    // Moves every entry from the place on by nLines.
    void MoveFrom(const Place& place, int nLines);
    // The chunks (entries on the lines they hold) in place of the entries.
    void TakeChunks(std::vector<std::vector<Entry>>& chunks);
    // The chunk that holds the line, or the one an entry for it would go
    // into.
    int ChunkTakingLine(int nLine) const { return ChunkTaking(FindFirstAtOrAfter(nLine)); }
    // Room in the chunk list for the chunks that the runs of the rewrite
    // add, so that applying it cannot fail.
    void ReserveChunks(const Rewrite& rewrite);
    // Joins the stretch at the place to the stretch before it when they
    // meet.
    void JoinWithPrevious(const Place& place);

    // The entries by line, none overlapping, in chunks of at most
    // m_nMaxChunkEntries, none empty. A chunk's entries store their lines
    // less the chunk's shift.
    std::vector<std::vector<Entry>> m_chunks;
    KRXEditShiftedArray<int> m_shifts;
    int m_nMaxChunkEntries = 512;
    // Room for the first chunk while there is none, made by
    // ReserveMarkChanged.
    std::vector<Entry> m_firstChunk;
};

template <class KEEP>
void KRXEditItemDataLines::KeepOnly(KEEP keep)
{
    std::vector<std::vector<Entry>> chunks;
    KRXEditShiftedArray<int> shifts;
    for (int c = 0; c < ChunkCount(); ++c) {
        std::vector<Entry>& chunk = m_chunks[(size_t)c];
        const int shift = m_shifts.Get(c);
        size_t kept = 0;
        for (Entry entry : chunk) {
            entry.line += shift;
            const bool keepIt = keep(entry);
            entry.line -= shift;
            if (keepIt)
                chunk[kept++] = entry;
        }
        chunk.resize(kept);
        if (!chunk.empty()) {
            shifts.Insert(shifts.GetCount(), 1, shift);
            chunks.push_back(std::move(chunk));
        }
    }
    m_chunks.swap(chunks);
    m_shifts.Swap(shifts);
}

template <class VISIT>
void KRXEditItemDataLines::ForEach(int nFirst, int nLast, VISIT visit) const
{
    for (Place place = FindFirstAtOrAfter(nFirst); !IsEnd(place); place = Next(place)) {
        const Entry entry = At(place);
        if (entry.line > nLast || !visit(entry))
            return;
    }
}

template <class VISIT>
void KRXEditItemDataLines::ForEachBackward(int nFirst, int nLast, VISIT visit) const
{
    Place place = FindFirstAtOrAfter(nLast);
    if (IsEnd(place) || At(place).line > nLast)
        place = Previous(place);
    for (; !IsEnd(place); place = Previous(place)) {
        const Entry entry = At(place);
        if (entry.line + entry.count - 1 < nFirst || !visit(entry))
            return;
    }
}

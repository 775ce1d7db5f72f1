/*
 * Keeps, in order of lines, which lines are marked changed and which carry an item, as entries: an
 * item on one line, or a stretch of changed lines without one. The entries lie in chunks, none of
 * them empty, and each chunk has a shift to add to its stored lines, so moving later lines
 * rewrites one chunk and only the shifts after it. Stretches that touch are joined. Small edits
 * change a place directly; PrepareMarkChanged and PrepareRewrite lay out new entries first, and
 * ApplyRewrite puts them in.
 */
#include "KRXEditItemDataLines.h"

#include "KRXEditRoom.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

using Entry = KRXEditItemDataLines::Entry;

int LastLineOf(const Entry& entry)
{
    return entry.line + entry.count - 1;
}

bool IsStretch(const Entry& entry)
{
    return entry.item == NULL;
}

// Appends the entry, joined to a stretch that ends just before it.
void AppendJoined(std::vector<Entry>* pEntries, const Entry& entry)
{
    if (!pEntries->empty()) {
        Entry& last = pEntries->back();
        if (IsStretch(last) && IsStretch(entry) && LastLineOf(last) + 1 == entry.line) {
            last.count += entry.count;
            return;
        }
    }
    pEntries->push_back(entry);
}

// Entries written in order of lines into chunks of at most a given size,
// each entry joined to a stretch that ends just before it.
class ChunkWriter
{
public:
    explicit ChunkWriter(int nMaxEntries) : m_nMaxEntries((size_t)nMaxEntries) {}

    // A chunk is begun only for an entry about to go into it, so none is left empty. Lines are
    // written unshifted, so these chunks need shifts of zero.
    void Add(const Entry& entry)
    {
        if (!m_chunks.empty()) {
            std::vector<Entry>& last = m_chunks.back();
            const Entry& before = last.back();
            if (IsStretch(before) && IsStretch(entry) && LastLineOf(before) + 1 == entry.line) {
                last.back().count += entry.count;
                return;
            }
            if (last.size() < m_nMaxEntries) {
                last.push_back(entry);
                return;
            }
        }
        m_chunks.emplace_back();
        m_chunks.back().reserve(m_nMaxEntries);
        m_chunks.back().push_back(entry);
    }
    std::vector<std::vector<Entry>>& Chunks() { return m_chunks; }

private:
    size_t m_nMaxEntries;
    std::vector<std::vector<Entry>> m_chunks;
};

using LineRun = KRXEditSpliceMap::LineRun;

// Writes the entries that forEachEntry hands on (each to the function it is
// given, in order of lines) and, as stretches, the lines of the runs from
// pRun to pEnd that none of them holds; the items that lie on the runs are
// added to *pItems.
template <class ENTRIES>
void WriteMarked(ENTRIES forEachEntry, const LineRun* pRun, const LineRun* pEnd, ChunkWriter& out,
                 std::vector<KRXEditItemData*>* pItems)
{
    // The lines before this one are written.
    int from = INT_MIN;
    // The runs' lines before nBefore that no entry holds.
    auto writeRunsBefore = [&](int nBefore) {
        for (; pRun != pEnd && pRun->first < nBefore; ++pRun) {
            const int first = std::max(pRun->first, from);
            const int last = std::min(pRun->last, nBefore - 1);
            if (first <= last)
                out.Add(Entry{first, last - first + 1, NULL});
            if (pRun->last >= nBefore)
                break;
        }
    };
    forEachEntry([&](const Entry& entry) {
        writeRunsBefore(entry.line);
        // The runs that end before this entry have been passed, so a run that begins at or before
        // its line holds that line.
        if (entry.item && pRun != pEnd && pRun->first <= entry.line)
            pItems->push_back(entry.item);
        out.Add(entry);
        from = LastLineOf(entry) + 1;
    });
    writeRunsBefore(INT_MAX);
}

} // namespace

Entry KRXEditItemDataLines::At(const Place& place) const
{
    // Stored lines lack the chunk's shift, so a line must be read through here.
    Entry entry = m_chunks[(size_t)place.chunk][(size_t)place.index];
    entry.line += m_shifts.Get(place.chunk);
    return entry;
}

KRXEditItemDataLines::Place KRXEditItemDataLines::Next(Place place) const
{
    if (++place.index >= (int)m_chunks[(size_t)place.chunk].size()) {
        ++place.chunk;
        place.index = 0;
    }
    return place;
}

KRXEditItemDataLines::Place KRXEditItemDataLines::Previous(Place place) const
{
    if (place.index > 0) {
        --place.index;
        return place;
    }
    // No entry comes before the first, which callers test for with IsEnd. Asked about the end
    // itself, it gives the last entry.
    if (place.chunk == 0)
        return Place{ChunkCount(), 0};
    --place.chunk;
    place.index = (int)m_chunks[(size_t)place.chunk].size() - 1;
    return place;
}

int KRXEditItemDataLines::EntryCount() const
{
    size_t count = 0;
    for (const std::vector<Entry>& chunk : m_chunks)
        count += chunk.size();
    return (int)count;
}

int KRXEditItemDataLines::GetLastLine() const
{
    if (m_chunks.empty())
        return -1;
    const int last = ChunkCount() - 1;
    return LastLineOf(m_chunks.back().back()) + m_shifts.Get(last);
}

KRXEditItemDataLines::Place KRXEditItemDataLines::FindFirstAtOrAfter(int nLine) const
{
    // The first chunk that reaches the line, then the entry in it.
    int lo = 0, hi = ChunkCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (LastLineOf(m_chunks[(size_t)mid].back()) + m_shifts.Get(mid) < nLine)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == ChunkCount())
        return Place{lo, 0};
    const std::vector<Entry>& chunk = m_chunks[(size_t)lo];
    const int local = nLine - m_shifts.Get(lo);
    const auto it = std::lower_bound(chunk.begin(), chunk.end(), local,
                                     [](const Entry& e, int line) { return LastLineOf(e) < line; });
    return Place{lo, (int)(it - chunk.begin())};
}

BOOL KRXEditItemDataLines::FindHolding(int nLine, Place* pPlace) const
{
    *pPlace = FindFirstAtOrAfter(nLine);
    // The entry found reaches the line; it holds it only if it also begins by then.
    return !IsEnd(*pPlace) && At(*pPlace).line <= nLine;
}

// Makes the line a boundary and returns the first entry that begins at or after it. A stretch 3 to
// 7 split at 5 keeps count 2, followed by a new entry at 5 with count 3. The halves touch, so
// callers move, erase or rejoin them.
KRXEditItemDataLines::Place KRXEditItemDataLines::SplitAt(int nLine)
{
    const Place place = FindFirstAtOrAfter(nLine);
    if (IsEnd(place))
        return place;
    const Entry entry = At(place);
    if (entry.line >= nLine)
        return place;
    // Only a stretch holds more than one line.
    Stored(place).count = nLine - entry.line;
    return Insert(Place{place.chunk, place.index + 1}, Entry{nLine, LastLineOf(entry) - nLine + 1, NULL});
}

KRXEditItemDataLines::Place KRXEditItemDataLines::Insert(const Place& place, const Entry& entry)
{
    // The first chunk takes the vector that ReserveMarkChanged may have given room to, so that
    // this first entry needs no new memory.
    if (m_chunks.empty()) {
        m_chunks.push_back(std::move(m_firstChunk));
        m_firstChunk = std::vector<Entry>();
        m_shifts.Insert(0, 1, 0);
    }
    const int c = ChunkTaking(place);
    const Place at = IsEnd(place) ? Place{c, (int)m_chunks[(size_t)c].size()} : place;
    std::vector<Entry>& chunk = m_chunks[(size_t)at.chunk];
    const int shift = m_shifts.Get(at.chunk);
    chunk.insert(chunk.begin() + at.index, Entry{entry.line - shift, entry.count, entry.item});
    if ((int)chunk.size() <= m_nMaxChunkEntries)
        return at;
    // A full chunk gives its second half to a new chunk with the same shift.
    const int half = (int)chunk.size() / 2;
    // With a limit of 4, a fifth entry leaves 2 here and moves 3 on; an entry put at index 3 is
    // then at index 1 of the new chunk. Places found earlier may no longer fit.
    std::vector<Entry> second(chunk.begin() + half, chunk.end());
    chunk.resize((size_t)half);
    m_chunks.insert(m_chunks.begin() + at.chunk + 1, std::move(second));
    m_shifts.Insert(at.chunk + 1, 1, shift);
    return at.index < half ? at : Place{at.chunk + 1, at.index - half};
}

KRXEditItemDataLines::Place KRXEditItemDataLines::Erase(const Place& place)
{
    std::vector<Entry>& chunk = m_chunks[(size_t)place.chunk];
    chunk.erase(chunk.begin() + place.index);
    // The searches read each chunk's last entry, so an empty chunk has to go. The same chunk
    // number then names the one that followed.
    if (chunk.empty()) {
        m_chunks.erase(m_chunks.begin() + place.chunk);
        m_shifts.Remove(place.chunk, 1);
        return Place{place.chunk, 0};
    }
    if (place.index < (int)chunk.size())
        return place;
    return Place{place.chunk + 1, 0};
}

void KRXEditItemDataLines::MoveFrom(const Place& place, int nLines)
{
    if (IsEnd(place) || nLines == 0)
        return;
    // Entries before the place must stay, so its own chunk moves entry by entry; the later chunks
    // move whole, by their shifts.
    std::vector<Entry>& chunk = m_chunks[(size_t)place.chunk];
    for (size_t i = (size_t)place.index; i < chunk.size(); ++i)
        chunk[i].line += nLines;
    m_shifts.Shift(place.chunk + 1, nLines);
}

void KRXEditItemDataLines::JoinWithPrevious(const Place& place)
{
    if (IsEnd(place))
        return;
    const Place previous = Previous(place);
    if (IsEnd(previous))
        return;
    const Entry before = At(previous);
    const Entry after = At(place);
    if (IsStretch(before) && IsStretch(after) && LastLineOf(before) + 1 == after.line) {
        Stored(previous).count += after.count;
        Erase(place);
    }
}

KRXEditItemData* KRXEditItemDataLines::Get(int nLine) const
{
    // NULL means no item, whether the line is only marked changed or carries nothing;
    // IsChangedOnly tells the two apart.
    Entry entry;
    return GetEntry(nLine, &entry) ? entry.item : NULL;
}

BOOL KRXEditItemDataLines::GetEntry(int nLine, Entry* pEntry) const
{
    Place place;
    if (!FindHolding(nLine, &place))
        return FALSE;
    *pEntry = At(place);
    return TRUE;
}

BOOL KRXEditItemDataLines::IsChangedOnly(int nLine) const
{
    Entry entry;
    return GetEntry(nLine, &entry) && IsStretch(entry);
}

// No entry may hold the line yet: an item put in ahead of a stretch that covers its line would
// leave two entries for that line.
void KRXEditItemDataLines::Add(int nLine, KRXEditItemData* pItem)
{
    Insert(FindFirstAtOrAfter(nLine), Entry{nLine, 1, pItem});
}

KRXEditItemData* KRXEditItemDataLines::Take(int nLine)
{
    Place place;
    if (!FindHolding(nLine, &place))
        return NULL;
    KRXEditItemData* pItem = At(place).item;
    SplitAt(nLine);
    SplitAt(nLine + 1);
    Erase(FindFirstAtOrAfter(nLine));
    return pItem;
}

// Fills the gaps between entries and leaves item lines as they are. With an item on 5 and a
// stretch 9 to 10, marking 3 to 8 adds 3 to 4, passes 5, adds 6 to 8 and joins 9 to 10 to it,
// giving 6 to 10.
void KRXEditItemDataLines::MarkChanged(int nFirst, int nLast)
{
    Place place = FindFirstAtOrAfter(nFirst);
    for (int next = nFirst; next <= nLast;) {
        if (!IsEnd(place) && At(place).line <= next) {
            // Marked already, or an item's line.
            next = LastLineOf(At(place)) + 1;
            place = Next(place);
            continue;
        }
        // Lines next to gapEnd carry nothing: a stretch, joined to one that
        // ends just before.
        const int gapEnd = IsEnd(place) ? nLast : std::min(At(place).line - 1, nLast);
        Place stretch = Previous(place);
        if (!IsEnd(stretch) && IsStretch(At(stretch)) && LastLineOf(At(stretch)) + 1 == next) {
            Stored(stretch).count += gapEnd - next + 1;
        } else {
            stretch = Insert(place, Entry{next, gapEnd - next + 1, NULL});
            // The insert may have divided the chunk, so the next place is taken from the one it
            // returned.
            place = Next(stretch);
        }
        next = gapEnd + 1;
        // A stretch that begins just after joins it as well.
        if (!IsEnd(place) && IsStretch(At(place)) && At(place).line == next) {
            Stored(stretch).count += At(place).count;
            next = LastLineOf(At(stretch)) + 1;
            place = Erase(place);
        }
    }
}

void KRXEditItemDataLines::MarkChanged(const std::vector<KRXEditSpliceMap::LineRun>& runs,
                                       std::vector<KRXEditItemData*>* pItems)
{
    if (runs.size() == 1) {
        // One run, as an edit of one range leaves: in place.
        ForEach(runs.front().first, runs.front().last, [pItems](const Entry& entry) {
            if (entry.item)
                pItems->push_back(entry.item);
            return true;
        });
        // Item lines are passed over here, which is why their items are handed out separately.
        MarkChanged(runs.front().first, runs.front().last);
        return;
    }
    if (runs.empty())
        return;
    // The entries and the runs are merged into new chunks: a search for
    // each run would cost as much again as the run itself.
    ChunkWriter out(m_nMaxChunkEntries);
    WriteMarked(
        [this](auto write) {
            for (Place place{0, 0}; !IsEnd(place); place = Next(place))
                write(At(place));
        },
        runs.data(), runs.data() + runs.size(), out, pItems);
    // The old entries stay untouched until here, so running out of memory while merging leaves the
    // lines as they were.
    TakeChunks(out.Chunks());
}

// Works out the chunks that marking the runs will give, without changing an entry; ApplyRewrite
// puts them in. The runs must be in order of lines. Chunks that no group of runs covers are kept
// as they are.
void KRXEditItemDataLines::PrepareMarkChanged(const std::vector<LineRun>& runs, std::vector<KRXEditItemData*>* pItems,
                                              Rewrite* pRewrite)
{
    pRewrite->delta = 0;
    pRewrite->inChunk = false;
    pRewrite->chunkRuns.clear();
    const LineRun* const end = runs.data() + runs.size();
    for (const LineRun* group = runs.data(); group != end;) {
        // A run, and the stretches just before and after it that it joins,
        // lie in the chunks that take the line before it and the line after
        // it; the runs that follow within the last of those go with it.
        Rewrite::ChunkRun rewritten;
        const LineRun* next = end;
        if (!m_chunks.empty()) {
            rewritten.firstChunk = ChunkTakingLine(group->first - 1);
            int last = ChunkTakingLine(group->last + 1);
            auto lastLineOfChunk = [this](int nChunk) {
                // Lines past the last entry belong to the last chunk as well, so no later run can
                // lie beyond it.
                if (nChunk + 1 == ChunkCount())
                    return INT_MAX;
                return LastLineOf(m_chunks[(size_t)nChunk].back()) + m_shifts.Get(nChunk);
            };
            int lastChunkEnd = lastLineOfChunk(last);
            for (next = group + 1; next != end; ++next) {
                // A run that starts within the last chunk needs no search. A new group begins only
                // in a later chunk, so groups share no chunk and ascend, as ApplyRewrite needs.
                if (next->first - 1 > lastChunkEnd && ChunkTakingLine(next->first - 1) > last)
                    break;
                if (next->last + 1 > lastChunkEnd) {
                    last = std::max(last, ChunkTakingLine(next->last + 1));
                    lastChunkEnd = lastLineOfChunk(last);
                }
            }
            rewritten.chunkCount = last - rewritten.firstChunk + 1;
        }
        ChunkWriter out(m_nMaxChunkEntries);
        const int lastChunk = rewritten.firstChunk + rewritten.chunkCount - 1;
        WriteMarked(
            [&](auto write) {
                for (Place place{rewritten.firstChunk, 0}; !IsEnd(place) && place.chunk <= lastChunk;
                     place = Next(place))
                    write(At(place));
            },
            group, next, out, pItems);
        rewritten.chunks.swap(out.Chunks());
        pRewrite->chunkRuns.push_back(std::move(rewritten));
        group = next;
    }
    ReserveChunks(*pRewrite);
}

void KRXEditItemDataLines::ReserveChunks(const Rewrite& rewrite)
{
    int count = ChunkCount();
    for (const Rewrite::ChunkRun& run : rewrite.chunkRuns)
        count += (int)run.chunks.size() - run.chunkCount;
    // Grows by at least half, so that steady growth seldom moves the chunks: with capacity 10 and
    // 11 needed, 15 are reserved.
    if ((size_t)count > m_chunks.capacity())
        m_chunks.reserve(std::max((size_t)count, m_chunks.capacity() * 3 / 2));
    m_shifts.Reserve(count);
}

void KRXEditItemDataLines::Swap(KRXEditItemDataLines& other)
{
    m_chunks.swap(other.m_chunks);
    m_shifts.Swap(other.m_shifts);
    std::swap(m_nMaxChunkEntries, other.m_nMaxChunkEntries);
    m_firstChunk.swap(other.m_firstChunk);
}

void KRXEditItemDataLines::TakeChunks(std::vector<std::vector<Entry>>& chunks)
{
    // The new shifts are made before anything is swapped, so running out of memory here keeps the
    // old chunks. They are zero because the new lines are written unshifted.
    KRXEditShiftedArray<int> shifts;
    shifts.Insert(0, (int)chunks.size(), 0);
    m_chunks.swap(chunks);
    m_shifts.Swap(shifts);
}

// Lists the runs that still need marking, in one walk, as the runs come in order of lines. A run
// is marked only when a single stretch holds it whole, which suffices because touching stretches
// are joined: with a stretch 3 to 7, run 4 to 6 is marked and 6 to 8 is listed.
void KRXEditItemDataLines::FindUnmarked(const std::vector<KRXEditSpliceMap::LineRun>& runs,
                                        std::vector<KRXEditSpliceMap::LineRun>* pUnmarked) const
{
    if (runs.empty())
        return;
    Place place = FindFirstAtOrAfter(runs.front().first);
    for (const KRXEditSpliceMap::LineRun& run : runs) {
        while (!IsEnd(place) && LastLineOf(At(place)) < run.first)
            place = Next(place);
        const bool marked = !IsEnd(place) && IsStretch(At(place)) && At(place).line <= run.first &&
                            LastLineOf(At(place)) >= run.last;
        if (!marked)
            pUnmarked->push_back(run);
    }
}

// Makes room so that MarkChanged for this line allocates nothing. Marked means a stretch holds the
// line; Ready, that an item holds it or room was made; NoRoom, that the chunk is at its limit and
// an insert would divide it.
KRXEditItemDataLines::MarkRoom KRXEditItemDataLines::ReserveMarkChanged(int nLine)
{
    // One line gets at most one entry, put in before the first entry that
    // holds or follows it.
    const Place place = FindFirstAtOrAfter(nLine);
    if (!IsEnd(place) && At(place).line <= nLine)
        return IsStretch(At(place)) ? Marked : Ready;
    if (m_chunks.empty()) {
        KRXEditReserveMore(m_chunks, 1);
        m_shifts.Reserve(1);
        KRXEditReserveMore(m_firstChunk, 1);
        return Ready;
    }
    std::vector<Entry>& chunk = m_chunks[(size_t)ChunkTaking(place)];
    if ((int)chunk.size() >= m_nMaxChunkEntries)
        return NoRoom;
    KRXEditReserveMore(chunk, 1);
    return Ready;
}

void KRXEditItemDataLines::InsertLines(int nLine, int nCount)
{
    // Lines put into a stretch do not join it: with a stretch 3 to 7, 2 lines inserted at 5 leave
    // 3 to 4 and 7 to 9.
    if (nCount > 0)
        MoveFrom(SplitAt(nLine), nCount);
}

void KRXEditItemDataLines::RemoveLines(int nFirst, int nLast, std::vector<Entry>* pRemoved)
{
    pRemoved->clear();
    if (nLast < nFirst)
        return;
    SplitAt(nFirst);
    SplitAt(nLast + 1);
    // Searched for only now, since the second split may divide the chunk the first one worked in.
    const Place from = FindFirstAtOrAfter(nFirst);
    const Place to = FindFirstAtOrAfter(nLast + 1);
    for (Place place = from; !IsEnd(place) && (place.chunk != to.chunk || place.index != to.index);
         place = Next(place))
        pRemoved->push_back(At(place));
    // The entries go in whole runs: those of the first chunk from its
    // place, the chunks between, those of the last chunk before its place.
    Place after = to;
    if (!pRemoved->empty()) {
        if (from.chunk == to.chunk) {
            std::vector<Entry>& chunk = m_chunks[(size_t)from.chunk];
            chunk.erase(chunk.begin() + from.index, chunk.begin() + to.index);
            after = from;
        } else {
            // The last chunk keeps the entry at to, so it cannot become empty. It is trimmed while
            // to.chunk still names it, before the chunks between go.
            if (!IsEnd(to)) {
                std::vector<Entry>& last = m_chunks[(size_t)to.chunk];
                last.erase(last.begin(), last.begin() + to.index);
            }
            std::vector<Entry>& first = m_chunks[(size_t)from.chunk];
            first.erase(first.begin() + from.index, first.end());
            m_chunks.erase(m_chunks.begin() + from.chunk + 1, m_chunks.begin() + to.chunk);
            m_shifts.Remove(from.chunk + 1, to.chunk - from.chunk - 1);
            after = Place{from.chunk + 1, 0};
        }
        // A chunk left empty goes.
        if (m_chunks[(size_t)from.chunk].empty()) {
            m_chunks.erase(m_chunks.begin() + from.chunk);
            m_shifts.Remove(from.chunk, 1);
            after = Place{from.chunk, 0};
        } else if (after.chunk == from.chunk && after.index == (int)m_chunks[(size_t)from.chunk].size()) {
            after = Place{from.chunk + 1, 0};
        }
    }
    MoveFrom(after, nFirst - nLast - 1);
    // Stretches on either side of the removed lines now meet.
    JoinWithPrevious(after);
}

void KRXEditItemDataLines::CopyLines(int nFirst, int nLast, KRXEditItemDataLines* pOut) const
{
    pOut->m_nMaxChunkEntries = m_nMaxChunkEntries;
    ChunkWriter out(m_nMaxChunkEntries);
    ForEach(nFirst, nLast, [&](const Entry& entry) {
        const int first = std::max(entry.line, nFirst);
        const int last = std::min(LastLineOf(entry), nLast);
        out.Add(Entry{first, last - first + 1, entry.item});
        return true;
    });
    pOut->TakeChunks(out.Chunks());
}

// Plans the replacement of the entries on nFirst to nLast by those of region, numbered as after
// the edit, with later lines moved by nDelta. Only room is reserved yet. The plan names chunks and
// entries by index, so ApplyRewrite must come before any other change to them.
void KRXEditItemDataLines::PrepareRewrite(int nFirst, int nLast, int nDelta, const KRXEditItemDataLines& region,
                                          Rewrite* pRewrite)
{
    // The entries from the last one before the lines to the first one after
    // them give way: the region's entries at either end may join those.
    const Place from = FindFirstAtOrAfter(nFirst);
    const Place before = Previous(from);
    const Place after = FindFirstAtOrAfter(nLast + 1);
    // This is the end only when there are no entries at all; otherwise start to last spans at
    // least one.
    const Place start = !IsEnd(before) ? before : from;
    const Place last = !IsEnd(after) ? after : Previous(Place{ChunkCount(), 0});
    std::vector<Entry> earlier;
    std::vector<Entry> later;
    int replaced = 0;
    for (Place place = start; !IsEnd(place); place = Next(place)) {
        const Entry entry = At(place);
        ++replaced;
        if (entry.line < nFirst)
            earlier.push_back(Entry{entry.line, std::min(entry.count, nFirst - entry.line), entry.item});
        if (LastLineOf(entry) > nLast) {
            const int first = std::max(entry.line, nLast + 1);
            later.push_back(Entry{first + nDelta, LastLineOf(entry) - first + 1, entry.item});
        }
        if (place.chunk == last.chunk && place.index == last.index)
            break;
    }
    // The entries that take their place, in order, to add.
    auto replacing = [&](auto add) {
        for (const Entry& entry : earlier)
            add(entry);
        region.ForEach(nFirst, INT_MAX, [&add](const Entry& entry) {
            add(entry);
            return true;
        });
        for (const Entry& entry : later)
            add(entry);
    };
    pRewrite->delta = nDelta;
    pRewrite->chunkRuns.clear();

    // Within one chunk that keeps a size it may have, the entries change in
    // place and the later ones of the chunk move.
    std::vector<Entry> entries;
    bool built = false;
    const size_t most = earlier.size() + (size_t)region.EntryCount() + later.size();
    if (!IsEnd(start) && start.chunk == last.chunk &&
        m_chunks[(size_t)start.chunk].size() - (size_t)replaced + most <= (size_t)m_nMaxChunkEntries) {
        std::vector<Entry>& chunk = m_chunks[(size_t)start.chunk];
        replacing([&entries](const Entry& entry) { AppendJoined(&entries, entry); });
        built = true;
        const size_t size = chunk.size() - (size_t)replaced + entries.size();
        // A chunk this would leave empty cannot be changed in place, since no chunk may be empty;
        // the layout below then drops it.
        if (size > 0) {
            pRewrite->inChunk = true;
            pRewrite->firstChunk = start.chunk;
            pRewrite->firstEntry = start.index;
            pRewrite->entryCount = replaced;
            const int shift = m_shifts.Get(start.chunk);
            // The chunk keeps its shift, so it is taken off the new entries here.
            for (Entry& entry : entries)
                entry.line -= shift;
            pRewrite->entries.swap(entries);
            // Reserved now, so that ApplyRewrite inserts without allocating.
            if (size > chunk.capacity())
                chunk.reserve(std::max(size, chunk.capacity() * 3 / 2));
            return;
        }
    }
    // Otherwise the chunks that hold them are laid out again, with their
    // other entries, a chunk at a time.
    pRewrite->inChunk = false;
    Rewrite::ChunkRun rewritten;
    rewritten.firstChunk = IsEnd(start) ? ChunkCount() : start.chunk;
    rewritten.chunkCount = IsEnd(start) ? 0 : last.chunk - start.chunk + 1;
    ChunkWriter out(m_nMaxChunkEntries);
    auto add = [&out](const Entry& entry) { out.Add(entry); };
    if (!IsEnd(start)) {
        for (Place place{start.chunk, 0}; place.index < start.index; place = Next(place))
            out.Add(At(place));
    }
    if (built) {
        for (const Entry& entry : entries)
            out.Add(entry);
    } else {
        replacing(add);
    }
    if (!IsEnd(start)) {
        // The rest of the last chunk moves here, entry by entry, since the new chunks have no
        // shift; later chunks get nDelta through theirs in ApplyRewrite.
        for (Place place = Next(last); !IsEnd(place) && place.chunk == last.chunk; place = Next(place)) {
            const Entry entry = At(place);
            out.Add(Entry{entry.line + nDelta, entry.count, entry.item});
        }
    }
    rewritten.chunks.swap(out.Chunks());
    pRewrite->chunkRuns.push_back(std::move(rewritten));
    ReserveChunks(*pRewrite);
}

void KRXEditItemDataLines::ApplyRewrite(Rewrite& rewrite)
{
    if (rewrite.inChunk) {
        const int c = rewrite.firstChunk;
        std::vector<Entry>& chunk = m_chunks[(size_t)c];
        const auto at = chunk.begin() + rewrite.firstEntry;
        chunk.erase(at, at + rewrite.entryCount);
        chunk.insert(chunk.begin() + rewrite.firstEntry, rewrite.entries.begin(), rewrite.entries.end());
        // The new entries are numbered for after the edit already; only those behind them still
        // move.
        for (size_t i = (size_t)rewrite.firstEntry + rewrite.entries.size(); i < chunk.size(); ++i)
            chunk[i].line += rewrite.delta;
        m_shifts.Shift(c + 1, rewrite.delta);
        rewrite.entries.clear();
        return;
    }
    if (rewrite.chunkRuns.empty())
        return;
    const Rewrite::ChunkRun& lastRun = rewrite.chunkRuns.back();
    // Shifted while the chunks still have the numbers the rewrite was planned with; the loop below
    // may change them.
    m_shifts.Shift(lastRun.firstChunk + lastRun.chunkCount, rewrite.delta);
    // From the last run back, so that the chunks of those before stay
    // where they were counted.
    for (auto run = rewrite.chunkRuns.rbegin(); run != rewrite.chunkRuns.rend(); ++run) {
        const int first = run->firstChunk;
        const int count = run->chunkCount;
        const int made = (int)run->chunks.size();
        // The new chunks take the old ones' places and hold their lines as
        // they are; only a change in their number moves the chunks after
        // them.
        const int kept = std::min(count, made);
        for (int i = 0; i < kept; ++i) {
            // The old entries go into the run, to be freed with it; the shift becomes zero because
            // the new lines are written unshifted.
            m_chunks[(size_t)(first + i)].swap(run->chunks[(size_t)i]);
            m_shifts.Set(first + i, 0);
        }
        // With 2 old chunks and 3 new ones, 2 are swapped and the third is inserted; with 3 old
        // and 2 new, the third old one is erased.
        if (count > made) {
            m_chunks.erase(m_chunks.begin() + first + made, m_chunks.begin() + first + count);
            m_shifts.Remove(first + made, count - made);
        } else if (made > count) {
            m_chunks.insert(m_chunks.begin() + first + count, std::make_move_iterator(run->chunks.begin() + count),
                            std::make_move_iterator(run->chunks.end()));
            m_shifts.Insert(first + count, made - count, 0);
        }
    }
    rewrite.chunkRuns.clear();
}

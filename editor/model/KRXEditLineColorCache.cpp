/*
 * Gives each line the number of a counted list of colour runs, so that lines with equal runs in an
 * equal state point at one list. A line goes through Locate to a chunk and an index in it, and the
 * entry there, without its stale bit, is a place in m_lists. Put and RemoveLines keep the holder
 * counts in step with the entries, while m_byHash finds an existing list by its content. Locate
 * searches m_starts, so whatever changes the length of a chunk before the last must renumber the
 * chunks after it.
 */
#include "KRXEditLineColorCache.h"

#include <algorithm>
#include <cstring>

namespace {

// Chunks are made this long, and cut again when an insertion makes one
// twice as long.
const int kChunkLines = 1024;

size_t HashOf(const KRXEditLineColor& runs, const KRXEditLineColorCache::State& state)
{
    // FNV-1a over the state and the runs.
    unsigned long long h = 14695981039346656037ull;
    auto mix = [&h](unsigned long long v) { h = (h ^ v) * 1099511628211ull; };
    mix((unsigned)state.group);
    mix((unsigned)state.endColumn);
    mix(state.highlighted);
    const KRXEditTextColor* p = runs.GetData();
    for (INT_PTR i = 0; i < runs.GetSize(); ++i)
        mix(p[i].m_dwValue);
    // The table takes the low bits: the high ones are folded into them.
    return (size_t)(h ^ (h >> 32));
}

// The index starts with this many slots.
const size_t kFirstIndexSize = 1024;

bool SameRuns(const KRXEditLineColor& a, const KRXEditLineColor& b)
{
    // The sizes go first, so that empty lists, which may have no data pointer, never reach memcmp.
    // Comparing bytes is exact because a run is a single DWORD without padding.
    return a.GetSize() == b.GetSize() &&
           (a.GetSize() == 0 ||
            std::memcmp(a.GetData(), b.GetData(), (size_t)a.GetSize() * sizeof(KRXEditTextColor)) == 0);
}

} // namespace

// One list and the lines that hold it.
struct KRXEditLineColorCache::List
{
    KRXEditLineColor runs;
    State state;
    // Kept so that a probe can reject most lists without comparing runs, and so that Unindex finds
    // the list's home slot without hashing again.
    size_t hash;
    // Counts line entries, stale ones included.
    size_t holders;
};

// Slot 0 of m_lists is NULL from the start, so entry 0 looks up as "no list" without a test of its
// own.
KRXEditLineColorCache::KRXEditLineColorCache() : m_nLines(0), m_nHint(0), m_lists(1, NULL), m_nListCount(0)
{
}

KRXEditLineColorCache::~KRXEditLineColorCache()
{
    Clear();
}

int KRXEditLineColorCache::Locate(int nLine, int* pIndex) const
{
    if (nLine < 0 || nLine >= m_nLines)
        return -1;
    // Colouring and painting go down the lines: the chunk of the last
    // lookup or the next one holds the line, mostly.
    auto holds = [&](int k) {
        return k < (int)m_chunks.size() && m_starts[(size_t)k] <= nLine &&
               nLine < m_starts[(size_t)k] + m_chunks[(size_t)k].count;
    };
    int k = m_nHint;
    if (!holds(k)) {
        if (holds(k + 1))
            ++k;
        else
            k = (int)(std::upper_bound(m_starts.begin(), m_starts.end(), nLine) - m_starts.begin()) - 1;
    }
    m_nHint = k;
    *pIndex = nLine - m_starts[(size_t)k];
    return k;
}

KRXEditLineColorCache::List* KRXEditLineColorCache::At(int nLine) const
{
    int index = 0;
    const int k = Locate(nLine, &index);
    if (k < 0 || m_chunks[(size_t)k].lines.empty())
        return NULL;
    const unsigned entry = m_chunks[(size_t)k].lines[(size_t)index];
    return entry & kStale ? NULL : m_lists[entry];
}

KRXEditLineColor* KRXEditLineColorCache::Get(int nLine, const State& state) const
{
    List* pList = At(nLine);
    return pList && pList->state == state ? &pList->runs : NULL;
}

KRXEditLineColor* KRXEditLineColorCache::Find(int nLine, State* pState) const
{
    List* pList = At(nLine);
    if (!pList)
        return NULL;
    *pState = pList->state;
    return &pList->runs;
}

KRXEditLineColor* KRXEditLineColorCache::Put(int nLine, const KRXEditLineColor& runs, const State& state)
{
    if (nLine < 0)
        return NULL;
    // Must come before Locate, which finds only lines already kept. Nothing after it adds chunks
    // or entries, so the references to the chunk and the slot stay good.
    Extend(nLine + 1);
    int index = 0;
    Chunk& chunk = m_chunks[(size_t)Locate(nLine, &index)];
    if (chunk.lines.empty()) {
        // The chunk at the end fills up line by line as colouring goes down.
        chunk.lines.reserve((size_t)std::max(chunk.count, kChunkLines));
        chunk.lines.assign((size_t)chunk.count, 0);
    }
    unsigned& slot = chunk.lines[(size_t)index];
    const unsigned old = slot & ~kStale;
    List* pOld = m_lists[old];
    if (pOld && SameRuns(pOld->runs, runs)) {
        // A list handed out for the line stays while its runs do. One that
        // other lines share, or whose runs another list holds in the new
        // state, keeps the state it was coloured in: this line is then
        // coloured again whenever it is asked for, and keeps the list.
        if (pOld->state != state && pOld->holders == 1 && Lookup(runs, state, HashOf(runs, state)) == 0)
            Restate(old, state);
        // Writing the number back without kStale makes the line current again; its hold on the
        // list was never given up, so the count stays.
        slot = old;
        return &pOld->runs;
    }
    // Shared before the old list is let go, which may be the same one.
    const unsigned list = Share(runs, state);
    Release(old);
    slot = list;
    return &m_lists[list]->runs;
}

void KRXEditLineColorCache::Restate(unsigned nList, const State& state)
{
    List* pList = m_lists[nList];
    // Has to run while the old hash is still in the list, since that hash leads to its slot. The
    // number of entries is the same afterwards, so the table needs no growth.
    Unindex(nList);
    pList->state = state;
    pList->hash = HashOf(pList->runs, state);
    Index(nList);
}

unsigned KRXEditLineColorCache::Lookup(const KRXEditLineColor& runs, const State& state, size_t hash) const
{
    if (m_byHash.empty())
        return 0;
    const size_t mask = m_byHash.size() - 1;
    // The probe ends at an empty slot, and there is one because the table is at most half full.
    for (size_t i = hash & mask; m_byHash[i] != 0; i = (i + 1) & mask) {
        const List* pList = m_lists[m_byHash[i]];
        if (pList->hash == hash && pList->state == state && SameRuns(pList->runs, runs))
            return m_byHash[i];
    }
    return 0;
}

unsigned KRXEditLineColorCache::Share(const KRXEditLineColor& runs, const State& state)
{
    const size_t hash = HashOf(runs, state);
    if (const unsigned found = Lookup(runs, state, hash)) {
        ++m_lists[found]->holders;
        return found;
    }
    List* pList = new List;
    pList->runs.Copy(runs);
    pList->state = state;
    pList->hash = hash;
    pList->holders = 1;
    unsigned number = (unsigned)m_lists.size();
    if (m_freeNumbers.empty()) {
        m_lists.push_back(pList);
    } else {
        number = m_freeNumbers.back();
        m_freeNumbers.pop_back();
        m_lists[number] = pList;
    }
    // Checked before the new number goes in: with 1024 slots, the 513th list gives 1026 and
    // doubles the table. An empty table grows on the first list. GrowIndex puts back only the
    // numbers already indexed, so the new one is entered once, by Index below.
    if (2 * (m_nListCount + 1) > m_byHash.size())
        GrowIndex();
    Index(number);
    ++m_nListCount;
    return number;
}

void KRXEditLineColorCache::Index(unsigned nList)
{
    const size_t mask = m_byHash.size() - 1;
    size_t i = m_lists[nList]->hash & mask;
    while (m_byHash[i] != 0)
        i = (i + 1) & mask;
    m_byHash[i] = nList;
}

void KRXEditLineColorCache::GrowIndex()
{
    std::vector<unsigned> old;
    old.swap(m_byHash);
    m_byHash.assign(old.empty() ? kFirstIndexSize : 2 * old.size(), 0u);
    // A slot depends on the table's size, so the numbers are entered afresh rather than copied.
    for (unsigned number : old)
        if (number != 0)
            Index(number);
}

void KRXEditLineColorCache::Unindex(unsigned nList)
{
    // The entries after it in its run move back into the hole when their
    // own slot lies at or before it, so that no probe for them stops short.
    const size_t mask = m_byHash.size() - 1;
    size_t hole = m_lists[nList]->hash & mask;
    // The list must be in the table: this loop has no other end.
    while (m_byHash[hole] != nList)
        hole = (hole + 1) & mask;
    for (size_t j = (hole + 1) & mask; m_byHash[j] != 0; j = (j + 1) & mask) {
        const size_t home = m_lists[m_byHash[j]]->hash & mask;
        // Compares how far the entry lies from its home with how far it lies from the hole; the
        // mask keeps both right across the table's end. With the hole at 6 and an entry at 7, home
        // 5 gives 2 >= 1 and it moves, while home 7 gives 0 and it stays.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            m_byHash[hole] = m_byHash[j];
            hole = j;
        }
    }
    m_byHash[hole] = 0;
}

void KRXEditLineColorCache::Release(unsigned nList)
{
    List* pList = m_lists[nList];
    if (!pList || --pList->holders > 0)
        return;
    // Reads the list's hash through m_lists, so it comes before the delete. After that the number
    // is free for Share to give to another list.
    Unindex(nList);
    --m_nListCount;
    delete pList;
    m_lists[nList] = NULL;
    m_freeNumbers.push_back(nList);
}

void KRXEditLineColorCache::Drop(int nFirst, int nLast)
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nLines - 1);
    for (int line = nFirst; line <= nLast;) {
        int index = 0;
        Chunk& chunk = m_chunks[(size_t)Locate(line, &index)];
        const int count = std::min(chunk.count - index, nLast - line + 1);
        if (!chunk.lines.empty())
            for (int i = index; i < index + count; ++i)
                if (chunk.lines[(size_t)i] != 0)
                    chunk.lines[(size_t)i] |= kStale;
        line += count;
    }
}

void KRXEditLineColorCache::InsertLines(int nLine, int nCount)
{
    // An nLine of -1 puts the lines before the first one.
    const int at = nLine + 1;
    // Lines beyond those kept have no runs to move.
    if (nCount <= 0 || at < 0 || at >= m_nLines)
        return;
    int index = 0;
    const int k = Locate(at, &index);
    Chunk& chunk = m_chunks[(size_t)k];
    chunk.count += nCount;
    if (!chunk.lines.empty())
        chunk.lines.insert(chunk.lines.begin() + index, (size_t)nCount, 0u);
    m_nLines += nCount;
    // The chunk's own first line stays where it was, even for an insertion at index 0, so only the
    // later chunks need new starts.
    if (chunk.count > 2 * kChunkLines)
        Split(k);
    else
        Renumber(k + 1);
}

void KRXEditLineColorCache::RemoveLines(int nFirst, int nLast)
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nLines - 1);
    if (nLast < nFirst)
        return;
    int index = 0;
    // Looked up before m_nLines shrinks, as Locate refuses lines beyond it.
    const int first = Locate(nFirst, &index);
    int remaining = nLast - nFirst + 1;
    m_nLines -= remaining;
    for (int k = first; remaining > 0; index = 0) {
        Chunk& chunk = m_chunks[(size_t)k];
        const int count = std::min(chunk.count - index, remaining);
        if (!chunk.lines.empty()) {
            for (int i = index; i < index + count; ++i)
                Release(chunk.lines[(size_t)i] & ~kStale);
            chunk.lines.erase(chunk.lines.begin() + index, chunk.lines.begin() + index + count);
        }
        chunk.count -= count;
        remaining -= count;
        // An emptied chunk is erased, which brings the next one to the same k; only a chunk that
        // keeps lines is stepped over.
        if (chunk.count == 0) {
            m_chunks.erase(m_chunks.begin() + k);
            m_starts.erase(m_starts.begin() + k);
        } else {
            ++k;
        }
    }
    // Starts at first itself, because another chunk may have slid into its place.
    Renumber(first);
}

void KRXEditLineColorCache::Clear()
{
    // Deletes the lists whoever holds them, so pointers handed out earlier end here.
    for (List* pList : m_lists)
        delete pList;
    m_lists.assign(1, NULL);
    m_freeNumbers.clear();
    m_byHash.clear();
    m_nListCount = 0;
    m_chunks.clear();
    m_starts.clear();
    m_nLines = 0;
    m_nHint = 0;
}

void KRXEditLineColorCache::Extend(int nLines)
{
    while (m_nLines < nLines) {
        // A last chunk made longer by insertions takes no more lines. Going from 0 to 1500 lines
        // makes chunks of 1024 and 476.
        if (m_chunks.empty() || m_chunks.back().count >= kChunkLines) {
            m_chunks.push_back(Chunk{0, {}});
            m_starts.push_back(m_nLines);
        }
        Chunk& chunk = m_chunks.back();
        const int count = std::min(nLines - m_nLines, kChunkLines - chunk.count);
        chunk.count += count;
        if (!chunk.lines.empty())
            chunk.lines.resize((size_t)chunk.count, 0);
        m_nLines += count;
    }
}

void KRXEditLineColorCache::Split(int nChunk)
{
    Chunk whole = std::move(m_chunks[(size_t)nChunk]);
    std::vector<Chunk> pieces;
    // A chunk of 2500 lines becomes 1024, 1024 and 452. Entries move as they are, stale bits
    // included, so no holder count changes.
    for (int from = 0; from < whole.count; from += kChunkLines) {
        const int count = std::min(kChunkLines, whole.count - from);
        Chunk piece{count, {}};
        if (!whole.lines.empty()) {
            const auto begin = whole.lines.begin() + from;
            if (std::any_of(begin, begin + count, [](unsigned list) { return list != 0; }))
                piece.lines.assign(begin, begin + count);
        }
        pieces.push_back(std::move(piece));
    }
    m_chunks[(size_t)nChunk] = std::move(pieces.front());
    m_chunks.insert(m_chunks.begin() + nChunk + 1, std::make_move_iterator(pieces.begin() + 1),
                    std::make_move_iterator(pieces.end()));
    // The zeros only make room; Renumber fills them in.
    m_starts.insert(m_starts.begin() + nChunk + 1, pieces.size() - 1, 0);
    Renumber(nChunk);
}

void KRXEditLineColorCache::Renumber(int nChunk)
{
    if (m_starts.empty())
        return;
    m_starts[0] = 0;
    // Each start builds on the one before, so those ahead of nChunk must already be right.
    for (size_t k = (size_t)std::max(nChunk, 1); k < m_starts.size(); ++k)
        m_starts[k] = m_starts[k - 1] + m_chunks[k - 1].count;
}

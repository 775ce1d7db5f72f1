// The colour runs the text model has computed, kept for every line coloured
// until that line's runs change: a list handed out is never filled with
// another line's runs nor freed while its line keeps its runs. A line whose
// runs may have changed (its text was edited, or the state it was coloured
// in) keeps its list until it is coloured again, and keeps it on when it
// comes out with the same runs. Lines whose runs are the same in the same
// state share one list, whose runs never change once made: most lines of a
// text repeat a few shapes (lines inside a comment, empty lines, the same
// statement), so keeping them all costs little more than a pointer a line.
// The lines are kept in chunks, so that inserting or removing lines moves
// the pointers of one chunk.
#pragma once

#include "KRXEditLineColor.h"

#include <cstddef>
#include <vector>

class KRXEditLineColorCache
{
public:
    // What a line's runs depend on besides its text and the language.
    struct State
    {
        // The colour group of the multi-line tag the line begins inside, -1
        // for none; the column where that tag ends on this line, -1 when it
        // goes on past it.
        int group = -1;
        int endColumn = -1;
        // Coloured as one run of the highlight group.
        bool highlighted = false;

        bool operator==(const State& o) const
        {
            return group == o.group && endColumn == o.endColumn && highlighted == o.highlighted;
        }
        bool operator!=(const State& o) const { return !(*this == o); }
    };

    KRXEditLineColorCache();
    ~KRXEditLineColorCache();
    KRXEditLineColorCache(const KRXEditLineColorCache&) = delete;
    KRXEditLineColorCache& operator=(const KRXEditLineColorCache&) = delete;

    // The runs kept for the line when they were computed in this state and
    // still hold, else NULL.
    KRXEditLineColor* Get(int nLine, const State& state) const;
    // The runs kept for the line whatever their state (NULL when none or
    // when they may no longer hold), and that state.
    KRXEditLineColor* Find(int nLine, State* pState) const;
    // Keeps the runs for the line in place of its old ones. The line's own
    // list stays when it holds the same runs, also when they were coloured
    // in another state; otherwise the line takes the list of the same runs
    // in the same state when there is one, else a new copy of them. Returns
    // the list kept, whose runs stay as they are while any line holds it.
    KRXEditLineColor* Put(int nLine, const KRXEditLineColor& runs, const State& state);
    // The runs of lines nFirst to nLast may have changed: they are coloured
    // again before their runs are handed out, and each line keeps its list
    // until then.
    void Drop(int nFirst, int nLast);
    // nCount lines without runs come in after nLine; later lines move down.
    void InsertLines(int nLine, int nCount);
    // Lines nFirst to nLast go away with their runs; later lines move up.
    void RemoveLines(int nFirst, int nLast);
    void Clear();
    // The number of different lists kept.
    size_t GetListCount() const { return m_nListCount; }

private:
    struct List;
    // A stretch of consecutive lines; lines is empty while none of them
    // has runs, else holds count entries: the number of each line's list,
    // 0 for none (half the room of a pointer, for millions of lines), with
    // kStale set while the line is to be coloured again.
    struct Chunk
    {
        int count;
        std::vector<unsigned> lines;
    };

    // The chunk that holds the line (-1 beyond the lines kept) and the
    // line's index in it.
    int Locate(int nLine, int* pIndex) const;
    List* At(int nLine) const;
    // The lines kept reach at least nLines.
    void Extend(int nLines);
    // Cuts a chunk that grew too long into chunks of the usual length.
    void Split(int nChunk);
    // The first lines of the chunks from nChunk on are computed again.
    void Renumber(int nChunk);
    // One line fewer holds the list (a number without kStale).
    void Release(unsigned nList);
    // Gives the list, which only one line holds, the state its runs were
    // coloured in again.
    void Restate(unsigned nList, const State& state);
    // The number of the list of these runs in this state (hash their
    // HashOf), 0 when there is none.
    unsigned Lookup(const KRXEditLineColor& runs, const State& state, size_t hash) const;
    // The number of the list of these runs in this state, held once more.
    unsigned Share(const KRXEditLineColor& runs, const State& state);
    // The index's slot for a list, and its table twice as large.
    void Index(unsigned nList);
    void Unindex(unsigned nList);
    void GrowIndex();

    static const unsigned kStale = 0x80000000u;

    std::vector<Chunk> m_chunks;
    // The first line of each chunk.
    std::vector<int> m_starts;
    int m_nLines;
    // The chunk the last lookup found.
    mutable int m_nHint;
    // The lists by number (slot 0 and the numbers of lists gone are NULL),
    // and their numbers by a hash of their runs and state: open addressing
    // over a power-of-two table at most half full, 0 for an empty slot, so
    // that finding the list of a line's runs costs no allocation and mostly
    // one probe.
    std::vector<List*> m_lists;
    std::vector<unsigned> m_freeNumbers;
    std::vector<unsigned> m_byHash;
    size_t m_nListCount;
};

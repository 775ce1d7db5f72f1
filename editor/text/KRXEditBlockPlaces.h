// Where each block of the block buffer begins: its offset in the text and
// the number of its first line. An edit inside one block moves every block
// after it; rather than moving them all at once, the move is kept as one
// pending delta that applies from a block on, and is folded into the
// entries between two edits only when the next edit lies elsewhere. Steady
// typing at one place therefore costs the same however many blocks follow.
#pragma once

#include <vector>

class KRXEditBlockPlaces
{
public:
    struct Place
    {
        int offset;
        int line;
    };

    int GetCount() const { return (int)m_places.size(); }
    Place Get(int nIndex) const
    {
        Place place = m_places[(size_t)nIndex];
        if (nIndex >= m_nFrom) {
            place.offset += m_delta.offset;
            place.line += m_delta.line;
        }
        return place;
    }
    void Set(int nIndex, const Place& place);
    // Every place from nFrom on moves by nBytes and nLines.
    void Shift(int nFrom, int nBytes, int nLines);
    // nCount entries come in at nIndex, to be set by the caller; the others
    // keep their places.
    void Insert(int nIndex, int nCount);
    void Remove(int nIndex, int nCount);
    void Clear();
    // The last entry whose field (offset or line) is at or before nValue;
    // both rise strictly from entry to entry.
    int Find(int nValue, int Place::*field) const;

private:
    // Folds the pending delta into every entry.
    void Settle();

    std::vector<Place> m_places;
    // The pending delta applies to the entries from m_nFrom on.
    int m_nFrom = 0;
    Place m_delta = {0, 0};
};

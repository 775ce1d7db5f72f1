// Where each block of the block buffer begins: its offset in the text and
// the number of its first line. An edit inside one block moves every block
// after it, through the pending delta of KRXEditShiftedArray.
#pragma once

#include "KRXEditShiftedArray.h"

struct KRXEditBlockPlace
{
    int offset;
    int line;

    KRXEditBlockPlace& operator+=(const KRXEditBlockPlace& delta)
    {
        offset += delta.offset;
        line += delta.line;
        return *this;
    }
    KRXEditBlockPlace& operator-=(const KRXEditBlockPlace& delta)
    {
        offset -= delta.offset;
        line -= delta.line;
        return *this;
    }
    bool operator==(const KRXEditBlockPlace& other) const
    {
        return offset == other.offset && line == other.line;
    }
};

class KRXEditBlockPlaces : public KRXEditShiftedArray<KRXEditBlockPlace>
{
public:
    using Place = KRXEditBlockPlace;

    // Every place from nFrom on moves by nBytes and nLines.
    void Shift(int nFrom, int nBytes, int nLines)
    {
        KRXEditShiftedArray<Place>::Shift(nFrom, Place{nBytes, nLines});
    }
    // The last entry whose field (offset or line) is at or before nValue;
    // both rise strictly from entry to entry.
    int Find(int nValue, int Place::*field) const;
};

// One stretch of a text that other bytes take the place of: where it begins
// in the text as it was, how many bytes it holds and how many take their
// place. A list of them in text order, none overlapping another, changes a
// text in one pass.
#pragma once

#include <vector>

struct KRXEditSplice
{
    int offset;
    int removed;
    int inserted;
};

// The same change the other way round: each stretch where it lies in the
// changed text, holding the bytes that went in, to be given back the bytes
// that went out.
inline std::vector<KRXEditSplice> KRXEditReverseSplices(const std::vector<KRXEditSplice>& splices)
{
    std::vector<KRXEditSplice> reverse;
    reverse.reserve(splices.size());
    int shift = 0;
    for (const KRXEditSplice& s : splices) {
        reverse.push_back(KRXEditSplice{s.offset + shift, s.inserted, s.removed});
        shift += s.inserted - s.removed;
    }
    return reverse;
}

/*
 * Finds a block's place by binary search on offset or line.
 */
#include "KRXEditBlockPlaces.h"

int KRXEditBlockPlaces::Find(int nValue, int Place::*field) const
{
    int lo = 0, hi = GetCount() - 1;
    while (lo < hi) {
        // Rounded up: otherwise lo = 0, hi = 1 could loop forever.
        const int mid = lo + (hi - lo + 1) / 2;
        if (Get(mid).*field <= nValue)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

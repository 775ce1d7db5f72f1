// Room in a standard container, made before a change that must not fail
// half-way: afterwards nMore elements can be added without allocating. The
// room grows by half or more at a time, so that steady growth copies the
// container seldom.
#pragma once

#include <algorithm>
#include <cstddef>

template <class CONTAINER>
void KRXEditReserveMore(CONTAINER& container, size_t nMore)
{
    const size_t needed = container.size() + nMore;
    if (needed > container.capacity())
        container.reserve(std::max(needed, container.capacity() + container.capacity() / 2));
}

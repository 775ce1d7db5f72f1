#include "afx.h"
#include "afx_collhelpers.h"

#include <new>

namespace afx_detail {

namespace {

#ifdef _WIN64
// Blocks from this size up get an address range of their own.
const size_t kLargeBlock = 1u << 20;
// The range reserved for a new large block: room to grow eightfold, and at
// least this much, so that a text of a few hundred megabytes never moves.
const size_t kMinimumReserve = (size_t)256 << 20;
// The block's bytes follow a header that records the range's size.
const size_t kHeader = 64;

struct RangeHeader
{
    size_t reserved;
};

RangeHeader* HeaderOf(void* p)
{
    return reinterpret_cast<RangeHeader*>(static_cast<char*>(p) - kHeader);
}

// A large block always has the header; a range of 0 means the block came
// from the heap because the address space had no room for a range.
void* AllocLarge(size_t nBytes)
{
    if (nBytes > (SIZE_MAX - kHeader) / 8)
        AfxThrowMemoryException();
    size_t reserve = nBytes * 8 + kHeader;
    if (reserve < kMinimumReserve)
        reserve = kMinimumReserve;
    void* base = ::VirtualAlloc(NULL, reserve, MEM_RESERVE, PAGE_NOACCESS);
    if (base != NULL && ::VirtualAlloc(base, kHeader + nBytes, MEM_COMMIT, PAGE_READWRITE) == NULL) {
        ::VirtualFree(base, 0, MEM_RELEASE);
        base = NULL;
    }
    if (base == NULL) {
        base = AllocElements(kHeader + nBytes, 1);
        reserve = 0;
    }
    static_cast<RangeHeader*>(base)->reserved = reserve;
    return static_cast<char*>(base) + kHeader;
}
#endif

} // namespace

void* AllocArrayStorage(size_t nBytes)
{
#ifdef _WIN64
    if (nBytes >= kLargeBlock)
        return AllocLarge(nBytes);
#endif
    return AllocElements(nBytes, 1);
}

bool GrowArrayStorage(void* p, size_t nOldBytes, size_t nNewBytes) noexcept
{
#ifdef _WIN64
    if (p == NULL || nOldBytes < kLargeBlock || nNewBytes <= nOldBytes)
        return false;
    RangeHeader* header = HeaderOf(p);
    if (header->reserved == 0 || nNewBytes > header->reserved - kHeader)
        return false;
    return ::VirtualAlloc(header, kHeader + nNewBytes, MEM_COMMIT, PAGE_READWRITE) != NULL;
#else
    (void)p;
    (void)nOldBytes;
    (void)nNewBytes;
    return false;
#endif
}

void FreeArrayStorage(void* p, size_t nBytes) noexcept
{
#ifdef _WIN64
    if (p != NULL && nBytes >= kLargeBlock) {
        RangeHeader* header = HeaderOf(p);
        if (header->reserved != 0)
            ::VirtualFree(header, 0, MEM_RELEASE);
        else
            FreeElements(header);
        return;
    }
#else
    (void)nBytes;
#endif
    FreeElements(p);
}

} // namespace afx_detail

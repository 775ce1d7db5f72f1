#include "KRXEditItemData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

// A block of items: a header, then the slots. A block is one unit of the
// system's address-space allocation and aligned to its size, so an item's
// address gives its block. A block whose last item goes is given back,
// unless it is the only one with room left.
const size_t kBlockBytes = 64 * 1024;

struct FreeSlot
{
    FreeSlot* next;
};

struct Block
{
    Block* prev;      // among the blocks with free slots
    Block* next;
    FreeSlot* free;   // free slots
    size_t live;      // items in use
    size_t carved;    // slots handed out at least once
};

const size_t kSlotBytes = (sizeof(KRXEditItemData) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                          alignof(std::max_align_t);
const size_t kFirstSlot = (sizeof(Block) + kSlotBytes - 1) / kSlotBytes * kSlotBytes;
const size_t kSlots = (kBlockBytes - kFirstSlot) / kSlotBytes;

// The blocks with free slots, and a lock for hosts that keep texts in
// several threads.
Block* g_pOpen = nullptr;
std::atomic_flag g_busy = ATOMIC_FLAG_INIT;

class Lock
{
public:
    Lock()
    {
        while (g_busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_busy.clear(std::memory_order_release); }
};

void Unlink(Block* pBlock)
{
    if (pBlock->prev)
        pBlock->prev->next = pBlock->next;
    else
        g_pOpen = pBlock->next;
    if (pBlock->next)
        pBlock->next->prev = pBlock->prev;
    pBlock->prev = pBlock->next = nullptr;
}

void LinkFirst(Block* pBlock)
{
    pBlock->prev = nullptr;
    pBlock->next = g_pOpen;
    if (g_pOpen)
        g_pOpen->prev = pBlock;
    g_pOpen = pBlock;
}

} // namespace

void* KRXEditItemData::operator new(size_t nSize)
{
    if (nSize != sizeof(KRXEditItemData))
        return ::operator new(nSize);
    Lock lock;
    Block* pBlock = g_pOpen;
    if (!pBlock) {
        pBlock = static_cast<Block*>(::VirtualAlloc(NULL, kBlockBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!pBlock)
            AfxThrowMemoryException();
        *pBlock = Block{nullptr, nullptr, nullptr, 0, 0};
        LinkFirst(pBlock);
    }
    void* pItem;
    if (pBlock->free) {
        pItem = pBlock->free;
        pBlock->free = pBlock->free->next;
    } else {
        pItem = reinterpret_cast<char*>(pBlock) + kFirstSlot + pBlock->carved++ * kSlotBytes;
    }
    if (++pBlock->live == kSlots)
        Unlink(pBlock);
    return pItem;
}

void KRXEditItemData::operator delete(void* p, size_t nSize)
{
    if (!p)
        return;
    if (nSize != sizeof(KRXEditItemData)) {
        ::operator delete(p);
        return;
    }
    Lock lock;
    Block* pBlock = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t)(kBlockBytes - 1));
    FreeSlot* pSlot = static_cast<FreeSlot*>(p);
    pSlot->next = pBlock->free;
    pBlock->free = pSlot;
    if (pBlock->live-- == kSlots)
        LinkFirst(pBlock);
    if (pBlock->live == 0 && (g_pOpen != pBlock || pBlock->next)) {
        Unlink(pBlock);
        ::VirtualFree(pBlock, 0, MEM_RELEASE);
    }
}

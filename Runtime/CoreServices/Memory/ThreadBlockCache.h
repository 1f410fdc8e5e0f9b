#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

// Per-thread caches of freed small blocks in front of a heap allocator, so that a block freed
// and allocated again on one thread takes no lock and no locked instruction.
//
// A cached block stays the allocator's: it keeps its size header, now marked cached (the top
// bit, which no real size reaches), and stays recorded in the allocator's ownership map. The
// mark is what catches a second free of it. Blocks are cached by size class; every block of a
// class size or less is taken from the C library at its class's full size, so any request
// of the class fits any cached block of it.
//
// An allocator claims one of kSlots cache slots (without one it simply does not cache) and a
// serial number that is never reused. Each thread's cache for a slot carries the serial of
// the allocator it was filled for; a cache whose serial is no longer the slot's belongs to an
// allocator that was destroyed, and its blocks go straight back to the C library.
//
// A thread's caches are flushed back to their allocators when the thread exits (any thread:
// the exit hook is a thread-specific key), after which that thread no longer caches.

namespace CachedBlockClass
{
constexpr size_t kGranule = 16;
constexpr size_t kLargestSize = 4096;
// 16-byte steps up to 128, then four classes per power of two.
constexpr int kCount = 28;
// The C library block behind a class: its capacity, the header and room for the alignment.
constexpr size_t kBlockOverhead = 23;

constexpr size_t CapacityOfClass(int sizeClass)
{
    if (sizeClass < 8)
        return kGranule * static_cast<size_t>(sizeClass + 1);
    int octave = (sizeClass - 8) / 4;
    int step = (sizeClass - 8) % 4;
    return (size_t(128) << octave) + static_cast<size_t>(step + 1) * (size_t(32) << octave);
}

// What one thread may hold of a class: at most 64 blocks and 32 KB.
constexpr uint32_t MaxBlocksOfClass(int sizeClass)
{
    size_t byBytes = 32 * 1024 / CapacityOfClass(sizeClass);
    return static_cast<uint32_t>(byBytes < 64 ? byBytes : 64);
}

struct ClassTable
{
    constexpr ClassTable()
    {
        int sizeClass = 0;
        for (size_t granule = 0; granule < kLargestSize / kGranule; ++granule)
        {
            while (CapacityOfClass(sizeClass) < (granule + 1) * kGranule)
                ++sizeClass;
            classOfGranule[granule] = static_cast<uint8_t>(sizeClass);
        }
        for (int c = 0; c < kCount; ++c)
        {
            capacity[c] = static_cast<uint32_t>(CapacityOfClass(c));
            maxBlocks[c] = MaxBlocksOfClass(c);
        }
    }
    uint8_t classOfGranule[kLargestSize / kGranule] = {};
    uint32_t capacity[kCount] = {};
    uint32_t maxBlocks[kCount] = {};
};
inline constexpr ClassTable kClassTable;
static_assert(CapacityOfClass(kCount - 1) == kLargestSize);

// Size 1 to kLargestSize.
inline int Of(size_t size)
{
    return kClassTable.classOfGranule[(size - 1) / kGranule];
}
inline size_t Capacity(int sizeClass)
{
    return kClassTable.capacity[sizeClass];
}
}

// One allocator's cached blocks on one thread. Only that thread changes it; the statistics
// of the allocator read the counts and deltas from any thread.
struct ThreadBlockCache
{
    static constexpr uint64_t kCachedMark = uint64_t(1) << 63;

    struct ClassList
    {
        void* head = nullptr;
        std::atomic<uint32_t> count{0};
    };

    // The allocator's statistics changes not yet folded into its own (blocks taken from and
    // returned to this cache); the allocator folds them in whenever it takes its lock here.
    // Each block taken is one more live block and one fewer held here, so the count change
    // is what the held blocks fell by since the last fold, and needs no counter of its own.
    void CountTaken(size_t size)
    {
        usedBytesDelta.store(usedBytesDelta.load(std::memory_order_relaxed) + static_cast<int64_t>(size),
                             std::memory_order_relaxed);
        heldBlocks.store(heldBlocks.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }
    void CountReturned(size_t size)
    {
        usedBytesDelta.store(usedBytesDelta.load(std::memory_order_relaxed) - static_cast<int64_t>(size),
                             std::memory_order_relaxed);
        heldBlocks.store(heldBlocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // The sum of the class lists' counts, kept as they change: the allocator folds the
    // statistics on every block it records, which must not cost a walk over every class.
    int64_t HeldBlocks() const { return heldBlocks.load(std::memory_order_relaxed); }
    int64_t AllocationCountDelta() const
    {
        return heldBlocksAtFold.load(std::memory_order_relaxed) - HeldBlocks();
    }
    // After a fold, or after the held blocks left for the C library.
    void MarkFolded()
    {
        heldBlocksAtFold.store(HeldBlocks(), std::memory_order_relaxed);
        usedBytesDelta.store(0, std::memory_order_relaxed);
    }

    std::atomic<uint64_t> ownerSerial{0};  // 0: never used
    const AllocationOwnershipMap* ownership = nullptr;  // the owner's, copied for the free path
    std::atomic<int64_t> heldBlocksAtFold{0};
    std::atomic<int64_t> usedBytesDelta{0};
    AllocationOwnershipMap::LeafMemo ownershipMemo;
    ClassList lists[CachedBlockClass::kCount];
    std::atomic<int64_t> heldBlocks{0};
};
// A power-of-two size makes finding a slot's cache one shift.
static_assert(sizeof(ThreadBlockCache) == 512);

// Every cache of one thread; registered so that statistics can sum over threads.
struct ThreadBlockCacheSet
{
    static constexpr int kSlots = 8;
    // What one thread may hold, over all allocators, and per class.
    static constexpr size_t kMaxBytes = 256 * 1024;

    // A cached block is poisoned for the address sanitizer while it waits, as a freed C-library
    // block would be, all but its first word: the link to the next cached block stays readable
    // so that the leak checker still reaches every block the cache holds.
    static void* NextOf(void* block) { return *static_cast<void**>(block); }
    static void PoisonBeyondLink(void* block, size_t capacity)
    {
        ORVEX_POISON_MEMORY(static_cast<char*>(block) + sizeof(void*), capacity - sizeof(void*));
    }
    static void LinkAndPoison(void* block, void* next, size_t capacity)
    {
        *static_cast<void**>(block) = next;
        PoisonBeyondLink(block, capacity);
    }
    // The block leaves the cache: handed out again, or given back to the C library.
    static void* Unpoisoned(void* block, size_t capacity)
    {
        ORVEX_UNPOISON_MEMORY(block, capacity);
        return block;
    }

    // A block of the size's class with a live header for `size`; null when the class is empty.
    void* TryTake(ThreadBlockCache& cache, size_t size)
    {
        int sizeClass = CachedBlockClass::Of(size);
        ThreadBlockCache::ClassList& list = cache.lists[sizeClass];
        void* block = list.head;
        if (block == nullptr)
            return nullptr;
        Unpoisoned(block, CachedBlockClass::Capacity(sizeClass));
        list.head = *static_cast<void**>(block);
        list.count.store(list.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        cachedBytes -= CachedBlockClass::Capacity(sizeClass);
        AlignedBlockHeader::SetWord(block, (static_cast<uint64_t>(size) << 1) | 1);
        cache.CountTaken(size);
        return block;
    }

    // Caches a live block the caller's allocator owns, whose header word is `word`; false
    // when it does not qualify (too large, laid out for a larger alignment, or no room).
    bool TryKeep(ThreadBlockCache& cache, void* pointer, uint64_t word)
    {
        size_t size = static_cast<size_t>(word >> 1);
        if (size - 1 >= CachedBlockClass::kLargestSize)
            return false;
        // Only blocks in the layout of a 16-aligned C library block are kept (advanced by 8
        // bytes; the padded flag stays set when reused): one advanced further was laid out for
        // a larger alignment.
        if ((word & 1) == 0 || AlignedBlockHeader::SkipOf(pointer) != AlignedBlockHeader::kHeaderSize)
            return false;
        int sizeClass = CachedBlockClass::Of(size);
        size_t capacity = CachedBlockClass::Capacity(sizeClass);
        ThreadBlockCache::ClassList& list = cache.lists[sizeClass];
        uint32_t count = list.count.load(std::memory_order_relaxed);
        if (count >= CachedBlockClass::kClassTable.maxBlocks[sizeClass] || cachedBytes + capacity > kMaxBytes)
            return false;
        AlignedBlockHeader::SetWord(pointer, word | ThreadBlockCache::kCachedMark);
        LinkAndPoison(pointer, list.head, capacity);
        list.head = pointer;
        list.count.store(count + 1, std::memory_order_relaxed);
        cachedBytes += capacity;
        cache.CountReturned(size);
        return true;
    }

    // How many blocks of the class the cache may still take in, at most `wanted`.
    size_t RoomToStock(const ThreadBlockCache& cache, int sizeClass, size_t wanted) const
    {
        size_t capacity = CachedBlockClass::Capacity(sizeClass);
        size_t byCount = CachedBlockClass::kClassTable.maxBlocks[sizeClass] -
                         cache.lists[sizeClass].count.load(std::memory_order_relaxed);
        size_t byBytes = cachedBytes < kMaxBytes ? (kMaxBytes - cachedBytes) / capacity : 0;
        size_t room = byCount < byBytes ? byCount : byBytes;
        return room < wanted ? room : wanted;
    }

    // The header word of a block of the class that waits in a cache.
    static uint64_t CachedWordOfClass(int sizeClass)
    {
        return (static_cast<uint64_t>(CachedBlockClass::Capacity(sizeClass)) << 1) | 1 | ThreadBlockCache::kCachedMark;
    }

    // Caches `count` blocks of the class the owner has just made and recorded, laid out as
    // 16-aligned C-library blocks with the header word CachedWordOfClass and already linked from
    // `first` to `last` through their first words, that were never handed out: they are held
    // like returned blocks, but the statistics' deltas stay as they are, since no live block
    // left.
    void StockLinked(ThreadBlockCache& cache, void* first, void* last, size_t count, int sizeClass)
    {
        if (count == 0)
            return;
        ThreadBlockCache::ClassList& list = cache.lists[sizeClass];
        const size_t capacity = CachedBlockClass::Capacity(sizeClass);
        *static_cast<void**>(last) = list.head;
        void* block = first;
        for (size_t i = 0; i < count; ++i)
        {
            void* next = *static_cast<void**>(block);
            PoisonBeyondLink(block, capacity);
            block = next;
        }
        list.head = first;
        list.count.store(list.count.load(std::memory_order_relaxed) + static_cast<uint32_t>(count),
                         std::memory_order_relaxed);
        cachedBytes += count * CachedBlockClass::Capacity(sizeClass);
        const int64_t held = static_cast<int64_t>(count);
        cache.heldBlocksAtFold.store(cache.heldBlocksAtFold.load(std::memory_order_relaxed) + held,
                                     std::memory_order_relaxed);
        cache.heldBlocks.store(cache.heldBlocks.load(std::memory_order_relaxed) + held, std::memory_order_relaxed);
    }

    // Takes up to `wanted` blocks of the class out of the cache, for the owner to release,
    // and answers how many: they leave the held blocks without changing the live ones.
    size_t TakeForRelease(ThreadBlockCache& cache, int sizeClass, void** blocks, size_t wanted)
    {
        ThreadBlockCache::ClassList& list = cache.lists[sizeClass];
        size_t taken = 0;
        const size_t capacity = CachedBlockClass::Capacity(sizeClass);
        for (; taken < wanted && list.head != nullptr; ++taken)
        {
            blocks[taken] = list.head;
            list.head = NextOf(list.head);
            Unpoisoned(blocks[taken], capacity);
        }
        list.count.store(list.count.load(std::memory_order_relaxed) - static_cast<uint32_t>(taken),
                         std::memory_order_relaxed);
        cachedBytes -= taken * CachedBlockClass::Capacity(sizeClass);
        const int64_t left = static_cast<int64_t>(taken);
        cache.heldBlocks.store(cache.heldBlocks.load(std::memory_order_relaxed) - left, std::memory_order_relaxed);
        cache.heldBlocksAtFold.store(cache.heldBlocksAtFold.load(std::memory_order_relaxed) - left,
                                     std::memory_order_relaxed);
        return taken;
    }

    // Hands every cached block of the cache to `releaseBlock` and leaves the cache empty.
    template <class ReleaseBlock>
    void ReleaseAll(ThreadBlockCache& cache, ReleaseBlock releaseBlock)
    {
        for (int sizeClass = 0; sizeClass < CachedBlockClass::kCount; ++sizeClass)
        {
            for (void* block = cache.lists[sizeClass].head; block != nullptr;)
            {
                void* next = NextOf(block);
                releaseBlock(Unpoisoned(block, CachedBlockClass::Capacity(sizeClass)));
                cachedBytes -= CachedBlockClass::Capacity(sizeClass);
                block = next;
            }
            cache.lists[sizeClass].head = nullptr;
            cache.lists[sizeClass].count.store(0, std::memory_order_relaxed);
        }
        cache.heldBlocks.store(0, std::memory_order_relaxed);
        cache.MarkFolded();
    }

    ThreadBlockCache caches[kSlots];
    size_t cachedBytes = 0;
    ThreadBlockCacheSet* previous = nullptr;
    ThreadBlockCacheSet* next = nullptr;
};

// Null until the thread first caches, and again once its caches were flushed at exit.
// Initial-exec: the inline label paths reach it at a fixed offset from the thread pointer.
extern constinit thread_local ThreadBlockCacheSet* t_ThreadBlockCaches __attribute__((tls_model("initial-exec")));

// The allocator side of a cache slot.
class ThreadBlockCacheOwner
{
public:
    // Returns the cache's blocks to the C library (they leave the ownership map) and folds its
    // statistics in. Called on the cache's own thread.
    virtual void FlushThreadCache(ThreadBlockCache& cache, ThreadBlockCacheSet& set) = 0;
    // A miss of the calling thread's cache for a small default-aligned block while the thread
    // stocks its caches: the block, with spares of its class put in the cache; null when the
    // owner cannot stock now (the request then takes the memory manager's path).
    virtual void* StockAndTake(ThreadBlockCache& cache, size_t size) = 0;

protected:
    ~ThreadBlockCacheOwner() = default;
};

// 32 bytes, so that finding a slot is one shift.
struct alignas(32) ThreadBlockCacheSlot
{
    std::atomic<uint64_t> serial{0};
    std::atomic<const AllocationOwnershipMap*> ownership{nullptr};
    std::atomic<ThreadBlockCacheOwner*> owner{nullptr};
};
extern ThreadBlockCacheSlot g_ThreadBlockCacheSlots[ThreadBlockCacheSet::kSlots];

namespace ThreadBlockCaches
{
// A slot for the owner, or -1 when all are taken; `serial` receives its serial.
int ClaimSlot(ThreadBlockCacheOwner* owner, const AllocationOwnershipMap* ownership, uint64_t& serial);
// Flushes the calling thread's cache of the slot and frees the slot. Other threads' caches
// of it are emptied the next time they use the slot, or when they exit.
void ReleaseSlot(int slot);

// The calling thread's cache of the slot when it was filled for `serial`; null otherwise.
inline ThreadBlockCache* Find(int slot, uint64_t serial)
{
    ThreadBlockCacheSet* set = t_ThreadBlockCaches;
    if (set == nullptr)
        return nullptr;
    ThreadBlockCache& cache = set->caches[slot];
    return cache.ownerSerial.load(std::memory_order_relaxed) == serial ? &cache : nullptr;
}
// A miss of the calling thread's cache of the slot (filled for the slot's current owner) while
// the thread stocks its caches goes straight to the owner's refill; null when the thread does
// not stock or the owner could not refill.
void* StockAndTakeOnMiss(int slot, ThreadBlockCache& cache, size_t size);
// The same, creating the thread's caches, or taking over a cache left by a destroyed
// allocator, when needed; null on a thread whose caches were flushed at its exit.
ThreadBlockCache* FindOrCreate(int slot, uint64_t serial);

// Flushes the calling thread's cache of the slot to its owner.
void FlushCallingThread(int slot);

struct Totals
{
    int64_t allocationCountDelta = 0;
    int64_t usedBytesDelta = 0;
    size_t cachedReservedBytes = 0;  // the C-library bytes of the cached blocks
};
// Summed over every thread's cache filled for the slot's current serial.
Totals SumOverThreads(int slot, uint64_t serial);
}

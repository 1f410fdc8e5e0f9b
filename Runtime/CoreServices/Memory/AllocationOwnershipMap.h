#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// One bit per 16 bytes of address space marks every live block an allocator handed out, so
// that "is this pointer mine?" is a fixed number of table steps and never reads the block.
// Four table levels under a root per 4 GB region (the address's high 32 bits).
//
// Changes are made under the owning allocator's lock. Lookups may also run without it:
// emptied tables are never returned to the C library while the map lives (they wait on a
// free list of their size, all zero), so a lookup only ever reads table memory; every slot
// and bit is read with acquire loads and written with release stores; and the removal of a
// table bumps a counter before the table can be reused. A lookup that saw the counter move
// may have walked a reused table and answers kUnsure; the caller repeats it under the lock.
class AllocationOwnershipMap
{
    struct Root;

public:
    enum class RecordResult
    {
        kRecorded,
        // Recorded, but the five regular roots were taken: the region went to the spill list.
        kRecordedBeyondRoots,
        kOutOfMemory,
    };
    enum class Lookup
    {
        kAbsent,
        kPresent,
        kUnsure,
    };

    AllocationOwnershipMap() = default;
    ~AllocationOwnershipMap();
    AllocationOwnershipMap(const AllocationOwnershipMap&) = delete;
    AllocationOwnershipMap& operator=(const AllocationOwnershipMap&) = delete;

    // Under the owner's lock.
    RecordResult Record(const void* pointer);
    // Records `count` blocks from `first` on, `stride` bytes apart (a non-zero multiple of 16),
    // walking the tables once per 8 KB leaf and writing each table word once; answers how many
    // were recorded (from the first) before the tables could not grow. `beyondRoots` tells
    // whether any went to the spill list.
    size_t RecordRun(const void* first, size_t stride, size_t count, bool& beyondRoots);
    // Clears the pointer's bit; false when it was not recorded. Tables that become empty go.
    bool Remove(const void* pointer);
    // The tables down to the leaf of the last removal of a run, while that leaf lives: a run
    // of removals within one leaf walks the tables once. Starts empty.
    struct RemovalPath
    {
        uintptr_t leafKey = ~uintptr_t(0);
        Root* root = nullptr;
        struct UpperTable* level1 = nullptr;
        struct UpperTable* level2 = nullptr;
        struct LowerTable* level3 = nullptr;
        struct LeafTable* leaf = nullptr;
    };
    // The same, along the path of the previous removal when the pointer lies in its leaf.
    bool Remove(const void* pointer, RemovalPath& path);
    bool Contains(const void* pointer) const;
    // Bytes held by the tables in use.
    size_t GetTableBytes() const { return m_TableBytes; }

    // Without the lock. Regions past the regular roots answer kUnsure.
    Lookup LookUpWithoutLock(const void* pointer) const;

    // The 8 KB leaf of the last lookup, valid while no table was removed since: a thread
    // that keeps freeing blocks of the same few pages skips the walk down to the leaf.
    struct LeafMemo
    {
        uintptr_t leafKey = ~uintptr_t(0);
        const uint64_t* leafWords = nullptr;
        uint64_t tableRemovals = 0;
    };
    // From the memo alone: kUnsure when it does not hold for the pointer.
    Lookup LookUpInMemo(const void* pointer, const LeafMemo& memo) const
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        if ((address >> kLeafShift) != memo.leafKey)
            return Lookup::kUnsure;
        uint64_t removals = m_TableRemovals.load(std::memory_order_acquire);
        if (removals != memo.tableRemovals)
            return Lookup::kUnsure;
        uint64_t word =
            std::atomic_ref<const uint64_t>(memo.leafWords[(address >> 9) & 15]).load(std::memory_order_acquire);
        if (m_TableRemovals.load(std::memory_order_acquire) != removals)
            return Lookup::kUnsure;
        return (word >> ((address >> 4) & 31) & 1) != 0 ? Lookup::kPresent : Lookup::kAbsent;
    }
    // From the memo, else by the walk, which then refreshes the memo.
    Lookup LookUpWithoutLock(const void* pointer, LeafMemo& memo) const
    {
        Lookup lookup = LookUpInMemo(pointer, memo);
        return lookup != Lookup::kUnsure ? lookup : LookUpAndRemember(pointer, memo);
    }

    static constexpr int kRootCount = 5;

private:
    static constexpr int kLeafShift = 13;
    Lookup LookUpAndRemember(const void* pointer, LeafMemo& memo) const;
    const struct LeafTable* FindLeafWithoutLock(const void* pointer, uint64_t removals, bool& unsure) const;
    struct Root
    {
        uint32_t highBits;
        struct UpperTable* table;
    };

    struct LeafTable* FindOrCreateLeaf(const void* pointer, bool& beyondRoots);
    Root* FindRoot(uint32_t highBits) const;
    const Root* FindRegularRootWithoutLock(uint32_t highBits) const;
    Root* ClaimRoot(uint32_t highBits, bool& beyondRoots);
    bool GrowSpillRoots();
    void* NewTable(size_t words);
    void FreeTable(void* table, size_t words);
    void*& FreeListOfSize(size_t words);

    Root m_Roots[kRootCount] = {};
    // Regions past the fifth root; empty on a normal heap layout. Reallocated when it grows,
    // so only lookups under the lock read it.
    Root* m_SpillRoots = nullptr;
    int m_SpillRootCount = 0;
    int m_SpillRootCapacity = 0;
    size_t m_TableBytes = 0;
    std::atomic<uint64_t> m_TableRemovals{0};
    // Emptied tables of each size, linked through their count word (which lookups never read).
    void* m_FreeUpperTables = nullptr;
    void* m_FreeLowerTables = nullptr;
    void* m_FreeLeafTables = nullptr;
};

/*
 * Records block addresses as single bits in a four-level tree of tables indexed by address bits,
 * with one root per distinct upper 32 bits. Recording walks down from a root and creates missing
 * tables; removing clears the bit and releases emptied tables from the leaf upwards. Released
 * tables go to per-size free lists and reach the low-level allocator only in the destructor, so a
 * lookup without a lock that still holds one reads mapped memory. Such lookups compare a count of
 * table removals before and after reading and answer unsure when it moved. Changes use plain
 * counts and links, so callers must let only one run at a time, and not beside Contains.
 */
#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

// Levels 1 and 2 cover 128 slots each (address bits 25-31 and 18-24), level 3 32 slots
// (bits 13-17); a leaf covers 8 KB: 16 words (bits 9-12) of 32 bits (bits 4-8). Each table
// ends with its count of live children so empty tables can be released; an emptied table
// waiting for reuse keeps the next free table of its size there instead.
struct UpperTable
{
    void* slots[128];
    uint64_t count;
};
struct LowerTable
{
    void* slots[32];
    uint64_t count;
};
struct LeafTable
{
    uint64_t words[16];  // the low 32 bits of each word are used
    uint64_t count;
};

namespace
{
constexpr size_t kUpperTableWords = sizeof(UpperTable) / 8;
constexpr size_t kLowerTableWords = sizeof(LowerTable) / 8;
constexpr size_t kLeafTableWords = sizeof(LeafTable) / 8;
// The free lists tell table kinds apart by these word counts alone, so they must differ, and the
// last word of each must stay the count.
static_assert(kUpperTableWords == 129 && kLowerTableWords == 33 && kLeafTableWords == 17);

// Slots, bits and roots are read by lookups that hold no lock.
template <class T>
T LoadAcquire(const T& field)
{
    // atomic_ref needs a non-const object, hence the cast; the field is only read.
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_acquire);
}
template <class T>
void StoreRelease(T& field, T value)
{
    std::atomic_ref<T>(field).store(value, std::memory_order_release);
}

// Example: 0x100002230 gives highBits 1, level1 0, level2 0, level3 1, word 1 and bit 3. Bits 0-3
// of the address are dropped, so two addresses within the same 16 bytes share one bit.
struct OwnershipIndices
{
    uint32_t highBits;
    unsigned level1, level2, level3, word, bit;
};

OwnershipIndices OwnershipIndicesOf(const void* pointer)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return {static_cast<uint32_t>(address >> 32),
            static_cast<unsigned>((address >> 25) & 127),
            static_cast<unsigned>((address >> 18) & 127),
            static_cast<unsigned>((address >> 13) & 31),
            static_cast<unsigned>((address >> 9) & 15),
            static_cast<unsigned>((address >> 4) & 31)};
}
}

// The live trees and the free lists are disjoint, because a table is unlinked from its parent
// before it is put on a list; each table is therefore freed once. Children go before the table
// whose slots name them.
AllocationOwnershipMap::~AllocationOwnershipMap()
{
    // Blocks still recorded belong to the process from here on; only the tables go.
    auto freeRoot = [](Root& root) {
        UpperTable* level1 = root.table;
        if (level1 == nullptr)
            return;
        for (void* slot1 : level1->slots)
        {
            UpperTable* level2 = static_cast<UpperTable*>(slot1);
            if (level2 == nullptr)
                continue;
            for (void* slot2 : level2->slots)
            {
                LowerTable* level3 = static_cast<LowerTable*>(slot2);
                if (level3 == nullptr)
                    continue;
                for (void* leaf : level3->slots)
                    if (leaf != nullptr)
                        LowLevelAllocator::Free(leaf);
                LowLevelAllocator::Free(level3);
            }
            LowLevelAllocator::Free(level2);
        }
        LowLevelAllocator::Free(level1);
        root.table = nullptr;
    };
    for (Root& root : m_Roots)
        freeRoot(root);
    for (int i = 0; i < m_SpillRootCount; ++i)
        freeRoot(m_SpillRoots[i]);
    LowLevelAllocator::Free(m_SpillRoots);
    for (size_t words : {kUpperTableWords, kLowerTableWords, kLeafTableWords})
        for (void* table = FreeListOfSize(words); table != nullptr;)
        {
            // The link lives inside the table, so it is read before the table is freed.
            void* next = reinterpret_cast<void*>(static_cast<uint64_t*>(table)[words - 1]);
            LowLevelAllocator::Free(table);
            table = next;
        }
}

// Returns the list head by reference so that callers can push and pop through it. A size that is
// neither of the two larger ones falls to the leaf list.
void*& AllocationOwnershipMap::FreeListOfSize(size_t words)
{
    return words == kUpperTableWords ? m_FreeUpperTables : words == kLowerTableWords ? m_FreeLowerTables : m_FreeLeafTables;
}

// Returns an all-zero table, reused if possible, or null when memory runs out. m_TableBytes counts
// tables in use, not those waiting on a free list.
void* AllocationOwnershipMap::NewTable(size_t words)
{
    void*& freeList = FreeListOfSize(words);
    void* table = freeList;
    if (table != nullptr)
    {
        // Emptied tables are all zero but for the link in their count word.
        uint64_t& count = static_cast<uint64_t*>(table)[words - 1];
        freeList = reinterpret_cast<void*>(count);
        // A link left here would be taken for a huge child count, and the table would never be
        // seen as empty again.
        count = 0;
    }
    else
        table = LowLevelAllocator::Calloc(words, 8);
    if (table != nullptr)
        m_TableBytes += words * 8;
    return table;
}

// Takes a table that is already unlinked and has only zero slots, since NewTable hands it out
// again without clearing them. The count is loaded and stored separately, which is enough with one
// writer. Relaxed order suffices because the release store that later links the reused table into
// the tree publishes the new count too.
void AllocationOwnershipMap::FreeTable(void* table, size_t words)
{
    // A lookup may still be reading the table: count the removal before it can be reused.
    m_TableRemovals.store(m_TableRemovals.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    void*& freeList = FreeListOfSize(words);
    static_cast<uint64_t*>(table)[words - 1] = reinterpret_cast<uint64_t>(freeList);
    freeList = table;
    m_TableBytes -= words * 8;
}

// Root 0 is reserved for upper bits of zero and is returned even without a table, so callers must
// test the table. Other roots match only while they have one: a released root keeps its old
// highBits, which mean nothing until it is claimed again.
AllocationOwnershipMap::Root* AllocationOwnershipMap::FindRoot(uint32_t highBits) const
{
    Root* roots = const_cast<Root*>(m_Roots);
    if (highBits == 0)
        return roots;
    for (int i = 1; i < kRootCount; ++i)
        if (roots[i].table != nullptr && roots[i].highBits == highBits)
            return &roots[i];
    for (int i = 0; i < m_SpillRootCount; ++i)
        if (m_SpillRoots[i].table != nullptr && m_SpillRoots[i].highBits == highBits)
            return &m_SpillRoots[i];
    return nullptr;
}

// Leaves out the spill roots, since growing that array can move it under a reader. The table is
// loaded before highBits, the reverse of the order in which they are written, so a reader that
// sees a new table also sees the bits it was claimed for.
const AllocationOwnershipMap::Root* AllocationOwnershipMap::FindRegularRootWithoutLock(uint32_t highBits) const
{
    if (highBits == 0)
        return &m_Roots[0];
    for (int i = 1; i < kRootCount; ++i)
        if (LoadAcquire(m_Roots[i].table) != nullptr && LoadAcquire(m_Roots[i].highBits) == highBits)
            return &m_Roots[i];
    return nullptr;
}

// Capacity goes 16, 32, 64 and so on. On failure the old array and capacity stay in use. Growth
// may move the array, so a Root pointer into it must not be kept across a call that can claim a
// root.
bool AllocationOwnershipMap::GrowSpillRoots()
{
    int capacity = m_SpillRootCapacity == 0 ? 16 : m_SpillRootCapacity * 2;
    void* grown = LowLevelAllocator::Realloc(m_SpillRoots, sizeof(Root) * capacity);
    if (grown == nullptr)
        return false;
    m_SpillRoots = static_cast<Root*>(grown);
    m_SpillRootCapacity = capacity;
    return true;
}

// Tries the root already held, then a free regular root, a free spill root and last a new spill
// entry; null means the spill array could not grow. beyondRoots is set only when this call has to
// go to the spill array for a new claim, not when it finds a root already held there.
AllocationOwnershipMap::Root* AllocationOwnershipMap::ClaimRoot(uint32_t highBits, bool& beyondRoots)
{
    beyondRoots = false;
    if (Root* root = FindRoot(highBits))
        return root;
    for (int i = 1; i < kRootCount; ++i)
        if (m_Roots[i].table == nullptr)
        {
            // Must come before the table is published, or a lookup could match the new table with
            // the previous owner's bits.
            StoreRelease(m_Roots[i].highBits, highBits);
            return &m_Roots[i];
        }
    beyondRoots = true;
    for (int i = 0; i < m_SpillRootCount; ++i)
        if (m_SpillRoots[i].table == nullptr)
        {
            m_SpillRoots[i].highBits = highBits;
            return &m_SpillRoots[i];
        }
    if (m_SpillRootCount == m_SpillRootCapacity && !GrowSpillRoots())
        return nullptr;
    // The entry counts from here on even if its table cannot be made; with a null table it is
    // simply found free by the next claim.
    m_SpillRoots[m_SpillRootCount] = {highBits, nullptr};
    return &m_SpillRoots[m_SpillRootCount++];
}

namespace
{
// The child in a table slot, created when missing; null when the table could not be made.
template <class Child, class Parent, class MakeTable>
Child* ChildOrNew(Parent* parent, unsigned index, MakeTable makeTable)
{
    Child* child = static_cast<Child*>(parent->slots[index]);
    if (child != nullptr)
        return child;
    child = static_cast<Child*>(makeTable());
    if (child == nullptr)
        return nullptr;
    // The release store comes after the table has been zeroed, so a reader that follows the slot
    // sees empty contents and not those of its earlier use.
    StoreRelease(parent->slots[index], static_cast<void*>(child));
    parent->count += 1;
    return child;
}
}

LeafTable* AllocationOwnershipMap::FindOrCreateLeaf(const void* pointer, bool& beyondRoots)
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    Root* root = ClaimRoot(at.highBits, beyondRoots);
    if (root == nullptr)
        return nullptr;

    // Create the missing tables top-down; a failure leaves only empty tables that the next
    // removal in their range, or the destructor, releases.
    if (root->table == nullptr)
    {
        UpperTable* table = static_cast<UpperTable*>(NewTable(kUpperTableWords));
        if (table == nullptr)
            return nullptr;
        StoreRelease(root->table, table);
    }
    auto newUpper = [this] { return NewTable(kUpperTableWords); };
    auto newLower = [this] { return NewTable(kLowerTableWords); };
    auto newLeaf = [this] { return NewTable(kLeafTableWords); };
    // A null from one level skips the levels below it, so the result is either a leaf linked all
    // the way from the root or null.
    UpperTable* level2 = ChildOrNew<UpperTable>(root->table, at.level1, newUpper);
    LowerTable* level3 = level2 ? ChildOrNew<LowerTable>(level2, at.level2, newLower) : nullptr;
    return level3 ? ChildOrNew<LeafTable>(level3, at.level3, newLeaf) : nullptr;
}

namespace
{
// Keeps the leaf's count equal to its number of set bits. Recording an address twice changes
// nothing the second time, and a single removal then clears it.
inline __attribute__((always_inline)) void SetBitInLeaf(LeafTable* leaf, const void* pointer)
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    uint64_t mask = uint64_t(1) << at.bit;
    uint64_t word = leaf->words[at.word];
    if ((word & mask) == 0)
    {
        StoreRelease(leaf->words[at.word], word | mask);
        leaf->count += 1;
    }
}
}

AllocationOwnershipMap::RecordResult AllocationOwnershipMap::Record(const void* pointer)
{
    bool beyondRoots = false;
    LeafTable* leaf = FindOrCreateLeaf(pointer, beyondRoots);
    if (leaf == nullptr)
        return RecordResult::kOutOfMemory;
    SetBitInLeaf(leaf, pointer);
    return beyondRoots ? RecordResult::kRecordedBeyondRoots : RecordResult::kRecorded;
}

// Records count blocks, stride bytes apart, and returns how many were recorded from the start. A
// smaller result than count means a leaf could not be made; the blocks before it stay recorded.
// The stride must be at least 16, or two blocks would share a bit and the leaf's count would go
// wrong.
size_t AllocationOwnershipMap::RecordRun(const void* first, size_t stride, size_t count, bool& beyondRoots)
{
    beyondRoots = false;
    uintptr_t address = reinterpret_cast<uintptr_t>(first);
    const uintptr_t end = address + count * stride;
    while (address < end)
    {
        bool leafBeyondRoots = false;
        LeafTable* leaf = FindOrCreateLeaf(reinterpret_cast<const void*>(address), leafBeyondRoots);
        if (leaf == nullptr)
            return (address - reinterpret_cast<uintptr_t>(first)) / stride;
        beyondRoots |= leafBeyondRoots;
        // The run is cut at the end of the leaf's 8 KB or at its own end, whichever is first. A
        // stride larger than a leaf just carries the address past leafEnd, and the outer loop
        // looks up the leaf it lands in.
        const uintptr_t leafEnd = std::min(end, (address | ((uintptr_t(1) << kLeafShift) - 1)) + 1);
        // Blocks lie several to a table word: each word is read and written once, with the bits
        // the run sets in it built up first.
        do
        {
            // Example: from 0x2230 with stride 64 the word ends at 0x2400, so eight blocks set
            // bits 3, 7, 11 and so on up to 31, and the next block, 0x2430, falls in the next
            // word.
            const uintptr_t wordEnd = std::min(leafEnd, (address | 511) + 1);
            uint64_t& slot = leaf->words[(address >> 9) & 15];
            uint64_t bits = 0;
            uint64_t blocks = 0;
            for (; address < wordEnd; address += stride, ++blocks)
                bits |= uint64_t(1) << ((address >> 4) & 31);
            const uint64_t before = slot;
            // Distinct blocks set distinct bits; only bits set already are not counted again.
            const uint64_t added = (before & bits) == 0 ? blocks : uint64_t(__builtin_popcountll(bits & ~before));
            if (added != 0)
            {
                StoreRelease(slot, before | bits);
                leaf->count += added;
            }
        } while (address < leafEnd);
    }
    return count;
}

// Reads with plain loads and searches the spill roots as well, so under the callers' lock it gives
// a definite answer where the lookups without a lock can only say unsure.
bool AllocationOwnershipMap::Contains(const void* pointer) const
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    const Root* root = FindRoot(at.highBits);
    if (root == nullptr || root->table == nullptr)
        return false;
    const UpperTable* level2 = static_cast<const UpperTable*>(root->table->slots[at.level1]);
    if (level2 == nullptr)
        return false;
    const LowerTable* level3 = static_cast<const LowerTable*>(level2->slots[at.level2]);
    if (level3 == nullptr)
        return false;
    const LeafTable* leaf = static_cast<const LeafTable*>(level3->slots[at.level3]);
    return leaf != nullptr && (leaf->words[at.word] >> at.bit & 1) != 0;
}

// A null result has two meanings: with unsure false a slot on the way was empty, with unsure true
// the walk proves nothing and the caller must ask again under the lock.
const LeafTable* AllocationOwnershipMap::FindLeafWithoutLock(const void* pointer, uint64_t removals,
                                                             bool& unsure) const
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    // Before each step into a table read from another: had that slot been written after a
    // removal, the acquire load that read it makes the new count visible here.
    auto moved = [this, removals, &unsure] {
        unsure = m_TableRemovals.load(std::memory_order_acquire) != removals;
        return unsure;
    };
    unsure = false;
    const Root* root = FindRegularRootWithoutLock(at.highBits);
    if (root == nullptr)
    {
        // The upper bits may belong to a spill root, which this walk does not search, so absence
        // cannot be claimed.
        unsure = true;
        return nullptr;
    }
    const UpperTable* level1 = LoadAcquire(root->table);
    if (level1 == nullptr || moved())
        return nullptr;
    const UpperTable* level2 = static_cast<const UpperTable*>(LoadAcquire(level1->slots[at.level1]));
    if (level2 == nullptr || moved())
        return nullptr;
    const LowerTable* level3 = static_cast<const LowerTable*>(LoadAcquire(level2->slots[at.level2]));
    if (level3 == nullptr || moved())
        return nullptr;
    const LeafTable* leaf = static_cast<const LeafTable*>(LoadAcquire(level3->slots[at.level3]));
    if (leaf == nullptr || moved())
        return nullptr;
    return leaf;
}

AllocationOwnershipMap::Lookup AllocationOwnershipMap::LookUpWithoutLock(const void* pointer) const
{
    LeafMemo unused;
    return LookUpAndRemember(pointer, unused);
}

// The removal count is read before the walk and checked again after the last read; an equal count
// means that no table read on the way was released and reused meanwhile. The memo is written only
// when a leaf was found and the count held, whether or not the bit is set; otherwise it keeps its
// old contents.
AllocationOwnershipMap::Lookup AllocationOwnershipMap::LookUpAndRemember(const void* pointer, LeafMemo& memo) const
{
    uint64_t removals = m_TableRemovals.load(std::memory_order_acquire);
    bool unsure = false;
    const LeafTable* leaf = FindLeafWithoutLock(pointer, removals, unsure);
    if (unsure)
        return Lookup::kUnsure;
    // An empty slot needs the same check, as it may have been read from a table already released.
    if (leaf == nullptr)
        return m_TableRemovals.load(std::memory_order_acquire) == removals ? Lookup::kAbsent : Lookup::kUnsure;
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    uint64_t word = LoadAcquire(leaf->words[at.word]);
    if (m_TableRemovals.load(std::memory_order_acquire) != removals)
        return Lookup::kUnsure;
    // The memo carries the count it was read under, because the word pointer describes this 8 KB
    // range only as long as that count stands.
    memo = {reinterpret_cast<uintptr_t>(pointer) >> kLeafShift, leaf->words, removals};
    return (word >> at.bit & 1) != 0 ? Lookup::kPresent : Lookup::kAbsent;
}

bool AllocationOwnershipMap::Remove(const void* pointer)
{
    RemovalPath path;
    return Remove(pointer, path);
}

// Returns false, changing nothing in the map, when the address is not recorded. The path keeps the
// tables of the last leaf, so a series of removals within one 8 KB range walks the tree once. It
// must not be used after a removal through another path has released that leaf.
bool AllocationOwnershipMap::Remove(const void* pointer, RemovalPath& path)
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    uintptr_t key = reinterpret_cast<uintptr_t>(pointer) >> kLeafShift;
    if (key != path.leafKey)
    {
        // No pointer shifted right by kLeafShift gives all ones, so this key matches nothing, and
        // a walk that stops early leaves no usable path.
        path.leafKey = ~uintptr_t(0);
        Root* root = FindRoot(at.highBits);
        if (root == nullptr || root->table == nullptr)
            return false;
        UpperTable* level1 = root->table;
        UpperTable* level2 = static_cast<UpperTable*>(level1->slots[at.level1]);
        if (level2 == nullptr)
            return false;
        LowerTable* level3 = static_cast<LowerTable*>(level2->slots[at.level2]);
        if (level3 == nullptr)
            return false;
        LeafTable* leaf = static_cast<LeafTable*>(level3->slots[at.level3]);
        if (leaf == nullptr)
            return false;
        path = {key, root, level1, level2, level3, leaf};
    }
    LeafTable* leaf = path.leaf;
    uint64_t mask = uint64_t(1) << at.bit;
    if ((leaf->words[at.word] & mask) == 0)
        return false;

    StoreRelease(leaf->words[at.word], leaf->words[at.word] & ~mask);
    // While other bits remain no table goes and the removal count stays put, so memos and running
    // lookups remain valid.
    if (--leaf->count != 0)
        return true;
    // The leaf goes, and with it the path.
    path.leafKey = ~uintptr_t(0);
    LowerTable* level3 = path.level3;
    UpperTable* level2 = path.level2;
    UpperTable* level1 = path.level1;
    // Each level is unlinked from its parent first and released after, and the climb stops at the
    // first table that still has children. Removing the only block under a root releases four
    // tables and raises the removal count by four.
    StoreRelease(level3->slots[at.level3], static_cast<void*>(nullptr));
    FreeTable(leaf, kLeafTableWords);
    if (--level3->count != 0)
        return true;
    StoreRelease(level2->slots[at.level2], static_cast<void*>(nullptr));
    FreeTable(level3, kLowerTableWords);
    if (--level2->count != 0)
        return true;
    StoreRelease(level1->slots[at.level1], static_cast<void*>(nullptr));
    FreeTable(level2, kUpperTableWords);
    if (--level1->count != 0)
        return true;
    // With its table gone the root is free for other upper bits to claim, except root 0, which
    // waits for its own range.
    StoreRelease(path.root->table, static_cast<UpperTable*>(nullptr));
    FreeTable(level1, kUpperTableWords);
    return true;
}

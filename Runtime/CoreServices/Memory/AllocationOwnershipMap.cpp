#include "Runtime/CoreServices/Memory/AllocationOwnershipMap.h"

#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

// Levels 1 and 2 cover 128 slots each (address bits 25-31 and 18-24), level 3 32 slots
// (bits 13-17); a leaf covers 8 KB: 16 words (bits 9-12) of 32 bits (bits 4-8). Each table
// ends with its count of live children so empty tables can be released.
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
static_assert(kUpperTableWords == 129 && kLowerTableWords == 33 && kLeafTableWords == 17);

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
    LowLevelAllocator::Free(m_SpareUpperTable);
    LowLevelAllocator::Free(m_SpareLowerTable);
    LowLevelAllocator::Free(m_SpareLeafTable);
}

void*& AllocationOwnershipMap::SpareTableOfSize(size_t words)
{
    return words == kUpperTableWords ? m_SpareUpperTable : words == kLowerTableWords ? m_SpareLowerTable : m_SpareLeafTable;
}

void* AllocationOwnershipMap::NewTable(size_t words)
{
    void*& spare = SpareTableOfSize(words);
    void* table = spare;
    // A table is released only once empty, so a spare is all zero already.
    if (table != nullptr)
        spare = nullptr;
    else
        table = LowLevelAllocator::Calloc(words, 8);
    if (table != nullptr)
        m_TableBytes += words * 8;
    return table;
}

void AllocationOwnershipMap::FreeTable(void* table, size_t words)
{
    void*& spare = SpareTableOfSize(words);
    if (spare == nullptr)
        spare = table;
    else
        LowLevelAllocator::Free(table);
    m_TableBytes -= words * 8;
}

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

AllocationOwnershipMap::Root* AllocationOwnershipMap::ClaimRoot(uint32_t highBits, bool& beyondRoots)
{
    beyondRoots = false;
    if (Root* root = FindRoot(highBits))
        return root;
    for (int i = 1; i < kRootCount; ++i)
        if (m_Roots[i].table == nullptr)
        {
            m_Roots[i].highBits = highBits;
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
    m_SpillRoots[m_SpillRootCount] = {highBits, nullptr};
    return &m_SpillRoots[m_SpillRootCount++];
}

AllocationOwnershipMap::RecordResult AllocationOwnershipMap::Record(const void* pointer)
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
    bool beyondRoots = false;
    Root* root = ClaimRoot(at.highBits, beyondRoots);
    if (root == nullptr)
        return RecordResult::kOutOfMemory;

    // Create the missing tables top-down; a failure leaves only empty tables that the next
    // removal in their range, or the destructor, releases.
    if (root->table == nullptr && (root->table = static_cast<UpperTable*>(NewTable(kUpperTableWords))) == nullptr)
        return RecordResult::kOutOfMemory;
    UpperTable* level1 = root->table;
    UpperTable*& level2 = reinterpret_cast<UpperTable*&>(level1->slots[at.level1]);
    if (level2 == nullptr)
    {
        if ((level2 = static_cast<UpperTable*>(NewTable(kUpperTableWords))) == nullptr)
            return RecordResult::kOutOfMemory;
        level1->count += 1;
    }
    LowerTable*& level3 = reinterpret_cast<LowerTable*&>(level2->slots[at.level2]);
    if (level3 == nullptr)
    {
        if ((level3 = static_cast<LowerTable*>(NewTable(kLowerTableWords))) == nullptr)
            return RecordResult::kOutOfMemory;
        level2->count += 1;
    }
    LeafTable*& leaf = reinterpret_cast<LeafTable*&>(level3->slots[at.level3]);
    if (leaf == nullptr)
    {
        if ((leaf = static_cast<LeafTable*>(NewTable(kLeafTableWords))) == nullptr)
            return RecordResult::kOutOfMemory;
        level3->count += 1;
    }
    uint64_t mask = uint64_t(1) << at.bit;
    if ((leaf->words[at.word] & mask) == 0)
    {
        leaf->words[at.word] |= mask;
        leaf->count += 1;
    }
    return beyondRoots ? RecordResult::kRecordedBeyondRoots : RecordResult::kRecorded;
}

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

bool AllocationOwnershipMap::Remove(const void* pointer)
{
    OwnershipIndices at = OwnershipIndicesOf(pointer);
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
    uint64_t mask = uint64_t(1) << at.bit;
    if (leaf == nullptr || (leaf->words[at.word] & mask) == 0)
        return false;

    leaf->words[at.word] &= ~mask;
    if (--leaf->count != 0)
        return true;
    FreeTable(leaf, kLeafTableWords);
    level3->slots[at.level3] = nullptr;
    if (--level3->count != 0)
        return true;
    FreeTable(level3, kLowerTableWords);
    level2->slots[at.level2] = nullptr;
    if (--level2->count != 0)
        return true;
    FreeTable(level2, kUpperTableWords);
    level1->slots[at.level1] = nullptr;
    if (--level1->count != 0)
        return true;
    FreeTable(level1, kUpperTableWords);
    root->table = nullptr;
    return true;
}

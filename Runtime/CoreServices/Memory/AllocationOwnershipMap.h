#pragma once

#include <cstddef>
#include <cstdint>

// One bit per 16 bytes of address space marks every live block an allocator handed out, so
// that "is this pointer mine?" is a fixed number of table steps and never reads the block.
// Four table levels under a root per 4 GB region (the address's high 32 bits). Not locked:
// the owning allocator guards it.
class AllocationOwnershipMap
{
public:
    enum class RecordResult
    {
        kRecorded,
        // Recorded, but the five regular roots were taken: the region went to the spill list.
        kRecordedBeyondRoots,
        kOutOfMemory,
    };

    AllocationOwnershipMap() = default;
    ~AllocationOwnershipMap();
    AllocationOwnershipMap(const AllocationOwnershipMap&) = delete;
    AllocationOwnershipMap& operator=(const AllocationOwnershipMap&) = delete;

    RecordResult Record(const void* pointer);
    // Clears the pointer's bit; false when it was not recorded. Tables that become empty go.
    bool Remove(const void* pointer);
    bool Contains(const void* pointer) const;
    // Bytes held by the tables.
    size_t GetTableBytes() const { return m_TableBytes; }

    static constexpr int kRootCount = 5;

private:
    struct Root
    {
        uint32_t highBits;
        struct UpperTable* table;
    };

    Root* FindRoot(uint32_t highBits) const;
    Root* ClaimRoot(uint32_t highBits, bool& beyondRoots);
    bool GrowSpillRoots();
    void* NewTable(size_t words);
    void FreeTable(void* table, size_t words);
    void*& SpareTableOfSize(size_t words);

    Root m_Roots[kRootCount] = {};
    // Regions past the fifth root; empty on a normal heap layout.
    Root* m_SpillRoots = nullptr;
    int m_SpillRootCount = 0;
    int m_SpillRootCapacity = 0;
    size_t m_TableBytes = 0;
    // One emptied table of each size is kept for the next region: a block that comes and
    // goes alone in its region would otherwise create and free its tables every time.
    void* m_SpareUpperTable = nullptr;
    void* m_SpareLowerTable = nullptr;
    void* m_SpareLeafTable = nullptr;
};

#include "Runtime/ObjectModel/LoadingObjectTable.h"

#include <atomic>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// A file whose identifiers are spread far wider than its objects gets no table: a slot per
// identifier would cost more memory than the queue's probes cost time.
constexpr int64_t kMostSlotsPerObject = 4;
constexpr int64_t kSlotsAlwaysAllowed = 1024;
}

LoadingObjectTable::LoadingObjectTable() : m_Pages(kMemSerialization), m_PageCounts(kMemSerialization) {}

LoadingObjectTable::~LoadingObjectTable()
{
    for (size_t page = 0; page < m_Pages.size(); ++page)
        FreePage(page);
}

bool LoadingObjectTable::Open(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount)
{
    if (m_Count != 0 || m_Open)
        return false;
    const int64_t slotCount = largestLocalIdentifier + 1;
    if (largestLocalIdentifier < 0 || slotCount > int64_t(objectCount) * kMostSlotsPerObject + kSlotsAlwaysAllowed)
        return false;
    FreeIfUnused();
    m_SlotCount = size_t(slotCount);
    if (!AllocatePages())
    {
        FreeIfUnused();
        return false;
    }
    m_FirstInstanceID = firstInstanceID;
    m_EndInstanceID = int32_t(int64_t(firstInstanceID) + slotCount * 2);
    m_Open = true;
    return true;
}

// Every page at once: the lock-free readers of the open range must find each slot in place.
bool LoadingObjectTable::AllocatePages()
{
    const size_t pageCount = (m_SlotCount + kLoadingTablePageSlots - 1) >> kLoadingTablePageShift;
    m_Pages.resize(pageCount);
    m_PageCounts.resize(pageCount);
    if (m_Pages.size() != pageCount || m_PageCounts.size() != pageCount)
        return false;
    for (size_t page = 0; page < pageCount; ++page)
    {
        const size_t slots = PageSlotCount(page);
        void* memory = AllocateLabeledWithOptions(slots * sizeof(ThreadedActivationEntry), kDefaultMemoryAlignment,
                                                  kMemSerialization, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
        if (memory == nullptr)
            return false;
        ThreadedActivationEntry* entries = static_cast<ThreadedActivationEntry*>(memory);
        for (size_t i = 0; i < slots; ++i)
            new (&entries[i]) ThreadedActivationEntry();
        m_Pages[page] = entries;
    }
    return true;
}

size_t LoadingObjectTable::PageSlotCount(size_t page) const
{
    const size_t first = page << kLoadingTablePageShift;
    return m_SlotCount - first < kLoadingTablePageSlots ? m_SlotCount - first : kLoadingTablePageSlots;
}

void LoadingObjectTable::FreePage(size_t page)
{
    // The entries are trivially destructible.
    FreeLabeledNoThrow(m_Pages[page], kMemSerialization);
    m_Pages[page] = nullptr;
}

size_t LoadingObjectTable::AllocatedPageCount() const
{
    size_t count = 0;
    for (ThreadedActivationEntry* page : m_Pages)
        count += page != nullptr;
    return count;
}

void LoadingObjectTable::Close()
{
    m_Open = false;
    for (size_t page = 0; page < m_Pages.size(); ++page)
    {
        if (m_PageCounts[page] == 0)
            FreePage(page);
    }
    FreeIfUnused();
}

void LoadingObjectTable::FreeIfUnused()
{
    if (m_Open || m_Count != 0)
        return;
    for (size_t page = 0; page < m_Pages.size(); ++page)
        FreePage(page);
    m_FirstInstanceID = 0;
    m_EndInstanceID = 0;
    m_SlotCount = 0;
    m_Pages = dynamic_array<ThreadedActivationEntry*>(m_Pages.label());
    m_PageCounts = dynamic_array<uint32_t>(m_PageCounts.label());
}

// The page's memory goes with its last entry once the range is closed, the table's with the last
// of all.
void LoadingObjectTable::PageEmptied(size_t page)
{
    if (!m_Open)
        FreePage(page);
    FreeIfUnused();
}

void LoadingObjectTable::Clear()
{
    if (m_Count != 0)
    {
        for (size_t page = 0; page < m_Pages.size(); ++page)
        {
            if (m_PageCounts[page] == 0)
                continue;
            ThreadedActivationEntry* slots = m_Pages[page];
            for (size_t i = 0, end = PageSlotCount(page); i < end; ++i)
                EmptyEntry(slots[i]);
            m_PageCounts[page] = 0;
        }
        m_Count = 0;
    }
    FreeIfUnused();
}

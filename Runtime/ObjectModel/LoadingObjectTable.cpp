#include "Runtime/ObjectModel/LoadingObjectTable.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// A file whose identifiers are spread far wider than its objects gets no table: a slot per
// identifier would cost more memory than the queue's probes cost time.
constexpr int64_t kMostSlotsPerObject = 4;
constexpr int64_t kSlotsAlwaysAllowed = 1024;
}

LoadingObjectTable::LoadingObjectTable()
    : m_ObjectPages(kMemSerialization), m_StatePages(kMemSerialization), m_PageCounts(kMemSerialization)
{
}

LoadingObjectTable::~LoadingObjectTable()
{
    for (size_t page = 0; page < m_ObjectPages.size(); ++page)
        FreePage(page);
}

bool LoadingObjectTable::Open(int32_t firstInstanceID, int64_t largestLocalIdentifier, size_t objectCount)
{
    if (m_Count != 0 || m_Open)
        return false;
    const int64_t slotCount = largestLocalIdentifier + 1;
    // Instance IDs are 32 bits wide: a range's even IDs number fewer than 2^31, which the slot
    // look-ups count on.
    if (largestLocalIdentifier < 0 || slotCount > int64_t(objectCount) * kMostSlotsPerObject + kSlotsAlwaysAllowed ||
        slotCount > int64_t(INT32_MAX / 2))
        return false;
    FreeIfUnused();
    m_SlotCount = size_t(slotCount);
    if (!AllocatePages())
    {
        FreeIfUnused();
        return false;
    }
    m_FirstInstanceID = firstInstanceID;
    m_Open = true;
    return true;
}

// Every page at once: the lock-free readers of the open range must find each slot in place.
bool LoadingObjectTable::AllocatePages()
{
    const size_t pageCount = (m_SlotCount + kLoadingTablePageSlots - 1) >> kLoadingTablePageShift;
    m_ObjectPages.resize(pageCount);
    m_StatePages.resize(pageCount);
    m_PageCounts.resize(pageCount);
    if (m_ObjectPages.size() != pageCount || m_StatePages.size() != pageCount || m_PageCounts.size() != pageCount)
    {
        m_ObjectPages.clear();
        m_StatePages.clear();
        m_PageCounts.clear();
        return false;
    }
    // All set before any is taken: a failure frees whatever was.
    for (size_t page = 0; page < pageCount; ++page)
    {
        m_ObjectPages[page] = nullptr;
        m_StatePages[page] = nullptr;
        m_PageCounts[page] = 0;
    }
    for (size_t page = 0; page < pageCount; ++page)
    {
        const size_t slots = PageSlotCount(page);
        void* objects = AllocateLabeledWithOptions(slots * sizeof(Object*), kDefaultMemoryAlignment, kMemSerialization,
                                                   kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
        void* states = AllocateLabeledWithOptions(slots * sizeof(uint32_t), kDefaultMemoryAlignment, kMemSerialization,
                                                  kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
        if (objects == nullptr || states == nullptr)
        {
            FreeLabeledNoThrow(objects, kMemSerialization);
            FreeLabeledNoThrow(states, kMemSerialization);
            return false;
        }
        m_ObjectPages[page] = static_cast<Object**>(memset(objects, 0, slots * sizeof(Object*)));
        m_StatePages[page] = static_cast<uint32_t*>(memset(states, 0, slots * sizeof(uint32_t)));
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
    FreeLabeledNoThrow(m_ObjectPages[page], kMemSerialization);
    FreeLabeledNoThrow(m_StatePages[page], kMemSerialization);
    m_ObjectPages[page] = nullptr;
    m_StatePages[page] = nullptr;
}

size_t LoadingObjectTable::AllocatedPageCount() const
{
    size_t count = 0;
    for (Object** page : m_ObjectPages)
        count += page != nullptr;
    return count;
}

void LoadingObjectTable::Close()
{
    m_Open = false;
    for (size_t page = 0; page < m_ObjectPages.size(); ++page)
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
    for (size_t page = 0; page < m_ObjectPages.size(); ++page)
        FreePage(page);
    m_FirstInstanceID = 0;
    m_SlotCount = 0;
    m_ObjectPages = dynamic_array<Object**>(m_ObjectPages.label());
    m_StatePages = dynamic_array<uint32_t*>(m_StatePages.label());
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
        for (size_t page = 0; page < m_ObjectPages.size(); ++page)
        {
            if (m_PageCounts[page] == 0)
                continue;
            for (size_t i = 0, end = PageSlotCount(page); i < end; ++i)
                ThreadedActivationEntry(m_ObjectPages[page][i], m_StatePages[page][i]).Empty();
            m_PageCounts[page] = 0;
        }
        m_Count = 0;
    }
    FreeIfUnused();
}

// A scene's whole listing is counted before it is read: four IDs at a time where the machine
// allows, each turned into its slot as ListWalk::SlotOf does and compared as unsigned.
size_t LoadingObjectTable::CountNotCoveredWhileOpen(const int32_t* instanceIDs, size_t count) const
{
    const ListWalk walk = Walk();
    const uint32_t slots = m_Open ? walk.slotCount : 0;
    size_t i = 0;
    size_t notCovered = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi32(int32_t(walk.first));
    const __m128i signBit = _mm_set1_epi32(INT32_MIN);
    const __m128i slotsFlipped = _mm_set1_epi32(int32_t(slots ^ 0x80000000u));
    const __m128i zero = _mm_setzero_si128();
    // Each lane counts the IDs of its place that are 0 or covered, in blocks short enough that
    // a lane's 32 bits cannot overflow.
    constexpr size_t kMostIDsPerBlock = size_t(1) << 31;
    while (count - i >= 4)
    {
        const size_t blockStart = i;
        const size_t blockEnd = i + std::min((count - i) & ~size_t(3), kMostIDsPerBlock);
        __m128i coveredOrZero = zero;
        for (; i < blockEnd; i += 4)
        {
            const __m128i ids = _mm_loadu_si128(reinterpret_cast<const __m128i*>(instanceIDs + i));
            const __m128i offset = _mm_sub_epi32(ids, first);
            const __m128i slot = _mm_or_si128(_mm_srli_epi32(offset, 1), _mm_slli_epi32(offset, 31));
            const __m128i covered = _mm_cmpgt_epi32(slotsFlipped, _mm_xor_si128(slot, signBit));
            coveredOrZero = _mm_sub_epi32(coveredOrZero, _mm_or_si128(covered, _mm_cmpeq_epi32(ids, zero)));
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), coveredOrZero);
        const size_t kept = size_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
        notCovered += (blockEnd - blockStart) - kept;
    }
#endif
    for (; i < count; ++i)
        notCovered += size_t((instanceIDs[i] != 0) & (walk.SlotOf(instanceIDs[i]) >= slots));
    return notCovered;
}

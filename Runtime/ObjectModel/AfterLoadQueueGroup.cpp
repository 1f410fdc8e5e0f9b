/*
 * Stores queued entries in chunks of 1024, reached through a list of chunk pointers. Appending
 * writes at m_Next; once that meets m_ChunkEnd, Grow enlarges the first chunk until it is
 * full-sized and from then on adds whole chunks. The size, the capacity and the two pointers must
 * stay in step, since appending trusts them without looking at the chunk list. The group owns its
 * chunks, so a move hands them over and empties the source.
 */
#include "Runtime/ObjectModel/AfterLoadQueueGroup.h"

#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr size_t kFirstChunkSmallestCapacity = 4;
}

AfterLoadQueueGroup::AfterLoadQueueGroup(AfterLoadQueueGroup&& other) noexcept
    : m_Chunks(std::move(other.m_Chunks)), m_Size(other.m_Size), m_Capacity(other.m_Capacity), m_Next(other.m_Next),
      m_ChunkEnd(other.m_ChunkEnd)
{
    // Without this the source would keep m_Next and m_ChunkEnd pointing into chunks it no longer
    // owns, and a later push_back on it would write there.
    other.Forget();
}

AfterLoadQueueGroup& AfterLoadQueueGroup::operator=(AfterLoadQueueGroup&& other) noexcept
{
    if (this == &other)
        return *this;
    // The group's own chunks must be freed before the list that holds their addresses is replaced.
    Release();
    m_Chunks = std::move(other.m_Chunks);
    m_Size = other.m_Size;
    m_Capacity = other.m_Capacity;
    m_Next = other.m_Next;
    m_ChunkEnd = other.m_ChunkEnd;
    other.Forget();
    return *this;
}

void AfterLoadQueueGroup::Release()
{
    for (AfterLoadEntry* chunk : m_Chunks)
        FreeLabeled(chunk, m_Chunks.label());
    m_Chunks.clear();
    m_Size = 0;
    m_Capacity = 0;
    m_Next = nullptr;
    m_ChunkEnd = nullptr;
}

// After the chunks were moved to another group.
void AfterLoadQueueGroup::Forget()
{
    m_Chunks = dynamic_array<AfterLoadEntry*>(m_Chunks.label());
    m_Size = 0;
    m_Capacity = 0;
    m_Next = nullptr;
    m_ChunkEnd = nullptr;
}

void AfterLoadQueueGroup::reserve(size_t count)
{
    // Rounds up to whole chunks: 1025 entries give (1025 + 1023) >> 10 = 2 places in the list,
    // 1024 give 1.
    m_Chunks.reserve((count + kChunkEntries - 1) >> kChunkShift);
    if (m_Capacity < kChunkEntries && count > m_Capacity)
        ResizeFirstChunk(count < kChunkEntries ? count : kChunkEntries);
}

// The first chunk doubles up to the full number of a chunk; every later one comes whole.
bool AfterLoadQueueGroup::Grow()
{
    if (m_Capacity < kChunkEntries)
    {
        const size_t doubled = m_Capacity * 2;
        // An empty group starts at 4 entries, then goes 8, 16 and so on to 1024; a capacity
        // reserve set to 700 goes straight to 1024.
        return ResizeFirstChunk(doubled < kFirstChunkSmallestCapacity ? kFirstChunkSmallestCapacity
                                                                      : (doubled < kChunkEntries ? doubled : kChunkEntries));
    }
    void* chunk = AllocateLabeled(kChunkEntries * sizeof(AfterLoadEntry), m_Chunks.label(), kDefaultMemoryAlignment, "",
                                  __LINE__);
    if (chunk == nullptr)
        return false;
    const size_t chunks = m_Chunks.size();
    m_Chunks.push_back(static_cast<AfterLoadEntry*>(chunk));
    // An unchanged size means the list found no memory for the pointer, so the chunk is freed here
    // because nothing else would own it.
    if (m_Chunks.size() == chunks)
    {
        FreeLabeled(chunk, m_Chunks.label());
        return false;
    }
    m_Capacity += kChunkEntries;
    m_Next = static_cast<AfterLoadEntry*>(chunk);
    m_ChunkEnd = m_Next + kChunkEntries;
    return true;
}

// Valid only while the group has at most one chunk, which both callers ensure by testing
// m_Capacity < kChunkEntries.
bool AfterLoadQueueGroup::ResizeFirstChunk(size_t capacity)
{
    if (m_Chunks.empty())
    {
        void* chunk = AllocateLabeled(capacity * sizeof(AfterLoadEntry), m_Chunks.label(), kDefaultMemoryAlignment, "",
                                      __LINE__);
        if (chunk == nullptr)
            return false;
        m_Chunks.push_back(static_cast<AfterLoadEntry*>(chunk));
        if (m_Chunks.empty())
        {
            FreeLabeled(chunk, m_Chunks.label());
            return false;
        }
    }
    else
    {
        void* resized = ReallocateLabeled(m_Chunks[0], capacity * sizeof(AfterLoadEntry), kDefaultMemoryAlignment,
                                          m_Chunks.label(), 0, "", __LINE__);
        // Nothing in the group has changed yet, so on failure its size, capacity and pointers
        // still agree.
        if (resized == nullptr)
            return false;
        m_Chunks[0] = static_cast<AfterLoadEntry*>(resized);
    }
    m_Capacity = capacity;
    // The block may have moved, so both pointers are rebuilt from its new start; m_Size is also
    // the index inside the first chunk here.
    m_Next = m_Chunks[0] + m_Size;
    m_ChunkEnd = m_Chunks[0] + capacity;
    return true;
}

#include "Runtime/CoreServices/Utilities/HandlePool.h"

HandlePool::HandlePool(MemoryLabel label) : m_Entries(label), m_FreeHead(1)
{
    m_Entries.push_back(kIndexMask);
}

uint32_t HandlePool::Allocate()
{
    const uint32_t index = m_FreeHead;
    if (index >= m_Entries.size())
    {
        // A new entry's free link points past the end, where the next new entry will go.
        if (m_Entries.emplace_back((index + 1) & kIndexMask) == nullptr)
            return 0;
    }
    const uint32_t entry = m_Entries[index];
    m_FreeHead = entry & kIndexMask;
    const uint32_t generation = ((entry >> kGenerationShift) + 1) & 0xFFu;
    const uint32_t handle = index | generation << kGenerationShift;
    m_Entries[index] = handle;
    return handle;
}

void HandlePool::ReleaseIndex(uint32_t index)
{
    // The generation advances on the next hand-out; changing the low bits already makes the
    // released handle stop matching.
    m_Entries[index] = (m_Entries[index] & ~kIndexMask) | m_FreeHead;
    m_FreeHead = index;
}

void HandlePool::ReleaseAll()
{
    for (uint32_t index = 1; index < m_Entries.size(); ++index)
        if ((m_Entries[index] & kIndexMask) == index)
            ReleaseIndex(index);
}

void HandlePool::Clear()
{
    m_Entries = dynamic_array<uint32_t>(m_Entries.label());
    m_FreeHead = 0xFFFFFFFFu;
}

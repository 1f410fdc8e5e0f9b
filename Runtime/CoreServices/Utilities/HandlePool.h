#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// 32-bit generational handles: index in the low 24 bits, generation in the high 8. A slot's
// generation advances each time it is handed out, so a handle kept past its release stops
// matching. Entry 0 is reserved, so no valid handle has index 0. One thread at a time.
class HandlePool
{
public:
    static constexpr uint32_t kIndexMask = 0x00FFFFFFu;
    static constexpr uint32_t kGenerationShift = 24;

    explicit HandlePool(MemoryLabel label);

    uint32_t Allocate();
    uint32_t AllocateIndex() { return Allocate() & kIndexMask; }
    void Release(uint32_t handle) { ReleaseIndex(handle & kIndexMask); }
    void ReleaseIndex(uint32_t index);
    bool IsAlive(uint32_t handle) const { return m_Entries[handle & kIndexMask] == handle; }

    // Puts every live entry back on the free list (highest index first out).
    void ReleaseAll();
    // Frees the entries; the pool is empty afterwards with no free entry.
    void Clear();

    uint32_t GetEntryCount() const { return uint32_t(m_Entries.size()); }

private:
    dynamic_array<uint32_t> m_Entries;
    uint32_t m_FreeHead;
};

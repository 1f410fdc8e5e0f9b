#pragma once

#include <atomic>
#include <cstdint>

// A count that moves on with every write to any transform's local values, parent or rect, told
// or silent. A world-space result computed at one count is still right while the count stands
// still, whatever the transform's depth; a frame that moves nothing keeps every such result.
class TransformChangeVersion
{
public:
    static uint64_t Current() { return s_Version.load(std::memory_order_relaxed); }
    // Any thread: deferred writers run in jobs.
    static void Advance() { s_Version.fetch_add(1, std::memory_order_relaxed); }

private:
    // Starts above 0, so that 0 can stand for "never computed".
    static inline std::atomic<uint64_t> s_Version{1};
};

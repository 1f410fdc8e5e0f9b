#pragma once

#include <atomic>
#include <cstdint>

// A count that moves on with every change to any game object's component list (added, removed,
// reordered, read in), to any transform's parent, and to the script a behaviour runs. A walk of
// components up a hierarchy learnt at one count is still right while the count stands still;
// moving transforms leave it alone.
class ComponentListVersion
{
public:
    static uint64_t Current() { return s_Version.load(std::memory_order_relaxed); }
    // Any thread: loads integrate their objects off the main thread.
    static void Advance() { s_Version.fetch_add(1, std::memory_order_relaxed); }

private:
    // Starts above 0, so that 0 can stand for "never learnt".
    static inline std::atomic<uint64_t> s_Version{1};
};

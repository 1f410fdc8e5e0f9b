#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// Which labels the inline allocation paths may serve without entering the memory manager.
// Written only by the main thread when the allocator set is installed or retired (routing is
// unlocked for the same reason), so a label routes inline exactly while the manager would send
// it to the same allocator; everything else, before start-up and after shutdown included,
// reads kLabelRouteManager and takes the manager's path.
enum LabelFastRoute : uint8_t
{
    kLabelRouteManager = 0,
    // TempAlloc: the calling thread's own stack.
    kLabelRouteThreadStack = 1,
    // kLabelRouteBlockCache + n: the heap allocator whose per-thread block caches use slot n.
    kLabelRouteBlockCache = 2,
};

extern constinit std::atomic<uint8_t> g_LabelFastRoutes[kMemLabelCount];

inline LabelFastRoute GetLabelFastRoute(MemoryLabel label)
{
    if (static_cast<uint32_t>(label) >= static_cast<uint32_t>(kMemLabelCount))
        return kLabelRouteManager;
    return static_cast<LabelFastRoute>(g_LabelFastRoutes[label].load(std::memory_order_relaxed));
}

// Start-up and shutdown only, on the main thread.
void SetLabelFastRoute(MemoryLabel label, LabelFastRoute route);
void ClearLabelFastRoutes();

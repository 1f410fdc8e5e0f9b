/*
 * Forwards colour space requests to an installed query and remembers the last successful answer,
 * which can be read without running the query again.
 */
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"

#include <atomic>

namespace
{
std::atomic<ActiveColorSpaceQuery> gActiveColorSpaceQuery{nullptr};
std::atomic<int> gCachedColorSpace{kUnknownColorSpace};
}

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    gActiveColorSpaceQuery.store(query, std::memory_order_relaxed);
}

int GetEffectiveColorSpace()
{
    ActiveColorSpaceQuery query = gActiveColorSpaceQuery.load(std::memory_order_relaxed);
    int colorSpace = kUnknownColorSpace;
    // A failure leaves the cache alone: after an answer of 1, this returns -1 while
    // GetCachedColorSpace still gives 1.
    if (query == nullptr || !query(colorSpace))
        return kUnknownColorSpace;
    gCachedColorSpace.store(colorSpace, std::memory_order_relaxed);
    return colorSpace;
}

int GetCachedColorSpace()
{
    return gCachedColorSpace.load(std::memory_order_relaxed);
}

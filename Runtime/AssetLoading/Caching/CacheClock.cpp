/*
 * Reads the time through a swappable clock; one atomic load keeps the null test and the call
 * consistent.
 */
#include "Runtime/AssetLoading/Caching/CacheClock.h"

#include <atomic>
#include <ctime>

namespace
{
std::atomic<CacheClockFunction> gCacheClock{nullptr};
}

int64_t GetCacheTimeNow()
{
    CacheClockFunction clock = gCacheClock.load();
    return clock != nullptr ? clock() : int64_t(time(nullptr));
}

void SetCacheClock(CacheClockFunction clock)
{
    gCacheClock.store(clock);
}

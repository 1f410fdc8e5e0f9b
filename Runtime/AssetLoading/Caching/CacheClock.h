#pragma once

#include <cstdint>

// Seconds since 1970 as the download cache sees them: last-use stamps and expiry.
int64_t GetCacheTimeNow();

// Tests pin the clock so that an item exactly at the expiry limit is judged on the second it
// was written; null gives the system clock back.
using CacheClockFunction = int64_t (*)();
void SetCacheClock(CacheClockFunction clock);

#pragma once

// The session's notion of now: milliseconds since 1970 UTC. Tests put a clock they step by hand
// in the system clock's place, so that pauses of half an hour take no time.

#include <cstdint>

namespace OrvexEngine::Analytics
{
using AnalyticsClockFunction = int64_t (*)();

int64_t AnalyticsNowMilliseconds();
// Null puts the system clock back.
void SetAnalyticsClock(AnalyticsClockFunction clock);
}  // namespace OrvexEngine::Analytics

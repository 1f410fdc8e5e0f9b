#pragma once

#include <cstdint>

// The monotonic tick counter and its timebase. On this host a tick is one nanosecond of
// CLOCK_MONOTONIC and the timebase is 1/1, unless a test drives the clock by hand.
struct mach_timebase_info_data_t
{
    uint32_t numer;
    uint32_t denom;
};
using kern_return_t = int;
constexpr kern_return_t KERN_SUCCESS = 0;
constexpr kern_return_t KERN_FAILURE = 5;

uint64_t mach_absolute_time();
kern_return_t mach_timebase_info(mach_timebase_info_data_t* info);

// Injection for tests. A manual clock stands still until advanced; the timebase may be any
// fraction or a failing query.
void HostClockSetManual(uint64_t ticks);
void HostClockAdvance(uint64_t ticks);
void HostClockUseSystem();
void HostClockSetTimebase(uint32_t numer, uint32_t denom);
void HostClockSetTimebaseFails(bool fails);
void HostClockResetTimebase();

/*
 * Scales tick counts to nanoseconds by a numerator and denominator that are read from the system
 * on first use and then kept.
 */
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"

namespace
{
// Any thread may convert first; the timebase is asked exactly once.
const mach_timebase_info_data_t& SystemTimebase()
{
    static const mach_timebase_info_data_t timebase = [] {
        mach_timebase_info_data_t asked{};
        if (mach_timebase_info(&asked) != KERN_SUCCESS)
            asked = {0, 0};
        return asked;
    }();
    return timebase;
}
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks, const mach_timebase_info_data_t& timebase)
{
    uint64_t numer = timebase.numer;
    uint64_t denom = timebase.denom;
    if (denom == 0)
        return 0;
    // Multiplying first keeps the fraction: 3 ticks at 125/3 give 375 / 3 = 125, not 3 * 41 = 123.
    return ticks * numer / denom;
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks)
{
    return AbsoluteTimeToNanoseconds(ticks, SystemTimebase());
}

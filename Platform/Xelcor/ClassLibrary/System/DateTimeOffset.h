#pragma once

// System.DateTimeOffset: a time of day with its offset from universal time.

#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace System
{
struct DateTimeOffset
{
    DateTime m_dateTime;          // universal time
    int16_t m_offsetMinutes;

    XELCOR_MANAGED_CLASS();

    // A local time of the offset; ArgumentOutOfRangeException past 14 hours either way.
    void _ctor(DateTime localTime, int32_t offsetMinutes);
    DateTime get_UtcDateTime() { return m_dateTime; }
    int64_t get_UtcTicks() { return m_dateTime.m_ticks; }
    DateTimeOffset ToUniversalTime();
};
}

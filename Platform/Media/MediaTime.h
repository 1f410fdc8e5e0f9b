#pragma once

#include <cstdint>

// A media time as value / timescale seconds. A timescale of 0 is an invalid time: for a frame
// duration it means "not set, left to the platform".
struct MediaTime
{
    int64_t value = 0;
    int32_t timescale = 0;

    bool IsValid() const { return timescale > 0; }
    double Seconds() const { return IsValid() ? double(value) / double(timescale) : 0.0; }
};

constexpr MediaTime kMediaTimeZero{0, 1};

// -1, 0 or 1 as a is earlier than, equal to or later than b; invalid times are earlier than
// every valid one and equal to each other.
int MediaTimeCompare(const MediaTime& a, const MediaTime& b);

#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector2.h"

// Meta flag of the by-speed modules' "range" node.
constexpr uint32_t kSpeedRangeMetaFlags = 0x200000;
// The least width the by-speed modules keep between the two ends of their range.
constexpr float kMinSpeedRangeWidth = 0.001f;

// The range's lower end pulled below the upper one (a not-a-number end takes the other's bound).
inline void KeepSpeedRangeLowBelowHigh(Vector2f& range)
{
    const float limit = range.y - kMinSpeedRangeWidth;
    if (!(range.x <= limit))
        range.x = limit;
}

// The range's upper end pushed above the lower one.
inline void KeepSpeedRangeHighAboveLow(Vector2f& range)
{
    const float limit = range.x + kMinSpeedRangeWidth;
    if (!(range.y >= limit))
        range.y = limit;
}

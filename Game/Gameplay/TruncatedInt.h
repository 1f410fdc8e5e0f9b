#pragma once

// A float truncated toward zero into an int as compiled managed code converts it: a NaN or a
// value outside the int range gives the int's minimum, the processor's indefinite integer, where
// a plain C++ cast would be undefined. Stored settings and game data may hold any float.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Game
{
inline int32_t TruncateToInt32(float value)
{
    constexpr float kFirstBeyond = 2147483648.0f;
    if (!(value > -kFirstBeyond - 1.0f && value < kFirstBeyond))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
}

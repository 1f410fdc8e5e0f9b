#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float to integer toward zero for values read from files, materials and scripts: NaN gives 0
// and values beyond the integer range stop at its ends instead of being undefined.
inline int32_t TruncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline uint32_t TruncateToUInt32(float value)
{
    if (std::isnan(value) || value <= 0.0f)
        return 0;
    if (value >= 4294967296.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

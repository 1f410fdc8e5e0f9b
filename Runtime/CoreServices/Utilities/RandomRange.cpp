/*
 * Draws integers and floats in a range from a generator passed in by the caller. The float
 * functions share UnitFraction and take one step per call.
 */
#include "Runtime/CoreServices/Utilities/RandomRange.h"

#include <bit>

#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
// The float nearest to 1 / 8388607: the largest 23-bit value maps to exactly 1.
const float kUnitScale = std::bit_cast<float>(uint32_t(0x34000001));

float UnitFraction(Rand& random)
{
    return float(random.Get() & 0x7FFFFFu) * kUnitScale;
}
}  // namespace

int32_t RandomRangeInt(Rand& random, int32_t min, int32_t max)
{
    if (min == max)
        return min;
    if (min < max)
    {
        const uint32_t span = uint32_t(max) - uint32_t(min);
        // For min -5, max 5 and a draw of 23, the span is 10 and the result -5 + 3 = -2.
        return int32_t(uint32_t(min) + random.Get() % span);
    }
    const uint32_t span = uint32_t(min) - uint32_t(max);
    return int32_t(uint32_t(min) - random.Get() % span);
}

float RandomRangeFloat(Rand& random, float min, float max)
{
    // This is the share of min, not of max: 0.25 between 0 and 8 gives 6.
    const float f = UnitFraction(random);
    const float fromMin = f * min;
    const float fromMax = (1.0f - f) * max;
    return fromMin + fromMax;
}

float RandomValue(Rand& random)
{
    return UnitFraction(random);
}

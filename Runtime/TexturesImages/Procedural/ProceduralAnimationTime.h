#pragma once

#include <cstdint>

// Whether an animated material writes time `t` (seconds) to its "$time" input, given the time
// it last wrote and its update rate in milliseconds: never with a rate below 1; otherwise when
// time went backwards or more than the rate has passed.
inline bool ShouldWriteAnimationTime(int32_t updateRateMilliseconds, float lastTime, float t)
{
    if (updateRateMilliseconds < 1)
        return false;
    return t < lastTime || t > lastTime + static_cast<float>(updateRateMilliseconds) / 1000.0f;
}

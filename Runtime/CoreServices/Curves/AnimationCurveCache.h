#pragma once

#include <cstdint>
#include <limits>

// One segment's polynomial, value = ((a*dt + b)*dt + c)*dt + d with dt = t - time, valid for
// time <= t < timeEnd. An invalid cache starts at +infinity, so no time falls inside it.
template <class Value>
struct AnimationCurveCacheOf
{
    int32_t index = 0;  // the segment's left key; also the next search's hint
    float time = std::numeric_limits<float>::infinity();
    float timeEnd = 0.0f;
    Value coeff[4] = {};

    void Invalidate()
    {
        index = 0;
        time = std::numeric_limits<float>::infinity();
    }
};

using AnimationCurveCache = AnimationCurveCacheOf<float>;

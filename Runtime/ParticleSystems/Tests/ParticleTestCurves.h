#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"

// A straight curve from start at 0 to end at 1.
inline AnimationCurve LineCurve(float start, float end)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, start, end - start, end - start));
    curve.AddKey(Keyframe(1.0f, end, end - start, end - start));
    return curve;
}

// The first draws of a generator seeded exactly with seed + offset, written out from the
// xorshift128 definition rather than through the engine's generator.
inline std::vector<float> ReferenceSeedFloats(uint32_t seed, uint32_t offset, int count)
{
    uint32_t s[4] = {seed + offset, 0, 0, 0};
    for (int i = 1; i < 4; ++i)
        s[i] = s[i - 1] * 1812433253u + 1u;
    std::vector<float> draws;
    for (int n = 0; n < count; ++n)
    {
        const uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        draws.push_back(float(s[3] & 0x7FFFFFu) * (1.0f / 8388608.0f));
    }
    return draws;
}

#pragma once

#include <cstdint>

// Xorshift128 random state, the generator behind the managed random API. No lock.
struct Rand
{
    uint32_t x, y, z, w;

    // Seeds the four words from one value: x = seed, each next word = 1812433253 * previous + 1.
    void SetSeed(uint32_t seed);
    // One step; the result is the new w.
    uint32_t Get();
    // (Get() & 0x7FFFFF) * 1.192093e-7: from 0 to 1, both ends reachable (the factor is a hair
    // above 1/8388608, so the largest mantissa rounds to exactly 1).
    float GetFloat();
};

// f * min + (1 - f) * max with f = GetFloat(): both bounds reachable.
float RandomRange(Rand& random, float min, float max);
// min < max: min + (Get() mod (max - min)) in unsigned 32-bit arithmetic, so [min, max);
// min > max: min - (Get() mod (min - max)), so (max, min]; min == max: min, without a step.
int32_t RandomRangeInt(Rand& random, int32_t min, int32_t max);

// The process-wide state, seeded from the current time at static initialisation.
Rand& GetGlobalRandom();

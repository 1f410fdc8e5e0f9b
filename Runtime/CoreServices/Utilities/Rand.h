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
    // (Get() & 0x7FFFFF) * 1.192093e-7: from 0 up to just below 1.
    float GetFloat();
};

// The process-wide state, seeded from the current time at static initialisation.
Rand& GetGlobalRandom();

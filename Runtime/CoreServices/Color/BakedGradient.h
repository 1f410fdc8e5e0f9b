#pragma once

#include <cstdint>

struct Gradient;

// A gradient flattened for per-particle evaluation: the colour at each distinct key time of
// both lists, ascending, with the reciprocal of each step. A reader interpolates entries
// k-1 and k with the 8-bit fraction ((u - times[k-1]) * invDeltas[k]) >> 16.
struct BakedGradient
{
    static constexpr int kMaxEntries = 16;

    uint32_t colors[kMaxEntries];   // ColorRGBA32 bits
    uint32_t times[kMaxEntries];    // 0..65535
    uint32_t invDeltas[kMaxEntries];  // entry 0 is never written
    int32_t count;

    static void Bake(const Gradient& gradient, BakedGradient& baked);
};

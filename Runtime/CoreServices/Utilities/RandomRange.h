#pragma once

#include <cstdint>

struct Rand;

// The ranges the managed random API draws from the process-wide generator.

// min <= result < max for min < max; max < result <= min for min > max; min = max gives min
// without a step. Differences and sums wrap in 32 bits, so the full int range works.
int32_t RandomRangeInt(Rand& random, int32_t min, int32_t max);
// f x min + (1 - f) x max with f from 0 to 1 inclusive, so both ends can come up; either order.
float RandomRangeFloat(Rand& random, float min, float max);
// From 0 to 1 inclusive.
float RandomValue(Rand& random);

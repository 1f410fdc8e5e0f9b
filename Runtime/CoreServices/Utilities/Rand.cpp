/*
 * Implements a four-word xorshift generator, ranges drawn from it, and one shared instance. Each
 * draw advances the caller's state, so the order of calls decides the sequence.
 */
#include "Runtime/CoreServices/Utilities/Rand.h"

#include <ctime>

void Rand::SetSeed(uint32_t seed)
{
    x = seed;
    // Seed 0 still gives y = 1, so the state cannot start all zero, from which Get would return 0
    // forever.
    y = 1812433253u * x + 1u;
    z = 1812433253u * y + 1u;
    w = 1812433253u * z + 1u;
}

uint32_t Rand::Get()
{
    const uint32_t s = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ s ^ (s >> 8);
    return w;
}

float Rand::GetFloat()
{
    return static_cast<float>(Get() & 0x7FFFFFu) * 1.192093e-7f;
}

float RandomRange(Rand& random, float min, float max)
{
    // The fraction weights min, so 0 yields max and 1 yields min.
    const float f = random.GetFloat();
    return f * min + (1.0f - f) * max;
}

int32_t RandomRangeInt(Rand& random, int32_t min, int32_t max)
{
    if (min == max)
        return min;
    if (min < max)
    {
        // Unsigned subtraction keeps the widest range valid: INT32_MIN to INT32_MAX gives a span
        // of 4294967295.
        const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + random.Get() % span);
    }
    const uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
    return static_cast<int32_t>(static_cast<uint32_t>(min) - random.Get() % span);
}

namespace
{
Rand MakeTimeSeededRandom()
{
    Rand random;
    random.SetSeed(static_cast<uint32_t>(time(nullptr)));
    return random;
}

Rand gGlobalRandom = MakeTimeSeededRandom();
}

Rand& GetGlobalRandom()
{
    return gGlobalRandom;
}

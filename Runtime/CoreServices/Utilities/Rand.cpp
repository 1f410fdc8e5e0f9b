#include "Runtime/CoreServices/Utilities/Rand.h"

#include <ctime>

void Rand::SetSeed(uint32_t seed)
{
    x = seed;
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

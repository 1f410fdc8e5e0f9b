/*
 * Implements a pseudo-random generator whose whole state is two 64-bit words. A constructor fills
 * both through Seed; after that Next, NextDouble and NextBytes all draw from NextBits, which
 * advances the state, so the order of calls decides what each of them returns.
 */
#include "Platform/Xelcor/ClassLibrary/System/Random.h"

#include <chrono>

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Random, xelcor::kCorlibImageName, "System", "Random", System::Object)
{
    using System::Random;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&Random::m_state0>("state0", kFieldPrivate);
    c.Field<&Random::m_state1>("state1", kFieldPrivate);
    c.Constructor<static_cast<void (Random::*)()>(&Random::_ctor)>();
    c.Constructor<static_cast<void (Random::*)(int32_t)>(&Random::_ctor)>();
    c.Virtual<&Random::Next>("Next");
    c.Virtual<&Random::NextDouble>("NextDouble");
    c.Virtual<&Random::NextBytes>("NextBytes");
}

namespace System
{
namespace
{
uint64_t SplitMix64(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}

void Random::_ctor()
{
    Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::_ctor(int32_t seed)
{
    // Widening through int64_t extends the sign, so seed -1 becomes 64 one bits.
    Seed(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}

void Random::Seed(uint64_t seed)
{
    // splitmix64 never yields two zero words in a row, so the state is never all zero.
    m_state0 = SplitMix64(seed);
    // The first call advanced seed through its reference, so this word differs from m_state0.
    m_state1 = SplitMix64(seed);
}

uint64_t Random::NextBits()
{
    uint64_t s1 = m_state0;
    const uint64_t s0 = m_state1;
    const uint64_t result = s0 + s1;
    m_state0 = s0;
    s1 ^= s1 << 23;
    m_state1 = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return result;
}

int32_t Random::Next()
{
    // 31 random bits, with Int32.MaxValue itself excluded.
    for (;;)
    {
        int32_t value = static_cast<int32_t>(NextBits() >> 33);
        // Redrawing keeps the other values equally likely, at the price of sometimes using more
        // than one draw.
        if (value != INT32_MAX)
            return value;
    }
}

double Random::NextDouble()
{
    // The shift keeps 53 bits, which a double holds exactly. The divisor is 2 to the power 53, so
    // the largest result is just below 1.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::NextBytes(SZArray<uint8_t>* buffer)
{
    if (buffer == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: buffer");
    int32_t length = buffer->Length();
    for (int32_t i = 0; i < length; i += 8)
    {
        uint64_t bits = NextBits();
        // One draw fills up to eight bytes, lowest first. A 10-byte buffer takes two draws and
        // drops six bytes of the second.
        for (int32_t j = i; j < length && j < i + 8; ++j, bits >>= 8)
            buffer->Data()[j] = static_cast<uint8_t>(bits);
    }
}
}

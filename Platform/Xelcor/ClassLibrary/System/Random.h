#pragma once

// System.Random: a seedable pseudo-random generator (xorshift128+, seeded through splitmix64).
// The same seed gives the same sequence; the parameterless constructor seeds from the clock.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct Random : Object
{
    uint64_t m_state0;
    uint64_t m_state1;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(int32_t seed);
    // 0 <= value < Int32.MaxValue.
    int32_t Next();
    // 0 <= value < 1.
    double NextDouble();
    // ArgumentNullException for a null buffer.
    void NextBytes(SZArray<uint8_t>* buffer);

private:
    void Seed(uint64_t seed);
    uint64_t NextBits();
};
}

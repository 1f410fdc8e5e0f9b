#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kinetra
{
namespace math
{
// Sine and cosine of many angles at once, four lanes at a time, to within two units in the last
// place of the C library's: the angle comes to [-pi/4, pi/4] by a three-part subtraction of its
// nearest quarter turn, where two short polynomials take over. Past kSineCosineLanesLimit the
// subtraction loses digits, so those angles (and infinities and NaNs) get the library's answer.
inline constexpr float kSineCosineLanesLimit = 8192.0f;

using FloatLanes4 = float __attribute__((vector_size(16)));
using IntLanes4 = int32_t __attribute__((vector_size(16)));

// The lanes' bits seen as the other kind (a vector cast keeps the bits).
inline IntLanes4 AsInts(FloatLanes4 x) { return (IntLanes4)x; }
inline FloatLanes4 AsFloats(IntLanes4 x) { return (FloatLanes4)x; }

inline void SineCosine4(FloatLanes4 x, FloatLanes4& sines, FloatLanes4& cosines)
{
    constexpr float kFourOverPi = 1.27323954473516f;
    constexpr float kQuarterPiA = 0.78515625f;
    constexpr float kQuarterPiB = 2.4187564849853515625e-4f;
    constexpr float kQuarterPiC = 3.77489497744594108e-8f;
    const IntLanes4 signBit = IntLanes4{} + int32_t(0x80000000u);
    const IntLanes4 bits = AsInts(x);
    const IntLanes4 absoluteBits = bits & ~signBit;
    const FloatLanes4 a = AsFloats(absoluteBits);
    // The nearest even number of eighth turns: an even count of quarter pies.
    const IntLanes4 eighths = (__builtin_convertvector(a * kFourOverPi, IntLanes4) + 1) & ~1;
    const FloatLanes4 y = __builtin_convertvector(eighths, FloatLanes4);
    const FloatLanes4 r = ((a - y * kQuarterPiA) - y * kQuarterPiB) - y * kQuarterPiC;
    const FloatLanes4 z = r * r;
    const FloatLanes4 sine = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
    const FloatLanes4 cosine =
        ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z + 1.0f;
    // Quarter turns 1 and 3 swap the two; sine is negative in 2 and 3, cosine in 1 and 2, and
    // sine takes the angle's own sign.
    const IntLanes4 quarter = (eighths >> 1) & 3;
    const IntLanes4 swap = (quarter & 1) != 0;
    const IntLanes4 sineBits = AsInts(sine);
    const IntLanes4 cosineBits = AsInts(cosine);
    const IntLanes4 sineSign = (((quarter & 2) != 0) & signBit) ^ (bits & signBit);
    const IntLanes4 cosineSign = (((quarter + 1) & 2) != 0) & signBit;
    const IntLanes4 sineOut = ((swap & cosineBits) | (~swap & sineBits)) ^ sineSign;
    const IntLanes4 cosineOut = ((swap & sineBits) | (~swap & cosineBits)) ^ cosineSign;
    sines = AsFloats(sineOut);
    cosines = AsFloats(cosineOut);
}

// The sines and cosines of `count` angles; the three arrays hold `count` rounded up to a
// multiple of four (the lanes past the count are read and written, their values unused).
inline void SineCosineOfAngles(const float* angles, uint32_t count, float* sines, float* cosines)
{
    for (uint32_t i = 0; i < count; i += 4)
    {
        FloatLanes4 x;
        std::memcpy(&x, angles + i, sizeof(x));
        FloatLanes4 s;
        FloatLanes4 c;
        SineCosine4(x, s, c);
        std::memcpy(sines + i, &s, sizeof(s));
        std::memcpy(cosines + i, &c, sizeof(c));
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!(std::fabs(angles[i]) <= kSineCosineLanesLimit))
        {
            sines[i] = std::sin(angles[i]);
            cosines[i] = std::cos(angles[i]);
        }
}
}  // namespace math
}  // namespace kinetra

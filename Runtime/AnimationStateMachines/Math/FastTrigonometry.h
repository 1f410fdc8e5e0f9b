#pragma once

#include <cmath>
#include <limits>

namespace kinetra
{
namespace math
{
inline constexpr float kPi = 3.14159265f;
inline constexpr float kTwoPi = 6.28318531f;
inline constexpr float kRadiansPerDegree = 0.017453292f;
inline constexpr float kDegreesPerRadian = 57.29578f;

// Polynomial trigonometry of the humanoid solvers: four lanes of it cost less than one library
// call, and the solvers' accuracy needs (about 1e-3) are met.

// std::fmin and std::fmax as the C library defines them (a NaN argument gives the other one),
// written out so that they compile to a compare and a select instead of a library call.
inline float MinimumOf(float a, float b) { return a < b || b != b ? a : b; }
inline float MaximumOf(float a, float b) { return a > b || b != b ? a : b; }

// Rounds to the nearest integer by adding and subtracting 2^23 with the argument's sign.
inline float FastRound(float x)
{
    const float magic = std::copysign(8388608.0f, x);
    return (x + magic) - magic;
}

inline float TurnSinePolynomial(float u)
{
    const float u2 = u * u;
    return u * (6.2831855f + u2 * (-41.283184f + 76.03546f * u2));
}

struct SineCosine
{
    float sine;
    float cosine;
};

inline SineCosine FastSineCosine(float radians)
{
    const float turns = radians * 0.15915494f;
    const float shifted = turns - 0.25f;
    return SineCosine{TurnSinePolynomial(0.25f - std::fabs(shifted - FastRound(shifted))),
                      TurnSinePolynomial(0.25f - std::fabs(turns - FastRound(turns)))};
}

inline float FastAtan2(float a, float b)
{
    const float absA = std::fabs(a);
    const float absB = std::fabs(b);
    const float ratio =
        MinimumOf(absA, absB) / MaximumOf(MaximumOf(absA, absB), std::numeric_limits<float>::min());
    float angle = ratio * (0.97056276f - 0.18951416f * ratio * ratio);
    if (absA > absB)
        angle = 1.5707964f - angle;
    if (b < 0.0f)
        angle = 3.1415927f - angle;
    return std::copysign(angle, a);
}

// The argument is clamped to [-1, 1] so that rounding beyond the range stays finite.
inline float FastAsin(float x)
{
    const float clamped = MinimumOf(MaximumOf(x, -1.0f), 1.0f);
    const float a = std::fabs(clamped);
    const float angle = 1.57046f - std::sqrt(1.0f - a) * (1.57046f - 0.202755f * a + 0.0472596f * a * a);
    return std::copysign(angle, clamped);
}

inline float FastAcos(float x) { return 1.5707964f - FastAsin(x); }

// tan(angle / 2) from the polynomial sine and cosine, the angle wrapped into [-pi, pi) and the
// half angle kept just inside a quarter turn so that the tangent stays finite.
inline float WrappedHalfAngleTangent(float angle)
{
    // The magnitude is wrapped and the sign given back, so that a negative wrap of a positive
    // angle stays negative. Within a turn the remainder is the sum itself, and the library call
    // is spared.
    const float shifted = std::fabs(angle) + kPi;
    const float magnitude = (shifted < kTwoPi ? shifted : std::fmod(shifted, kTwoPi)) - kPi;
    const float wrapped = std::signbit(angle) ? -magnitude : magnitude;
    const float half = MinimumOf(MaximumOf(wrapped * 0.5f, -1.5707954f), 1.5707954f);
    const SineCosine sc = FastSineCosine(half);
    return sc.sine / sc.cosine;
}

// 2^(4 log2(x)) = x^4 through the fast logarithm and power; 0 for x at or below 0.
inline float FastFourthPower(float x)
{
    if (!(x > 0.0f))
        return 0.0f;
    int exponent = 0;
    const float mantissa = std::frexp(x, &exponent) * 2.0f;  // [1, 2)
    const float fraction = mantissa - 1.0f;
    const float log2x =
        float(exponent - 1) + fraction * (1.4379071f + fraction * (-0.62838197f + 0.19438113f * fraction));
    const float y = MaximumOf(4.0f * log2x, -127.0f);
    const float whole = std::floor(y);
    const float part = y - whole;
    return std::ldexp(1.0f + part * (0.68227011f + 0.31772992f * part), int(whole));
}
}  // namespace math
}  // namespace kinetra

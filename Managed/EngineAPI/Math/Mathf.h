/*
 * Declares Mathf as a set of static functions whose only stored state is Epsilon. Clamp01 bounds
 * the factor in both Lerp and LerpAngle, so a t outside 0..1 lands on an end point instead of
 * running past it. Argument order matters in the float Min and Max when a NaN is involved, and
 * other code builds on that.
 */
#pragma once

// OrvexEngine.Mathf: the single-precision math library of the engine API. The clamps and
// interpolations are inline: they are the hottest calls of the whole API. Trigonometry and
// powers go through the C library in double precision.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Random;
}

namespace OrvexEngine
{
struct Mathf : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Holds 0 until the static constructor has run, so native code should read it through
    // GetEpsilon.
    static float Epsilon;
    static void StaticConstructor();
    static float GetEpsilon();

    static float Sin(float f);
    static float Cos(float f);
    static float Acos(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Abs(float f);
    // A comparison with NaN is false, so b is returned: Min(NaN, 1) is 1, but Min(1, NaN) is NaN.
    // The float Max behaves alike.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Pow(float f, float p);
    static float Log(float f, float p);
    static float Ceil(float f);
    static float Floor(float f);
    static float Round(float f);
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    // Zero, negative zero and NaN count as positive; 0 is not a possible result.
    static float Sign(float f) { return f >= 0.0f || f != f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max)
    {
        // The lower bound is tested first, so with min above max a value under min still gives
        // min: Clamp(5, 10, 0) is 10. A NaN value passes through.
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }
    static int32_t Clamp(int32_t value, int32_t min, int32_t max)
    {
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }
    // NaN stays NaN.
    static float Clamp01(float value)
    {
        if (value < 0.0f)
            return 0.0f;
        if (value > 1.0f)
            return 1.0f;
        return value;
    }
    // Lerp(2, 10, 0.25) is 2 + 8 * 0.25 = 4.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

    static float LerpAngle(float a, float b, float t);
    static bool Approximately(float a, float b);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float InverseLerp(float a, float b, float value);
    static int64_t RandomToLong(System::Random* random);
};
}

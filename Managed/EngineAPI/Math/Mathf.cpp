/*
 * Implements the single-precision functions of the managed class Mathf and registers them with the
 * runtime. Many are thin calls into the C library, while the rounding functions share two local
 * helpers, one for halves and one for the conversion to int32_t. LerpAngle and PingPong wrap their
 * input through Repeat. Approximately takes its smallest tolerance from Epsilon, which the static
 * constructor derives from MathfLimits, so it reads the value through GetEpsilon.
 */
#include "Managed/EngineAPI/Math/Mathf.h"

#include <cmath>

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Math/MathfLimits.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Math.h"
#include "Platform/Xelcor/ClassLibrary/System/Random.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Mathf, OrvexEngine::kEngineImageName, "OrvexEngine", "Mathf", System::Object)
{
    using OrvexEngine::Mathf;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.StaticField<&Mathf::Epsilon>("Epsilon", kFieldPublic | kFieldInitOnly);
    c.StaticConstructor(&Mathf::StaticConstructor);
    c.Method<&Mathf::Sin>("Sin");
    c.Method<&Mathf::Cos>("Cos");
    c.Method<&Mathf::Acos>("Acos");
    c.Method<&Mathf::Atan2>("Atan2");
    c.Method<&Mathf::Sqrt>("Sqrt");
    c.Method<&Mathf::Abs>("Abs");
    // Min, Max and Clamp exist for float and int32_t under one managed name; the cast picks the
    // overload, since the bare address would be ambiguous.
    c.Method<static_cast<float (*)(float, float)>(&Mathf::Min)>("Min");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Mathf::Min)>("Min");
    c.Method<static_cast<float (*)(float, float)>(&Mathf::Max)>("Max");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Mathf::Max)>("Max");
    c.Method<&Mathf::Pow>("Pow");
    c.Method<&Mathf::Log>("Log");
    c.Method<&Mathf::Ceil>("Ceil");
    c.Method<&Mathf::Floor>("Floor");
    c.Method<&Mathf::Round>("Round");
    c.Method<&Mathf::CeilToInt>("CeilToInt");
    c.Method<&Mathf::FloorToInt>("FloorToInt");
    c.Method<&Mathf::RoundToInt>("RoundToInt");
    c.Method<&Mathf::Sign>("Sign");
    c.Method<static_cast<float (*)(float, float, float)>(&Mathf::Clamp)>("Clamp");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t, int32_t)>(&Mathf::Clamp)>("Clamp");
    c.Method<&Mathf::Clamp01>("Clamp01");
    c.Method<&Mathf::Lerp>("Lerp");
    c.Method<&Mathf::LerpAngle>("LerpAngle");
    c.Method<&Mathf::Approximately>("Approximately");
    c.Method<&Mathf::SmoothDamp>("SmoothDamp");
    c.Method<&Mathf::Repeat>("Repeat");
    c.Method<&Mathf::PingPong>("PingPong");
    c.Method<&Mathf::InverseLerp>("InverseLerp");
    c.Method<&Mathf::RandomToLong>("RandomToLong");
}

namespace OrvexEngine
{
float Mathf::Epsilon = 0.0f;

void Mathf::StaticConstructor()
{
    // MathfLimits sets its flag to true, so Epsilon becomes the smallest normal float, about
    // 1.18e-38, and not the denormal.
    Epsilon = MathfLimits::ReadFlushToZero() ? MathfLimits::ReadMinNormal() : MathfLimits::ReadMinDenormal();
}

float Mathf::GetEpsilon()
{
    // A read before the static constructor has run would see the initial 0.
    xelcor::EnsureInitialized<Mathf>();
    return Epsilon;
}

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Abs(float f) { return std::fabs(f); }
float Mathf::Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
float Mathf::Log(float f, float p) { return static_cast<float>(System::Math::Log(f, p)); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }

namespace
{
// Halves go to the even neighbour; every other fraction to the nearest integer.
double RoundHalfToEven(double value)
{
    double integral = 0.0;
    // modf cuts toward zero and gives both parts the sign of the value: -2.5 becomes -2 and -0.5.
    double fraction = std::modf(value, &integral);
    bool integralIsEven = std::fmod(integral, 2.0) == 0.0;
    if (value >= 0.0)
    {
        // 2.5 stays at 2, while 3.5 moves on to 4.
        if (fraction == 0.5)
            return integralIsEven ? integral : integral + 1.0;
        // The float callers arrive widened to double, so 0.49999997 + 0.5 stays below 1 and gives
        // 0; in float the sum would round up to 1.
        return std::floor(value + 0.5);
    }
    if (fraction == -0.5)
        return integralIsEven ? integral : integral - 1.0;
    // -2.7 becomes -3.2 and then -3. NaN fails the tests above and leaves here as NaN.
    return std::ceil(value - 0.5);
}

// Saturates outside the 32-bit range and gives 0 for NaN, as the target processors convert;
// a plain cast would be undefined there.
int32_t ToInt32Saturating(double value)
{
    // NaN also fails both range tests below, so it has to be caught before the cast.
    if (value != value)
        return 0;
    if (value <= -2147483648.0)
        return INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}
}

float Mathf::Round(float f) { return static_cast<float>(RoundHalfToEven(f)); }
int32_t Mathf::CeilToInt(float f) { return ToInt32Saturating(std::ceil(f)); }
int32_t Mathf::FloorToInt(float f) { return ToInt32Saturating(std::floor(f)); }
int32_t Mathf::RoundToInt(float f) { return ToInt32Saturating(RoundHalfToEven(f)); }

float Mathf::LerpAngle(float a, float b, float t)
{
    // Repeat brings the difference to 0..360, and anything above 180 is turned into the shorter
    // way back. From 350 to 10 the delta is 20, so t = 0.5 gives 360: the result is not wrapped.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * Clamp01(t);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance is a millionth of the larger magnitude. Near zero that vanishes, so eight
    // Epsilon serve as the floor, which also lets 0 equal 0 under the strict comparison.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), GetEpsilon() * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float step = omega * deltaTime;
    float decay = 1.0f / (1.0f + step + 0.48f * step * step + 0.235f * step * step * step);
    float change = current - target;
    // Keeps the caller's target, because target is moved below when the distance is limited.
    float goal = target;

    // With maxSpeed 10 and smoothTime 1, going from 0 to 100 is treated as going from 0 to 10.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the goal from either side; the output then stops there,
    // which leaves a velocity of 0.
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        // A zero time step (a paused game) would make this 0 / 0; no time passed, so the
        // velocity stays as it was.
        if (deltaTime != 0.0f)
            currentVelocity = (output - goal) / deltaTime;
    }
    else
    {
        currentVelocity = (currentVelocity - omega * temp) * decay;
    }
    return output;
}

// Floor rather than truncation keeps negative input in range: t = -1 with length 3 gives 2.
float Mathf::Repeat(float t, float length) { return t - Floor(t / length) * length; }

float Mathf::PingPong(float t, float length)
{
    // One period is up and down, hence twice the length. With length 3, t = 4 gives 3 - |4 - 3| =
    // 2.
    float r = Repeat(t, length + length);
    return length - std::fabs(r - length);
}

float Mathf::InverseLerp(float a, float b, float value)
{
    // Equal bounds would divide by zero below.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

int64_t Mathf::RandomToLong(System::Random* random)
{
    xelcor::NullCheck(random);
    System::SZArray<uint8_t>* bytes = System::SZArray<uint8_t>::New(8);
    // A subclass may override NextBytes; the call goes through the method table as a managed call would.
    xelcor::CallVirtual<&System::Random::NextBytes>(random, bytes);
    uint64_t value = 0;
    // Starting at byte 7 makes byte 0 the lowest one, whatever the byte order of the processor.
    for (int32_t i = 7; i >= 0; --i)
        value = (value << 8) | bytes->Data()[i];
    // Clearing the top bit keeps the result from being negative.
    return static_cast<int64_t>(value & 0x7FFFFFFFFFFFFFFFull);
}
}

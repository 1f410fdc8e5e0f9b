/*
 * Computes the time vectors and colour-space constants that shaders read and writes them into the
 * current device's built-in vector table. The clock comes through an installed query function,
 * which SetBuiltinTimeValues calls once per update so that all rows agree on one reading. Nothing
 * is kept between updates except that query pointer.
 */
#include "Runtime/ShadersMaterials/Tessarine/BuiltinTimeValues.h"

#include <cmath>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
BuiltinTimeQuery gBuiltinTimeQuery = nullptr;

// Rows of the device's built-in vector table.
constexpr int kRowTime = 70;
constexpr int kRowSinTime = 71;
constexpr int kRowCosTime = 72;
constexpr int kRowPiTime = 73;
constexpr int kRowDeltaTime = 74;
constexpr int kRowColorSpaceGrey = 84;
constexpr int kRowColorSpaceDouble = 85;
constexpr int kRowColorSpaceLuminance = 86;
constexpr int kRowColorSpaceDielectricSpec = 97;

constexpr float kPi = 3.1415927f;

// Frame times outside these bounds would make 1/dt useless to shaders.
float ClampDeltaTime(float dt) { return dt < 0.005f ? 0.005f : dt > 0.2f ? 0.2f : dt; }

// Without a query this gives zeros, which the clamp turns into a frame time of 0.005 and a
// reciprocal of 200.
BuiltinTimeReading ReadClock()
{
    return gBuiltinTimeQuery != nullptr ? gBuiltinTimeQuery() : BuiltinTimeReading();
}
}  // namespace

void SetBuiltinTimeQuery(BuiltinTimeQuery query) { gBuiltinTimeQuery = query; }

void SetBuiltinTimeValues(float time)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const BuiltinTimeReading clock = ReadClock();
    // Zero counts as a given time; only negative values select the clock.
    const float t = time < 0.0f ? static_cast<float>(clock.timeSinceLevelLoad) : time;
    // Clamped before the division below, so 1/dt stays between 5 and 200 and a zero frame time
    // cannot divide by zero.
    const float dt = ClampDeltaTime(clock.deltaTime);
    const float smoothDt = ClampDeltaTime(clock.smoothDeltaTime);

    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    // For t = 10 this row is (0.5, 10, 20, 30).
    values.SetVector(kRowTime, Vector4f(0.05f * t, t, 2.0f * t, 3.0f * t));
    values.SetVector(kRowSinTime,
                     Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)));
    values.SetVector(kRowCosTime,
                     Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)));
    // Each multiple wraps at pi on its own: t = 2 gives about (2, 0.858, 2.858, 1.717).
    values.SetVector(kRowPiTime, Vector4f(std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                                          std::fmod(4.0f * t, kPi)));
    values.SetVector(kRowDeltaTime, Vector4f(dt, 1.0f / dt, smoothDt, 1.0f / smoothDt));

    // Any value other than 1 takes the gamma constants.
    const bool linear = GetEffectiveColorSpace() == 1;
    const float grey = linear ? 0.21404114f : 0.5f;
    const float twice = linear ? 4.594794f : 2.0f;
    const float specular = linear ? 0.0399999842f : 0.220916301f;
    values.SetVector(kRowColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));
    values.SetVector(kRowColorSpaceDouble, Vector4f(twice, twice, twice, 2.0f));
    values.SetVector(kRowColorSpaceLuminance, linear ? Vector4f(0.0396819152f, 0.45802179f, 0.00609653955f, 1.0f)
                                                     : Vector4f(0.22f, 0.707f, 0.071f, 0.0f));
    // The last component is what the specular part leaves over: about 0.96 in linear space and
    // 0.78 in gamma.
    values.SetVector(kRowColorSpaceDielectricSpec, Vector4f(specular, specular, specular, 1.0f - specular));
}

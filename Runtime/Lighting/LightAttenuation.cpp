/*
 * Computes how light fades with distance, and decides from a light's type, range and render mode
 * whether it reaches anything and how much its importance is biased.
 */
#include "Runtime/Lighting/LightAttenuation.h"

#include "Runtime/Lighting/SharedLightData.h"

float LightAttenuationCurve(float x)
{
    // 0.8^2 as single precision computes it; the texture's texels and this curve must agree.
    constexpr float kFadeStart = 0.64000005f;
    const float attenuation = 1.0f / (1.0f + 25.0f * x);
    if (x < kFadeStart)
        return attenuation;
    if (x > 1.0f)
        return 0.0f;
    // Fades the curve linearly to 0 at x = 1. At x = 0.82 the factor is about 0.5, so 1 / 21.5
    // drops to about 0.023.
    return attenuation * (1.0f - (x - kFadeStart) / 0.35999995f);
}

bool LightHasExtent(const SharedLightData& light)
{
    if (light.m_Type == kLightPoint)
        return light.m_Range >= 1e-8f;
    if (light.m_Type == kLightSpot)
        return light.m_Range >= 0.001f && light.m_SpotAngle >= 0.001f;
    // Other types are not limited by range or angle.
    return true;
}

float GetRenderModeImportanceBias(int32_t renderMode)
{
    return renderMode == 1 ? 1000.0f : renderMode == 2 ? -1000.0f : 0.0f;
}

// Has no fade to zero: at a distance equal to the range it still gives 1 / 26. The range must not
// be 0.
float CalculateLightAttenuation(float distanceSquared, float range)
{
    return 1.0f / (1.0f + 25.0f * distanceSquared / (range * range));
}

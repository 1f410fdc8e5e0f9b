/*
 * Keeps a light's stored settings within their valid ranges and works out from them the values
 * that rendering reads. CheckConsistency has to come before Precalc, because Precalc divides by
 * the sine and cosine of the half spot angle and records whether a cookie is left after the check.
 * A setting changed after Precalc leaves the derived values stale until it runs again.
 * UpdateTransform refreshes the two matrices and nothing else.
 */
#include "Runtime/Lighting/SharedLightData.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr int kCubemapClassID = 89;
QualityShadowResolutionQuery gQualityShadowResolution = nullptr;

// The class ID is compared for equality, so a class with an ID of its own does not count, even if
// it derives from the cubemap.
bool IsCubemap(const Texture& texture)
{
    return texture.GetDynamicClassID() == kCubemapClassID;
}
}  // namespace

void SetQualityShadowResolutionQuery(QualityShadowResolutionQuery query)
{
    gQualityShadowResolution = query;
}

// Fields are copied by hand: one added to the class but not here would fall back to its default in
// the copy, so a light would lose it when its record is copied for a change.
SharedLightData::SharedLightData(MemoryLabel label, const SharedLightData& other) : m_Label(label)
{
    ownerInstanceID = other.ownerInstanceID;
    m_Color = other.m_Color;
    m_CullingMask = other.m_CullingMask;
    m_Type = other.m_Type;
    m_Intensity = other.m_Intensity;
    m_Range = other.m_Range;
    m_SpotAngle = other.m_SpotAngle;
    m_CookieSize = other.m_CookieSize;
    cotanHalfSpotAngle = other.cotanHalfSpotAngle;
    invCosHalfSpotAngle = other.invCosHalfSpotAngle;
    m_RenderMode = other.m_RenderMode;
    m_Lightmapping = other.m_Lightmapping;
    hasCookie = other.hasCookie;
    m_DrawHalo = other.m_DrawHalo;
    m_ActuallyLightmapped = other.m_ActuallyLightmapped;
    m_Flare = other.m_Flare;
    m_Cookie = other.m_Cookie;
    m_Shadows = other.m_Shadows;
    deviceLight = other.deviceLight;
    convertedColor = other.convertedColor;
    localToWorld = other.localToWorld;
    worldToLocal = other.worldToLocal;
}

void SharedLightData::Reset()
{
    m_Color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_CullingMask = BitField(0xFFFFFFFFu);
    m_Type = kLightPoint;
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    // Cotangent and inverse cosine of half the 30 degree angle above: cot 15 = 3.732 and 1 / cos
    // 15 = 1.035, the values Precalc gives for it.
    cotanHalfSpotAngle = 3.7320508f;
    invCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = 0;
    m_Lightmapping = kLightmappingAuto;
    hasCookie = false;
    m_DrawHalo = false;
    m_Shadows = ShadowSettings();
    convertedColor = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
}

Texture* SharedLightData::GetCookie() const
{
    return m_Cookie.Dereference();
}

void SharedLightData::CheckConsistency()
{
    if (Texture* cookie = GetCookie())
    {
        // A cookie of the wrong kind cannot be sampled by the light's shader variant at all.
        if ((m_Type == kLightPoint) != IsCubemap(*cookie))
        {
            m_Cookie = PPtr<Texture>();
        }
        else if (m_Type == kLightSpot && cookie->GetSourceWidth() != cookie->GetSourceHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", ownerInstanceID);
            m_Cookie = PPtr<Texture>();
        }
    }

    m_Type = std::clamp(m_Type, int32_t(kLightSpot), int32_t(kLightArea));
    const int32_t bits = m_Lightmapping;
    // A value with no known bit, or with more than one bit set, becomes automatic: 8 & 7 is 0 and
    // 3 & 2 is 2, so both end as 4.
    if ((bits & 7) == 0 || (bits & (bits - 1)) != 0)
        m_Lightmapping = kLightmappingAuto;
    if (m_Range < 0.0f)
        m_Range = 0.0f;
    if (m_SpotAngle > 179.0f)
        m_SpotAngle = 179.0f;
    if (m_SpotAngle < 1.0f)
        m_SpotAngle = 1.0f;
    if (m_CookieSize < 0.0f)
        m_CookieSize = 0.0f;
    m_Shadows.m_Bias = m_Shadows.m_Bias < 0.0f ? 0.0f : std::min(m_Shadows.m_Bias, 10.0f);
    m_Shadows.m_NormalBias = m_Shadows.m_NormalBias < 0.0f ? 0.0f : std::min(m_Shadows.m_NormalBias, 3.0f);
    // A near plane too close to the light wastes the shadow map's depth precision.
    const float minimumNear = std::min(m_Range * 0.01f, 0.1f);
    // The range was clamped above, so the floor is never negative: range 2 gives 0.02, range 10 or
    // more gives 0.1. It stays below the upper limit of 10.
    if (m_Shadows.m_NearPlane < minimumNear)
        m_Shadows.m_NearPlane = minimumNear;
    else
        m_Shadows.m_NearPlane = std::min(m_Shadows.m_NearPlane, 10.0f);
}

void SharedLightData::Precalc()
{
    hasCookie = GetCookie() != nullptr;

    // Intensity scales the colour before the conversion, which is not linear, so swapping the two
    // would change the result. Alpha is scaled but not converted.
    convertedColor.r = SRGBToLinearValue(m_Intensity * m_Color.r);
    convertedColor.g = SRGBToLinearValue(m_Intensity * m_Color.g);
    convertedColor.b = SRGBToLinearValue(m_Intensity * m_Color.b);
    convertedColor.a = m_Intensity * m_Color.a;

    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.1415927f;
    cotanHalfSpotAngle = std::cos(halfAngle) / std::sin(halfAngle);
    invCosHalfSpotAngle = 1.0f / std::cos(halfAngle);

    // Runs last, so that the light handed over already holds the new colour and spot terms.
    ComputeDeviceLightData(*this, deviceLight);
}

void SharedLightData::UpdateTransform(const Transform& transform)
{
    localToWorld = transform.GetLocalToWorldMatrixNoScale();
    worldToLocal = transform.GetWorldToLocalMatrixNoScale();
}

int32_t SharedLightData::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    return gQualityShadowResolution != nullptr ? gQualityShadowResolution() : 0;
}

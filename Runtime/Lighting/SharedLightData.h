#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/BitField.h"
#include "Runtime/Lighting/StoredReferences.h"

class Texture;
class Transform;

// Light types as stored in "m_Type".
enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

// Bits of "m_Lightmapping": exactly one is set.
constexpr int32_t kLightmappingRealtimeOnly = 1;
constexpr int32_t kLightmappingBakedOnly = 2;
constexpr int32_t kLightmappingAuto = 4;

struct ShadowSettings
{
    int32_t m_Type = 0;          // 0: no shadows
    int32_t m_Resolution = -1;   // -1: the quality level's resolution
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;
    float m_NearPlane = 0.2f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", 0x800u);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_NormalBias, "m_NormalBias");
        transfer.Transfer(m_NearPlane, "m_NearPlane");
    }
};

// The light as the graphics device consumes it.
struct DeviceLightData
{
    Vector4f position = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    Vector4f direction = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    ColorRGBA color = ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    float range = 0.0f;
    float quadraticAttenuation = 0.0f;   // 25 / range^2 for point and spot lights
    float spotAngle = 0.0f;              // -1 for lights that are not spots
    int32_t lightType = 1;
};

// A light's settings and derived values in one copy-on-write record. Render code keeps a
// reference for a frame; the owning light copies the record before every change once anyone
// else holds it, so a held record never changes (see Light::UnshareLightData).
class SharedLightData : public ThreadSharedObject
{
public:
    explicit SharedLightData(MemoryLabel label) : m_Label(label) {}
    // A private copy of every field under a new label, with a fresh reference count.
    SharedLightData(MemoryLabel label, const SharedLightData& other);

    // Holders on any thread take and drop references; the last release frees the record
    // under the label it was allocated with.
    void AddRef() const { const_cast<SharedLightData*>(this)->ThreadSharedObject::AddRef(); }
    void Release() const { const_cast<SharedLightData*>(this)->ThreadSharedObject::Release(m_Label); }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

    // The values a reset light takes; the owner, the baked flag and the references stay.
    void Reset();
    // Repairs out-of-range values; the owner is the context of the cookie message.
    void CheckConsistency();
    // Derived values: cookie presence, the converted colour, the spot terms, the device record.
    void Precalc();
    void UpdateTransform(const Transform& transform);
    // "m_Resolution", or the quality level's when it is -1.
    int32_t GetShadowResolution() const;

    Texture* GetCookie() const;

    int32_t ownerInstanceID = 0;
    ColorRGBA m_Color;
    BitField m_CullingMask;
    int32_t m_Type = kLightPoint;
    float m_Intensity = 0.0f;
    float m_Range = 0.0f;
    float m_SpotAngle = 0.0f;
    float m_CookieSize = 0.0f;
    float cotanHalfSpotAngle = 0.0f;
    float invCosHalfSpotAngle = 0.0f;
    int32_t m_RenderMode = 0;
    int32_t m_Lightmapping = kLightmappingAuto;
    bool hasCookie = false;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    FlareReference m_Flare;
    PPtr<Texture> m_Cookie;
    ShadowSettings m_Shadows;
    DeviceLightData deviceLight;
    ColorRGBA convertedColor;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;

private:
    MemoryLabel m_Label;
};

// The quality level's shadow resolution; the quality settings install it. Without one, 0.
using QualityShadowResolutionQuery = int32_t (*)();
void SetQualityShadowResolutionQuery(QualityShadowResolutionQuery query);

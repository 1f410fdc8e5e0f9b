#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Light;
class SharedLightData;
struct ShadowCullData;
struct ShadowCasterCullingRecord;

// One light gathered for a camera. Holds a reference on the light's record, so the light may
// change or go away while the camera renders.
struct ActiveLight
{
    const SharedLightData* lightData = nullptr;
    ShadowCasterCullingRecord* shadowCasterRecord = nullptr;
    bool shadowCandidate = false;
    bool visible = false;
    int32_t lightmapMode = 0;   // 0 real-time only, 1 also baked
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds;
    Rectf screenRect;           // fractions of the viewport, not clamped
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t lightType = 0;
    int32_t lightIndex = -1;    // into the gathered spheres (point and spot lights)
    Vector3f position;
    float range = 0.0f;
    float luminance = 0.0f;
    bool offscreen = false;
    float fade = 1.0f;
};

// A camera's lights in the order directional (main first), visible spot, visible point,
// off-screen spot, off-screen point. Releases its references when cleared or destroyed.
struct ActiveLights
{
    ActiveLights() = default;
    ~ActiveLights() { Clear(); }
    ActiveLights(const ActiveLights&) = delete;
    ActiveLights& operator=(const ActiveLights&) = delete;
    void Clear();

    dynamic_array<ActiveLight> lights{kMemTempAlloc};
    int32_t numDirLights = 0;
    int32_t numSpotLights = 0;
    int32_t numPointLights = 0;
    int32_t numOffscreenSpotLights = 0;
    int32_t numOffscreenPointLights = 0;
    bool hasMainLight = false;
    bool hasShadowedDirLight = false;
};

// What gathering needs of the culling camera.
struct LightCullingInput
{
    uint32_t cullingMask = 0xffffffffu;
    const Plane* cullingPlanes = nullptr;
    int32_t planeCount = 0;
    Matrix4x4f worldToClip;
    Vector3f position;
    Vector3f viewDirection;  // unit
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 0.0f;
    const ShadowCullData* shadowCullData = nullptr;  // null: no shadow-culling sphere
};

float LightLuminance(const SharedLightData& light);
int32_t LightmapModeOf(const SharedLightData& light);
bool IsLightUsable(const SharedLightData& light, uint32_t cameraCullingMask);
// Index of the brightest light (luminance, x16 with shadows; render mode 2 never wins; the
// first of equal scores wins), or -1.
int32_t FindBrightestLight(const SharedLightData* const* lights, int32_t count);
// The brightest registered directional light, or null.
Light* FindBrightestDirectionalLight(bool onlyUsable);

// The screen rectangle of a point or spot light; false when nothing of it lies beyond the near
// plane in front of the camera.
bool ComputeLightScreenRect(const LightCullingInput& camera, const SharedLightData& light, Rectf& rect);

// Gathers the registered lights for the camera into `lights` (cleared first) and their
// bounding spheres into `spheres`. The per-light visibility work runs as range jobs when a job
// scheduler exists; the result does not depend on the worker count.
void CullLights(const LightCullingInput& camera, ActiveLights& lights, dynamic_array<Vector4f>& spheres);

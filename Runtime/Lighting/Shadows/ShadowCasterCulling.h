#pragma once

#include <cstdint>

#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"

struct ActiveLight;
struct ShadowCullData;

constexpr int kMaxShadowCasterPlanes = 10;

// Per shadowed light of one culling pass: the nodes of each culling node list that may throw a
// shadow into the camera's shadow range. Complete once `jobs` is done.
struct ShadowCasterCullingRecord
{
    int32_t activeLightIndex = -1;
    IndexList casterLists[kCullingNodeListCount];
    JobWaitHandle jobs;
    SceneCullingParameters cullingParameters;
};

// Makes a zeroed record for the light (temporary memory); FreeShadowCasterCullingRecord waits for
// its jobs and frees it with its arrays.
ShadowCasterCullingRecord* CreateShadowCasterCullingRecord(int32_t activeLightIndex);
void FreeShadowCasterCullingRecord(ShadowCasterCullingRecord* record);

// The convex volume in which something can throw a shadow into the region bounded by `planes`
// (left, right, bottom, top, near, far). lightVector is the light's forward axis for a
// directional light and its position otherwise. Answers the plane count (at most 10).
int CalculateShadowCasterCullPlanes(bool isOrthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                                    const Vector3f& eyePosition, int32_t lightType, const Vector3f& lightVector,
                                    Plane outPlanes[kMaxShadowCasterPlanes], const bool skipPlane[6],
                                    float nearFraction, float farFraction);
// The plane through the frustum edge shared by planes a and b that contains the light; false
// when a directional light runs along the edge.
bool CalculateSilhouettePlane(bool isOrthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eyePosition, int a, int b, int c, int32_t lightType, float nearFraction,
                              float farFraction, const Vector3f& lightVector, Plane& outPlane);

// Schedules the caster culling jobs of one light over the culling input. `extra` selects the
// point and spot light tests (sphere or spot frustum) on top of the common caster rules.
void ScheduleShadowCasterCullingForLight(const ActiveLight& light, const ShadowCullData& shadowCullData,
                                         const SceneCullingParameters& sceneParameters, uint32_t cameraCullingMask,
                                         bool extra, ShadowCasterCullingRecord& record);

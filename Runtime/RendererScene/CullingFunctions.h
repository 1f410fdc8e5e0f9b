#pragma once

#include <cstdint>

#include "Runtime/RendererScene/CullingParameters.h"

struct ShadowCullData;

// The per-node tests that culling jobs run. All are pure: they read the node table, the boxes
// and the parameters, and the filtering forms keep the order of their input.

bool NodePassesLayerAndLOD(const SceneNode& node, const SceneCullingParameters& parameters);
// Appends the passing indices of [first, end) at indices[count]; answers the new count.
int32_t CullNodeRangeByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int32_t first,
                                   int32_t end, int32_t* indices, int32_t count);

// Outside when some plane has d + n.c + |n|.e < 0; a box touching a plane from inside stays.
bool AABBOutsidePlanes(const AABB& box, const SceneCullingParameters& parameters);
int32_t CullRangeByPlanes(const SceneCullingParameters& parameters, const AABB* boxes, int32_t first, int32_t end,
                          int32_t* indices, int32_t count);
// Filters indices[0..count) in place; answers the kept count.
int32_t CullIndicesByPlanes(const SceneCullingParameters& parameters, const AABB* boxes, int32_t* indices,
                            int32_t count);

bool NodePassesLayerDistance(const SceneNode& node, const AABB& box, const SceneCullingParameters& parameters);
int32_t CullIndicesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                   const AABB* boxes, int32_t* indices, int32_t count);
int32_t CullIndicesByLayerAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                      const AABB* boxes, int32_t* indices, int32_t count);

struct ShadowCasterCullParameters
{
    const ShadowCullData* shadowCullData = nullptr;
    bool excludeLightmapped = false;
    uint32_t layerMask = 0xffffffffu;
};

// Lightmap indices 0xFFFE and 0xFFFF both mean "no lightmap"; only a renderer that really has a
// baked lightmap is dropped as lightmapped.
bool IsShadowCaster(const ShadowCasterCullParameters& parameters, const SceneNode& node, const AABB& box);
int32_t CullShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes, const AABB* boxes,
                          int32_t* indices, int32_t count);
int32_t CullPointLightShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes,
                                    const AABB* boxes, int32_t* indices, int32_t count, const Sphere& lightSphere);

struct SpotLightCasterParameters
{
    Plane worldPlanes[6];
    // The light's projection x view; times a renderer's world matrix it gives the renderer's
    // clip matrix, whose planes are tested against its local box.
    Matrix4x4f lightViewProjection;
};
int32_t CullSpotLightShadowCasters(const ShadowCasterCullParameters& parameters, const SceneNode* nodes,
                                   const AABB* boxes, int32_t* indices, int32_t count,
                                   const SpotLightCasterParameters& spot);

// Whether the box can receive or cast into the shadowed region of the camera.
bool IntersectShadowCullBounds(const ShadowCullData& data, const AABB& box);

// ExtractFrustumPlanes of the clip matrix, as planes.
void ExtractClipPlanes(const Matrix4x4f& clip, Plane planes[6]);

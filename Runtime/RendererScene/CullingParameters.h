#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/RendererScene/SceneNode.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// The LOD selection of one LOD manager for the culling camera: one level mask and one fade per
// group. A zero record stands for a manager that does not exist, and its groups pass nothing.
struct CameraLODData
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    size_t count = 0;
};

enum LayerCullMode : int32_t
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

constexpr int kCullingPlaneCount = 6;
// A shadow caster volume has up to 10 planes; a camera uses 6.
constexpr int kMaxCullingPlaneCount = 10;
enum CullingPlaneIndex : int
{
    kPlaneLeft = 0,
    kPlaneRight,
    kPlaneBottom,
    kPlaneTop,
    kPlaneNear,
    kPlaneFar,
};

// Optional extra filter of a range's visible indices; it may remove entries (count in-out).
using CustomCullFunction = void (*)(const SceneNode* nodes, const AABB* bounds, int32_t* indices, int32_t& count,
                                    void* userData);

// What the camera hands to every culling job. Jobs read it only.
struct SceneCullingParameters
{
    bool isOrthographic = false;
    Vector3f position;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    int32_t viewportHeight = 0;
    Plane cullingPlanes[kMaxCullingPlaneCount];
    int32_t planeCount = kCullingPlaneCount;
    uint32_t cullingMask = 0xffffffffu;
    float layerFarDistances[32] = {};
    int32_t layerCullMode = kLayerCullNone;
    // The culling planes four at a time, with their rounded count.
    OptimizedPlaneGroup simdPlanes[(kMaxCullingPlaneCount + 3) / 4];
    int32_t simdPlaneCount = 0;
    Matrix4x4f worldToClip;
    Vector3f lodReferencePosition;
    RendererCullData nodeLists[kCullingNodeListCount];
    const CameraLODData* lodData = nullptr;
    size_t lodDataCount = 0;
    bool isForward = false;
    bool cullLights = false;
    int32_t renderingPath = 1;
    CullingOutput* visibleIndexLists = nullptr;
    CustomCullFunction customCullFunction = nullptr;
    void* customCullData = nullptr;

    // Sets the planes and their four-at-a-time form together so they never disagree.
    void SetCullingPlanes(const Plane* planes, int count);
};

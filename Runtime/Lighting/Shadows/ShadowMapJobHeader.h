#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/RendererScene/ShadowCullData.h"
#include "Runtime/ShaderProperties/PassGlobals.h"

class Camera;
class RenderTexture;
class Shader;
class SharedMaterialData;
struct ActiveLight;

// What the shadow code needs of the camera it shadows for, filled by the render loop (the
// camera class sits above the lights).
struct ShadowCameraParameters
{
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    Matrix4x4f cameraToWorld;
    // How far ahead of the eye the stable-fit sphere sits, as a fraction of the shadow distance.
    float sphereOffset = 0.0f;
    // The camera the render manager is rendering, handed to the per-type caster callbacks.
    Camera* renderingCamera = nullptr;

    ShadowCameraParameters() { cameraToWorld.SetIdentity(); }
};

// One caster renderer with at least one shadow-caster pass.
struct ShadowCasterRecord
{
    int32_t nodeIndex = -1;  // in the job's render-node queue
    AABB worldBounds;
    float lodFade = 0.0f;
    int32_t cascadeMask = 1;  // bit k: drawn into cascade (or cube face) k
    int32_t firstPart = 0;
    int32_t endPart = 0;
};

// One drawable material slot of a caster.
struct ShadowCasterPart
{
    int32_t subMeshIndex = 0;
    int32_t subShaderIndex = 0;
    Shader* shader = nullptr;
    SharedMaterialData* materialData = nullptr;
};

struct ShadowCascadeInfo
{
    bool valid = false;
    Matrix4x4f lightBasis;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f worldToClip;
    Matrix4x4f worldToShadow;  // texture space, before the atlas placement
    Vector3f sphereCenter;
    float sphereRadius = -1e9f;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float lightNear = 0.0f;
    float lightFar = 0.0f;

    ShadowCascadeInfo();
};

constexpr int kMaxShadowCascades = 4;

// One shadowed light of one camera render, from its preparation on the main thread through the
// set-up job to its drawing on the rendering side. Allocated from the job temporary memory with
// one reference; whoever prepared it gives that back with ReleaseShadowMapJob.
struct ShadowMapJobHeader : public GfxDeviceAsyncCommand::Arg
{
    ShadowMapJobHeader();
    ~ShadowMapJobHeader() override;

    const ActiveLight* light = nullptr;
    ShadowCullData cullData;
    ShadowCameraParameters camera;
    AABB receiverBounds;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    bool isCube = false;
    int32_t resolutionShift = 0;
    int32_t format = 3;
    Vector3f casterBoundsMin;
    Vector3f casterBoundsMax;
    dynamic_array<ShadowCasterRecord> casters{kMemTempJobAlloc};
    dynamic_array<ShadowCasterPart> casterParts{kMemTempJobAlloc};
    int32_t lightType = 0;
    float lightRange = 0.0f;
    int32_t shadowType = 0;
    float shadowBias = 0.0f;
    float shadowNormalBias = 0.0f;
    float lightNearPlane = 0.0f;
    Vector3f lightPosition;
    Vector3f lightDirection;
    Matrix4x4f lightToWorld;
    Matrix4x4f worldToLight;
    float cotanHalfSpotAngle = 1.0f;
    // Quality level values the job reads off the main thread.
    int32_t shadowProjection = 0;
    float shadowNearPlaneOffset = 0.0f;
    bool useScreenSpaceShadows = false;
    RenderNodeQueue nodes{kMemTempJobAlloc};
    // The LOD fade of each queued node, from the culling input's LOD data.
    dynamic_array<float> nodeLodFades{kMemTempJobAlloc};
    RenderTexture* shadowMap = nullptr;
    PassGlobals passContext;
    JobWaitHandle setupDone;
    ShadowCascadeInfo cascades[kMaxShadowCascades];
    Vector4f splitSpheres[kMaxShadowCascades];
    float splitDistances[kMaxShadowCascades + 1] = {};
    float splitFractions[kMaxShadowCascades + 1] = {};
    Matrix4x4f worldToShadow[kMaxShadowCascades];
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t cascadeCount = 1;
    int32_t cascadesDone = 0;
    Matrix4x4f cubeViews[6];
    Matrix4x4f cubeProjections[6];
    Vector3f cubeFaceDirections[6];
    Matrix4x4f spotView;
    Matrix4x4f spotProjection;
    // Light event command buffers of the light, run around its map's drawing (may be null).
    void (*runLightEvent)(const ShadowMapJobHeader& job, int lightEvent) = nullptr;
};

// Gives the caller's reference back through the device, which keeps the record alive while a
// drawing it queued still needs it; released at once without a device.
void ReleaseShadowMapJob(ShadowMapJobHeader* job);

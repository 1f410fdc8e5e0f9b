#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/RenderLoops/ForwardRenderPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class RenderTexture;
struct ActiveLight;
struct ActiveLights;
struct CullResults;
struct PassGlobals;
struct ShadowMapCacheEntry;
struct ShadowMapJobHeader;

// Setup flags of the leftovers call, handed on to the camera's set-up after shadow rendering.
constexpr uint32_t kForwardSetupLeftovers = 128;

// A light that shadows at least one receiver of a forward call.
struct ForwardShadowedLight
{
    const ActiveLight* light = nullptr;
    RenderTexture* shadowMap = nullptr;
    Matrix4x4f worldToShadow;
    // Starts empty (+infinity to -infinity) and grows by every receiver's bounds.
    Vector3f receiverMin;
    Vector3f receiverMax;
    ShadowMapCacheEntry* cached = nullptr;
    ShadowMapJobHeader* job = nullptr;
    // Drawn by this call without a camera cache to hand it to: back to the pool at the end.
    bool returnMapAfterDrawing = false;

    ForwardShadowedLight();
    void AddReceiver(const AABB& bounds);
};

// The state of one forward call over one object list, on the caller's stack.
struct ForwardRenderLoop
{
    ForwardRenderLoop(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects);

    // Grows the entry of the light in shadowedLights, or appends one (unless a local light is
    // beyond the shadow distance).
    static void AddShadowReceiver(const AABB& objectBounds, const ActiveLight& light, const Matrix4x4f& worldToCamera,
                                  dynamic_array<ForwardShadowedLight>& shadowedLights, float shadowDistance);
    void DrawPasses(JobWaitHandle sortDone, const ActiveLight* mainShadowLight, bool drawsLeftovers, bool clearFirst,
                    bool isOpaquePass, uint32_t setupFlags);
    void PrepareLightShadows(ForwardShadowedLight& entry, bool softShadows, PassGlobals& passGlobals);
    RenderTexture* PrepareScreenSpaceShadows(ShadowMapCacheEntry& shadowResult, const ActiveLight& light,
                                             PassGlobals& passGlobals);
    // Drops the loop's references on its shadow-map jobs.
    void ReleaseShadowJobs();

    RenderLoopContext& context;
    dynamic_array<RenderObjectData>& objects;
    dynamic_array<int32_t> lightsOffset{kMemTempAlloc};
    dynamic_array<uint8_t> lightsBuffer{kMemTempAlloc};
    dynamic_array<RenderPassData> passes{kMemTempAlloc};
    ForwardShadowedLight mainShadowLight;
    dynamic_array<ForwardShadowedLight> shadowedLights{kMemTempAlloc};
    Vector4f shadowFadeCenterAndType;
    float shadowDistance = 0.0f;
    float shadowRadius = 0.0f;
};

// The forward loop over one list: lights per object, the accepted passes, shadow receivers,
// the sort and the drawing (objects whose shader has no usable sub-shader draw nothing).
void RenderForwardObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects, bool isOpaquePass,
                          bool drawsLeftovers, const ActiveLights& activeLights, bool clearFirst, uint32_t setupFlags);

// Looks every shadowed light up in the camera's shadow-map cache or prepares its shadow map;
// returns the main shadow light when it has a map coming, else null.
const ActiveLight* SetupShadowedLights(ForwardRenderLoop& loop, const ActiveLight* mainLight, CullResults& cullResults);

// The receiver constants of a light's shadow map.
void BindLightShadowMap(ForwardRenderLoop& loop, const ActiveLight& light, RenderTexture& shadowMap,
                        const Matrix4x4f& worldToShadow, PassGlobals& passGlobals);

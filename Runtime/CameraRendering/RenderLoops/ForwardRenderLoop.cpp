#include "Runtime/CameraRendering/RenderLoops/ForwardRenderLoop.h"

#include <limits>

ForwardShadowedLight::ForwardShadowedLight()
    : receiverMin(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity()),
      receiverMax(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity())
{
}

void ForwardShadowedLight::AddReceiver(const AABB& bounds)
{
    (void)bounds;
}

ForwardRenderLoop::ForwardRenderLoop(RenderLoopContext& owner, dynamic_array<RenderObjectData>& list)
    : context(owner), objects(list)
{
}

void ForwardRenderLoop::AddShadowReceiver(const AABB& objectBounds, const ActiveLight& light,
                                          const Matrix4x4f& worldToCamera,
                                          dynamic_array<ForwardShadowedLight>& shadowedLights, float distance)
{
    (void)objectBounds;
    (void)light;
    (void)worldToCamera;
    (void)shadowedLights;
    (void)distance;
}

void ForwardRenderLoop::DrawPasses(JobWaitHandle sortDone, const ActiveLight* mainShadow, bool drawsLeftovers,
                                   bool clearFirst, bool isOpaquePass, uint32_t setupFlags)
{
    (void)sortDone;
    (void)mainShadow;
    (void)drawsLeftovers;
    (void)clearFirst;
    (void)isOpaquePass;
    (void)setupFlags;
}

void ForwardRenderLoop::PrepareLightShadows(ForwardShadowedLight& entry, bool softShadows, PassGlobals& passGlobals)
{
    (void)entry;
    (void)softShadows;
    (void)passGlobals;
}

RenderTexture* ForwardRenderLoop::PrepareScreenSpaceShadows(ShadowMapCacheEntry& shadowResult, const ActiveLight& light,
                                                            PassGlobals& passGlobals)
{
    (void)shadowResult;
    (void)light;
    (void)passGlobals;
    return nullptr;
}

void ForwardRenderLoop::ReleaseShadowJobs() {}

void RenderForwardObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects, bool isOpaquePass,
                          bool drawsLeftovers, const ActiveLights& activeLights, bool clearFirst, uint32_t setupFlags)
{
    (void)context;
    (void)objects;
    (void)isOpaquePass;
    (void)drawsLeftovers;
    (void)activeLights;
    (void)clearFirst;
    (void)setupFlags;
}

const ActiveLight* SetupShadowedLights(ForwardRenderLoop& loop, const ActiveLight* mainLight, CullResults& cullResults)
{
    (void)loop;
    (void)mainLight;
    (void)cullResults;
    return nullptr;
}

void BindLightShadowMap(ForwardRenderLoop& loop, const ActiveLight& light, RenderTexture& shadowMap,
                        const Matrix4x4f& worldToShadow, PassGlobals& passGlobals)
{
    (void)loop;
    (void)light;
    (void)shadowMap;
    (void)worldToShadow;
    (void)passGlobals;
}

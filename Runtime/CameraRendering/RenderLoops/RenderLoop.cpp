#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"

#include "Runtime/CameraRendering/CullResults.h"

void RunRenderLoop(RenderLoopContext& context, int renderingPath, CullResults& cullResults, ShadowMapCache* shadowMapCache)
{
    (void)renderingPath;
    context.cullResults = &cullResults;
    context.shadowCullData = cullResults.shadowCullData;
    context.shadowMapCache = shadowMapCache;
    PrepareRenderLoopContext(context);
    context.cullResults = nullptr;
    context.shadowCullData = nullptr;
    context.shadowMapCache = nullptr;
}

void BuildRenderObjectLists(RenderLoopContext& context, CullResults& cullResults)
{
    (void)context;
    (void)cullResults;
}

int32_t FindReplacementSubShader(Material& material, Shader& replacement, int32_t replacementTag)
{
    (void)material;
    (void)replacement;
    (void)replacementTag;
    return -1;
}

void RenderLeftoverObjects(int renderingPath, RenderLoopContext& context, CullResults& cullResults,
                           bool depthTextureIsSeparate, RenderTexture* depthTexture,
                           RenderTexture* depthNormalsTexture, dynamic_array<RenderObjectData>& leftovers)
{
    (void)renderingPath;
    (void)context;
    (void)cullResults;
    (void)depthTextureIsSeparate;
    (void)depthTexture;
    (void)depthNormalsTexture;
    (void)leftovers;
}

void RenderDepthTexturesAfter(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                              dynamic_array<RenderObjectData>& objects, CullResults& cullResults,
                              bool depthTextureIsSeparate, bool leftoverCall, PassGlobals& passGlobals)
{
    (void)camera;
    (void)depthTexture;
    (void)depthNormalsTexture;
    (void)objects;
    (void)cullResults;
    (void)depthTextureIsSeparate;
    (void)leftoverCall;
    (void)passGlobals;
}

void RenderImageEffects(RenderLoopContext& context, Object* targetTexture, bool opaqueStage)
{
    (void)context;
    (void)targetTexture;
    (void)opaqueStage;
}

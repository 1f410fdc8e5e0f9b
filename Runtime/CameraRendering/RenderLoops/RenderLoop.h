#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"

class Camera;
class Material;
class Object;
class RenderTexture;
class Shader;
class ShadowMapCache;
struct CullResults;
struct PassGlobals;

// What the deferred paths hand back after drawing their opaque objects.
struct DeferredLoopOutput
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    bool depthTextureIsSeparate = false;
    dynamic_array<RenderObjectData> leftovers{kMemTempAlloc};
};

// The per-camera dispatch: turns the cull results into the opaque and transparent object
// lists, runs the loop of the rendering path over the opaque ones, the sky and the opaque-stage
// image effects, the forward loop over the transparent ones, and finally the objects drawn
// outside the deferred loops into the camera's depth textures. The light pre-pass (path 2) and
// deferred (path 3) loops hand the objects they cannot draw to the forward loop afterwards.
void RunRenderLoop(RenderLoopContext& context, int renderingPath, CullResults& cullResults,
                   ShadowMapCache* shadowMapCache);

// Builds the two object lists from the cull results (the dispatch's second step); exposed for
// the passes that draw the same objects.
void BuildRenderObjectLists(RenderLoopContext& context, CullResults& cullResults);

// The replacement sub-shader for a material, or -1 when the material draws nothing with it.
int32_t FindReplacementSubShader(Material& material, Shader& replacement, int32_t replacementTag);

// The objects a deferred loop did not draw, drawn by the forward loop over the opaque range.
void RenderLeftoverObjects(int renderingPath, RenderLoopContext& context, CullResults& cullResults,
                           bool depthTextureIsSeparate, RenderTexture* depthTexture,
                           RenderTexture* depthNormalsTexture, dynamic_array<RenderObjectData>& leftovers);

// Adds the objects to the camera's depth and depth-normals textures.
void RenderDepthTexturesAfter(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                              dynamic_array<RenderObjectData>& objects, CullResults& cullResults,
                              bool depthTextureIsSeparate, bool leftoverCall, PassGlobals& passGlobals);

// The image filters of one stage with the camera's command buffers around them.
void RenderImageEffects(RenderLoopContext& context, Object* targetTexture, bool opaqueStage);

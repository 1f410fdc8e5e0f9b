#pragma once

#include <cstdint>

#include "Runtime/TexturesImages/TextureIdMap.h"

class GfxDevice;
class Material;
class RenderLoopContext;
class RenderTexture;
struct PassGlobals;

// Built-in render-texture slots the deferred paths keep their textures in, so that they go back
// to the pool when the camera finishes.
constexpr int kBuiltinSlotDepthNormals = 4;
constexpr int kBuiltinSlotDeferredDepth = 5;

// On the GL devices the depth texture cannot be the depth buffer being drawn: the current
// depth buffer is copied into a "Deferred Depth" texture, which becomes the depth target. Other
// devices sample the camera target's own depth and nothing changes.
void CopyDeferredDepthTexture(GfxDevice& device, RenderLoopContext& context, int32_t depthFormat,
                              RenderTexture*& depthTarget, TextureID& depthTextureID, bool& depthCopied);

// Names the depth texture "_CameraDepthTexture" and "_LastCameraDepthTexture" with its size.
void PublishDeferredDepthTexture(PassGlobals& passGlobals, TextureID depthTextureID, int32_t width, int32_t height);

// The depth and the G-buffer normals combined into "Camera DepthNormals" with the built-in
// "Hidden/Internal-CombineDepthNormals", published as the depth-normals textures. Null without
// that shader or without a texture from the pool.
RenderTexture* CombineDepthNormalsTexture(RenderLoopContext& context);
// The combine material once made (it lives for the process), else null.
Material* GetCombineDepthNormalsMaterialIfMade();

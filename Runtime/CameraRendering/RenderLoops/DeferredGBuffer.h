#pragma once

#include <cstdint>

class Camera;
class GfxDevice;
class RenderLoopContext;
class RenderTexture;
struct DeviceStencilState;
struct PassGlobals;

constexpr int kGBufferTargetCount = 4;
// The context's built-in slot of the first G-buffer target; the others follow.
constexpr int kBuiltinSlotGBuffer0 = 10;

// Stencil bits the G-buffer pass writes; bit 4 is the light volumes' scratch bit and is never
// written by it.
constexpr uint32_t kGBufferStencilDrawn = 0x80;
constexpr uint32_t kGBufferStencilNoLightmapNoProbes = 0x40;
constexpr uint32_t kGBufferStencilBeyondShadowDistance = 0x20;
constexpr uint32_t kGBufferStencilScratch = 0x10;
constexpr uint8_t kGBufferStencilWriteMask = 0xEF;

// The four targets at the camera's size from the temporary pool, kept in the context's slots so
// that they go back with the camera; in HDR RT3 is the camera's target itself. A target the
// pool cannot make stays null and is bound as the device's default surface.
void AcquireGBufferTargets(RenderLoopContext& context, RenderTexture* cameraTarget, bool hdr,
                           RenderTexture* targets[kGBufferTargetCount]);

// Binds the targets with the camera target's depth and clears them: colour, depth and stencil,
// or colour only when the camera clears nothing (its depth and stencil contents stay). In HDR
// the camera's target is cleared by the camera first and RT3 joins the binding afterwards.
void BindAndClearGBuffer(Camera& camera, RenderTexture* cameraTarget, bool hdr,
                         RenderTexture* const targets[kGBufferTargetCount]);

// Publishes the targets as "_CameraGBufferTexture0" to "_CameraGBufferTexture3".
void PublishGBufferTargets(PassGlobals& passGlobals, RenderTexture* const targets[kGBufferTargetCount]);

// The reference one object's G-buffer passes write: drawn, the lightmap/probe bit, the shadow
// distance bit and the stencil bits of its light-excluded layer.
uint32_t GBufferStencilReference(bool noStaticLightmapNorProbes, bool beyondShadowDistance, uint32_t layerBits);
// Always passes, replaces with the reference, writes every bit but the scratch bit.
const DeviceStencilState* GetGBufferStencilState(GfxDevice& device);

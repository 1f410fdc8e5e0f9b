#pragma once

#include "Runtime/CameraRendering/RenderLoops/DeferredGBuffer.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

struct LightLayerStencilMap;
struct PassGlobals;
struct RenderObjectData;

// What the G-buffer pass leaves for the lights: the bounds of every shadow receiver within the
// shadow distance (empty: minimum +infinity, maximum -infinity) and whether a leftover receives.
struct GBufferPassOutcome
{
    MinMaxAABB receiverBounds;
    bool leftoversReceiveShadows = false;
};
// The empty receiver bounds.
MinMaxAABB EmptyReceiverBounds();
// Widens grown bounds by 0.01 on every side, so that receivers on their faces stay inside;
// empty bounds stay empty.
void WidenReceiverBounds(MinMaxAABB& bounds);

// Writes the sorted objects' deferred passes into the G-buffer (events 4 and 5 around it).
// Objects whose shader has no deferred sub-shader go to `leftovers`. With deferred reflections
// on, objects sample no probe (the reflections draw them later); otherwise each samples its own
// blend or the default record. Returns the target count.
int RenderGBufferPass(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                      RenderTexture* cameraTarget, const LightLayerStencilMap& layerMap,
                      dynamic_array<RenderObjectData>& leftovers, GBufferPassOutcome& outcome,
                      RenderTexture* targets[kGBufferTargetCount], bool hdr, PassGlobals& passGlobals);

// The built-in slot of the light pre-pass's normals-and-specular buffer.
constexpr int kBuiltinSlotNormalsSpec = 7;

// The light pre-pass's base pass: the objects' "PREPASSBASE" passes into a "Deferred NormalsSpec"
// buffer at the camera's size that shares the camera target's depth, with the same stencil
// reference, leftovers and receiver bounds as the G-buffer pass, between camera events 4 and 5.
// Returns the buffer (null when the pool cannot make it; the device's default surface is bound
// instead).
RenderTexture* RenderPrePassBase(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                                 RenderTexture* cameraTarget, const LightLayerStencilMap& layerMap,
                                 dynamic_array<RenderObjectData>& leftovers, GBufferPassOutcome& outcome,
                                 PassGlobals& passGlobals);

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

// Writes the sorted objects' deferred passes into the G-buffer (events 4 and 5 around it).
// Objects whose shader has no deferred sub-shader go to `leftovers`. Deferred reflections are
// not drawn yet, so every object samples the default probe record. Returns the target count.
int RenderGBufferPass(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                      RenderTexture* cameraTarget, const LightLayerStencilMap& layerMap,
                      dynamic_array<RenderObjectData>& leftovers, GBufferPassOutcome& outcome,
                      RenderTexture* targets[kGBufferTargetCount], bool hdr, PassGlobals& passGlobals);

#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

struct PassGlobals;
struct RenderObjectData;
struct RenderSurface;

// Draws the depth of the objects the deferred loops leave for the forward loop into the scene's
// depth buffer (bound with `colorSurface`), so that the depth texture and screen-space shadows
// see them. Unless the camera wants a depth texture, only the leftovers that receive shadows and
// have a shadow caster are drawn.
void DrawLeftoverDepth(const dynamic_array<RenderObjectData>& leftovers, RenderSurface* colorSurface,
                       RenderSurface* depthSurface, bool forDepthTexture, PassGlobals& passGlobals);

#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class RenderLoopContext;
class RenderTexture;
struct PassGlobals;
struct RenderObjectData;

// The built-in slot the light pre-pass keeps its base-pass depth in.
constexpr int kBuiltinSlotBasePassDepth = 6;

// The light pre-pass loop's depth: a "Deferred BasePassDepth" depth texture at the camera's size
// into which every object in `order` draws its "PREPASSBASE" passes; objects whose shader has no
// pre-pass sub-shader are skipped. Null when the pool cannot make the texture.
RenderTexture* RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                                   const dynamic_array<int32_t>& order, PassGlobals& passGlobals);

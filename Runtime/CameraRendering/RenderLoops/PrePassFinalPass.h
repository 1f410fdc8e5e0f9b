#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class RenderLoopContext;
class RenderTexture;
struct PassGlobals;
struct RenderObjectData;

// The light pre-pass's final pass: the camera's target cleared (colour only, the base pass's
// depth stays), then every object with a light pre-pass sub-shader drawn again with its
// "PREPASSFINAL" passes, which read "_LightBuffer" (the built-in black texture in HDR and white
// in LDR without a light buffer), between camera events 8 and 9.
void RenderPrePassFinal(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                        RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, PassGlobals& passGlobals);

#pragma once

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/TexturesImages/TextureIdMap.h"

class RenderLoopContext;
class RenderTexture;
struct ActiveLights;
struct DeferredLightList;
struct DeferredLoopOutput;
struct LightLayerStencilMap;
struct RenderObjectData;
template <class T>
class dynamic_array;

// The light pre-pass path's opaque objects: a base pass of normals and the stencil, every
// light added into a light buffer, and a final pass that draws the objects again reading it.
// Objects without a light pre-pass sub-shader come back as `output.leftovers`; the output also
// names the depth texture (the base pass's normals buffer, or a separate depth texture where the
// device needs one) and the combined depth-normals texture when the camera asks for one.
void RenderLightPrePassObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects,
                               const ActiveLights& activeLights, DeferredLoopOutput& output);

// The lighting phase: each light of the list into the light buffer (made on the first light),
// between camera events 6 and 7; the 16 x 16 stand-in when no light drew. Returns the light
// buffer, or null without the light material (nothing is lit then).
RenderTexture* RenderPrePassLights(RenderLoopContext& context, DeferredLightList& lights, RenderTexture* cameraTarget,
                                   TextureID depthTextureID, RenderTexture* normalsBuffer, const Vector4f& fade,
                                   const LightLayerStencilMap& layerMap, bool leftoversReceiveShadows);

#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/RenderLoops/DeferredLightPassState.h"

class GfxDevice;
class Material;
class Mesh;
class RenderLoopContext;
class SharedLightData;
struct ActiveLight;
struct PassGlobals;
struct VertexInputBindings;

// The built-in meshes a light's volume is drawn with: "icosahedron.fbx", "icosphere.fbx" and
// "pyramid.fbx" of the built-in resource file, loaded on first use and remembered by instance
// ID. A mesh the file lacks stays missing and its lights' volumes draw nothing.
void LoadLightVolumeMeshes();
Mesh* GetLightVolumeMesh(LightVolumeShape shape);

// Covers the light's pixels with the applied pass: a point light's sphere (scaled by its
// range), a spot light's pyramid (its cone's square), or a rectangle over the light's screen
// rectangle just behind the near plane for directional lights and volumes drawn as quads.
void DrawLightVolume(RenderLoopContext& context, GfxDevice& device, const ActiveLight& light, bool asQuad,
                     const VertexInputBindings& bindings);

// A rectangle of the viewport (fractions, x0 to x1 and y0 to y1) at a view depth, drawn in the
// full-screen projection; each corner's normal is its camera-space point, the view ray the
// lights' shaders reconstruct positions along.
void DrawViewportQuad(RenderLoopContext& context, GfxDevice& device, const VertexInputBindings& bindings, float x0,
                      float x1, float y0, float y1, float depth);

// Pass 0 of the default material with colour writes off, culling off and a depth test without
// writes; the stencil marks (inverts the scratch bit of) the pixels whose surface lies inside the
// volume, where the light's layer bits allow. Null when the default material cannot be applied.
const VertexInputBindings* SetupStencilMarkingPass(GfxDevice& device, PassGlobals& passGlobals, uint32_t layerBits);

// "_LightTexture0" of the material: the light's cookie, else the render settings' spot cookie.
void SetLightCookie(const SharedLightData& light, Material& material);

#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

struct ActiveLight;

// How a deferred light's geometry covers its pixels.
enum class LightVolumeShape
{
    kScreenRectangle,  // directional and area lights, and volumes that cross both clip planes
    kCoarseSphere,     // "icosahedron.fbx": a point light up to a quarter of the viewport high
    kFineSphere,       // "icosphere.fbx"
    kPyramid,          // "pyramid.fbx": a spot light
};

// A light is drawn as a screen rectangle when it is directional or its volume crosses both
// clip planes.
bool DrawsLightAsQuad(const ActiveLight& light);
LightVolumeShape ChooseLightVolumeShape(const ActiveLight& light);

// Only a point or spot light wholly between the clip planes, and not baked, first marks the
// pixels inside its volume in the stencil scratch bit.
bool UsesStencilMarking(const ActiveLight& light);
// The marking pass: no colour, depth tested but not written, both faces, the depth-fail
// pixels' scratch bit inverted where the layer bits allow.
StencilStateDescription StencilMarkingState(uint32_t layerBits);
int32_t StencilMarkingReference(uint32_t layerBits);

// The states of a light's lighting pass.
struct DeferredLightPassState
{
    // The deferred shading material's "_SrcBlend" and "_DstBlend": the light target is multiplied
    // in low dynamic range and added to in high.
    float sourceBlend = 0.0f;
    float destinationBlend = 0.0f;
    StencilStateDescription stencil;
    int32_t stencilReference = 0;
    RasterStateDescription raster;
    DepthStateDescription depth;
};
DeferredLightPassState MakeDeferredLightPassState(const ActiveLight& light, uint32_t layerBits, bool marked, bool hdr);

#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class Material;
class RenderLoopContext;
class RenderTexture;
struct DeferredLightEntry;
struct DeferredLightList;
struct DeviceStencilState;
struct LightLayerStencilMap;
struct PassGlobals;
struct RenderSurface;

// What every light of one deferred lighting pass shares: the material and pass that light a
// pixel, where the light goes and the loop's shadow and stencil inputs. The deferred shading
// loop adds into its light target; the light pre-pass makes its light buffer on the first light.
struct DeferredLightPass
{
    RenderLoopContext* context = nullptr;
    PassGlobals* passGlobals = nullptr;
    Material* material = nullptr;
    int32_t passIndex = 0;
    // The deferred shading material blends through "_SrcBlend" and "_DstBlend".
    bool setsBlendFactors = false;
    bool hdr = false;
    int32_t qualityShadows = 0;
    Vector4f fade;
    const LightLayerStencilMap* layerMap = nullptr;
    bool leftoversReceiveShadows = false;
    RenderTexture* lightTarget = nullptr;
    RenderSurface* depthSource = nullptr;
    bool createsLightBuffer = false;
    // Filled when the pass starts.
    const DeviceStencilState* stencilOff = nullptr;
    Matrix4x4f savedView;
    Matrix4x4f savedProjection;
};

// The deferred shading loop's lights: every entry of the list, then the main light, added into
// the light target (RT3) between camera events 6 and 7, reading the G-buffer's normals.
void RenderDeferredLights(DeferredLightPass& pass, DeferredLightList& list, RenderTexture* normalsTarget);

// Starts a lighting pass (wireframe off, world identity, the stencil-off state); returns the
// wireframe mode to put back.
bool BeginDeferredLightPass(DeferredLightPass& pass);
// One light: its constants, its shadow (drawn or taken from the camera's cache), the stencil
// marking of its volume where it applies, and the lighting draw.
void RenderDeferredLight(DeferredLightPass& pass, const DeferredLightEntry& entry);
// Ends a lighting pass: shadow keywords and stencil off (the caller puts the wireframe mode back
// after its closing camera event).
void EndDeferredLightPass(DeferredLightPass& pass);

// The current quality level's "shadows" (0 none, 1 hard only, 2 all); 0 without settings.
int32_t CurrentQualityShadows();

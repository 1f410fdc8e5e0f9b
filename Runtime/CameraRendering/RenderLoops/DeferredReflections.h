#pragma once

#include "Runtime/Lighting/ProbeBlendRecord.h"

class Material;
class RenderLoopContext;
class RenderTexture;
struct PassGlobals;
struct ReflectionProbe;

// The built-in slot of the reflection target.
constexpr int kBuiltinSlotDeferredReflections = 14;

// The deferred reflections material of the graphics settings' second built-in shader (pass 0
// draws a probe into the reflection target, pass 1 adds the target into the light target), made
// on first use and kept on that shader. Null when the setting is off (mode 0), names no shader,
// or the shader has no pass.
Material* GetDeferredReflectionsMaterial();

// While the deferred reflections draw the probes, the G-buffer's objects sample none: both slots
// hold the built-in black cubemap with decode values of 0.
ProbeBlendRecord DeferredReflectionsObjectProbeRecord();

// Fills a camera-sized "Deferred Reflections" target (slot 14) that shares the camera target's
// depth and stencil: the default reflection over the whole screen, then every registered probe's
// box in draw order, each blended over what is there, between camera events 21 and 22.
// `reflectionTarget` stays null when no target can be made ("Failed to create RenderTexture
// with format %d" is logged as a warning and nothing is drawn).
void RenderDeferredReflections(RenderLoopContext& context, Material& material, RenderTexture* cameraTarget,
                               PassGlobals& passGlobals, RenderTexture*& reflectionTarget);

// Adds the reflection target into the light target with pass 1 (multiplied in low dynamic range,
// added in high). A shader of a single pass draws reflections but does not combine them.
void CombineDeferredReflections(RenderLoopContext& context, Material& material, RenderTexture* reflectionTarget,
                                RenderTexture* lightTarget, PassGlobals& passGlobals);

// The draw order of the probes: lower importance first (a missing probe counts as 1); at equal
// importance the larger box first, so that smaller ones blend over it.
bool ReflectionProbeDrawLess(const ReflectionProbe* a, const ReflectionProbe* b);

#pragma once

class Material;
class RenderLoopContext;
class RenderTexture;
struct PassGlobals;

// The deferred shading material of the graphics settings' first built-in shader (pass 0 lights
// a pixel from the G-buffer, pass 1 resolves the light buffer), made on first use and kept on
// that shader. Null without the setting's shader or with one of fewer than two passes; without
// it the deferred loop draws nothing.
Material* GetDeferredShadingMaterial();
// The light pre-pass's light material, of the legacy deferred shader ("m_LegacyDeferred"): pass
// 0 lights in low dynamic range, pass 1 in high. Null without it or with fewer than two passes.
Material* GetLegacyDeferredMaterial();
// Destroys the deferred paths' materials (the reflections' of DeferredReflections.h too) when
// they were made (they otherwise live for the process).
void DestroyDeferredPathMaterials();

// Resolves the light buffer into the camera's target in low dynamic range: the camera's clear of
// colour (its depth and stencil stay the G-buffer's),
// then pass 1 of the deferred shading material over the target with "_LightBuffer" bound (the
// built-in white texture without one), between camera events 8 and 9. Wireframe is off for the
// pass and comes back after it.
void RenderDeferredFinalPass(RenderLoopContext& context, Material& deferredShading, RenderTexture* cameraTarget,
                             RenderTexture* lightBuffer, PassGlobals& passGlobals);

#pragma once

#include <cstdint>

class Camera;
class Material;
class RenderTexture;
struct PassGlobals;

// Collects a directional light's bound map, whose receiver constants are set, into a
// screen-sized "Screenspace ShadowMap" with one full-screen pass of
// "Hidden/Internal-PrePassCollectShadows", its soft sub-shader ("ShadowmapFilter" "PCF_5x5")
// for soft shadows at shader level 30 and above. The map goes back to the temporary pool; the
// pass context is left with the screen-space receiver keywords. Null when no texture could be had.
RenderTexture* CollectScreenSpaceShadows(Camera& camera, RenderTexture& shadowMap, int32_t shadowType,
                                         PassGlobals& passContext);

// The collecting material, made on first use; null without the shader.
Material* GetCollectShadowsMaterial();
// The material when it was made, else null (for clean-up without making it).
Material* GetCollectShadowsMaterialIfMade();

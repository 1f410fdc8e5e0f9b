#pragma once

#include <cstdint>

class LightmapSettings;
struct PassGlobals;

// The lightmap keywords of one object and, when it has lightmaps, the device's built-in lightmap
// textures. `lightmapWord` holds the static index in its low half and the real-time (dynamic)
// index in its high half; 0xFFFE and 0xFFFF mean none. Uses the device current at the call.
void SetupObjectLightmaps(const LightmapSettings& lightmapSettings, uint32_t lightmapWord, PassGlobals& passContext);

// "orvex_Lightmap_HDR" and "orvex_DynamicLightmap_HDR" in the global property sheet: once per
// pass.
void SetLightmapGlobals(const LightmapSettings& lightmapSettings, PassGlobals& passContext);

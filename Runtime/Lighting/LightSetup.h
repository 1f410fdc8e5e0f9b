#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

class SharedLightData;
struct DeviceLightData;
struct PassGlobals;

// Turns one light into what the shaders of a per-light pass read: the device built-ins
// "_WorldSpaceLightPos0", "_LightColor0" and "_LightMatrix0", the light-type and shadow
// keywords of the pass context, and its "_LightTexture0". Every later draw sees the values,
// so callers set them right before the draws they are meant for. Main thread only.

// The device record of a light from its settings, transform and the effective colour space.
// SharedLightData::Precalc ends with it.
void ComputeDeviceLightData(const SharedLightData& light, DeviceLightData& out);

// "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT" or "POINT_COOKIE", the other four cleared.
void SetLightTypeKeywords(const SharedLightData& light, PassGlobals& passContext);
// shadowType: 0 none, 1 hard, 2 soft. "SHADOWS_SINGLE_CASCADE" is left to the shadow maps.
void SetShadowKeywords(PassGlobals& passContext, int lightType, int shadowType, bool screenSpace, bool softAllowed);
void SetShadowKeywordsOff(PassGlobals& passContext);

// "_LightColor0" = device colour x factor; "_LightTexture0" = the cookie or the light type's
// default texture, left as it was when there is none.
void SetLightColorAndCookie(const SharedLightData& light, PassGlobals& passContext, float factor);
// World to light-texture space; `out` is left as it is for a directional light without a
// cookie and for area lights, so callers start from the value they want kept.
void CalculateLightMatrix(const SharedLightData& light, Matrix4x4f& out);
// Position, matrix, keywords, colour and cookie of one additive, deferred or pre-pass light.
void SetupLightPassConstants(const SharedLightData& light, PassGlobals& passContext, float factor);

// The property ID of "_LightTexture0".
FastPropertyName GetLightTexture0ID();


#pragma once

#include <cstdint>

namespace Tessarine
{
// A pass's light mode decides which render path draws it.
enum LightMode : int32_t
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrePassBase = 6,
    kLightModePrePassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeDeferred = 10,
    kLightModeMeta = 11,
    kLightModeCount = 12,
};

// Render paths, also the bits of a sub-shader's render-path mask.
enum RenderPath : int32_t
{
    kRenderPathVertex = 0,
    kRenderPathVertexLightmaps = 1,
    kRenderPathForward = 2,
    kRenderPathPrePass = 3,
    kRenderPathDeferred = 4,
    kRenderPathCount = 5,
    kRenderPathNone = 5,  // light modes that belong to no path
};

// The light mode of a tag value, compared ignoring case; -1 when none has that text.
int32_t FindLightMode(const char* text);
// The render path of a light mode; kRenderPathNone for modes outside every path and for
// values that are not light modes.
int32_t GetLightModeRenderPath(int32_t lightMode);
}  // namespace Tessarine

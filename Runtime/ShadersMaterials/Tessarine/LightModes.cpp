/*
 * Maps a light-mode tag text to its LightMode index, and that index to the render path that draws
 * it, both through one table indexed by the enum value.
 */
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"

#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace Tessarine
{
namespace
{
struct LightModeEntry
{
    const char* text;
    int32_t renderPath;
};
// Entry order must follow LightMode, since the position is the mode: "forwardadd" matches position
// 5, kLightModeForwardAdd, whose path is kRenderPathForward.
constexpr LightModeEntry kLightModes[kLightModeCount] = {
    {"ALWAYS", kRenderPathNone},        {"VERTEX", kRenderPathVertex},
    {"VERTEXLM", kRenderPathVertexLightmaps}, {"VERTEXLMRGBM", kRenderPathVertexLightmaps},
    {"FORWARDBASE", kRenderPathForward}, {"FORWARDADD", kRenderPathForward},
    {"PREPASSBASE", kRenderPathPrePass}, {"PREPASSFINAL", kRenderPathPrePass},
    {"SHADOWCASTER", kRenderPathNone},   {"SHADOWCOLLECTOR", kRenderPathNone},
    {"DEFERRED", kRenderPathDeferred},   {"META", kRenderPathNone},
};
}  // namespace

int32_t FindLightMode(const char* text)
{
    if (text == nullptr)
        return -1;
    for (int32_t mode = 0; mode < kLightModeCount; ++mode)
        if (CompareIgnoreCase(text, kLightModes[mode].text) == 0)
            return mode;
    return -1;
}

int32_t GetLightModeRenderPath(int32_t lightMode)
{
    // Covers the -1 that FindLightMode returns for an unmatched text.
    if (lightMode < 0 || lightMode >= kLightModeCount)
        return kRenderPathNone;
    return kLightModes[lightMode].renderPath;
}
}  // namespace Tessarine

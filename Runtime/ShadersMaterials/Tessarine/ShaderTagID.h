#pragma once

#include <cstdint>
#include <map>
#include <string>

// Shader tag texts as dense integer IDs, one registry for the process. Texts compare without
// regard to case and keep the case of their first registration. The twelve built-in texts are
// always registered first, so their IDs below are fixed.
enum ShaderTagBuiltinID : int32_t
{
    kShaderTagLightMode = 0,        // "LIGHTMODE"
    kShaderTagShadowCaster = 1,     // "SHADOWCASTER"
    kShaderTagShadowCollector = 2,  // "SHADOWCOLLECTOR"
    kShaderTagVertex = 3,           // "Vertex"
    kShaderTagVertexLM = 4,         // "VertexLM"
    kShaderTagVertexLMRGBM = 5,     // "VertexLMRGBM"
    kShaderTagTrue = 6,             // "true"
    kShaderTagQueue = 7,            // "QUEUE"
    kShaderTagRequireOptions = 8,   // "REQUIREOPTIONS"
    kShaderTagForceNoShadowCasting = 9,  // "FORCENOSHADOWCASTING"
    kShaderTagIgnoreProjector = 10,      // "IGNOREPROJECTOR"
    kShaderTagShadowSupport = 11,        // "SHADOWSUPPORT"
    kShaderTagBuiltinCount = 12,
};

// Tag-name ID to tag-value ID, as sub-shaders, passes and parser states keep their tags.
using ShaderTagMap = std::map<int32_t, int32_t>;

// The ID of a text, registering it when new (the next ID in order).
int32_t GetShaderTagID(const char* text);
// The registered text of an ID, or "<unknown tag>".
std::string GetShaderTagName(int32_t id);
// Runtime start-up and shutdown; a registry used before start-up or after shutdown is made
// again with the built-in texts.
void RegisterBuiltinShaderTags();
void DestroyShaderTagRegistry();

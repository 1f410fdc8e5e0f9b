#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

// Built-in keywords whose indices rendering code sets by number.
enum BuiltinShaderKeyword : int
{
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kKeywordShadowsOff = 5,
    kKeywordShadowsDepth = 6,
    kKeywordShadowsScreen = 7,
    kKeywordShadowsCube = 8,
    kKeywordShadowsSoft = 9,
    kKeywordShadowsSplitSpheres = 10,
    kKeywordShadowsNative = 11,
    kKeywordShadowsSingleCascade = 12,
    kKeywordLightmapOff = 13,
    kKeywordLightmapOn = 14,
    kKeywordDirLightmapOff = 15,
    kKeywordDirLightmapCombined = 16,
    kKeywordDirLightmapSeparate = 17,
    kKeywordDynamicLightmapOff = 18,
    kKeywordDynamicLightmapOn = 19,
    kKeywordFogLinear = 20,
    kKeywordFogExp = 21,
    kKeywordFogExp2 = 22,
    kKeywordEmission = 23,
    kKeywordVertexLightOn = 24,
    kKeywordSoftParticlesOn = 25,
    kKeywordHDRLightPrepassOn = 26,
    kKeywordEnableLODFade = 27,
    kKeywordHDROn = 28,
    kKeywordLODFadePercentage = 29,
    kKeywordLODFadeCrossfade = 30,
    kKeywordETC1ExternalAlpha = 31,
    kBuiltinShaderKeywordCount = 32,
};

// Keyword texts and their indices, in registration order; at most 128. The process has one,
// made by the shader system's start-up; tests may make their own.
class ShaderKeywordRegistry
{
public:
    // Starts with the built-in keywords at their fixed indices.
    ShaderKeywordRegistry();
    ~ShaderKeywordRegistry();
    ShaderKeywordRegistry(const ShaderKeywordRegistry&) = delete;
    ShaderKeywordRegistry& operator=(const ShaderKeywordRegistry&) = delete;

    // The text's index, registering it when new. A new text beyond the limit is refused with a
    // once-only error and shares index 127.
    int LookupOrAdd(const char* text);
    // The text of an index, "" when no text has it.
    const char* GetText(int index) const;
    int Count() const { return static_cast<int>(m_Map.size()); }

private:
    struct TextLess
    {
        bool operator()(const char* a, const char* b) const;
    };
    void ReportLimit(const char* refused) const;

    std::map<const char*, int, TextLess> m_Map;  // keys are private copies under "Shader"
};

// The process-wide registry: created with the built-ins, destroyed at the shader system's
// clean-up. Its creation is asked again harmlessly.
void RegisterBuiltinShaderKeywords();
void DestroyShaderKeywordRegistry();
ShaderKeywordRegistry* GetShaderKeywordRegistry();

// On the process-wide registry, which is created on first use.
int LookupOrAddShaderKeyword(const char* text);
const char* GetShaderKeywordText(int index);

// Space-separated keyword text to a mask; new keywords are registered.
void ParseShaderKeywordList(const char* text, ShaderKeywordMask& mask);
// The set keywords' texts, sorted by byte order.
void ListShaderKeywordNames(const ShaderKeywordMask& mask, std::vector<std::string>& names);
// The sorted texts joined by single spaces ("" for the empty mask).
void FormatShaderKeywordList(const ShaderKeywordMask& mask, std::string& text);

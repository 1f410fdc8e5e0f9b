#pragma once

#include <vector>

#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

// The built-in shaders whose programs come in keyword variants: "Standard" (one lit shader for
// every rendering path, so that their frames can be compared), the deferred shading shader of
// built-in setting 0 ("Hidden/Internal-DeferredShading": pass 0 lights a pixel from the G-buffer,
// pass 1 resolves the light buffer) and the light pre-pass's light shader of built-in setting 2
// ("Hidden/Internal-PrePassLighting": pass 0 in LDR, pass 1 in HDR) and the deferred reflections
// shader of built-in setting 1 ("Hidden/Internal-DeferredReflections": pass 0 draws a probe,
// pass 1 adds the reflections into the light target).
struct BuiltinVariantShaderSource
{
    const char* resourceName;
    int64_t localFileID;
    const char* text;
    std::vector<GLES3ProgramVariant> variants;
};

const std::vector<BuiltinVariantShaderSource>& GetBuiltinVariantShaderSources();

// The resource names and shader names of the deferred paths' built-in shaders.
inline constexpr const char kDeferredShadingResourceName[] = "Internal-DeferredShading.shader";
inline constexpr const char kPrePassLightingResourceName[] = "Internal-PrePassLighting.shader";
inline constexpr const char kStandardResourceName[] = "Standard.shader";
inline constexpr const char kDeferredReflectionsResourceName[] = "Internal-DeferredReflections.shader";
// Their local IDs in the built-in resource file (the built-in resource table's rows).
inline constexpr int64_t kDeferredShadingLocalID = 74;
inline constexpr int64_t kPrePassLightingLocalID = 75;
inline constexpr int64_t kStandardLocalID = 45;
inline constexpr int64_t kDeferredReflectionsLocalID = 76;

#pragma once

#include <cstdint>

#include "Runtime/ShaderProperties/ShaderKeywordMask.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

// What every pass application reads besides the material's own values: the globally enabled
// keywords and the global property values. One instance per process, made at runtime start-up
// before the shader system; rendering code copies it to hand snapshots to later work.
struct PassGlobals
{
    PassGlobals() = default;
    PassGlobals(const PassGlobals& other) : word(other.word), keywords(other.keywords) { properties.Assign(other.properties); }
    // The stencil flag belongs to the instance and is not copied.
    PassGlobals& operator=(const PassGlobals& other);

    uint32_t word = 0;
    ShaderKeywordMask keywords;
    ShaderPropertySheet properties{kMemShader};
    // Chooses between the device's two ways of applying a pass's stencil state.
    bool stencilFlag = true;
};

// The process-wide instance; null before the start-up initialisers and after the cleanups.
PassGlobals* GetPassGlobals();

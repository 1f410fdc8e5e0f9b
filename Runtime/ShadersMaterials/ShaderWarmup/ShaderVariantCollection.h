#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

class Shader;

// Shader variants to prepare ahead of their first draw: per shader, the keyword sets and pass
// types (light-mode indices) it will be drawn with. Warmed up once.
struct ShaderVariantCollection
{
    struct Variant
    {
        ShaderKeywordMask keywords;
        int32_t passType = 0;
    };

    std::map<PPtr<Shader>, std::vector<Variant>> shaders;
    bool warmedUp = false;
};

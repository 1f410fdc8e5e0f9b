#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ShadersMaterials/Tessarine/ParserPass.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

// One entry of the Properties block.
struct ParserProperty
{
    enum Type : int32_t
    {
        kColor = 0,
        kVector = 1,
        kFloat = 2,
        kRange = 3,
        kTexture = 4,
    };
    enum Flags : int32_t
    {
        kHideInInspector = 1 << 0,
        kPerRendererData = 1 << 1,
        kNoScaleOffset = 1 << 2,
        kNormal = 1 << 3,
        kHDR = 1 << 4,
        kGamma = 1 << 5,
    };

    std::string name;
    std::string description;
    std::vector<std::string> attributes;  // the bracketed attributes that set no flag
    int32_t type = kFloat;
    int32_t flags = 0;
    // Colour and vector: the components; float: [0]; range: default, minimum, maximum.
    float defaultValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string defaultTextureName;
    int32_t texDim = 5;  // the declared dimension of a texture, 5 for every other type
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<Tessarine::ParserBasePass>> passes;
    ShaderTagMap tags;
    int32_t lod = 0;
};

// What the shader text describes, before any runtime object exists.
struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;  // (key, shader name)
    bool fallbackOff = false;
};

// Under the "Shader" label; destroying frees the sub-shaders and their passes.
ParserShader* CreateParserShader();
void DestroyParserShader(ParserShader* shader);

#pragma once

#include <cstddef>
#include <cstdint>

// The keywords of the shader text, in the groups the scanner activates by state:
// - common: structure, switches, state commands and their value words (every state reached from
//   the initial one without a block of its own);
// - declarations: `SetTexture`, texture dimensions and the sub-program declarations (the initial
//   state and texture blocks only);
// - channel names after `Bind`, comparison names after `ZTest`/`AlphaTest`, the words of fog,
//   stencil and texture blocks, and texgen modes after `TexGen`.
// A word found in an earlier group of a state's list wins over a later one.
enum ShaderTextKeywordGroup : int32_t
{
    kKeywordsCommon = 0,
    kKeywordsDeclarations,
    kKeywordsChannelNames,
    kKeywordsComparisonNames,
    kKeywordsFogBlock,
    kKeywordsStencilBlock,
    kKeywordsTextureBlock,
    kKeywordsTexGenModes,
    kKeywordGroupCount
};

struct ShaderTextKeyword
{
    const char* text;
    int32_t token;
    int32_t value;
    int32_t nextState;  // a ShaderTextScanner::State, or -1 to stay
};

constexpr size_t kLongestShaderTextKeyword = 24;

// `lowered` holds `length` lower-case bytes.
const ShaderTextKeyword* FindShaderTextKeyword(ShaderTextKeywordGroup group, const char* lowered, size_t length);

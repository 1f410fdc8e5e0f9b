#pragma once

#include <cstdint>

// Token codes of the shader text. Single characters come through as the byte itself (read as a
// signed char), so every code below 1 is the end of input; keywords and value classes follow
// above the byte range.
enum ShaderTextToken : int32_t
{
    kTokenEnd = 0,
    kTokenFirstKeyword = 258,

    // Structure.
    kTokenShader = kTokenFirstKeyword,
    kTokenProperties,
    kTokenRange,
    kTokenCategory,
    kTokenSubShader,
    kTokenPass,
    kTokenGrabPass,
    kTokenUsePass,
    kTokenFallback,
    kTokenDependency,
    kTokenCustomEditor,
    kTokenTags,
    kTokenName,
    kTokenLOD,
    kTokenProgram,
    kTokenSubProgram,
    kTokenGpuProgramID,
    // Switches: `On` and `True`, `Off` and `False`.
    kTokenOn,
    kTokenOff,
    // State commands.
    kTokenZWrite,
    kTokenZTest,
    kTokenAlphaTest,
    kTokenCull,
    kTokenOffset,
    kTokenBlend,
    kTokenBlendOp,
    kTokenColorMask,
    kTokenAlphaToMask,
    kTokenStencil,
    kTokenFog,
    kTokenLighting,
    kTokenSeparateSpecular,
    kTokenMaterial,
    kTokenAmbient,
    kTokenDiffuse,
    kTokenSpecular,
    kTokenEmission,
    kTokenShininess,
    kTokenColorMaterial,
    kTokenColor,
    kTokenBind,
    kTokenBindChannels,
    // Texture stages and sub-program declarations.
    kTokenSetTexture,
    kTokenFloat,  // also `Int`
    kTokenVector,
    kTokenMatrix,
    kTokenMatrixHalf,
    kTokenKeywords,
    kTokenConstBuffer,
    kTokenBindCB,
    kTokenSetBuffer,
    kTokenGpuProgramIndex,
    kTokenVectorInt,
    kTokenScalarInt,
    kTokenVectorBool,
    kTokenScalarBool,
    kTokenVectorHalf,
    kTokenScalarHalf,
    kTokenVectorShort,
    kTokenScalarShort,
    // Fog block.
    kTokenMode,
    kTokenDensity,
    // Stencil block.
    kTokenRef,
    kTokenReadMask,
    kTokenWriteMask,
    kTokenComp,
    kTokenCompFront,
    kTokenCompBack,
    kTokenStencilPass,
    kTokenStencilFail,
    kTokenStencilZFail,
    kTokenPassFront,
    kTokenFailFront,
    kTokenZFailFront,
    kTokenPassBack,
    kTokenFailBack,
    kTokenZFailBack,
    // Texture block.
    kTokenConstantColor,
    kTokenCombine,
    kTokenCombinerOne,
    kTokenQuad,
    kTokenDouble,
    kTokenLerp,
    kTokenDot3,
    kTokenDot3rgba,
    kTokenLightmapMode,
    kTokenTexGen,

    // Keyword classes with an integer value.
    kTokenCullMode,
    kTokenBlendFactor,
    kTokenBlendOperation,
    kTokenComparison,
    kTokenStencilOperation,
    kTokenFogMode,
    kTokenColorMaskWord,
    kTokenVertexInput,
    kTokenTextureDimension,
    kTokenTexGenMode,
    kTokenCombinerSource,
    kTokenColorMaterialMode,

    // Tokens with a text or a number.
    kTokenIdentifier,
    kTokenString,
    kTokenReference,
    kTokenNumber,

    kTokenCount
};

// The value of the last token: an integer for the keyword classes, a number, or a text
// (identifier, string, reference) that stays valid until the next token is read.
struct ShaderTextTokenValue
{
    int32_t integer = 0;
    float number = 0.0f;
    const char* text = nullptr;
    uint32_t textLength = 0;
};

#include "Runtime/ShadersMaterials/Tessarine/ShaderTextKeywordTable.h"

#include <cstring>

#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextToken.h"

namespace
{
using Scanner = ShaderTextScanner;
constexpr int32_t kStay = -1;

const ShaderTextKeyword kCommon[] = {
    {"Shader", kTokenShader, 0, kStay},
    {"Properties", kTokenProperties, 0, kStay},
    {"Range", kTokenRange, 0, kStay},
    {"Category", kTokenCategory, 0, kStay},
    {"SubShader", kTokenSubShader, 0, kStay},
    {"Pass", kTokenPass, 0, Scanner::kInitial},
    {"GrabPass", kTokenGrabPass, 0, Scanner::kInitial},
    {"UsePass", kTokenUsePass, 0, Scanner::kInitial},
    {"Fallback", kTokenFallback, 0, kStay},
    {"Dependency", kTokenDependency, 0, kStay},
    {"CustomEditor", kTokenCustomEditor, 0, kStay},
    {"Tags", kTokenTags, 0, kStay},
    {"Name", kTokenName, 0, kStay},
    {"LOD", kTokenLOD, 0, kStay},
    {"Program", kTokenProgram, 0, Scanner::kInitial},
    {"SubProgram", kTokenSubProgram, 0, Scanner::kInitial},
    {"GpuProgramID", kTokenGpuProgramID, 0, kStay},
    {"On", kTokenOn, 0, kStay},
    {"True", kTokenOn, 0, kStay},
    {"Off", kTokenOff, 0, kStay},
    {"False", kTokenOff, 0, kStay},
    {"ZWrite", kTokenZWrite, 0, kStay},
    {"ZTest", kTokenZTest, 0, Scanner::kComparisonName},
    {"AlphaTest", kTokenAlphaTest, 0, Scanner::kComparisonName},
    {"Cull", kTokenCull, 0, kStay},
    {"Offset", kTokenOffset, 0, kStay},
    {"Blend", kTokenBlend, 0, Scanner::kInitial},
    {"BlendOp", kTokenBlendOp, 0, Scanner::kInitial},
    {"ColorMask", kTokenColorMask, 0, Scanner::kColorMaskValue},
    {"AlphaToMask", kTokenAlphaToMask, 0, kStay},
    {"Stencil", kTokenStencil, 0, Scanner::kStencilBlock},
    {"Fog", kTokenFog, 0, Scanner::kFogBlock},
    {"Lighting", kTokenLighting, 0, kStay},
    {"SeparateSpecular", kTokenSeparateSpecular, 0, kStay},
    {"Material", kTokenMaterial, 0, kStay},
    {"Ambient", kTokenAmbient, 0, kStay},
    {"Diffuse", kTokenDiffuse, 0, kStay},
    {"Specular", kTokenSpecular, 0, kStay},
    {"Emission", kTokenEmission, 0, kStay},
    {"Shininess", kTokenShininess, 0, kStay},
    {"ColorMaterial", kTokenColorMaterial, 0, Scanner::kColorMaterialMode},
    {"Color", kTokenColor, 0, kStay},
    {"Bind", kTokenBind, 0, Scanner::kChannelName},
    {"BindChannels", kTokenBindChannels, 0, kStay},
    {"Front", kTokenCullMode, 1, kStay},
    {"Back", kTokenCullMode, 2, kStay},
    {"Zero", kTokenBlendFactor, 0, kStay},
    {"One", kTokenBlendFactor, 1, kStay},
    {"DstColor", kTokenBlendFactor, 2, kStay},
    {"SrcColor", kTokenBlendFactor, 3, kStay},
    {"OneMinusDstColor", kTokenBlendFactor, 4, kStay},
    {"SrcAlpha", kTokenBlendFactor, 5, kStay},
    {"OneMinusSrcColor", kTokenBlendFactor, 6, kStay},
    {"DstAlpha", kTokenBlendFactor, 7, kStay},
    {"OneMinusDstAlpha", kTokenBlendFactor, 8, kStay},
    {"SrcAlphaSaturate", kTokenBlendFactor, 9, kStay},
    {"OneMinusSrcAlpha", kTokenBlendFactor, 10, kStay},
    // The constant-colour factors have no device counterpart here; they read as plain factors.
    {"ConstantColor", kTokenBlendFactor, 1, kStay},
    {"OneMinusConstantColor", kTokenBlendFactor, 0, kStay},
    {"ConstantAlpha", kTokenBlendFactor, 1, kStay},
    {"OneMinusConstantAlpha", kTokenBlendFactor, 0, kStay},
    {"Add", kTokenBlendOperation, 0, kStay},
    {"Sub", kTokenBlendOperation, 1, kStay},
    {"RevSub", kTokenBlendOperation, 2, kStay},
    {"Min", kTokenBlendOperation, 3, kStay},
    {"Max", kTokenBlendOperation, 4, kStay},
    {"LogicalClear", kTokenBlendOperation, 5, kStay},
    {"LogicalSet", kTokenBlendOperation, 6, kStay},
    {"LogicalCopy", kTokenBlendOperation, 7, kStay},
    {"LogicalCopyInverted", kTokenBlendOperation, 8, kStay},
    {"LogicalNoop", kTokenBlendOperation, 9, kStay},
    {"LogicalInvert", kTokenBlendOperation, 10, kStay},
    {"LogicalAnd", kTokenBlendOperation, 11, kStay},
    {"LogicalNand", kTokenBlendOperation, 12, kStay},
    {"LogicalOr", kTokenBlendOperation, 13, kStay},
    {"LogicalNor", kTokenBlendOperation, 14, kStay},
    {"LogicalXor", kTokenBlendOperation, 15, kStay},
    {"LogicalEquiv", kTokenBlendOperation, 16, kStay},
    {"LogicalAndReverse", kTokenBlendOperation, 17, kStay},
    {"LogicalAndInverted", kTokenBlendOperation, 18, kStay},
    {"LogicalOrReverse", kTokenBlendOperation, 19, kStay},
    {"LogicalOrInverted", kTokenBlendOperation, 20, kStay},
    {"Multiply", kTokenBlendOperation, 21, kStay},
    {"Screen", kTokenBlendOperation, 22, kStay},
    {"Overlay", kTokenBlendOperation, 23, kStay},
    {"Darken", kTokenBlendOperation, 24, kStay},
    {"Lighten", kTokenBlendOperation, 25, kStay},
    {"ColorDodge", kTokenBlendOperation, 26, kStay},
    {"ColorBurn", kTokenBlendOperation, 27, kStay},
    {"HardLight", kTokenBlendOperation, 28, kStay},
    {"SoftLight", kTokenBlendOperation, 29, kStay},
    {"Difference", kTokenBlendOperation, 30, kStay},
    {"Exclusion", kTokenBlendOperation, 31, kStay},
    {"HSLHue", kTokenBlendOperation, 32, kStay},
    {"HSLSaturation", kTokenBlendOperation, 33, kStay},
    {"HSLColor", kTokenBlendOperation, 34, kStay},
    {"HSLLuminosity", kTokenBlendOperation, 35, kStay},
};

// `2D` and `3D` start with a digit and are matched by the scanner's number path.
const ShaderTextKeyword kDeclarations[] = {
    {"SetTexture", kTokenSetTexture, 0, Scanner::kTextureBlock},
    {"Cube", kTokenTextureDimension, 4, Scanner::kTextureBlock},
    {"Rect", kTokenTextureDimension, 2, Scanner::kTextureBlock},
    {"Any", kTokenTextureDimension, 5, Scanner::kTextureBlock},
    {"Float", kTokenFloat, 0, kStay},
    {"Int", kTokenFloat, 0, kStay},
    {"Vector", kTokenVector, 0, kStay},
    {"Matrix", kTokenMatrix, 0, kStay},
    {"MatrixHalf", kTokenMatrixHalf, 0, kStay},
    {"Keywords", kTokenKeywords, 0, kStay},
    {"ConstBuffer", kTokenConstBuffer, 0, kStay},
    {"BindCB", kTokenBindCB, 0, kStay},
    {"SetBuffer", kTokenSetBuffer, 0, kStay},
    {"GpuProgramIndex", kTokenGpuProgramIndex, 0, kStay},
    {"VectorInt", kTokenVectorInt, 0, kStay},
    {"ScalarInt", kTokenScalarInt, 0, kStay},
    {"VectorBool", kTokenVectorBool, 0, kStay},
    {"ScalarBool", kTokenScalarBool, 0, kStay},
    {"VectorHalf", kTokenVectorHalf, 0, kStay},
    {"ScalarHalf", kTokenScalarHalf, 0, kStay},
    {"VectorShort", kTokenVectorShort, 0, kStay},
    {"ScalarShort", kTokenScalarShort, 0, kStay},
};

const ShaderTextKeyword kChannelNames[] = {
    {"Vertex", kTokenVertexInput, 0, Scanner::kInitial},     {"Color", kTokenVertexInput, 1, Scanner::kInitial},
    {"Color0", kTokenVertexInput, 1, Scanner::kInitial},     {"Normal", kTokenVertexInput, 2, Scanner::kInitial},
    {"TexCoord", kTokenVertexInput, 3, Scanner::kInitial},   {"TexCoord0", kTokenVertexInput, 4, Scanner::kInitial},
    {"TexCoord1", kTokenVertexInput, 5, Scanner::kInitial},  {"TexCoord2", kTokenVertexInput, 6, Scanner::kInitial},
    {"TexCoord3", kTokenVertexInput, 7, Scanner::kInitial},  {"TexCoord4", kTokenVertexInput, 8, Scanner::kInitial},
    {"TexCoord5", kTokenVertexInput, 9, Scanner::kInitial},  {"TexCoord6", kTokenVertexInput, 10, Scanner::kInitial},
    {"TexCoord7", kTokenVertexInput, 11, Scanner::kInitial}, {"ATTR0", kTokenVertexInput, 12, Scanner::kInitial},
    {"ATTR1", kTokenVertexInput, 13, Scanner::kInitial},     {"ATTR2", kTokenVertexInput, 14, Scanner::kInitial},
    {"ATTR3", kTokenVertexInput, 15, Scanner::kInitial},     {"ATTR4", kTokenVertexInput, 16, Scanner::kInitial},
    {"ATTR5", kTokenVertexInput, 17, Scanner::kInitial},     {"ATTR6", kTokenVertexInput, 18, Scanner::kInitial},
    {"ATTR7", kTokenVertexInput, 19, Scanner::kInitial},     {"ATTR8", kTokenVertexInput, 20, Scanner::kInitial},
    {"ATTR9", kTokenVertexInput, 21, Scanner::kInitial},     {"ATTR10", kTokenVertexInput, 22, Scanner::kInitial},
    {"ATTR11", kTokenVertexInput, 23, Scanner::kInitial},    {"ATTR12", kTokenVertexInput, 24, Scanner::kInitial},
    {"ATTR13", kTokenVertexInput, 25, Scanner::kInitial},    {"ATTR14", kTokenVertexInput, 26, Scanner::kInitial},
    {"ATTR15", kTokenVertexInput, 27, Scanner::kInitial},
};

const ShaderTextKeyword kComparisonNames[] = {
    {"Never", kTokenComparison, 1, Scanner::kInitial},   {"Less", kTokenComparison, 2, Scanner::kInitial},
    {"Equal", kTokenComparison, 3, Scanner::kInitial},   {"LEqual", kTokenComparison, 4, Scanner::kInitial},
    {"Greater", kTokenComparison, 5, Scanner::kInitial}, {"NotEqual", kTokenComparison, 6, Scanner::kInitial},
    {"GEqual", kTokenComparison, 7, Scanner::kInitial},  {"Always", kTokenComparison, 8, Scanner::kInitial},
};

const ShaderTextKeyword kFogBlock[] = {
    {"Color", kTokenColor, 0, kStay},      {"Range", kTokenRange, 0, kStay},     {"Mode", kTokenMode, 0, kStay},
    {"Density", kTokenDensity, 0, kStay},  {"Off", kTokenFogMode, 0, kStay},     {"Linear", kTokenFogMode, 1, kStay},
    {"Exp", kTokenFogMode, 2, kStay},      {"Exp2", kTokenFogMode, 3, kStay},    {"Global", kTokenFogMode, -1, kStay},
};

const ShaderTextKeyword kStencilBlock[] = {
    {"Ref", kTokenRef, 0, kStay},
    {"ReadMask", kTokenReadMask, 0, kStay},
    {"WriteMask", kTokenWriteMask, 0, kStay},
    {"Comp", kTokenComp, 0, kStay},
    {"CompFront", kTokenCompFront, 0, kStay},
    {"CompBack", kTokenCompBack, 0, kStay},
    {"Pass", kTokenStencilPass, 0, kStay},
    {"Fail", kTokenStencilFail, 0, kStay},
    {"ZFail", kTokenStencilZFail, 0, kStay},
    {"PassFront", kTokenPassFront, 0, kStay},
    {"FailFront", kTokenFailFront, 0, kStay},
    {"ZFailFront", kTokenZFailFront, 0, kStay},
    {"PassBack", kTokenPassBack, 0, kStay},
    {"FailBack", kTokenFailBack, 0, kStay},
    {"ZFailBack", kTokenZFailBack, 0, kStay},
    {"Never", kTokenComparison, 1, kStay},
    {"Less", kTokenComparison, 2, kStay},
    {"Equal", kTokenComparison, 3, kStay},
    {"LEqual", kTokenComparison, 4, kStay},
    {"Greater", kTokenComparison, 5, kStay},
    {"NotEqual", kTokenComparison, 6, kStay},
    {"GEqual", kTokenComparison, 7, kStay},
    {"Always", kTokenComparison, 8, kStay},
    {"Keep", kTokenStencilOperation, 0, kStay},
    {"Zero", kTokenStencilOperation, 1, kStay},
    {"Replace", kTokenStencilOperation, 2, kStay},
    {"IncrSat", kTokenStencilOperation, 3, kStay},
    {"DecrSat", kTokenStencilOperation, 4, kStay},
    {"Invert", kTokenStencilOperation, 5, kStay},
    {"IncrWrap", kTokenStencilOperation, 6, kStay},
    {"DecrWrap", kTokenStencilOperation, 7, kStay},
};

// The combiner sources followed by " Alpha" are matched by the scanner itself.
const ShaderTextKeyword kTextureBlock[] = {
    {"Bind", kTokenBind, 0, kStay},
    {"ConstantColor", kTokenConstantColor, 0, kStay},
    {"Combine", kTokenCombine, 0, kStay},
    {"Previous", kTokenCombinerSource, 0, kStay},
    {"Texture", kTokenCombinerSource, 1, kStay},
    {"Constant", kTokenCombinerSource, 2, kStay},
    {"Primary", kTokenCombinerSource, 3, kStay},
    {"One", kTokenCombinerOne, 0, kStay},
    {"Quad", kTokenQuad, 0, kStay},
    {"Double", kTokenDouble, 0, kStay},
    {"Lerp", kTokenLerp, 0, kStay},
    {"Dot3", kTokenDot3, 0, kStay},
    {"Dot3rgba", kTokenDot3rgba, 0, kStay},
    {"LightmapMode", kTokenLightmapMode, 0, kStay},
    {"TexGen", kTokenTexGen, 0, Scanner::kTexGenMode},
};

const ShaderTextKeyword kTexGenModes[] = {
    {"SphereMap", kTokenTexGenMode, 0, Scanner::kTextureBlock},
    {"EyeLinear", kTokenTexGenMode, 0, Scanner::kTextureBlock},
    {"CubeReflect", kTokenTexGenMode, 0, Scanner::kTextureBlock},
    {"CubeNormal", kTokenTexGenMode, 0, Scanner::kTextureBlock},
    {"ObjectLinear", kTokenTexGenMode, 0, Scanner::kTextureBlock},
};

template <size_t N>
void AddGroup(ShaderTextKeywordTable& table, const ShaderTextKeyword (&entries)[N])
{
    for (const ShaderTextKeyword& entry : entries)
        table.Add(entry);
}

// Each state's own words first; then the common words for the states that have no block of
// their own, and the declarations for the initial state and texture blocks.
struct StateTables
{
    ShaderTextKeywordTable of[Scanner::kStateCount];

    StateTables()
    {
        AddGroup(of[Scanner::kInitial], kCommon);
        AddGroup(of[Scanner::kInitial], kDeclarations);
        AddGroup(of[Scanner::kTextureBlock], kTextureBlock);
        AddGroup(of[Scanner::kTextureBlock], kDeclarations);
        AddGroup(of[Scanner::kFogBlock], kFogBlock);
        AddGroup(of[Scanner::kStencilBlock], kStencilBlock);
        AddGroup(of[Scanner::kTexGenMode], kTexGenModes);
        AddGroup(of[Scanner::kTexGenMode], kCommon);
        AddGroup(of[Scanner::kChannelName], kChannelNames);
        AddGroup(of[Scanner::kChannelName], kCommon);
        AddGroup(of[Scanner::kComparisonName], kComparisonNames);
        AddGroup(of[Scanner::kComparisonName], kCommon);
        AddGroup(of[Scanner::kColorMaskValue], kCommon);
    }
};
}  // namespace

void ShaderTextKeywordTable::Add(const ShaderTextKeyword& entry)
{
    Slot slot;
    slot.entry = &entry;
    slot.length = static_cast<uint32_t>(std::strlen(entry.text));
    char lowered[kLongestShaderTextKeyword] = {};
    for (uint32_t i = 0; i < slot.length; ++i)
    {
        const char c = entry.text[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    std::memcpy(slot.lowered, lowered, sizeof(lowered));
    const uint32_t hash = HashShaderTextWord(lowered, slot.length);
    if (Find(lowered, slot.length, hash) != nullptr)
        return;
    uint32_t index = Reduce(hash);
    while (m_Slots[index].entry != nullptr)
        index = (index + 1) & (kSlotCount - 1);
    m_Slots[index] = slot;
}

const ShaderTextKeywordTable* GetShaderTextKeywordTables()
{
    static const StateTables* const tables = new StateTables();  // kept for the process's life
    return tables->of;
}

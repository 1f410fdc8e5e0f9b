#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Strings/LabelledString.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

// A state value of the shader text: a literal (name -1) or a property reference (value 0 and
// the property's ID), resolved when the pass is applied.
struct FloatVal
{
    float val = 0.0f;
    FastPropertyName name;

    static FloatVal Literal(float value)
    {
        FloatVal result;
        result.val = value;
        return result;
    }
};

// Four state values, or one property naming the whole vector.
struct VectorVal
{
    FloatVal x, y, z, w;
    FastPropertyName name;
};

// One face group of the stencil commands; operations 0 keep ... 7 decrement-wrap, comparisons
// as for the depth test.
struct ParserStencilOp
{
    FloatVal pass = FloatVal::Literal(0.0f);
    FloatVal fail = FloatVal::Literal(0.0f);
    FloatVal zFail = FloatVal::Literal(0.0f);
    FloatVal comp = FloatVal::Literal(8.0f);
};

// The render state that the state commands of a category, sub-shader or pass set. The
// fixed-function fields (alpha test, material colours, fog, colour material, channel bindings)
// are accepted from the text but nothing later reads them.
struct ParserRenderState
{
    FloatVal zTest = FloatVal::Literal(4.0f);  // 0 disabled, 1 never ... 8 always
    FloatVal zWrite = FloatVal::Literal(1.0f);
    int32_t alphaTestFunc = 0;
    FloatVal alphaTestRef;
    FloatVal shininess;
    FloatVal cull = FloatVal::Literal(2.0f);  // 0 off, 1 front, 2 back
    FloatVal offsetFactor;
    FloatVal offsetUnits;
    bool lighting = false;
    FloatVal alphaToMask;
    FloatVal srcBlend = FloatVal::Literal(1.0f);
    FloatVal dstBlend = FloatVal::Literal(0.0f);
    FloatVal srcBlendAlpha = FloatVal::Literal(1.0f);
    FloatVal dstBlendAlpha = FloatVal::Literal(0.0f);
    FloatVal blendOp;
    FloatVal blendOpAlpha;
    FloatVal colorMask = FloatVal::Literal(15.0f);  // 8 red, 4 green, 2 blue, 1 alpha
    VectorVal constantColor;
    VectorVal diffuse;
    VectorVal ambient;
    VectorVal specular;
    VectorVal emission;
    bool separateSpecular = false;
    ParserStencilOp stencilOp;
    ParserStencilOp stencilOpFront;
    ParserStencilOp stencilOpBack;
    FloatVal stencilReadMask = FloatVal::Literal(255.0f);
    FloatVal stencilWriteMask = FloatVal::Literal(255.0f);
    FloatVal stencilRef;
    FloatVal fogStart;
    FloatVal fogEnd;
    FloatVal fogDensity;
    VectorVal fogColor;
    int32_t fogMode = -1;
    int32_t gpuProgramID = -1;
    int32_t colorMaterialMode = 0;
    VertexInputBindings channels;
};

// One entry of the parser's state stack: what a block inherits from the blocks around it.
struct ParserShaderState
{
    LabelledString name;
    ParserRenderState renderState;
    ShaderTagMap tags;
    int32_t lod = 0;
};

// The state at the bottom of the stack: the defaults above, with the fog values bound to the
// global fog properties.
ParserShaderState* CreateDefaultParserShaderState();
void DestroyParserShaderState(ParserShaderState* state);

// A fixed-function combiner of a texture stage: sources are 0 previous, 1 texture, 2 constant,
// 3 primary, plus 4 for their alpha; a source of the form One - x is marked in `oneMinus`.
struct ParserCombiner
{
    enum Operation : int32_t
    {
        kReplace = 0,
        kMultiply,
        kAdd,
        kAddSigned,
        kSubtract,
        kLerp,
        kMultiplyAdd,
        kMultiplyAddSigned,
    };
    int32_t operation = kReplace;
    int32_t sources[3] = {1, 0, 0};
    bool oneMinus[3] = {false, false, false};
    int32_t scale = 1;
};

// One `SetTexture` of a pass: read and checked, not used further.
struct ParserTextureStage
{
    FastPropertyName texture;
    ParserCombiner colorCombiner;
    ParserCombiner alphaCombiner{ParserCombiner::kReplace, {5, 0, 0}, {false, false, false}, 1};
    VectorVal constantColor;
    bool hasConstantColor = false;
    bool usesLightmapMatrix = false;
};

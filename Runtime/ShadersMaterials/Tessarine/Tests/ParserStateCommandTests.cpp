/*
 * Parses passes holding render state commands and texture stages, then compares the resulting
 * state with expected numbers. A state value is a FloatVal, which carries both a number and a
 * property index; an index of -1 marks a plain number. ExpectLiteral checks the two together,
 * while tests of property references compare the index with that of a FastPropertyName made from
 * the same string. The first test fixes the defaults that later ones rely on when they check what
 * a command leaves alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/ShaderTextParsing.h"

namespace
{
// The number alone is not enough: a property reference stores 0 as its number, so ZWrite
// [_ZWriteMode] would look the same as ZWrite Off if the index were not checked.
void ExpectLiteral(const FloatVal& value, float expected, const char* what)
{
    EXPECT_FLOAT_EQ(value.val, expected) << what;
    EXPECT_EQ(value.name.index, -1) << what;
}

TEST(ParserStateCommands, APassWithoutCommandsHasTheDefaultState)
{
    ShaderTextParse parse(ShaderWithPass(""));
    ASSERT_NE(parse.shader, nullptr);
    const ParserRenderState& render = parse.Pass().renderState;
    ExpectLiteral(render.zTest, 4, "zTest");
    ExpectLiteral(render.zWrite, 1, "zWrite");
    ExpectLiteral(render.cull, 2, "cull");
    ExpectLiteral(render.srcBlend, 1, "srcBlend");
    ExpectLiteral(render.dstBlend, 0, "dstBlend");
    ExpectLiteral(render.srcBlendAlpha, 1, "srcBlendAlpha");
    ExpectLiteral(render.dstBlendAlpha, 0, "dstBlendAlpha");
    // One bit per channel, all four set. ColorMask RGB below gives 14, so alpha is the lowest bit.
    ExpectLiteral(render.colorMask, 15, "colorMask");
    // The three groups start out alike. Commands without a suffix change stencilOp, and the Front
    // and Back forms change the other two.
    for (const ParserStencilOp* group : {&render.stencilOp, &render.stencilOpFront, &render.stencilOpBack})
    {
        ExpectLiteral(group->comp, 8, "comp");
        ExpectLiteral(group->pass, 0, "pass");
        ExpectLiteral(group->fail, 0, "fail");
        ExpectLiteral(group->zFail, 0, "zFail");
    }
    ExpectLiteral(render.stencilReadMask, 255, "readMask");
    ExpectLiteral(render.stencilWriteMask, 255, "writeMask");
    ExpectLiteral(render.stencilRef, 0, "ref");
    // Marks a pass whose text gives no GpuProgramID.
    EXPECT_EQ(render.gpuProgramID, -1);
    // Fog values are property references by default, so they are compared by index and not through
    // ExpectLiteral.
    EXPECT_EQ(render.fogStart.name.index, FastPropertyName("orvex_FogStart").index);
    EXPECT_EQ(render.fogColor.name.index, FastPropertyName("orvex_FogColor").index);
    EXPECT_FALSE(render.lighting);
}

TEST(ParserStateCommands, CommandsSetTheirFields)
{
    struct Case
    {
        const char* commands;
        // A pointer to member lets one table check a different field in each row.
        FloatVal ParserRenderState::*field;
        float expected;
    };
    // A Blend or BlendOp without a comma sets colour and alpha alike; with a comma, the part after
    // it sets alpha alone. So "BlendOp RevSub" puts 2 in blendOpAlpha, while "BlendOp Min, Max"
    // puts 4 there. Rows with the same command twice show that the later one wins: "Blend SrcAlpha
    // One Blend Off" ends at 1 and 0, the defaults.
    const Case kCases[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserRenderState::srcBlend, 5},
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserRenderState::dstBlend, 10},
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserRenderState::srcBlendAlpha, 5},
        {"Blend SrcAlpha OneMinusSrcAlpha", &ParserRenderState::dstBlendAlpha, 10},
        {"Blend One One, Zero DstAlpha", &ParserRenderState::dstBlendAlpha, 7},
        {"Blend SrcAlpha One Blend Off", &ParserRenderState::srcBlend, 1},
        {"Blend SrcAlpha One Blend Off", &ParserRenderState::dstBlend, 0},
        {"BlendOp RevSub", &ParserRenderState::blendOpAlpha, 2},
        {"BlendOp Min, Max", &ParserRenderState::blendOpAlpha, 4},
        {"ColorMask RGB", &ParserRenderState::colorMask, 14},
        {"ColorMask 0", &ParserRenderState::colorMask, 0},
        {"ColorMask Off", &ParserRenderState::colorMask, 0},
        {"ZTest Greater", &ParserRenderState::zTest, 5},
        {"ZTest Off", &ParserRenderState::zTest, 0},
        {"ZTest Less ZTest On", &ParserRenderState::zTest, 4},
        {"ZWrite Off", &ParserRenderState::zWrite, 0},
        {"Cull Off", &ParserRenderState::cull, 0},
        {"Cull Front", &ParserRenderState::cull, 1},
        {"Offset -1, -2", &ParserRenderState::offsetFactor, -1},
        {"Offset -1, -2", &ParserRenderState::offsetUnits, -2},
        {"AlphaToMask True", &ParserRenderState::alphaToMask, 1},
        {"Stencil { Ref 2 Comp Equal }", &ParserRenderState::stencilRef, 2},
        {"Stencil { ReadMask 7 WriteMask 3 }", &ParserRenderState::stencilWriteMask, 3},
    };
    for (const Case& c : kCases)
    {
        // A new parse for each row keeps the commands of one row from affecting the next.
        ShaderTextParse parse(ShaderWithPass(c.commands));
        ASSERT_NE(parse.shader, nullptr) << c.commands;
        ExpectLiteral(parse.Pass().renderState.*c.field, c.expected, c.commands);
    }
}

TEST(ParserStateCommands, PropertyReferencesStoreTheirID)
{
    ShaderTextParse parse(
        ShaderWithPass("ZWrite [_ZWriteMode] Blend [_Src] One ColorMask [_Mask] Stencil { Ref [_Ref] }"));
    ASSERT_NE(parse.shader, nullptr);
    const ParserRenderState& render = parse.Pass().renderState;
    EXPECT_FLOAT_EQ(render.zWrite.val, 0.0f);
    EXPECT_EQ(render.zWrite.name.index, FastPropertyName("_ZWriteMode").index);
    EXPECT_EQ(render.srcBlend.name.index, FastPropertyName("_Src").index);
    // A single Blend pair copies a reference to the alpha factor just as it copies a number.
    EXPECT_EQ(render.srcBlendAlpha.name.index, FastPropertyName("_Src").index);
    // A reference and a number can be mixed in one command; One stays a literal next to [_Src].
    ExpectLiteral(render.dstBlend, 1, "dstBlend");
    EXPECT_EQ(render.colorMask.name.index, FastPropertyName("_Mask").index);
    EXPECT_EQ(render.stencilRef.name.index, FastPropertyName("_Ref").index);
}

TEST(ParserStateCommands, AStencilBlockChangesOnlyWhatItNames)
{
    // Cull stands before the block to show that the block leaves earlier state alone. Comp and
    // Pass have no suffix, ZFailBack and CompFront do, so all three groups are touched.
    ShaderTextParse parse(ShaderWithPass("Cull Front Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap "
                                         "CompFront [_Face] }"));
    ASSERT_NE(parse.shader, nullptr);
    ASSERT_EQ(parse.shader->subShaders[0]->passes.size(), 1u);  // its Pass is not a pass
    const ParserRenderState& render = parse.Pass().renderState;
    ExpectLiteral(render.stencilRef, 2, "ref");
    ExpectLiteral(render.stencilOp.comp, 3, "comp");
    ExpectLiteral(render.stencilOp.pass, 2, "pass");
    // Not named in the block, so it keeps its default, as does the read mask below.
    ExpectLiteral(render.stencilOp.fail, 0, "fail");
    ExpectLiteral(render.stencilOpBack.zFail, 6, "zFailBack");
    EXPECT_EQ(render.stencilOpFront.comp.name.index, FastPropertyName("_Face").index);
    ExpectLiteral(render.stencilReadMask, 255, "readMask");
    ExpectLiteral(render.cull, 1, "cull");
}

TEST(ParserStateCommands, ProgramIDLodAndLighting)
{
    ShaderTextParse parse(ShaderWithPass("GpuProgramID 4242.9 Lighting On SeparateSpecular Off"));
    ASSERT_NE(parse.shader, nullptr);
    // The fraction is cut off, so 4242.9 gives 4242. The value below is too large for an int and
    // stops at 2147483647.
    EXPECT_EQ(parse.Pass().renderState.gpuProgramID, 4242);
    EXPECT_TRUE(parse.Pass().renderState.lighting);
    ShaderTextParse huge(ShaderWithPass("GpuProgramID 99999999999"));
    ASSERT_NE(huge.shader, nullptr);
    EXPECT_EQ(huge.Pass().renderState.gpuProgramID, 2147483647);
}

TEST(ParserStateCommands, FixedFunctionCommandsAreAcceptedAndChangeNoRuntimeField)
{
    // An empty pass serves as the baseline, so the test does not repeat the default numbers.
    ShaderTextParse plain(ShaderWithPass(""));
    ShaderTextParse parse(ShaderWithPass(
        "Fog { Mode Off Color (1, 0, 0) Density 0.5 Range 1, 2 }\n"
        "Material { Diffuse (1, 1, 1, 1) Ambient [_Ambient] Shininess 0.7 }\n"
        "AlphaTest Greater 0.5 AlphaTest On [_Cutoff] AlphaTest Off\n"
        "Color (0.1, 0.2, 0.3, 0.4) ColorMaterial\n AmbientAndDiffuse\n"
        "BindChannels { Bind \"Vertex\", vertex Bind \"texcoord\", texcoord0 }"));
    ASSERT_NE(parse.shader, nullptr);
    EXPECT_EQ(parse.errors.Count(), 0u);
    const ParserRenderState& a = plain.Pass().renderState;
    const ParserRenderState& b = parse.Pass().renderState;
    // The fields compared between the two passes. The fog, colour material and alpha test fields
    // are left out, because the commands above do change fixed-function state; three of those are
    // checked at the end.
    const FloatVal ParserRenderState::*kRuntimeFields[] = {
        &ParserRenderState::zTest,         &ParserRenderState::zWrite,        &ParserRenderState::cull,
        &ParserRenderState::offsetFactor,  &ParserRenderState::offsetUnits,   &ParserRenderState::alphaToMask,
        &ParserRenderState::srcBlend,      &ParserRenderState::dstBlend,      &ParserRenderState::srcBlendAlpha,
        &ParserRenderState::dstBlendAlpha, &ParserRenderState::blendOp,       &ParserRenderState::blendOpAlpha,
        &ParserRenderState::colorMask,     &ParserRenderState::stencilReadMask, &ParserRenderState::stencilWriteMask,
        &ParserRenderState::stencilRef};
    for (const FloatVal ParserRenderState::*field : kRuntimeFields)
    {
        // Number and index are compared separately, so a literal turned into a reference with the
        // same number would still show.
        EXPECT_EQ((a.*field).val, (b.*field).val);
        EXPECT_EQ((a.*field).name.index, (b.*field).name.index);
    }
    EXPECT_EQ(b.fogMode, 0);
    EXPECT_EQ(b.colorMaterialMode, 2);
    // Three AlphaTest commands are given and the last, Off, decides.
    EXPECT_EQ(b.alphaTestFunc, 0);
}

TEST(ParserStateCommands, AnInvalidChannelBindingIsAnErrorAtLineZero)
{
    // The first pair is accepted. The second joins the normal source to the colour target, and
    // both have number 1, hence "(1 to 1)" in the message.
    ShaderTextParse parse(ShaderWithPass("BindChannels { Bind \"vertex\", vertex Bind \"NORMAL\", color }"));
    ASSERT_NE(parse.shader, nullptr);  // the parse goes on; the error makes the shader fail later
    EXPECT_TRUE(parse.Has("Invalid channel binding (1 to 1)", false));
    // This error carries no source position, unlike the duplicate program error, which reports its
    // line.
    EXPECT_EQ(parse.LineOf("Invalid channel binding (1 to 1)"), 0);
    EXPECT_EQ(parse.errors.Count(), 1u);
}

TEST(ParserStateCommands, TextureStagesAndTheirRemovedCombiners)
{
    struct Case
    {
        const char* stage;
        const char* warning;
    };
    // Each row still gives a shader, but with one warning. Where two operators are used, the
    // message joins them: "texture * primary +- constant" is named *+-.
    const Case kCases[] = {
        {"combine texture dot3 primary", "Support for SetTexture combiner dot3 has been removed"},
        {"combine texture dot3rgba primary", "Support for SetTexture combiner dot3rgba has been removed"},
        {"combine texture +- primary", "Support for SetTexture combiner +- has been removed"},
        {"combine texture * primary +- constant", "Support for SetTexture combiner *+- has been removed"},
        {"combine texture * primary - constant", "Support for SetTexture combiner *- has been removed"},
        {"matrix [_Rotation]", "Fixed function texture matrix '_Rotation' used; they don't do anything now"},
    };
    for (const Case& c : kCases)
    {
        ShaderTextParse parse(ShaderWithPass(std::string("SetTexture [_MainTex] { ") + c.stage + " }"));
        ASSERT_NE(parse.shader, nullptr) << c.stage;
        // The second argument selects the severity: true looks for a warning, false for an error.
        // The count below includes warnings.
        EXPECT_TRUE(parse.Has(c.warning, true)) << c.stage;
        EXPECT_EQ(parse.errors.Count(), 1u) << c.stage;
    }

    // Forms that must give no message. The lightmap matrix is the exception to the texture matrix
    // warning above, and a stage may also have no braces.
    ShaderTextParse accepted(ShaderWithPass(
        "SetTexture [_MainTex] { constantColor (1, 0, 0, 1) combine texture * primary double, texture alpha quad }\n"
        "SetTexture [_Lightmap] { matrix [orvex_LightmapMatrix] combine one - previous lerp (texture) constant }\n"
        "SetTexture [_Third]"));
    ASSERT_NE(accepted.shader, nullptr);
    EXPECT_EQ(accepted.errors.Count(), 0u);
    const std::vector<ParserTextureStage>& stages = accepted.Pass().textureStages;
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].texture.index, FastPropertyName("_MainTex").index);
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(stages[0].colorCombiner.operation, ParserCombiner::kMultiply);
    // The scale comes from the word "double". The part after the comma fills the alpha combiner on
    // its own.
    EXPECT_EQ(stages[0].colorCombiner.scale, 2);
    EXPECT_EQ(stages[0].alphaCombiner.sources[0], 5);
    EXPECT_TRUE(stages[1].usesLightmapMatrix);
    // "one - previous" is read as an inverted first source, not as a subtraction of two sources.
    EXPECT_TRUE(stages[1].colorCombiner.oneMinus[0]);

    // State commands may not follow a texture stage.
    EXPECT_EQ(ShaderTextParse(ShaderWithPass("SetTexture [_A] { } Cull Off")).shader, nullptr);
}
}  // namespace

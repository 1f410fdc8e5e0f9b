/*
 * Parses short shader texts and checks the parser's own result, before any runtime shader is made
 * from it. Each ShaderTextParse holds the parsed shader, or null, together with the errors
 * recorded on the way; tests read the first and search the second by message. The parser keeps
 * inherited state on a global stack, so several tests also check that it is empty again, after
 * failed parses as well. Other tests cover nesting limits, tag precedence and the conversion of
 * numbers.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextParser.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/ShaderTextParsing.h"

namespace
{
const char* const kSyntaxError = "Parse error: syntax error";

TEST(ParserGrammar, AShaderWithoutPropertiesAndOnePassParses)
{
    ShaderTextParse parse("Shader \"Plain/Name\" { SubShader { Pass { } } }");
    ASSERT_NE(parse.shader, nullptr);
    EXPECT_EQ(parse.errors.Count(), 0u);
    EXPECT_EQ(parse.shader->name, "Plain/Name");
    // The parse also sets the global current shader name, which messages elsewhere can use.
    EXPECT_EQ(GetCurrentShaderName(), "Plain/Name");
    EXPECT_TRUE(parse.shader->properties.empty());
    ASSERT_EQ(parse.shader->subShaders.size(), 1u);
    ASSERT_EQ(parse.shader->subShaders[0]->passes.size(), 1u);
    EXPECT_EQ(parse.shader->subShaders[0]->passes[0]->kind, Tessarine::ParserBasePass::kNormal);
    EXPECT_EQ(GetParserStateStack().Size(), 0u);  // the parse leaves no state behind
}

TEST(ParserGrammar, MalformedStructuresAreSyntaxErrorsAtTheirLine)
{
    struct Case
    {
        const char* text;
        int32_t line;
    };
    const Case kCases[] = {
        {"Shader \"A\" {\n SubShader {\n }\n}", 3},                             // no pass
        {"Shader \"A\" {\n SubShader { Pass { }\n Cull Off\n }\n}", 4},           // state after the last pass
        {"Shader \"A\" { SubShader { Pass { } } }\n\nextra", 3},                 // text after the shader
        {"Shader \"A\" { SubShader { Pass { } } } }", 1},                        // one "}" too many
        {"Shader \"A\" { SubShader { Pass { } }", 1},                            // unclosed
        {"Shader \"A\" { Category { SubShader { Pass { } } Cull Off } }", 1},   // state after items
        {"Shader \"A\" { Fallback \"B\", }", 1},                                 // comma without number
        {"Shader \"A\" { SubShader { Pass { Tags { \"A\" = B } } } }", 1},       // mixed tag pair
        {"Shader \"A\" { SubShader { Pass { Cull Off ; } } }", 1},              // a byte of no token
        {"Shader \"A\" {\n#LINE 100\n bad }", 100},                         // the line a directive set
        {"", 1},
    };
    for (const Case& c : kCases)
    {
        ShaderTextParse parse(c.text);
        EXPECT_EQ(parse.shader, nullptr) << c.text;
        EXPECT_TRUE(parse.Has(kSyntaxError, false)) << c.text;
        EXPECT_EQ(parse.LineOf(kSyntaxError), c.line) << c.text;
        EXPECT_EQ(parse.errors.Count(), 1u) << c.text;  // one syntax error at most
        // A failed parse must unwind the stack too, or its leftover state would be inherited by
        // the next shader.
        EXPECT_EQ(GetParserStateStack().Size(), 0u) << c.text;
    }
}

// A repeated Fallback replaces the earlier one, while repeated Dependency commands add up in the
// order of the text. The number after "Diffuse" is accepted without changing the name.
TEST(ParserGrammar, FallbackDependencyAndCustomEditor)
{
    ShaderTextParse parse(
        "Shader \"A\" { SubShader { Pass { } } Fallback \"First\" Fallback \"Diffuse\", 2.5 "
        "Dependency \"BaseMap\" = \"Hidden/Base\" Dependency \"Other\" = \"X\" CustomEditor \"MyEditor\" }");
    ASSERT_NE(parse.shader, nullptr);
    EXPECT_EQ(parse.shader->fallbackName, "Diffuse");
    EXPECT_FALSE(parse.shader->fallbackOff);
    ASSERT_EQ(parse.shader->dependencies.size(), 2u);
    EXPECT_EQ(parse.shader->dependencies[0].first, "BaseMap");
    EXPECT_EQ(parse.shader->dependencies[0].second, "Hidden/Base");
    EXPECT_EQ(parse.shader->dependencies[1].first, "Other");
    EXPECT_EQ(parse.shader->customEditorName, "MyEditor");

    // Off is a setting of its own and leaves the name empty, so an empty name alone does not tell
    // it from a shader without a Fallback.
    ShaderTextParse off("Shader \"A\" { SubShader { Pass { } } Fallback Off }");
    ASSERT_NE(off.shader, nullptr);
    EXPECT_TRUE(off.shader->fallbackOff);
    EXPECT_TRUE(off.shader->fallbackName.empty());
}

// One text with every property form, checked by position. Property names need not be unique: the
// eight entries are seven names plus a second _Cutoff.
TEST(ParserGrammar, PropertiesWithTheirTypesDefaultsAndAttributes)
{
    ShaderTextParse parse(
        "Shader \"A\" {\n Properties {\n"
        "  [HideInInspector] [GAMMA] [Header(Surface, Options)] _Tint (\"Tint\", Color) = (0.5, 0.25, 1)\n"
        "  _Offset (\"Offset\", Vector) = (1, 2, 3, 4)\n"
        "  _Cutoff (\"Cutoff\", Float) = -0.5\n"
        "  _Packed (\"Packed\", Int) = (1, 2, 3, 4)\n"
        "  _Gloss (\"Gloss\", Range(0.03, 1)) = 0.078125\n"
        "  [NoScaleOffset] [Normal] [hdr] [PerRendererData] [sRGB] _BumpMap (\"Bump\", 2D) = \"bump\" {}\n"
        "  _Cube (\"Cube\", Cube) = \"\" { TexGen CubeReflect Matrix [_Rot] LightmapMode 3D }\n"
        "  _Cutoff (\"Again\", Float) = 1\n"
        " }\n SubShader { Pass { } }\n}");
    ASSERT_NE(parse.shader, nullptr);
    const std::vector<ParserProperty>& properties = parse.shader->properties;
    ASSERT_EQ(properties.size(), 8u);

    EXPECT_EQ(properties[0].name, "_Tint");
    EXPECT_EQ(properties[0].description, "Tint");
    EXPECT_EQ(properties[0].type, ParserProperty::kColor);
    // Known attributes turn into flag bits whatever their case, as [GAMMA] shows. Header(...) is
    // not one of them and is kept as text, its comma included.
    EXPECT_EQ(properties[0].flags, ParserProperty::kHideInInspector | ParserProperty::kGamma);
    ASSERT_EQ(properties[0].attributes.size(), 1u);
    EXPECT_EQ(properties[0].attributes[0], "Header(Surface, Options)");
    EXPECT_FLOAT_EQ(properties[0].defaultValue[2], 1.0f);
    EXPECT_FLOAT_EQ(properties[0].defaultValue[3], 1.0f);  // three numbers: alpha 1
    EXPECT_EQ(properties[0].texDim, 5);

    EXPECT_EQ(properties[1].type, ParserProperty::kVector);
    EXPECT_FLOAT_EQ(properties[1].defaultValue[3], 4.0f);
    EXPECT_EQ(properties[2].type, ParserProperty::kFloat);
    EXPECT_FLOAT_EQ(properties[2].defaultValue[0], -0.5f);
    EXPECT_EQ(properties[3].type, ParserProperty::kVector);  // a float with a vector default
    EXPECT_EQ(properties[4].type, ParserProperty::kRange);
    // A range shares the four default values with its limits: the default at 0, the minimum at 1
    // and the maximum at 2.
    EXPECT_FLOAT_EQ(properties[4].defaultValue[0], 0.078125f);
    EXPECT_FLOAT_EQ(properties[4].defaultValue[1], 0.03f);
    EXPECT_FLOAT_EQ(properties[4].defaultValue[2], 1.0f);

    EXPECT_EQ(properties[5].type, ParserProperty::kTexture);
    // 0x3E is 2 + 4 + 8 + 16 + 32: five bits, as many as there are attributes before _BumpMap.
    EXPECT_EQ(properties[5].flags, 0x3E);
    EXPECT_EQ(properties[5].defaultTextureName, "bump");
    EXPECT_EQ(properties[5].texDim, 2);
    EXPECT_EQ(properties[6].texDim, 4);  // the options' dimension does not replace it
    EXPECT_TRUE(parse.Has("Fixed function TexGen used; it doesn't do anything now", true));
    EXPECT_TRUE(parse.Has("Fixed function texture matrix '_Rot' used; they don't do anything now", true));
    // _Cube stands on the ninth line, counting the Shader and Properties lines.
    EXPECT_EQ(parse.LineOf("Fixed function TexGen used; it doesn't do anything now"), 9);
    EXPECT_EQ(properties[7].description, "Again");  // a repeated name is a second entry
}

// The two texts differ only in the "{}" after the texture default. Without it the scanner is still
// in the texture's block when _C begins, and the parse fails.
TEST(ParserGrammar, ATextureWithoutOptionsLeavesTheScannerInItsBlock)
{
    const std::string trapped = "Shader \"A\" { Properties { _T (\"T\", 2D) = \"white\" "
                                "_C (\"C\", Color) = (1,1,1,1) } SubShader { Pass { } } }";
    EXPECT_EQ(ShaderTextParse(trapped).shader, nullptr);
    const std::string closed = "Shader \"A\" { Properties { _T (\"T\", 2D) = \"white\" {} "
                               "_C (\"C\", Color) = (1,1,1,1) } SubShader { Pass { } } }";
    EXPECT_NE(ShaderTextParse(closed).shader, nullptr);
}

// Precedence has two levels: inside one Tags block the last setting of a tag wins, but a block
// does not replace what an earlier block or an outer level has set. Names and values may be
// written without quotes.
TEST(ParserGrammar, TagsKeepTheFirstSettingAcrossCommandsAndLevels)
{
    ShaderTextParse parse(
        "Shader \"A\" { SubShader { Tags { \"Queue\" = \"Geometry\" }\n"
        " Pass { Tags { \"LightMode\" = \"Vertex\" \"LightMode\" = \"ForwardBase\" \"Queue\" = \"Overlay\" }\n"
        "        Tags { LightMode = Always Extra = Yes } }\n"
        " GrabPass { Name \"grab\" \"_First\" \"_Second\" Tags { \"A\" = \"1\" } Tags { \"A\" = \"2\" } } } }");
    ASSERT_NE(parse.shader, nullptr);
    const ParserSubShader& subShader = *parse.shader->subShaders[0];
    EXPECT_EQ(subShader.tags.at(kShaderTagQueue), GetShaderTagID("Geometry"));
    const Tessarine::ParserPass& pass = parse.Pass();
    // ForwardBase beats Vertex within the first block, and Always in the second block comes too
    // late.
    EXPECT_EQ(pass.tags.at(kShaderTagLightMode), GetShaderTagID("ForwardBase"));  // last within one block
    EXPECT_EQ(pass.tags.at(kShaderTagQueue), GetShaderTagID("Geometry"));        // inherited stays
    EXPECT_EQ(pass.tags.at(GetShaderTagID("Extra")), GetShaderTagID("Yes"));

    // Must hold before the cast below, which does not check the type itself.
    ASSERT_EQ(subShader.passes[1]->kind, Tessarine::ParserBasePass::kGrabPass);
    const auto& grab = static_cast<const Tessarine::ParserGrabPass&>(*subShader.passes[1]);
    EXPECT_EQ(std::string(grab.name.c_str()), "GRAB");
    // Texture names follow another rule than Tags commands: here the last one stays.
    EXPECT_EQ(grab.textureName, "_Second");
    // The first Tags command set "A" to "1", so the second one has no effect.
    EXPECT_EQ(grab.tags.at(GetShaderTagID("A")), GetShaderTagID("1"));
}

// Pass names are folded to upper case, but a shader's name and the UsePass text are not, since the
// latter contains a shader name whose case matters for the lookup.
TEST(ParserGrammar, NamesAreUpperCasedAndUsePassKeepsItsText)
{
    ShaderTextParse parse(
        "Shader \"Mixed/Case\" { SubShader { Name \"outer\" LOD 250.9 Pass { Name \"Base_pass\" } Pass { }"
        " UsePass \"Other/Shader/SHADOWCASTER\" } }");
    ASSERT_NE(parse.shader, nullptr);
    EXPECT_EQ(parse.shader->name, "Mixed/Case");
    EXPECT_EQ(std::string(parse.Pass(0, 0).name.c_str()), "BASE_PASS");
    EXPECT_EQ(std::string(parse.Pass(0, 1).name.c_str()), "OUTER");  // inherited from the sub-shader
    const auto& usePass = static_cast<const Tessarine::ParserUsePass&>(*parse.shader->subShaders[0]->passes[2]);
    EXPECT_EQ(usePass.kind, Tessarine::ParserBasePass::kUsePass);
    EXPECT_EQ(std::string(usePass.name.c_str()), "Other/Shader/SHADOWCASTER");
    // 250.9 is cut to 250, not rounded up.
    EXPECT_EQ(parse.shader->subShaders[0]->lod, 250);
}

// State flows inwards and the innermost setting wins. Sub-shaders are numbered in text order,
// whatever their depth: 0 is in the outer category, 1 in the nested one and 2 outside both.
TEST(ParserGrammar, CategoriesPassTheirStateToEveryPassInside)
{
    ShaderTextParse parse(
        "Shader \"A\" { Category { Cull Off LOD 100\n"
        " SubShader { Pass { } Pass { Cull Front } }\n"
        " Category { ZWrite Off SubShader { Cull Back Pass { } } } }\n"
        " SubShader { Pass { } } }");
    ASSERT_NE(parse.shader, nullptr);
    ASSERT_EQ(parse.shader->subShaders.size(), 3u);
    // Off, Front and Back are 0, 1 and 2. The first pass inherits Off, the second sets Front
    // itself, and the nested sub-shader replaces Off with Back.
    EXPECT_FLOAT_EQ(parse.Pass(0, 0).renderState.cull.val, 0.0f);
    EXPECT_FLOAT_EQ(parse.Pass(0, 1).renderState.cull.val, 1.0f);
    EXPECT_FLOAT_EQ(parse.Pass(1, 0).renderState.cull.val, 2.0f);
    EXPECT_FLOAT_EQ(parse.Pass(1, 0).renderState.zWrite.val, 0.0f);
    // The LOD passes through both categories, while the sub-shader outside them keeps 0.
    EXPECT_EQ(parse.shader->subShaders[1]->lod, 100);
    EXPECT_FLOAT_EQ(parse.Pass(2, 0).renderState.cull.val, 2.0f);  // outside the category
    EXPECT_EQ(parse.shader->subShaders[2]->lod, 0);
}

// The parser has a depth limit and reports it as an error instead of crashing. 1000 nested
// categories still fit and 20000 do not, so the limit lies somewhere between.
TEST(ParserGrammar, DeepNestingEndsWithMemoryExhaustedNotAStackOverflow)
{
    auto nested = [](int depth) {
        std::string text = "Shader \"Deep\" {";
        for (int i = 0; i < depth; ++i)
            text += " Category {";
        text += " SubShader { Pass { } }";
        for (int i = 0; i < depth; ++i)
            text += " }";
        return text + " }";
    };
    ShaderTextParse fits(nested(1000));
    EXPECT_NE(fits.shader, nullptr);
    ShaderTextParse deep(nested(20000));
    EXPECT_EQ(deep.shader, nullptr);
    EXPECT_TRUE(deep.Has("Parse error: memory exhausted", false));
    // Giving up at depth must also drop the state of all the categories still open.
    EXPECT_EQ(GetParserStateStack().Size(), 0u);
}

// A scanner that called itself once per directive would go 200000 calls deep here and could
// exhaust the call stack; the test passes if the shader after them is still read.
TEST(ParserGrammar, RunsOfDirectivesAreReadWithoutDeepening)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "#LINE 7\n";
    ShaderTextParse parse(text + "Shader \"A\" { SubShader { Pass { } } }");
    ASSERT_NE(parse.shader, nullptr);
}

// Converting a float outside the target's range is undefined in C++, so the helpers have to clamp
// before the cast.
TEST(ParserGrammar, NumbersBecomeIntegersTruncatedAndSaturated)
{
    struct Case
    {
        float number;
        int32_t expected;
    };
    const float kInfinity = std::numeric_limits<float>::infinity();
    // 2147483648 is one more than the largest int and comes out as 2147483647, while its negative
    // fits exactly. The minimum is written as -2147483647 - 1 because 2147483648 is no int
    // literal. NaN becomes 0.
    const Case kCases[] = {
        {3.7f, 3},           {-3.7f, -3},          {2147483648.0f, 2147483647}, {-2147483648.0f, -2147483647 - 1},
        {kInfinity, 2147483647}, {-kInfinity, -2147483647 - 1}, {std::nanf(""), 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TruncateToInt32(c.number), c.expected) << c.number;
    // The unsigned version clamps at both ends: -1 gives 0, and 5e9 gives the maximum 4294967295.
    EXPECT_EQ(TruncateToUInt32(-1.0f), 0u);
    EXPECT_EQ(TruncateToUInt32(5e9f), 4294967295u);
    EXPECT_EQ(TruncateToUInt32(std::nanf("")), 0u);
}

// The three bytes of the UTF-8 mark are skipped and do not end up in the name or cause an error.
TEST(ParserGrammar, ByteOrderMarkAndErrorDirective)
{
    const std::string text = "Shader \"A\" { SubShader { Pass { } } }";
    ShaderTextParse marked("\xEF\xBB\xBF" + text);
    ASSERT_NE(marked.shader, nullptr);
    EXPECT_EQ(marked.shader->name, "A");

    // An #error does not stop the parse; the records come back with the error listed.
    ShaderTextParse failed("Shader \"A\" {\n#error compile failed here\n SubShader { Pass { } } }");
    ASSERT_NE(failed.shader, nullptr);
    EXPECT_TRUE(failed.errors.HasErrors());
    // The directive's own line is reported, here the second.
    EXPECT_EQ(failed.LineOf("compile failed here"), 2);
}

// Two records are expected: the scanner reports the open comment, and the parser then meets the
// end of the text before the shader's closing brace.
TEST(ParserGrammar, ScannerErrorsEndTheParse)
{
    ShaderTextParse parse("Shader \"A\" { SubShader { Pass { } } /* open");
    EXPECT_EQ(parse.shader, nullptr);
    EXPECT_TRUE(parse.Has("Parse error: Block comment not closed (EOF in comment)", false));
    EXPECT_TRUE(parse.Has(kSyntaxError, false));  // the shader was incomplete there
}
}  // namespace

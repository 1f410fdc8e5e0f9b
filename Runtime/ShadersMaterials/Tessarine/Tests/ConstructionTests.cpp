/*
 * Builds runtime shaders from small shader texts and checks the resulting sub-shaders, passes,
 * state and messages. Each test goes through the fixture's Build, which registers a fake asset,
 * parses and creates the shader, runs PostLoad and stores the result for later lookups by name.
 * UsePass and Fallback find other shaders through those assets, so a test builds the shader
 * referred to before the one that refers to it. Device capabilities are global and read during a
 * build, so tests change them first and the fixture restores them afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/RuntimeTestObjects.h"
#include "Tests/Support/LogCapture.h"

using namespace RuntimeTestObjects;
using Tessarine::Pass;
using Tessarine::PassState;
using Tessarine::RuntimeShader;
using Tessarine::SubShader;

namespace
{
// A pass drawable on the test device: named, with optional tags and state, and one
// sub-program per stage.
std::string DrawablePass(const std::string& name, const std::string& body = "")
{
    return "  Pass { Name \"" + name + "\" " + body +
           "\n   Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

std::string ShaderText(const std::string& name, const std::string& subShaders, const std::string& tail = "")
{
    return "Shader \"" + name + "\" {\n" + subShaders + tail + "}\n";
}

std::string SubShaderOf(const std::string& passes, const std::string& head = "")
{
    return " SubShader { " + head + "\n" + passes + " }\n";
}

// Holds the device, assets, log and errors of one test. Members are destroyed in reverse order of
// declaration, so the fake assets go before the test device they were built on. TearDown runs
// earlier still, which means the saved capabilities are back in place by then.
class ConstructionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A full copy, because GetGraphicsCaps returns the live global object and a changed flag
        // would otherwise leak into the next test.
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().npotRenderTextureSupport = 1;
        GetGraphicsCaps().hasDeferredRenderLoop = true;
    }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }

    // Builds a shader known by `name` to the lookup; its runtime shader, or null.
    RuntimeShader* Build(const std::string& name, const std::string& text, bool persistent = true)
    {
        ::Shader* shader = m_Assets.Add(name, nullptr, persistent);
        // Kept by name so that a test can unload this shader later.
        m_Shaders[name] = shader;
        ParserShader* parsed = nullptr;
        // Cleared per build, so HasMessage and Count speak of the latest Build alone.
        m_Errors = ShaderErrors();
        RuntimeShader* runtime = ParseAndCreateRuntimeShader(text.data(), text.size(), m_Dependencies[name], false,
                                                             parsed, m_Errors, kGfxRendererMetal, shader);
        // Noted before the parse result is destroyed. It tells a text that did not parse (false)
        // from one that parsed but gave no runtime shader (true).
        m_LastParsed = parsed != nullptr;
        DestroyParserShader(parsed);
        if (runtime != nullptr)
            runtime->PostLoad();
        // Stored even when null; the asset is then known by name but has no runtime shader.
        m_Assets.SetRuntime(shader, runtime);
        return runtime;
    }
    // Text, severity and line must all match. The expected line is -1 or 0 for messages that are
    // not tied to a place in the text.
    bool HasMessage(const std::string& message, bool warning, int32_t line) const
    {
        for (const ShaderErrorRecord& record : m_Errors.GetErrors())
            if (record.message == message && record.warning == warning && record.line == line)
                return true;
        return false;
    }
    static std::vector<std::string> PassNames(const SubShader& subShader)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < subShader.GetPassCount(); ++i)
            names.push_back(subShader.GetPass(i)->GetName());
        return names;
    }

    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
    FakeShaderAssets m_Assets;
    LogCapture m_Log;
    GraphicsCaps m_SavedCaps;
    ShaderErrors m_Errors;
    bool m_LastParsed = false;
    std::map<std::string, ::Shader*> m_Shaders;
    std::map<std::string, ShaderDependencyList> m_Dependencies;
};
}  // namespace

// One property of each kind is looked up in the sheet by name. An index of 0 or more means it was
// found, and ASSERT is used where the index is then read, since a negative one must not reach the
// getter.
TEST_F(ConstructionTest, PropertiesBecomeTheDefaultSheet)
{
    RuntimeShader* shader = Build("Test/Properties",
                                  "Shader \"Test/Properties\" {\n Properties {\n"
                                  "  _ConstructionColor (\"Color\", Color) = (1, 0.5, 0.25, 1)\n"
                                  "  [Gamma] _ConstructionVector (\"Vector\", Vector) = (1, 2, 3, 4)\n"
                                  "  _ConstructionRange (\"Range\", Range(0, 4)) = 2.5\n"
                                  "  _ConstructionTex (\"Tex\", 2D) = \"white\" {}\n }\n" +
                                      SubShaderOf(DrawablePass("P")) + "}\n");
    ASSERT_NE(shader, nullptr);
    const ShaderPropertySheet& sheet = *shader->GetProperties();
    EXPECT_GE(sheet.FindVector(FastPropertyName("_ConstructionColor")), 0);
    const int vector = sheet.FindVector(FastPropertyName("_ConstructionVector"));
    ASSERT_GE(vector, 0);
    // w is the fourth number of (1, 2, 3, 4), so a 4 here shows that the default was read to its
    // end.
    EXPECT_EQ(sheet.GetVectorAt(vector).w, 4.0f);
    const int range = sheet.FindFloat(FastPropertyName("_ConstructionRange"));
    ASSERT_GE(range, 0);
    // The default 2.5 is what the sheet holds, not one of the range limits 0 and 4.
    EXPECT_EQ(sheet.GetFloatAt(range), 2.5f);
    const int texture = sheet.FindTexture(FastPropertyName("_ConstructionTex"));
    ASSERT_GE(texture, 0);
    // No texture is bound yet: the ID stays 0 and the default is remembered by the index of its
    // name.
    EXPECT_EQ(sheet.GetTextureAt(texture).textureID, 0);
    EXPECT_EQ(sheet.GetTextureAt(texture).defaultTextureName, FastPropertyName("white").index);
}

// Tags and state written in a category must arrive in the sub-shader inside it, which sets neither
// itself.
TEST_F(ConstructionTest, CategoryStateAndTagsReachTheSubShaders)
{
    RuntimeShader* shader = Build("Test/Category", ShaderText("Test/Category",
                                                          " Category {\n  Tags { \"Queue\" = \"Transparent+10\" }\n"
                                                          "  ZWrite Off\n" +
                                                              SubShaderOf(DrawablePass("P")) + " }\n"));
    ASSERT_NE(shader, nullptr);
    // Transparent stands for 3000, so "Transparent+10" gives 3010. The shader reports the same
    // queue as its sub-shader.
    EXPECT_EQ(shader->GetQueue(), 3010);
    EXPECT_EQ(shader->GetSubShader(0)->GetQueue(), 3010);
    const PassState& state = shader->GetSubShader(0)->GetPass(0)->GetState();
    EXPECT_EQ(state.Slot(PassState::kZWrite).val, 0.0f);
    // The default state of a pass: LEqual, back-face culling, One Zero, all colours.
    EXPECT_EQ(state.Slot(PassState::kZTest).val, 4.0f);
    EXPECT_EQ(state.Slot(PassState::kCull).val, 2.0f);
    EXPECT_EQ(state.Slot(PassState::kSrcBlend).val, 1.0f);
    // One bit per colour channel: 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(state.Slot(PassState::kColorMask).val, 15.0f);
    EXPECT_EQ(state.GetDeviceStateCache().size(), 1u);
}

// UsePass shares the other shader's pass object instead of copying it. The source is built first,
// because the name is looked up while the user is being built.
TEST_F(ConstructionTest, UsePassTakesThePassesOfTheNamedShader)
{
    RuntimeShader* other = Build("Other/Shader", ShaderText("Other/Shader",
                                                        SubShaderOf(DrawablePass("ShadowCaster",
                                                                                 "Tags { \"LightMode\" = \"ShadowCaster\" }") +
                                                                    DrawablePass("Base"))));
    ASSERT_NE(other, nullptr);
    Pass* caster = other->GetSubShader(0)->GetPass(0);
    EXPECT_EQ(caster->GetName(), "SHADOWCASTER");  // names are stored upper-cased

    RuntimeShader* user = Build("Test/User", ShaderText("Test/User",
                                                    SubShaderOf(DrawablePass("Own") +
                                                                "  UsePass \"Other/Shader/SHADOWCASTER\"\n") +
                                                        SubShaderOf(DrawablePass("Second"))));
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->GetSubShaderCount(), 2);
    EXPECT_EQ(PassNames(*user->GetSubShader(0)), (std::vector<std::string>{"OWN", "SHADOWCASTER"}));
    // Pointer equality, not just an equal name, proves the sharing.
    EXPECT_EQ(user->GetSubShader(0)->GetPass(1), caster);
    // One reference belongs to the other shader's sub-shader and one to the user's.
    EXPECT_EQ(caster->GetRefCount(), 2);
    // "OWN" sits at 0 and the borrowed pass at 1. PostLoad finds it by its LightMode tag, not by
    // its name.
    EXPECT_EQ(user->GetSubShader(0)->GetShadowCasterPass(), 1);
    // Without the baked flag the dependency list gains the shader found.
    EXPECT_EQ(m_Dependencies["Test/User"].size(), 0u);  // the fake lookup adds nothing itself
    EXPECT_EQ(m_Assets.lookups.back(), "Other/Shader");
}

// A failed UsePass takes its whole sub-shader along, even though that one also has a drawable pass
// of its own; the second sub-shader, "KEPT", remains. The cases differ in how far they get: the
// first two reach the shader lookup, the last two are turned down before it.
TEST_F(ConstructionTest, AUsePassThatFindsNothingDropsItsSubShader)
{
    Build("Other/Shader", ShaderText("Other/Shader", SubShaderOf(DrawablePass("ShadowCaster"))));
    struct Case
    {
        const char* what;
        std::string usePass;
        bool looksUp;
    };
    // In the first case the shader exists, but pass names are stored in upper case and compared
    // byte for byte, so "shadowcaster" finds nothing.
    const Case kCases[] = {
        {"pass name in lower case", "Other/Shader/shadowcaster", true},
        {"missing shader", "Missing/Shader/SHADOWCASTER", true},
        {"no pass name part", "NoSlash", false},
        {"a name of 256 bytes", std::string(256, 'N') + "/SHADOWCASTER", false},
    };
    for (const Case& c : kCases)
    {
        // The fake keeps adding to this list, so names from the previous case would hide that no
        // lookup took place.
        m_Assets.lookups.clear();
        const std::string name = std::string("Test/") + c.what;
        RuntimeShader* shader =
            Build(name, ShaderText(name, SubShaderOf("  UsePass \"" + c.usePass + "\"\n" + DrawablePass("Own")) +
                                         SubShaderOf(DrawablePass("Kept"))));
        ASSERT_NE(shader, nullptr) << c.what;
        ASSERT_EQ(shader->GetSubShaderCount(), 1) << c.what;
        EXPECT_EQ(PassNames(*shader->GetSubShader(0)), std::vector<std::string>{"KEPT"}) << c.what;
        EXPECT_EQ(!m_Assets.lookups.empty(), c.looksUp) << c.what;
        if (c.usePass == "NoSlash")
        {
            EXPECT_TRUE(HasMessage("UsePass: unable to separate shader/passname part in 'NoSlash'", false, -1));
        }
    }
    // 255 bytes is still looked up.
    m_Assets.lookups.clear();
    const std::string longest = std::string(255, 'N');
    // Only the lookup matters here. No such shader exists and this is the sole sub-shader, so the
    // result is not examined.
    Build("Test/Longest", ShaderText("Test/Longest", SubShaderOf("  UsePass \"" + longest + "/P\"\n")));
    EXPECT_EQ(m_Assets.lookups, std::vector<std::string>{longest});
}

// Builds the chain from its end: C first, then B, which falls back to C, then A, which falls back
// to B. Each build appends clones of the fallback's sub-shaders after its own, and the clones
// share the passes.
TEST_F(ConstructionTest, FallbackChainsAppendClonesInOrderAndSurviveTheirSource)
{
    RuntimeShader* c = Build("Test/C", ShaderText("Test/C", SubShaderOf(DrawablePass("C1"))));
    RuntimeShader* b = Build("Test/B", ShaderText("Test/B", SubShaderOf(DrawablePass("B1")), " Fallback \"Test/C\"\n"));
    RuntimeShader* a = Build("Test/A", ShaderText("Test/A", SubShaderOf(DrawablePass("A1")) + SubShaderOf(DrawablePass("A2")),
                                              " Fallback \"Test/B\"\n"));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(b->GetSubShaderCount(), 2);
    // Two of its own plus the two that B has by now, B1 and the C1 it took over, make 4. A thus
    // gets C1 although its text names just B.
    ASSERT_EQ(a->GetSubShaderCount(), 4);
    const std::vector<std::string> order = {"A1", "A2", "B1", "C1"};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(a->GetSubShader(i)->GetPass(0)->GetName(), order[static_cast<size_t>(i)]);
    // B1 is sub-shader 0 in B and sub-shader 2 in A, after A1 and A2.
    Pass* shared = b->GetSubShader(0)->GetPass(0);
    EXPECT_EQ(a->GetSubShader(2)->GetPass(0), shared);

    m_Assets.Unload(m_Shaders["Test/B"]);
    // B's own reference is gone and the one held by A's clone is left. Without a reference per
    // clone the pass would have died with B.
    EXPECT_EQ(shared->GetRefCount(), 1);
    // The program must live on as well, not just the pass object around it.
    EXPECT_EQ(shared->GetState().GetStageProgram(1)->GetSubProgramCount(), 1u);
    // Running it again walks all four sub-shaders, including the two whose source shader may be
    // gone.
    a->PostLoad();
    EXPECT_EQ(a->GetSubShaderCount(), 4);
}

// Covers three ways a fallback can go wrong: an asset without a runtime shader, an unknown name,
// and the shader's own name. The first two go to the console, the third into the error records.
TEST_F(ConstructionTest, FallbackProblemsArePrintedAndTheShaderKeepsItsOwn)
{
    // Registered with a null runtime shader, so the lookup finds the asset but there is nothing to
    // clone. That gives "failed to set" rather than "not found".
    m_Assets.Add("Test/Failed", nullptr);
    RuntimeShader* toFailed =
        Build("Test/ToFailed", ShaderText("Test/ToFailed", SubShaderOf(DrawablePass("P")), " Fallback \"Test/Failed\"\n"));
    ASSERT_NE(toFailed, nullptr);
    EXPECT_EQ(toFailed->GetSubShaderCount(), 1);
    EXPECT_NE(m_Log.ConsoleText().find("Shader 'Test/ToFailed': failed to set fallback shader 'Test/Failed'\n"),
              std::string::npos);

    // An unknown dependency is reported separately, in the same build as the unknown fallback.
    Build("Test/ToMissing", ShaderText("Test/ToMissing", SubShaderOf(DrawablePass("P")), " Fallback \"Nowhere\"\n"
                                                                                     " Dependency \"Base\" = \"Gone\"\n"));
    EXPECT_NE(m_Log.ConsoleText().find("Shader 'Test/ToMissing': fallback shader 'Nowhere' not found\n"),
              std::string::npos);
    EXPECT_NE(m_Log.ConsoleText().find("Shader 'Test/ToMissing': dependency 'Base' shader 'Gone' not found\n"),
              std::string::npos);

    RuntimeShader* self =
        Build("Test/Self", ShaderText("Test/Self", SubShaderOf(DrawablePass("P")), " Fallback \"Test/Self\"\n"));
    ASSERT_NE(self, nullptr);
    // The name is emptied, so later code sees a shader without a fallback.
    EXPECT_TRUE(self->GetFallbackName().empty());
    EXPECT_TRUE(HasMessage("can't fallback to the same shader name 'Test/Self'", true, 0));
}

// With no deferred render loop the sole pass is unsupported, so its sub-shader is dropped and no
// runtime shader comes back. Which message is recorded depends on the asset and on the Fallback
// command.
TEST_F(ConstructionTest, AShaderWithoutUsableSubShadersIsRejectedWithAWarning)
{
    GetGraphicsCaps().hasDeferredRenderLoop = false;
    const std::string deferredOnly =
        SubShaderOf(DrawablePass("Deferred", "Tags { \"LightMode\" = \"Deferred\" }"));
    EXPECT_EQ(Build("Test/Deferred", ShaderText("Test/Deferred", deferredOnly)), nullptr);
    // The text itself is fine; the rejection comes after parsing.
    EXPECT_TRUE(m_LastParsed);
    EXPECT_TRUE(HasMessage("Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)", true, -1));
    // The record is a warning, and HasErrors does not count warnings.
    EXPECT_FALSE(m_Errors.HasErrors());

    // The asset is not persistent this time, which selects the other wording.
    EXPECT_EQ(Build("Test/Runtime", ShaderText("Test/Runtime", deferredOnly), false), nullptr);
    EXPECT_TRUE(HasMessage("Shader is not supported. Are you creating a fixed function shader using Material(string) "
                           "constructor?",
                           true, -1));

    // "Fallback Off" silences the warning: the build still gives null, but there is no record at
    // all.
    EXPECT_EQ(Build("Test/Off", ShaderText("Test/Off", deferredOnly, " Fallback Off\n")), nullptr);
    EXPECT_EQ(m_Errors.Count(), 0u);

    // The same text builds once the capability is there, so the flag alone caused the rejections
    // above. The 0 expected below is the index of its one sub-shader.
    GetGraphicsCaps().hasDeferredRenderLoop = true;
    RuntimeShader* deferred = Build("Test/DeferredOK", ShaderText("Test/DeferredOK", deferredOnly));
    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferred->GetSubShaderForRenderPath(Tessarine::kRenderPathDeferred), 0);
}

// Compares two kinds of failure. An #error directive lets the parse finish, so a parse result
// exists but is not turned into a runtime shader; a syntax error leaves no parse result either.
TEST_F(ConstructionTest, ParseErrorsBuildNothingButHandBackTheRecords)
{
    const std::string text = ShaderText("Test/Error", "#error compile failed here\n" + SubShaderOf(DrawablePass("P")));
    EXPECT_EQ(Build("Test/Error", text), nullptr);
    EXPECT_TRUE(m_LastParsed);
    EXPECT_TRUE(m_Errors.HasErrors());

    // One closing brace too many makes this a syntax error.
    EXPECT_EQ(Build("Test/Syntax", "Shader \"Test/Syntax\" { SubShader { Pass { } } } }"), nullptr);
    EXPECT_FALSE(m_LastParsed);

    // A byte order mark parses like the text without it.
    RuntimeShader* marked = Build("Test/Marked", "\xEF\xBB\xBF" + ShaderText("Test/Marked", SubShaderOf(DrawablePass("P"))));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->GetSubShaderCount(), 1);
}

// Five passes in one sub-shader, each written to show one rule for turning text into state; the
// index passed to GetPass follows their order in the text.
TEST_F(ConstructionTest, PassStateFromTheText)
{
    RuntimeShader* shader = Build(
        "Test/State",
        ShaderText("Test/State",
               SubShaderOf(DrawablePass("Caster", "Tags { \"LightMode\" = \"ShadowCaster\" } Offset 1, 1") +
                           DrawablePass("Caster2", "Tags { \"LightMode\" = \"ShadowCaster\" } Offset 1, 2") +
                           DrawablePass("Lit", "Lighting On") +
                           DrawablePass("Tagged", "Lighting On Tags { \"LightMode\" = \"ForwardBase\" }") +
                           DrawablePass("Blended", "Blend SrcAlpha OneMinusSrcAlpha Stencil { Ref [_ConstructionRef] "
                                                   "Comp Equal } ZTest [_ConstructionZTest]"))));
    ASSERT_NE(shader, nullptr);
    const SubShader& subShader = *shader->GetSubShader(0);
    ASSERT_EQ(subShader.GetPassCount(), 5);
    const PassState& caster = subShader.GetPass(0)->GetState();
    // For a shadow caster an offset of exactly 1, 1 becomes 0, 0. The second caster, with 1, 2,
    // keeps both numbers, so it is the pair that is singled out and not every caster offset.
    EXPECT_EQ(caster.Slot(PassState::kOffsetUnits).val, 0.0f);
    EXPECT_EQ(caster.Slot(PassState::kOffsetFactor).val, 0.0f);
    const PassState& caster2 = subShader.GetPass(1)->GetState();
    EXPECT_EQ(caster2.Slot(PassState::kOffsetFactor).val, 1.0f);
    EXPECT_EQ(caster2.Slot(PassState::kOffsetUnits).val, 2.0f);

    // "Lighting On" without a LightMode tag makes the pass a Vertex pass, in its tags as well as
    // in its state. The next pass has a tag of its own, and that one wins.
    EXPECT_EQ(subShader.GetPass(2)->FindTag(kShaderTagLightMode), kShaderTagVertex);
    EXPECT_EQ(subShader.GetPass(2)->GetState().GetLightMode(), Tessarine::kLightModeVertex);
    EXPECT_EQ(subShader.GetPass(3)->GetState().GetLightMode(), Tessarine::kLightModeForwardBase);

    Pass& blended = *subShader.GetPass(4);
    const BlendStateDescription& blend = blended.GetState().GetDeviceStateCache()[0].blend->description;
    // SrcAlpha is 5 and OneMinusSrcAlpha is 10. The text gives a single pair, so the alpha factors
    // repeat the colour factors.
    EXPECT_EQ(blend.sourceColor, 5);
    EXPECT_EQ(blend.destinationColor, 10);
    EXPECT_EQ(blend.sourceAlpha, 5);
    EXPECT_EQ(blend.destinationAlpha, 10);
    // The stencil reference property is a used property; the depth comparison is a state property
    // the shader does not declare, so the pass follows global values.
    const int32_t ref = FastPropertyName("_ConstructionRef").index;
    const int32_t zTest = FastPropertyName("_ConstructionZTest").index;
    EXPECT_EQ(blended.GetUsedProperties(), UsedPropertyList{ref});
    EXPECT_TRUE(blended.GetState().DependsOnGlobals());
    ASSERT_EQ(shader->GetStateProperties().size(), 1u);
    // The stencil reference is not in this list, which therefore has one entry and not two.
    EXPECT_EQ(shader->GetStateProperties()[0], zTest);
}

// The vertex program has two variants, one of them for the keyword SHADOWS_NATIVE. The same text
// is built with the capability off and then on.
TEST_F(ConstructionTest, NativeShadowVariantsAreLeftOutWithoutNativeShadowMaps)
{
    const std::string text = ShaderText(
        "Test/Shadows", SubShaderOf("  Pass {\n   Program \"vp\" { SubProgram { Keywords { \"SHADOWS_NATIVE\" } \"ok\" }"
                                    " SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n"));
    GetGraphicsCaps().hasNativeShadowMap = false;
    RuntimeShader* without = Build("Test/Shadows", text);
    ASSERT_NE(without, nullptr);
    // Stage 1 is the "vp" program, the one with two variants in the text. The keyword variant is
    // missing here, so the count is 1; with the capability it is 2.
    EXPECT_EQ(without->GetSubShader(0)->GetPass(0)->GetState().GetStageProgram(1)->GetSubProgramCount(), 1u);
    // Must be set before the next Build, since variants are chosen while the shader is created.
    GetGraphicsCaps().hasNativeShadowMap = true;
    RuntimeShader* with = Build("Test/Shadows2", text);
    ASSERT_NE(with, nullptr);
    EXPECT_EQ(with->GetSubShader(0)->GetPass(0)->GetState().GetStageProgram(1)->GetSubProgramCount(), 2u);
}

// A grab pass without a name is kept but has an invalid texture name; one with a name carries it
// as a property name. Both count as passes, so with the drawable one there are 3.
TEST_F(ConstructionTest, GrabPassesKeepTheirTextureName)
{
    RuntimeShader* shader =
        Build("Test/Grab", ShaderText("Test/Grab", SubShaderOf(" GrabPass { }\n GrabPass { \"_ConstructionGrab\" }\n" +
                                                            DrawablePass("P"))));
    ASSERT_NE(shader, nullptr);
    const SubShader& subShader = *shader->GetSubShader(0);
    ASSERT_EQ(subShader.GetPassCount(), 3);
    EXPECT_EQ(subShader.GetPass(0)->GetType(), Pass::kGrab);
    EXPECT_FALSE(subShader.GetPass(0)->GetGrabTextureName().IsValid());
    EXPECT_EQ(subShader.GetPass(1)->GetGrabTextureName(), FastPropertyName("_ConstructionGrab"));
}

// Needs no device or assets, hence no fixture. The result is the position in the sorted list and
// whether the value was added.
TEST(ConstructionInsertSortedUnique, ReportsPositionAndInsertion)
{
    UsedPropertyList list;
    EXPECT_EQ(InsertSortedUnique(list, 5), std::make_pair(size_t{0}, true));
    // 1 goes in front of 5, so it takes position 0 and moves 5 to position 1.
    EXPECT_EQ(InsertSortedUnique(list, 1), std::make_pair(size_t{0}, true));
    EXPECT_EQ(InsertSortedUnique(list, 9), std::make_pair(size_t{2}, true));
    // 5 is already there at position 1, so the list stays as it is and the second value is false.
    EXPECT_EQ(InsertSortedUnique(list, 5), std::make_pair(size_t{1}, false));
    EXPECT_EQ(list, (UsedPropertyList{1, 5, 9}));
}

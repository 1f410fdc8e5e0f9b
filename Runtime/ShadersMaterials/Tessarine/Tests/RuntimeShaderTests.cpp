/*
 * Checks how runtime shaders are trimmed and queried, from queue texts and light mode tags up to
 * shaders with several sub-shaders. Passes are built by hand with or without programs, which
 * decides whether they count as supported. The shader tests mostly follow one path: build, tag,
 * remove what is unsupported, call PostLoad, then read the results. The fixture holds the device,
 * caps and log and frees whatever a test registers with it, so a test must know who owns each
 * object it makes.
 */
#include <string>

#include <gtest/gtest.h>

#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderQueue.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/RuntimeTestObjects.h"
#include "Tests/Support/LogCapture.h"

using namespace RuntimeTestObjects;
using Tessarine::Pass;
using Tessarine::RuntimeShader;
using Tessarine::SubShader;

// A text is a queue name in either case plus an optional offset added to the name's base:
// Background-10 gives 1000 - 10 = 990. A space before the digits counts as plus, and letters after
// the digits are ignored, but letters right after the name make it an unknown name. Offsets too
// large for the type saturate at the int32_t limits instead of wrapping.
TEST(RuntimeShaderQueue, NamesAndOffsets)
{
    struct Case
    {
        const char* text;
        bool named;
        int32_t queue;
    };
    const Case kCases[] = {
        {"Geometry", true, 2000},
        {"transparent+1", true, 3001},
        {"Background-10", true, 990},
        {"Overlay 5", true, 4005},
        {"AlphaTest", true, 2450},
        {"Transparent+10", true, 3010},
        {"Transparent+10abc", true, 3010},
        {"GeometryX", false, -7},
        {"Geometr", false, -7},
        {"", false, -7},
        {"Overlay+99999999999999999999", true, 2147483647},
        {"Background-99999999999999999999", true, -2147483647 - 1},
    };
    for (const Case& c : kCases)
    {
        // No named case yields this value, so finding it afterwards proves that a rejected text
        // leaves the output argument untouched.
        int32_t queue = -7;
        EXPECT_EQ(ParseShaderQueue(c.text, queue), c.named) << c.text;
        EXPECT_EQ(queue, c.queue) << c.text;
    }
}

// Names must match whole: "Forward" is just the start of ForwardBase and gives -1. An out-of-range
// mode such as 99 gets the same answer as Meta, no render path.
TEST(RuntimeShaderLightModes, TagValuesMatchIgnoringCase)
{
    EXPECT_EQ(Tessarine::FindLightMode("forwardbase"), Tessarine::kLightModeForwardBase);
    EXPECT_EQ(Tessarine::FindLightMode("Deferred"), Tessarine::kLightModeDeferred);
    EXPECT_EQ(Tessarine::FindLightMode("Forward"), -1);
    EXPECT_EQ(Tessarine::GetLightModeRenderPath(Tessarine::kLightModeVertexLMRGBM), Tessarine::kRenderPathVertexLightmaps);
    EXPECT_EQ(Tessarine::GetLightModeRenderPath(Tessarine::kLightModeMeta), Tessarine::kRenderPathNone);
    EXPECT_EQ(Tessarine::GetLightModeRenderPath(99), Tessarine::kRenderPathNone);
}

namespace
{
class RuntimeShaderTest : public testing::Test
{
protected:
    // The unsupported-shader messages quote this name, and the tests search the log for it.
    void SetUp() override { ::SetCurrentShaderName("Test/Runtime"); }
    // Tests that build no shader leave m_Shader null, so Destroy has to accept null here.
    void TearDown() override
    {
        for (SubShader* subShader : m_Loose)
            SubShader::Destroy(subShader);
        RuntimeShader::Destroy(m_Shader);
    }

    // The shader takes over the sub-shaders, and TearDown destroys the shader. A second call
    // overwrites m_Shader, so a test that builds several must destroy the previous one first.
    RuntimeShader& Shader(std::initializer_list<SubShader*> subShaders)
    {
        m_Shader = RuntimeShader::Create();
        for (SubShader* subShader : subShaders)
            m_Shader->AppendSubShader(subShader);
        return *m_Shader;
    }
    // Registers a sub-shader that belongs to no shader. One that is also appended to m_Shader
    // would be destroyed twice.
    SubShader* Loose(SubShader* subShader)
    {
        m_Loose.push_back(subShader);
        return subShader;
    }
    // Name and value are both stored as tag IDs. Calling it again with the same name replaces the
    // value.
    static void Tag(SubShader& subShader, const char* name, const char* value)
    {
        subShader.GetTags()[GetShaderTagID(name)] = GetShaderTagID(value);
    }

    // Being the first member, the device is constructed before the others and destroyed after
    // them. TearDown runs earlier still, so programs are freed while the device exists.
    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
    GraphicsCaps m_Caps;
    LogCapture m_Log;
    RuntimeShader* m_Shader = nullptr;
    std::vector<SubShader*> m_Loose;
};
}  // namespace

TEST_F(RuntimeShaderTest, InvalidLightModesAreLoggedAndDrawAlways)
{
    Pass* pass = MakePass("Forward");
    pass->GetState().SetLightMode(7);
    pass->ParseLightMode();
    EXPECT_EQ(pass->GetState().GetLightMode(), Tessarine::kLightModeAlways);
    EXPECT_TRUE(m_Log.Contains("Invalid lightMode: Forward", kLogTypeError));

    pass->GetTags()[kShaderTagLightMode] = GetShaderTagID("forwardbase");
    // One tag value can list several options; the soft vegetation flag is found although another
    // word follows it.
    pass->GetTags()[kShaderTagRequireOptions] = GetShaderTagID("SoftVegetation Other");
    pass->ParseLightMode();
    EXPECT_EQ(pass->GetState().GetLightMode(), Tessarine::kLightModeForwardBase);
    EXPECT_TRUE(pass->RequiresSoftVegetation());
    // This pass was never appended to a sub-shader, so the test gives up the reference itself.
    pass->Release();
}

TEST_F(RuntimeShaderTest, AnUnsupportedPassWithoutLightModeDropsItsSubShaderSilently)
{
    SubShader* subShader = Loose(MakeSubShader({MakePass("ForwardBase"), MakePass(nullptr, false)}));
    EXPECT_FALSE(subShader->RemoveUnsupportedPasses(m_Caps));
    EXPECT_EQ(m_Log.ConsoleText().find("All passes removed"), std::string::npos);
    // The pass without programs reports why it cannot be drawn.
    EXPECT_NE(m_Log.ConsoleText().find("Unsupported: 'Test/Runtime' - Pass '' has no vertex shader\n"),
              std::string::npos);
}

// Passes 0 and 1 share the forward path, so losing ForwardAdd removes ForwardBase too.
// ShadowCaster and Vertex move from 2 and 3 to 0 and 1, and the stored shadow caster index must
// follow from 2 to 0.
TEST_F(RuntimeShaderTest, AnUnsupportedForwardAddTakesItsWholeRenderPath)
{
    SubShader* subShader = Loose(MakeSubShader(
        {MakePass("ForwardBase"), MakePass("ForwardAdd", false), MakePass("ShadowCaster"), MakePass("Vertex")}));
    EXPECT_EQ(subShader->FindShadowCasterPass(), 2);
    subShader->PostLoad();
    EXPECT_TRUE(subShader->RemoveUnsupportedPasses(m_Caps));
    ASSERT_EQ(subShader->GetPassCount(), 2);
    EXPECT_EQ(subShader->GetPass(0)->GetState().GetLightMode(), Tessarine::kLightModeShadowCaster);
    EXPECT_EQ(subShader->GetPass(1)->GetState().GetLightMode(), Tessarine::kLightModeVertex);
    EXPECT_EQ(subShader->GetShadowCasterPass(), 0);

    // Both passes are on the forward path, so nothing is left. Unlike the case of a pass without a
    // light mode, this one is reported as "All passes removed".
    SubShader* forwardOnly = Loose(MakeSubShader({MakePass("ForwardBase"), MakePass("ForwardAdd", false)}));
    EXPECT_FALSE(forwardOnly->RemoveUnsupportedPasses(m_Caps));
    EXPECT_NE(m_Log.ConsoleText().find("WARNING: Shader Unsupported: 'Test/Runtime' - All passes removed\n"),
              std::string::npos);
}

// The first and last sub-shaders go, so the survivor moves from index 1 to 0.
TEST_F(RuntimeShaderTest, UnsupportedSubShadersAreRemovedFromTheBack)
{
    RuntimeShader& shader = Shader({MakeSubShader({MakePass(nullptr, false)}), MakeSubShader({MakePass("Vertex")}),
                                    MakeSubShader({MakePass("VertexLM", false)})});
    shader.RemoveUnsupportedSubShaders(m_Caps);
    ASSERT_EQ(shader.GetSubShaderCount(), 1);
    EXPECT_EQ(shader.GetSubShader(0)->GetPass(0)->GetState().GetLightMode(), Tessarine::kLightModeVertex);
}

TEST_F(RuntimeShaderTest, RenderPathsAreServedByTheEarliestSubShader)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<const char*>> subShaders;  // light modes of each sub-shader's passes
        int32_t forward;
        int32_t deferred;
    };
    // Forward may come from a later sub-shader than deferred, but not the reverse: in the third
    // case sub-shader 0 serves forward, and the deferred one behind it is not used, giving -1.
    const Case kCases[] = {
        {"deferred first, forward second", {{"Deferred"}, {"ForwardBase"}}, 1, 0},
        {"first serves both", {{"Deferred", "ForwardBase"}, {"ForwardBase"}}, 0, 0},
        {"first forward only, second deferred", {{"ForwardBase"}, {"Deferred"}}, 0, -1},
        {"always passes serve vertex and forward", {{"Always"}}, 0, -1},
    };
    for (const Case& c : kCases)
    {
        RuntimeShader* shader = RuntimeShader::Create();
        for (const auto& lightModes : c.subShaders)
        {
            SubShader* subShader = SubShader::Create(lightModes.size());
            for (const char* lightMode : lightModes)
                subShader->AppendPass(MakePass(lightMode));
            shader->AppendSubShader(subShader);
        }
        shader->RemoveUnsupportedSubShaders(m_Caps);  // reads the light modes
        shader->PostLoad();
        EXPECT_EQ(shader->GetSubShaderForRenderPath(Tessarine::kRenderPathForward), c.forward) << c.what;
        EXPECT_EQ(shader->GetSubShaderForRenderPath(Tessarine::kRenderPathDeferred), c.deferred) << c.what;
        // This shader is not held in m_Shader, so TearDown would not free it.
        RuntimeShader::Destroy(shader);
    }
}

// With a maximum of 250, LOD 300 is skipped and LOD 200 fits, so index 1 is active. With 100
// neither fits: the active index falls back to 0, and the render path lookup is what tells that
// nothing can be drawn.
TEST_F(RuntimeShaderTest, SubShadersAboveTheMaximumLODLeaveSubShaderZeroActive)
{
    RuntimeShader& shader = Shader({MakeSubShader({MakePass("ForwardBase")}, 300),
                                    MakeSubShader({MakePass("ForwardBase")}, 200)});
    shader.SetMaximumLOD(250);
    shader.PostLoad();
    EXPECT_EQ(shader.GetActiveSubShaderIndex(), 1);
    shader.SetMaximumLOD(100);
    shader.PostLoad();
    EXPECT_EQ(shader.GetActiveSubShaderIndex(), 0);
    EXPECT_EQ(shader.GetSubShaderForRenderPath(Tessarine::kRenderPathForward), -1);
}

TEST_F(RuntimeShaderTest, QueuesComeFromTheQueueTag)
{
    SubShader* transparent = MakeSubShader({MakePass("ForwardBase")});
    Tag(*transparent, "Queue", "Transparent+10");
    SubShader* plain = MakeSubShader({MakePass("ForwardBase")});
    RuntimeShader& shader = Shader({transparent, plain});
    shader.PostLoad();
    EXPECT_EQ(transparent->GetQueue(), 3010);
    EXPECT_EQ(shader.GetQueue(), 3010);
    EXPECT_EQ(shader.GetQueue(1), 3010);  // a sub-shader without a queue takes the shader's

    // An unknown name leaves the sub-shader at -1, while the shader falls back to 2000, the
    // Geometry queue.
    Tag(*transparent, "Queue", "Sideways");
    // Without clearing, the count below would also cover messages from before the second PostLoad.
    m_Log.Clear();
    shader.PostLoad();
    EXPECT_EQ(transparent->GetQueue(), -1);
    EXPECT_EQ(shader.GetQueue(), 2000);
    // Once from the sub-shader, once from the shader, since it is the active one.
    EXPECT_EQ(m_Log.CountOf("Undefined Queue: 'Sideways'"), 2u);
}

TEST_F(RuntimeShaderTest, FlagsOfTheActiveSubShader)
{
    SubShader* first = MakeSubShader({MakePass("ForwardBase"), MakePass("ForwardAdd")});
    Tag(*first, "IgnoreProjector", "True");
    Tag(*first, "ForceNoShadowCasting", "true");
    Tag(*first, "DisableBatching", "LodFading");
    // The value is arbitrary because the presence of this tag is enough to give ForwardAdd
    // shadows.
    first->GetPass(1)->GetTags()[kShaderTagShadowSupport] = GetShaderTagID("anything");
    SubShader* second = MakeSubShader({MakePass("Vertex")});
    Tag(*second, "RenderType", "Opaque");
    RuntimeShader& shader = Shader({first, second});
    shader.RemoveUnsupportedSubShaders(m_Caps);
    shader.PostLoad();
    EXPECT_TRUE(shader.GetIgnoreProjector());
    EXPECT_EQ(shader.GetBatchingMode(), RuntimeShader::kBatchingDisabledForLODFading);
    EXPECT_FALSE(first->CastsShadows());
    EXPECT_TRUE(first->HasForwardAdd());
    EXPECT_TRUE(first->ForwardAddShadows());
    EXPECT_TRUE(shader.HasLitPass());
    // The mask has one bit per render path, at the position of the path's value.
    EXPECT_EQ(first->GetRenderPathMask(), 1u << Tessarine::kRenderPathForward);

    const int32_t renderType = GetShaderTagID("RenderType");
    // Just the second sub-shader has this tag. With true the search stops at the active one and
    // gives -1; with false it goes on to the others.
    EXPECT_EQ(shader.GetTag(renderType, true), -1);
    EXPECT_EQ(shader.GetTag(renderType, false), GetShaderTagID("Opaque"));
}

// The lit-pass flag marks sub-shaders drawn with the scene's lights (vertex lit, forward, light
// pre-pass); the shader carries it when any sub-shader does, the active one or not.
TEST_F(RuntimeShaderTest, TheLitPassFlagComesFromVertexForwardAndPrePassPassesOfAnySubShader)
{
    // A null second entry means the candidate has a single pass.
    struct Case
    {
        const char* lightModes[2];
        bool lit;
    };
    const Case kCases[] = {
        {{"Always", nullptr}, false},  // the mask becomes vertex lit and forward, yet nothing is lit
        {{"Vertex", nullptr}, true},
        {{"VertexLM", nullptr}, false},
        {{"ForwardAdd", nullptr}, true},
        {{"PrePassFinal", nullptr}, true},
        {{"Deferred", nullptr}, false},
        {{"ShadowCaster", "Meta"}, false},
        {{"Always", "ForwardBase"}, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.lightModes[0]) + "," + (c.lightModes[1] != nullptr ? c.lightModes[1] : ""));
        // This unlit sub-shader comes first and stays active, so a set flag on the shader can come
        // from the candidate alone.
        SubShader* unlit = MakeSubShader({MakePass("Always")});
        SubShader* candidate = c.lightModes[1] != nullptr
                                   ? MakeSubShader({MakePass(c.lightModes[0]), MakePass(c.lightModes[1])})
                                   : MakeSubShader({MakePass(c.lightModes[0])});
        RuntimeShader& shader = Shader({unlit, candidate});
        shader.RemoveUnsupportedSubShaders(m_Caps);
        ASSERT_EQ(shader.GetSubShaderCount(), 2);
        shader.PostLoad();
        EXPECT_EQ(shader.GetActiveSubShaderIndex(), 0);
        EXPECT_FALSE(unlit->HasLitPass());
        EXPECT_EQ(candidate->HasLitPass(), c.lit);
        EXPECT_EQ(shader.HasLitPass(), c.lit);
        // Frees this round's shader before Shader() overwrites the pointer; the reset keeps
        // TearDown from destroying it again.
        RuntimeShader::Destroy(m_Shader);
        m_Shader = nullptr;
    }
}

TEST_F(RuntimeShaderTest, ClonesSharePassesThatOutliveTheirSource)
{
    SubShader* source = Loose(MakeSubShader({MakePass("ForwardBase", true, "BASE"), MakePass("ShadowCaster", true, "BASE")}));
    source->SetLOD(150);
    Tag(*source, "Queue", "Overlay");
    source->PostLoad();
    SubShader* clone = SubShader::Clone(*source);
    EXPECT_EQ(clone->GetLOD(), 150);
    EXPECT_EQ(clone->GetShadowCasterPass(), 1);
    // The clone copies the LOD and shadow caster index, but not the queue (4000 for Overlay) or
    // the render path mask that PostLoad gave the source.
    EXPECT_EQ(clone->GetQueue(), -1);
    EXPECT_EQ(clone->GetRenderPathMask(), 0u);
    EXPECT_EQ(clone->GetPass(0), source->GetPass(0));
    // One reference belongs to the source and one to the clone; appending a pass took over its
    // creator's reference.
    EXPECT_EQ(source->GetPass(0)->GetRefCount(), 2);

    // Used passes: every pass of the name, in source order.
    SubShader* user = Loose(MakeSubShader({}));
    EXPECT_EQ(SubShader::AppendPassesNamed(*source, "BASE", *user), 2);
    // Pass names are compared with case, unlike tag texts.
    EXPECT_EQ(SubShader::AppendPassesNamed(*source, "base", *user), 0);
    EXPECT_EQ(user->GetPass(1), source->GetPass(1));

    // The source was registered first, so it is the front entry. It must leave the list before
    // being destroyed here, or TearDown would destroy it again.
    m_Loose.erase(m_Loose.begin());
    SubShader::Destroy(source);
    // The count rose to 3 when user took the pass and drops to 2 with the source gone. Its program
    // must still be readable through the clone.
    EXPECT_EQ(clone->GetPass(0)->GetRefCount(), 2);
    EXPECT_EQ(clone->GetPass(1)->GetState().GetStageProgram(1)->GetSubProgramCount(), 1u);
    SubShader::Destroy(clone);
}

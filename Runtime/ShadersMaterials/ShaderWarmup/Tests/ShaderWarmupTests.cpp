/*
 * Checks the warm-up against a test device that records its calls as text. The tests build small
 * shaders from source text, clear the recorded calls, run a warm-up, and then compare the number
 * of draws with the counts in the printed summary line. They cover the choice of stage program,
 * shared passes, restored keywords, variant collections and the null device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderTestFixture.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderVariantCollection.h"
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderWarmup.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Tests/Support/LogCapture.h"

using namespace ShaderAssetTest;

namespace
{
class ShaderWarmupTest : public ShaderAssetFixture
{
protected:
    // The exact shader counts expected below leave room only for the shaders that a test makes
    // itself.
    bool WantsErrorShader() const override { return false; }
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        GetGraphicsCaps().npotRenderTextureSupport = 1;  // grab passes need it
    }

    // The counts of the summary line, or {-1, -1} when there is none.
    static std::pair<int, int> Summary(const std::string& console)
    {
        // The two counts are captured; the elapsed time differs from run to run, so only its
        // format is matched.
        static const std::regex kLine("Shader warmup: (\\d+) shaders (\\d+) combinations \\d+\\.\\d{3}s\n");
        std::smatch match;
        if (!std::regex_search(console, match, kLine))
            return {-1, -1};
        return {std::stoi(match[1]), std::stoi(match[2])};
    }
    int Draws() const
    {
        const std::vector<std::string>& calls = m_Device.Calls();
        // rfind with position 0 can match only at the start of the string, which makes this a
        // prefix test whatever the arguments of the draw are.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const std::string& call) { return call.rfind("DrawChunk(", 0) == 0; }));
    }
};

// Builds one stage program with a sub-program per keyword, each holding that single keyword. For
// "vp" and {"V1", "V2"} the block has two sub-programs, so GetSubProgramCount() is 2 for that
// stage.
std::string KeywordProgram(const char* name, const std::vector<std::string>& keywords)
{
    std::string text = "   Program \"" + std::string(name) + "\" {";
    for (const std::string& keyword : keywords)
        text += " SubProgram { Keywords { \"" + keyword + "\" } \"ok\" }";
    return text + " }\n";
}
}  // namespace

TEST_F(ShaderWarmupTest, ShadersCountTheirPassesAndProgramVariantsOnce)
{
    New(OneSubShader("Test/GrabOnly", " GrabPass { }\n"));
    New(OneSubShader("Test/Variants", "  Pass { Name \"BASE\"\n" + KeywordProgram("vp", {"V1", "V2"}) +
                                          KeywordProgram("fp", {"F1", "F2", "F3", "F4"}) + "  }\n"));
    LogCapture log;
    // Cleared after the shaders are made, so that the first recorded call is the warm-up's own
    // BeginFrame.
    m_Device.ClearCalls();
    WarmupAllShaders();
    // The grab-only shader counts as a shader with no combinations; the fragment program's four
    // variants are the pass's four.
    EXPECT_EQ(Summary(log.ConsoleText()), std::make_pair(2, 4)) << log.ConsoleText();
    EXPECT_EQ(Draws(), 4);
    const std::vector<std::string>& calls = m_Device.Calls();
    // The first two arguments are the 60-byte vertex stride and the three vertices of the
    // triangle.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetChunk(60,3,0,0)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ReleaseChunk(3,0)"), calls.end());
    // A frame was opened for the warm-up and closed after it.
    EXPECT_EQ(calls.front(), "BeginFrame");
    EXPECT_EQ(calls.back(), "EndFrame");
    EXPECT_FALSE(m_Device.IsInsideFrame());
}

// The pass is reached three times, through its own shader and through both sub-shaders of the
// user, yet it is drawn and counted once. Both shaders still count, hence 2 and 1.
TEST_F(ShaderWarmupTest, APassSharedBySubShadersIsWarmedOnce)
{
    Shader* base = New(OneSubShader("Test/Base", DrawablePass("SHARED")));
    // Done before the second shader is made, because its UsePass lines refer to this one by name.
    MapShader(base, "Test/Base");
    New(ShaderText("Test/User", " SubShader {\n  UsePass \"Test/Base/SHARED\"\n }\n SubShader {\n"
                                "  UsePass \"Test/Base/SHARED\"\n }\n"));
    LogCapture log;
    m_Device.ClearCalls();
    WarmupAllShaders();
    EXPECT_EQ(Summary(log.ConsoleText()), std::make_pair(2, 1)) << log.ConsoleText();
    EXPECT_EQ(Draws(), 1);
}

TEST_F(ShaderWarmupTest, TheKeywordsOfTheGlobalsAreRestored)
{
    // The fragment program has more variants, so B and then C are applied. Without the restore the
    // globals would be left with the keywords of C.
    New(OneSubShader("Test/Variants", "  Pass {\n" + KeywordProgram("vp", {"A"}) + KeywordProgram("fp", {"B", "C"}) +
                                          "  }\n"));
    PassGlobals& globals = *GetPassGlobals();
    const ShaderKeywordMask before = globals.keywords;
    WarmupAllShaders();
    EXPECT_EQ(std::memcmp(globals.keywords.words, before.words, sizeof(before.words)), 0);
}

TEST_F(ShaderWarmupTest, AVariantCollectionWarmsItsPassTypesOnce)
{
    Shader* shader = New(OneSubShader("Test/Lit", DrawablePass("BASE") +
                                                      DrawablePass("CASTER", "Tags { \"LightMode\" = \"ShadowCaster\" }")));
    // Read from the built pass, so the test does not depend on the number given to the shadow
    // caster light mode. Index 1 is CASTER, the second pass in the text.
    const int32_t casterType = shader->GetRuntimeShader()->GetSubShader(0)->GetPass(1)->GetState().GetLightMode();
    ShaderVariantCollection collection;
    collection.shaders[PPtr<Shader>(shader)] = {{ShaderKeywordMask{}, casterType}, {ShaderKeywordMask{}, 12}};
    LogCapture log;
    m_Device.ClearCalls();
    WarmupShaderVariantCollection(collection);
    EXPECT_EQ(Draws(), 1);  // pass type 12 is past the warmed types
    EXPECT_TRUE(collection.warmedUp);
    EXPECT_EQ(log.ConsoleText().find("Shader warmup"), std::string::npos);
    // The second call returns on warmedUp before any scope is built, so not even a BeginFrame is
    // recorded.
    m_Device.ClearCalls();
    WarmupShaderVariantCollection(collection);
    EXPECT_TRUE(m_Device.Calls().empty());
}


// On the null renderer the scope returns before it asks for the dynamic buffer. CanDraw() is then
// false, and WarmupAllShaders leaves before it prints the summary.
TEST(ShaderWarmupNullDevice, NothingIsWarmedOrPrinted)
{
    TessarineTestDevice device{kGfxRendererNull};
    LogCapture log;
    WarmupAllShaders();
    EXPECT_EQ(log.ConsoleText().find("Shader warmup"), std::string::npos);
    const std::vector<std::string>& calls = device.Calls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "CreateDynamicVBO"), calls.end());
}

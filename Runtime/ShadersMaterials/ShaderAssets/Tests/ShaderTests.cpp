/*
 * Tests how a Shader behaves once its text is parsed: naming, shadow caster lookup, batching tags,
 * and the fall back to the shared error shader. A shader whose text fails to parse points at the
 * runtime shader of the fixture's error shader, so several tests compare those pointers directly.
 * The queue and shutdown tests follow that sharing through repair and teardown, and the last
 * fixture leaves the error shader out to show what remains then.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderTestFixture.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Tests/Support/LogCapture.h"

using namespace ShaderAssetTest;

namespace
{
const std::string kShadowCasterPass = DrawablePass("CASTER", "Tags { \"LightMode\" = \"ShadowCaster\" }");
// The braces are left open so that parsing fails, yet the name comes early enough for the warning
// to quote it.
const std::string kBrokenText = "Shader \"Test/Broken\" { SubShader { Pass { ";

using ShaderTest = ShaderAssetFixture;
}  // namespace

TEST_F(ShaderTest, AParsedShaderIsNamedByItsTextAndFindsItsShadowCaster)
{
    Shader* shader = New(OneSubShader("Test/Lit", DrawablePass("BASE") + kShadowCasterPass));
    // The name in the text wins over one set on the object afterwards.
    shader->SetName("asset name");
    EXPECT_STREQ(shader->GetName(), "Test/Lit");
    EXPECT_TRUE(shader->IsSupported());
    ASSERT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_NE(shader->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());

    int32_t passIndex = -1;
    Tessarine::Pass* caster = Shader::FindShadowCasterPass(*shader->GetRuntimeShader(), passIndex);
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->GetName(), "CASTER");
    // Passes count from 0 in text order: BASE is 0 and CASTER is 1.
    EXPECT_EQ(passIndex, 1);
    EXPECT_EQ(shader->GetFallbackShadowCasterPass(), caster);
}

TEST_F(ShaderTest, ABrokenTextRunsWithTheErrorShader)
{
    LogCapture log;
    Shader* shader = New(kBrokenText);
    EXPECT_NE(log.ConsoleText().find("WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader.\n"),
              std::string::npos)
        << log.ConsoleText();
    EXPECT_EQ(shader->GetRuntimeShader(), m_ErrorShader->GetRuntimeShader());
    EXPECT_FALSE(shader->IsSupported());
    // The result of SetScript tells whether the text parsed, and a shader that failed before can
    // still take a good text.
    EXPECT_FALSE(shader->SetScript(kBrokenText));
    EXPECT_TRUE(shader->SetScript(OneSubShader("Test/Fixed", DrawablePass("P"))));
}

TEST_F(ShaderTest, ShadowCasterPassOfASubShaderThatCastsNoShadowsIsNull)
{
    Shader* shader = New(ShaderText("Test/Two", " SubShader { Tags { \"ForceNoShadowCasting\" = \"True\" }\n" +
                                                    DrawablePass("A") + " }\n SubShader {\n" + kShadowCasterPass +
                                                    " }\n"));
    // Starts at 7 so that the 0 below proves the call writes the index even when it returns null.
    int32_t passIndex = 7;
    EXPECT_EQ(shader->GetShadowCasterPass(0, passIndex), nullptr);
    EXPECT_EQ(passIndex, 0);
    // The only pass tagged ShadowCaster is in the second sub-shader, so the fallback caster is
    // found although sub-shader 0 gives none.
    EXPECT_NE(shader->GetFallbackShadowCasterPass(), nullptr);
}

TEST_F(ShaderTest, QueuedShadersAreRepairedOnceAndStaleIDsSkipped)
{
    Shader* failing = New(OneSubShader("Test/Failing", DrawablePass("P")));
    Shader* gone = New(OneSubShader("Test/Gone", DrawablePass("P")));
    const int32_t goneID = gone->GetInstanceID();
    // The same shader enters both queues, and the error queue twice, so processing has to cope
    // with duplicates.
    Shader::QueueForSubShaderCheck(failing);
    Shader::QueueForErrorShader(failing);
    Shader::QueueForErrorShader(failing);
    Shader::QueueForErrorShader(gone);
    // gone was made last, so it is the back entry; without the pop TearDown would destroy it a
    // second time.
    m_Shaders.pop_back();
    DestroyShader(gone);
    Shader::QueueForErrorShader(nullptr);

    Shader::ProcessQueuedShaders();
    EXPECT_EQ(failing->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    EXPECT_EQ(failing->GetFallbackShadowCasterPass(), nullptr);
    EXPECT_EQ(PPtr<Shader>(goneID).Dereference(), nullptr);
    // A second run must also cope with the queues that the first one has already handled.
    Shader::ProcessQueuedShaders();
}

TEST_F(ShaderTest, BatchingModesAndTagLookups)
{
    // Replacing zero characters inserts the tags just after "SubShader {". The prefix has to match
    // what ShaderText and OneSubShader write, so a change to their spacing would put the tags in
    // the wrong place.
    Shader* always = New(OneSubShader("Test/B1", DrawablePass("P")).replace(
        std::string("Shader \"Test/B1\" {\n SubShader {").size(), 0, " Tags { \"DisableBatching\" = \"True\" }"));
    Shader* lodFade = New(OneSubShader("Test/B2", DrawablePass("P")).replace(
        std::string("Shader \"Test/B2\" {\n SubShader {").size(), 0, " Tags { \"DisableBatching\" = \"LODFading\" }"));
    EXPECT_TRUE(always->IsBatchingDisabled(0.0f));
    // "LODFading" turns batching off only while a fade is under way: 0.0 leaves it on and 0.5
    // turns it off, whereas "True" does so even at 0.0.
    EXPECT_FALSE(lodFade->IsBatchingDisabled(0.0f));
    EXPECT_TRUE(lodFade->IsBatchingDisabled(0.5f));
    // Without the tag, even a fade of 1.0 leaves batching on.
    EXPECT_FALSE(m_ErrorShader->IsBatchingDisabled(1.0f));
}

TEST_F(ShaderTest, AFailedShaderOutlivingTheShutdownLeavesTheSharedRuntimeShaderAlone)
{
    Shader* broken = New(kBrokenText);
    ASSERT_EQ(broken->GetRuntimeShader(), m_ErrorShader->GetRuntimeShader());
    // TearDown calls this again through RemoveErrorShader, so shutting down twice has to work.
    Shader::ShutdownShaders();
    EXPECT_EQ(broken->GetRuntimeShader(), nullptr);
    EXPECT_EQ(m_ErrorShader->GetRuntimeShader(), nullptr);
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), nullptr);
    // The fixture destroys the broken shader afterwards; the sanitizer sees any second destroy.
}

namespace
{
// With no default shader installed, a failed shader has no runtime shader at all, and the queries
// must still answer.
class ShaderWithoutErrorShaderTest : public ShaderAssetFixture
{
protected:
    bool WantsErrorShader() const override { return false; }
};
}  // namespace

TEST_F(ShaderWithoutErrorShaderTest, AFailedShaderDrawsNothingWithOneError)
{
    LogCapture log;
    Shader* shader = New(kBrokenText);
    EXPECT_EQ(shader->GetRuntimeShader(), nullptr);
    EXPECT_EQ(shader->GetFallbackShadowCasterPass(), nullptr);
    EXPECT_EQ(log.CountOf("Shader 'Test/Broken' cannot be used and there is no error shader to draw it with; it "
                          "draws nothing."),
              1u);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    // With no sub-shader to search, the lookup gives -1, while the active index above stays 0.
    EXPECT_EQ(shader->GetSubShaderWithTagValue(0, 0), -1);
    int32_t passIndex = 3;
    EXPECT_EQ(shader->GetShadowCasterPass(0, passIndex), nullptr);
}

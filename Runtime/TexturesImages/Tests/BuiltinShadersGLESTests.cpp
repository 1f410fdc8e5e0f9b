// The built-in shaders from the resource file, drawn on Mesa, with the textures library's drawing
// clear, which draws the built-in clear shader over part of a target.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetGLESFixture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/RenderTargetClear.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Before the runtime starts, so that the built-in resource file can be written and read.
const bool gFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();
}  // namespace

// One pass per clear-flag combination, each writing only what its flags name: pass 2 (depth)
// leaves the blue frame, pass 1 (colour) writes the vertex colour (black here, where the
// triangle has no colour stream).
void BuiltinResourceGLESTest::CheckClearShaderPasses(Shader* clear)
{
    Tessarine::SubShader* subShader = clear->GetRuntimeShader()->GetActiveSubShader();
    ASSERT_NE(subShader, nullptr);
    ASSERT_EQ(subShader->GetPassCount(), 8);
    BeginBlueFrame();
    ExpectColor(DrawAndReadCentre(subShader->GetPass(2)->ApplyPass(0, nullptr, m_Globals, clear)), 0.0f, 0.0f, 1.0f);
    BeginBlueFrame();
    ExpectColor(DrawAndReadCentre(subShader->GetPass(1)->ApplyPass(0, nullptr, m_Globals, clear)), 0.0f, 0.0f, 0.0f);
}

// A clear of the left half of the target draws the clear shader over that half only.
void BuiltinResourceGLESTest::CheckPartialClear()
{
    BeginBlueFrame();
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    Device().SetViewport({0, 0, width / 2, height});
    ClearCurrentTarget(kGfxClearColor | kGfxClearDepth, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0, nullptr);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
    Device().EndFrame();
    const auto pixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return std::vector<int>{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    };
    ExpectColor(pixel(width / 4, height / 2), 1.0f, 0.0f, 0.0f);
    ExpectColor(pixel(0, 0), 1.0f, 0.0f, 0.0f);
    ExpectColor(pixel(width / 2 - 1, height - 1), 1.0f, 0.0f, 0.0f);
    ExpectColor(pixel(3 * width / 4, height / 2), 0.0f, 0.0f, 1.0f);
    ExpectColor(pixel(width / 2, 0), 0.0f, 0.0f, 1.0f);
}

TEST_F(BuiltinResourceGLESTest, TheBuiltinShadersLoadFromTheResourceFileAndBrokenShadersDrawMagenta)
{
    Shader* errorShader = Shader::GetDefault();
    ASSERT_NE(errorShader, nullptr);
    EXPECT_STREQ(errorShader->GetName(), "Hidden/InternalErrorShader");
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    EXPECT_STREQ(clear->GetName(), "Hidden/Internal-Clear");
    EXPECT_TRUE(clear->IsSupported());
    // The clear shader is checked here rather than in tests of its own: the built-in resources
    // load only once per process.
    CheckClearShaderPasses(clear);
    CheckPartialClear();

    LogCapture log;
    Shader* broken = Track(ShaderAssetTest::NewShader("Shader \"Test/Broken\" { SubShader { Pass { "));
    EXPECT_NE(log.ConsoleText().find("Unsupported: 'Test/Broken' - Setting to default shader."), std::string::npos);
    EXPECT_EQ(broken->GetRuntimeShader(), errorShader->GetRuntimeShader());
    Material* material = Track(Material::CreateMaterial(broken, 0));
    BeginBlueFrame();
    ExpectColor(DrawAndReadCentre(material->SetPass(0, m_Globals)), 1.0f, 0.0f, 1.0f);
}

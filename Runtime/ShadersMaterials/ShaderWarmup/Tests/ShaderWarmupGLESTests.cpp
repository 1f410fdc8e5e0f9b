#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstring>
#include <regex>
#include <string>

#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetGLESFixture.h"
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderWarmup.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

// On llvmpipe the warm-up compiles and draws the real programs of the built-in shaders through
// the device's own dynamic vertex buffer, and leaves the device as it found it.
namespace
{
using ShaderWarmupGLESTest = BuiltinResourceGLESTest;

// Each built-in pass has one vertex and one fragment program without keywords: one combination.
int CountPasses(const std::string& text)
{
    int passes = 0;
    for (size_t at = text.find("Pass {"); at != std::string::npos; at = text.find("Pass {", at + 1))
        ++passes;
    return passes;
}
}  // namespace

TEST_F(ShaderWarmupGLESTest, TheBuiltinShadersAreDrawnOncePerPassAndTheMatricesComeBack)
{
    int passes = 0;
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        passes += CountPasses(source.text);
    ASSERT_GT(passes, 0);

    // Built-in resources load when first asked for, as start-up asks for these two; the others
    // load when they are first used, here all of them.
    ASSERT_NE(Shader::GetDefault(), nullptr);
    ASSERT_NE(Shader::GetClearShader(), nullptr);
    for (const BuiltinShaderSource& source : GetBuiltinShaderSources())
        ASSERT_NE(GetBuiltinResourceManager().GetResource(Shader::kClassID, source.resourceName), nullptr)
            << source.resourceName;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    Device().SetViewMatrix(view);
    LogCapture log;
    WarmupAllShaders();

    const std::regex line("Shader warmup: (\\d+) shaders (\\d+) combinations \\d+\\.\\d{3}s\n");
    std::smatch match;
    const std::string console = log.ConsoleText();
    ASSERT_TRUE(std::regex_search(console, match, line)) << console;
    EXPECT_EQ(std::stoi(match[1]), static_cast<int>(GetBuiltinShaderSources().size()));
    EXPECT_EQ(std::stoi(match[2]), passes);
    EXPECT_EQ(console.find("error"), std::string::npos) << console;
    EXPECT_EQ(std::memcmp(Device().GetViewMatrix().GetPtr(), view.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

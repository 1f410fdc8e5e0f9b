/*
 * Initialises an API layer on real surfaceless OpenGL ES contexts and compares the capability
 * record it fills with what the same driver answers to direct queries, so most expected limits
 * follow the machine rather than being written down. One parameterised test covers four ES levels,
 * and its parameter carries the fixed expectations: the level, the shader level and the shader
 * platform tag. The two plain tests at the end need no context, because they call the version text
 * parser and the desktop level clamp directly.
 */
#include "Runtime/GraphicsDevice/GLES/GLESCapsDetection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// GL leaves the output untouched when it rejects a name, so a query that the context does not know
// reads as 0.
GLint Query(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The name has to be one the current context answers, since a std::string cannot be built from a
// null pointer.
std::string Text(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

// The first two fields pick the context to ask for; the other three are what Init must arrive at
// on it.
struct LevelCase
{
    int major;
    int minor;
    GLESLevel level;
    int shaderLevel;
    const char* tag;
};
}

class GLESCapsAtEachLevel : public testing::TestWithParam<LevelCase>
{
};

TEST_P(GLESCapsAtEachLevel, InitialisesPrintsTheDriverLinesAndDerivesWhatMesaReports)
{
    const LevelCase& c = GetParam();
    // The macro expands to a skip that returns, so it has to stand in the test body itself. It
    // also declares the context ahead of the API layer, which means the context is destroyed after
    // it.
    ORVEX_REQUIRE_GLES_CONTEXT(context, c.major, c.minor);
    GraphicsCaps caps;
    LogCapture log;
    ApiLayerGLES api;
    // A copy goes in because the parameter is const; the check after Init shows that the requested
    // level comes back unchanged.
    GLESLevel level = c.level;
    api.Init(level, caps);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(caps.gles.level, c.level);

    EXPECT_EQ(caps.rendererString, Text(GL_RENDERER));
    EXPECT_EQ(caps.vendorString, Text(GL_VENDOR));
    EXPECT_EQ(caps.apiVersionString, Text(GL_VERSION));
    EXPECT_EQ(caps.fullVersionString, Text(GL_VERSION));
    // Mesa may hand out a newer compatible context than asked for; the number comes from its text.
    int versionMajor = 0;
    // For "OpenGL ES 3.2 Mesa" the scan stops at the dot and yields 3. Text without the prefix
    // leaves 0, which fails the comparison with the requested major version.
    std::sscanf(Text(GL_VERSION).c_str(), "OpenGL ES %d", &versionMajor);
    EXPECT_GE(versionMajor, c.major);
    EXPECT_EQ(caps.gles.versionStringMajor, versionMajor);
    EXPECT_EQ(caps.shaderLevel, c.shaderLevel);
    const std::string& console = log.ConsoleText();
    EXPECT_NE(console.find("Renderer: " + Text(GL_RENDERER) + "\n"), std::string::npos) << console;
    EXPECT_NE(console.find("Vendor:   " + Text(GL_VENDOR) + "\n"), std::string::npos);
    EXPECT_NE(console.find("Version:  " + Text(GL_VERSION) + "\n"), std::string::npos);
    EXPECT_NE(console.find("GLES:     " + std::to_string(versionMajor) + "\n"), std::string::npos);
    EXPECT_EQ(console.find("glGetString(GL_EXTENSIONS) - failure"), std::string::npos);

    EXPECT_EQ(caps.maxTextureSize, Query(GL_MAX_TEXTURE_SIZE));
    EXPECT_EQ(caps.maxCubeMapSize, Query(GL_MAX_CUBE_MAP_TEXTURE_SIZE));
    EXPECT_EQ(caps.maxRenderTextureSize, Query(GL_MAX_RENDERBUFFER_SIZE));
    // The record caps some driver limits: 96 combined units are stored as 32, while 16 stay 16.
    // Vertex attributes are capped at 11 in the same way.
    EXPECT_EQ(caps.maxTextureImageUnits, std::min(Query(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32));
    EXPECT_EQ(caps.gles.maxVertexAttributes, std::min(Query(GL_MAX_VERTEX_ATTRIBS), 11));
    EXPECT_EQ(caps.gles.hasVertexTextureFetch, Query(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0 ? 1 : 0);
    EXPECT_TRUE(caps.isOpenGLES);
    EXPECT_FALSE(caps.gles.isDesktopGL);
    EXPECT_TRUE(caps.gles.isPowerVR);  // whatever the software rasteriser calls itself
    EXPECT_TRUE(caps.usesOpenGLConventions);
    // This has to be an ASSERT, because the next line reads entry 0.
    ASSERT_EQ(caps.gles.shaderPlatformTagCount, 1);
    EXPECT_STREQ(caps.gles.shaderPlatformTags[0], c.tag);
    EXPECT_EQ(caps.isES2Level, c.level == kGLESLevelES2);
    if (c.level == kGLESLevelES2)
    {
        // GL_MAJOR_VERSION can only be queried from ES 3.0 on, so the ES 2 level expects a plain
        // 2, even when the driver hands out a newer context.
        EXPECT_EQ(caps.glMajorVersion, 2);
        // ES 2 counts uniforms in vectors of four components and the record counts components: 256
        // vectors become 1024. The ES 3 branch queries components directly and needs no factor.
        EXPECT_EQ(caps.gles.maxVertexUniforms, Query(GL_MAX_VERTEX_UNIFORM_VECTORS) * 4);
        EXPECT_FALSE(caps.gles.hasUniformBuffers);
        EXPECT_EQ(caps.gles.maxTransformFeedbackBuffers, 0);
    }
    else
    {
        EXPECT_EQ(caps.glMajorVersion, Query(GL_MAJOR_VERSION));
        EXPECT_EQ(caps.glMinorVersion, Query(GL_MINOR_VERSION));
        EXPECT_EQ(caps.gles.maxVertexUniforms, Query(GL_MAX_VERTEX_UNIFORM_COMPONENTS));
        EXPECT_TRUE(caps.gles.hasUniformBuffers);
        EXPECT_EQ(caps.gles.maxUniformBlockSize, Query(GL_MAX_UNIFORM_BLOCK_SIZE));
        EXPECT_EQ(caps.gles.maxUniformBufferBindings, std::min(Query(GL_MAX_UNIFORM_BUFFER_BINDINGS), 64));
        EXPECT_TRUE(caps.hasMultiSample);
        EXPECT_EQ(caps.gles.maxAASamples, Query(GL_MAX_SAMPLES));
        // The attachment count is held between 1 and 8 at both ends, unlike the other limits here,
        // which only have an upper cap.
        EXPECT_EQ(caps.maxMRTs, std::clamp(Query(GL_MAX_COLOR_ATTACHMENTS), 1, 8));
        EXPECT_TRUE(caps.gles.hasBlitFramebuffer);
        EXPECT_TRUE(caps.gles.hasSamplerObjects);
        EXPECT_EQ(caps.gles.textureSwizzleMode, 2);
    }
    // Relies on the enum being ordered, so that the AEP level also counts as at least ES 3.1.
    const bool es31 = c.level >= kGLESLevelES31;
    EXPECT_EQ(caps.hasComputeShaders, es31);
    if (es31)
    {
        EXPECT_EQ(caps.gles.maxShaderStorageBufferBindings, std::min(Query(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 24));
        EXPECT_EQ(caps.gles.maxAtomicCounterBufferBindings, std::min(Query(GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 8));
    }
    // The flag follows the chosen level, not what the API offers: ES 3.0 has vertex array objects
    // in core, yet false is expected at that level.
    EXPECT_EQ(caps.gles.hasVertexArrayObjects, es31);
}

// The trailing space belongs to each tag, as the tags are compared as whole strings. The last two
// cases differ only in context version and level; they share shader level 50 and the tag.
INSTANTIATE_TEST_SUITE_P(MesaLevels, GLESCapsAtEachLevel,
                         testing::Values(LevelCase{2, 0, kGLESLevelES2, 30, "gles "},
                                         LevelCase{3, 0, kGLESLevelES3, 40, "gles3 "},
                                         LevelCase{3, 1, kGLESLevelES31, 50, "gles3 "},
                                         LevelCase{3, 2, kGLESLevelES31AEP, 50, "gles3 "}));

// The major number is taken only from text that starts with "OpenGL ES"; otherwise it is 0 and the
// driver part is "n/a". Spaces between the version and the driver part are dropped, but runs
// inside the driver part stay, as in "build  1". The full text gains "OpenGL " only when it does
// not already start with it.
TEST(GLESCapsDetection, VersionTextSplitsIntoMajorAndDriverDescription)
{
    struct Case
    {
        const char* text;
        int major;
        const char* driver;
        const char* full;
    } cases[] = {
        {"OpenGL ES 3.0 Mesa 22.3.6 (git x)", 3, "Mesa 22.3.6 (git x)", "OpenGL ES 3.0 Mesa 22.3.6 (git x)"},
        {"OpenGL ES  3.2   build  1", 3, "build  1", "OpenGL ES  3.2   build  1"},
        {"OpenGL ES 2.0", 2, "n/a", "OpenGL ES 2.0"},
        {"2.1 Mesa 22", 0, "n/a", "OpenGL 2.1 Mesa 22"},
        {"OpenGL 4.1 core", 0, "n/a", "OpenGL 4.1 core"},
        {"", 0, "n/a", "OpenGL "},
    };
    for (const Case& c : cases)
    {
        const GLVersionTextParts parts = ParseGLVersionText(c.text);
        EXPECT_EQ(parts.versionStringMajor, c.major) << c.text;
        EXPECT_EQ(parts.driverVersionString, c.driver) << c.text;
        EXPECT_EQ(parts.fullVersionString, c.full) << c.text;
    }
}

TEST(GLESCapsDetection, DesktopRequestsAreLoweredToTheContextVersion)
{
    // A request is lowered to the context's version, with GL 3.2 as the floor: 4.1 gives GL41,
    // while 3.0 still gives GL32.
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelGL45, 4, 1), kGLESLevelGL41);
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelGL45, 3, 0), kGLESLevelGL32);
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelGL45, 3, 3), kGLESLevelGL33);
    // A lower request is never raised to a newer context, and a context newer than the highest
    // level listed here, such as 5.0, leaves GL45 as it is.
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelGL33, 4, 5), kGLESLevelGL33);
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelGL45, 5, 0), kGLESLevelGL45);
    // ES levels pass through untouched, whatever the version numbers say.
    EXPECT_EQ(ClampDesktopLevel(kGLESLevelES3, 3, 0), kGLESLevelES3);
}

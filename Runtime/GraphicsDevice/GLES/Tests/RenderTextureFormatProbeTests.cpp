/*
 * Repeats the detection of render texture formats on a live context while recording the GL calls
 * it makes, and then renders to a half-float target to show that the range is real. Probe swaps
 * five GL entry points for recorders that count and pass the call on, runs the detection on a copy
 * of the caps and puts the entry points back. The recorders are plain functions, so the counts and
 * the saved pointers are shared through globals that Probe sets anew on each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GLESDeviceTestShell.h"
#include "GLESSurfaceTestFixture.h"
#include "Runtime/CoreServices/Math/HalfConversion.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLESCapsDetection.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// What one run of Probe did: the internal formats in the order they were tried, and how many
// textures and framebuffers were made and deleted.
struct ProbeCalls
{
    std::vector<GLint> internalFormats;
    int texturesMade = 0;
    int texturesDeleted = 0;
    int framebuffersMade = 0;
    int framebuffersDeleted = 0;
};
ProbeCalls gProbeCalls;
// The real entry points are null until Probe saves them, so the recorders may run only after that.
PFNGLTEXIMAGE2DPROC gProbeRealTexImage = nullptr;
PFNGLGENTEXTURESPROC gProbeRealGenTextures = nullptr;
PFNGLDELETETEXTURESPROC gProbeRealDeleteTextures = nullptr;
PFNGLGENFRAMEBUFFERSPROC gProbeRealGenFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC gProbeRealDeleteFramebuffers = nullptr;

// Passes the call on after recording it, so the probe still gets the driver's real answer. Each
// probe texture is expected to be 16 by 16.
void RecordProbeTexImage(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels)
{
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    gProbeCalls.internalFormats.push_back(internalFormat);
    gProbeRealTexImage(target, level, internalFormat, width, height, border, format, type, pixels);
}
void RecordProbeGenTextures(GLsizei count, GLuint* names)
{
    // Adds count and not 1, because a single GL call can create several names.
    gProbeCalls.texturesMade += count;
    gProbeRealGenTextures(count, names);
}
void RecordProbeDeleteTextures(GLsizei count, const GLuint* names)
{
    gProbeCalls.texturesDeleted += count;
    gProbeRealDeleteTextures(count, names);
}
void RecordProbeGenFramebuffers(GLsizei count, GLuint* names)
{
    gProbeCalls.framebuffersMade += count;
    gProbeRealGenFramebuffers(count, names);
}
void RecordProbeDeleteFramebuffers(GLsizei count, const GLuint* names)
{
    gProbeCalls.framebuffersDeleted += count;
    gProbeRealDeleteFramebuffers(count, names);
}
}  // namespace

class RenderTextureFormatProbeTest : public GfxDeviceGLESTest
{
protected:
    // Probes again on the device's context with the GL calls recorded.
    GraphicsCaps Probe(GLESLevel level, bool forceClamped)
    {
        ApiLayerGLES& api = Api();
        gProbeCalls = ProbeCalls();
        // The real pointers must be saved before the recorders go in; saved afterwards, each
        // recorder would call itself without end.
        gProbeRealTexImage = api.glTexImage2D;
        gProbeRealGenTextures = api.glGenTextures;
        gProbeRealDeleteTextures = api.glDeleteTextures;
        gProbeRealGenFramebuffers = api.glGenFramebuffers;
        gProbeRealDeleteFramebuffers = api.glDeleteFramebuffers;
        api.glTexImage2D = RecordProbeTexImage;
        api.glGenTextures = RecordProbeGenTextures;
        api.glDeleteTextures = RecordProbeDeleteTextures;
        api.glGenFramebuffers = RecordProbeGenFramebuffers;
        api.glDeleteFramebuffers = RecordProbeDeleteFramebuffers;
        // A copy, so the level and the clamped flag set below steer this probe without changing
        // the caps that the device itself uses.
        GraphicsCaps caps = GetGraphicsCaps();
        caps.gles.level = level;
        caps.gles.forceClamped = forceClamped;
        InitRenderTextureFormatSupport(api, caps);
        // Put back before returning, so that the test's later GL calls and the fixture's teardown
        // are neither counted nor checked for size.
        api.glTexImage2D = gProbeRealTexImage;
        api.glGenTextures = gProbeRealGenTextures;
        api.glDeleteTextures = gProbeRealDeleteTextures;
        api.glGenFramebuffers = gProbeRealGenFramebuffers;
        api.glDeleteFramebuffers = gProbeRealDeleteFramebuffers;
        return caps;
    }
    // Reads the expected internal format from the device's own table, so the test fixes the order
    // of the probes and not the GL values.
    GLint InternalFormatOf(int32_t code)
    {
        const TextureFormatTableGLES& table = Api().Tables().textureFormats;
        return GLint(table[table.RowForRenderTextureFormat(code, false)].internalFormat);
    }
};

TEST_F(RenderTextureFormatProbeTest, ProbesRunInOrderEachWithOneTextureAndFramebuffer)
{
    const GraphicsCaps caps = Probe(GetGraphicsCaps().gles.level, false);
    std::vector<GLint> expected;
    // The order matters, since the recorded list is compared element by element. These are 13
    // codes, which gives the 13 textures and framebuffers below. Code 0 is not among them,
    // although it is reported as supported.
    for (int32_t code : {4, 5, 6, 14, 12, 11, 15, 13, 2, 8, 17, 18, 19})
        expected.push_back(InternalFormatOf(code));
    EXPECT_EQ(gProbeCalls.internalFormats, expected);
    EXPECT_EQ(gProbeCalls.texturesMade, 13);
    EXPECT_EQ(gProbeCalls.texturesDeleted, 13);
    EXPECT_EQ(gProbeCalls.framebuffersMade, 13);
    EXPECT_EQ(gProbeCalls.framebuffersDeleted, 13);
    // A GL error stays pending until it is read, so one left by a probe would be blamed on some
    // later call.
    EXPECT_EQ(Api().glGetError(), GLenum(GL_NO_ERROR));

    // Half and float targets render on this context; code 10 never does.
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[2]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[11]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
    // The device's own detection came to the same answers.
    for (int32_t code = 0; code < kRenderTextureFormatCount; ++code)
        EXPECT_EQ(GetGraphicsCaps().supportsRenderTextureFormat[code], caps.supportsRenderTextureFormat[code]) << code;
}

TEST_F(RenderTextureFormatProbeTest, ClampedES2RefusesHalfFloatAndTheThreeChannelFormats)
{
    // Only the copied caps claim to be ES2; the context underneath is unchanged, so the refusals
    // come from the level and the clamped flag and not from the driver.
    const GraphicsCaps caps = Probe(kGLESLevelES2, true);
    for (int32_t code : {2, 11, 17, 18, 19})
        EXPECT_FALSE(caps.supportsRenderTextureFormat[code]) << code;
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_EQ(gProbeCalls.internalFormats.size(), 4u) << "only 4, 5, 6 and 8 are probed";
}

// A half-float target keeps values above 1 that an 8-bit target would clamp.
class HalfRenderTextureTest : public GfxDeviceGLESSurfaceTest
{
};

TEST_F(HalfRenderTextureTest, AHalfTargetClearedAboveOneReadsBackUnclamped)
{
    ASSERT_TRUE(GetGraphicsCaps().supportsRenderTextureFormat[kRenderFormatHalf]);
    RenderSurfaceGLES* target = Color(31, kRenderFormatHalf, 1, 0, 64);
    Target(target);
    Device().SetViewport(GfxRect{0, 0, 64, 64});
    Device().Clear(kGfxClearColor, ColorRGBAf{2.5f, 0.25f, 0.0f, 1.0f}, 1.0f, 0);
    constexpr int32_t kRGBAHalf = 17;
    // Four half values per texel, 64 * 64 * 4 = 16384 in all. At 8 bytes a texel, a row of the
    // image below takes 512 bytes.
    std::vector<uint16_t> halves(64 * 64 * 4, 0);
    ImageReference image{kRGBAHalf, 64, 64, 64 * 8, reinterpret_cast<uint8_t*>(halves.data())};
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, 64, 64, 0, 0));
    // Checks the first texel, the last one (4095) and one inside, 64 * 32 + 17 = 2065, which is
    // column 17 of row 32. Multiplying by 4 gives the index of the texel's first channel.
    for (int i : {0, 64 * 64 - 1, 64 * 32 + 17})
    {
        // 2.5, 0.25 and 1.0 can all be stored exactly as halves, so the tolerance is ample, while
        // a clamped 1.0 would miss 2.5 by far.
        EXPECT_NEAR(ConvertHalfToFloat(halves[i * 4 + 0]), 2.5f, 1e-3f) << i;
        EXPECT_NEAR(ConvertHalfToFloat(halves[i * 4 + 1]), 0.25f, 1e-3f) << i;
        EXPECT_NEAR(ConvertHalfToFloat(halves[i * 4 + 3]), 1.0f, 1e-3f) << i;
    }

    // The same clear colour on an 8-bit target, for contrast with the half-float one.
    RenderSurfaceGLES* narrow = Color(32, kRenderFormatARGB32);
    Target(narrow);
    Device().SetViewport(GfxRect{0, 0, kSize, kSize});
    Device().Clear(kGfxClearColor, ColorRGBAf{2.5f, 0.25f, 0.0f, 1.0f}, 1.0f, 0);
    // The shift leaves the top byte of the 32-bit texel, and 255 is how eight bits store 1.0.
    EXPECT_EQ(Texel(Read(kSize, kSize), kSize, 3, 3) >> 24, 255u) << "an 8-bit target clamps to 1";
}

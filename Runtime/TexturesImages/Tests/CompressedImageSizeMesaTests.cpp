// Mesa's GLES 3 on llvmpipe accepts glCompressedTexImage2D only with a format's exact byte count
// (GL_INVALID_VALUE otherwise): it checks our size rules for every DXT, ETC, ETC2/EAC and ASTC
// format. The context comes from raw EGL calls; no project code is trusted on the GL side.

#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Each test gets its own GLES 3 context, one bound texture and a byte buffer that Upload reuses.
// SetUp can leave early by a skip or a failed ASSERT; GoogleTest then leaves out the test body but
// still runs TearDown, so the members start at values TearDown can recognise.
class MesaCompressedUploads : public testing::Test
{
protected:
    void SetUp() override
    {
        // Asking with EGL_NO_DISPLAY yields the client extensions, which exist before any display;
        // an EGL without them returns null, hence the check ahead of strstr.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr)
            GTEST_SKIP() << "no surfaceless EGL platform";
        // eglGetProcAddress may hand back a pointer even for a function the EGL lacks, so the
        // extension string above decides, not this pointer.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        m_Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        ASSERT_NE(m_Display, EGL_NO_DISPLAY);
        ASSERT_TRUE(eglInitialize(m_Display, nullptr, nullptr));
        ASSERT_TRUE(eglBindAPI(EGL_OPENGL_ES_API));
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        ASSERT_TRUE(eglChooseConfig(m_Display, configAttributes, &config, 1, &count) && count == 1);
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
        ASSERT_NE(m_Context, EGL_NO_CONTEXT);
        ASSERT_TRUE(eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context));
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        ASSERT_NE(extensions, nullptr);
        // These names can be read only once the context is current. A skip here leaves m_Texture
        // at 0, which glDeleteTextures ignores in TearDown.
        for (const char* needed : {"GL_EXT_texture_compression_s3tc", "GL_OES_compressed_ETC1_RGB8_texture",
                                   "GL_KHR_texture_compression_astc_ldr"})
            if (std::strstr(extensions, needed) == nullptr)
                GTEST_SKIP() << "the GL lacks " << needed;
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
    }

    void TearDown() override
    {
        if (m_Context == EGL_NO_CONTEXT)
            return;
        glDeleteTextures(1, &m_Texture);
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_Display, m_Context);
    }

    // Returns the error of this one upload. The bytes are zeros, as only their count matters here;
    // each call redefines level 0 of the bound texture.
    GLenum Upload(GLenum glFormat, int32_t width, int32_t height, uint64_t byteCount)
    {
        // An error left from an earlier call would be taken for this upload's, and GL may hold
        // several flags, so they are drained one at a time.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        if (m_Bytes.size() < byteCount)
            m_Bytes.resize(byteCount);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, glFormat, width, height, 0, GLsizei(byteCount), m_Bytes.data());
        return glGetError();
    }

    // Brackets the size from both sides: DXT1 at 5 x 5 needs 2 x 2 blocks of 8 bytes, so 32 must
    // pass while 31 and 33 must fail.
    void ExpectMesaTakesExactlyOurSize(TextureFormat format, GLenum glFormat, int32_t width, int32_t height)
    {
        const uint64_t bytes = CalculateImageSize(width, height, format);
        // A size of 0 would make bytes - 1 wrap round. The ASSERT leaves just this helper, so the
        // callers' loops go on to the next format and size.
        ASSERT_GT(bytes, 0u);
        const std::string where = "format " + std::to_string(format) + " " + std::to_string(width) + "x" +
                                  std::to_string(height) + " " + std::to_string(bytes) + " bytes";
        EXPECT_EQ(Upload(glFormat, width, height, bytes), GLenum(GL_NO_ERROR)) << where;
        EXPECT_EQ(Upload(glFormat, width, height, bytes - 1), GLenum(GL_INVALID_VALUE)) << where;
        EXPECT_EQ(Upload(glFormat, width, height, bytes + 1), GLenum(GL_INVALID_VALUE)) << where;
    }

    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    GLuint m_Texture = 0;
    std::vector<uint8_t> m_Bytes;
};

struct GLFormat
{
    TextureFormat format;
    GLenum glFormat;
};

// The GL formats whose blocks our formats store (ASTC's RGB and RGBA numbers share one GL format:
// the blocks carry alpha either way).
const GLFormat kBlockFormats[] = {
    {kTexFormatDXT1, 0x83F0},           {kTexFormatDXT3, 0x83F2},          {kTexFormatDXT5, 0x83F3},
    {kTexFormatASTC_RGB_4x4, 0x93B0},   {kTexFormatASTC_RGB_5x5, 0x93B2},  {kTexFormatASTC_RGB_6x6, 0x93B4},
    {kTexFormatASTC_RGB_8x8, 0x93B7},   {kTexFormatASTC_RGB_10x10, 0x93BB}, {kTexFormatASTC_RGB_12x12, 0x93BD},
    {kTexFormatASTC_RGBA_4x4, 0x93B0},  {kTexFormatASTC_RGBA_5x5, 0x93B2}, {kTexFormatASTC_RGBA_6x6, 0x93B4},
    {kTexFormatASTC_RGBA_8x8, 0x93B7},  {kTexFormatASTC_RGBA_10x10, 0x93BB},
    {kTexFormatASTC_RGBA_12x12, 0x93BD},
};
// ETC and EAC count pixels, GL counts 4 x 4 blocks: the two agree on edges below 4 and on
// multiples of 4; elsewhere stored data follows the pixel rule, which GL does not know.
const GLFormat kPixelRuleFormats[] = {
    {kTexFormatETC_RGB4, 0x8D64},     {kTexFormatEAC_R, 0x9270},     {kTexFormatEAC_R_SIGNED, 0x9271},
    {kTexFormatEAC_RG, 0x9272},       {kTexFormatEAC_RG_SIGNED, 0x9273}, {kTexFormatETC2_RGB, 0x9274},
    {kTexFormatETC2_RGBA1, 0x9276},   {kTexFormatETC2_RGBA8, 0x9278},
};

struct Size
{
    int32_t width;
    int32_t height;
};
// Sizes off the block grid test the rounding up: 13 x 7 takes 4 x 2 blocks of 4 x 4 but 2 x 1
// blocks of 12 x 12.
const Size kAnySizes[] = {{1, 1}, {3, 2}, {4, 4}, {5, 5}, {6, 6}, {13, 7}, {17, 33}, {64, 64}, {100, 36}, {257, 3}};
// Edges here are below 4 or multiples of 4. 2 x 3 counts as one whole 4 x 4 block; 12 x 20 is 240
// pixels or 15 blocks, which at half a byte a pixel is 120 bytes either way.
const Size kBlockMultipleSizes[] = {{1, 1}, {2, 3}, {4, 4}, {8, 4}, {4, 12}, {12, 20}, {64, 64}, {256, 8}};

}  // namespace

TEST_F(MesaCompressedUploads, TakeExactlyTheBlockFormatSizesAtAnySize)
{
    for (const GLFormat& format : kBlockFormats)
        for (const Size& size : kAnySizes)
            ExpectMesaTakesExactlyOurSize(format.format, format.glFormat, size.width, size.height);
}

TEST_F(MesaCompressedUploads, TakeExactlyTheEtcAndEacSizesWhereThePixelAndBlockRulesAgree)
{
    for (const GLFormat& format : kPixelRuleFormats)
        for (const Size& size : kBlockMultipleSizes)
            ExpectMesaTakesExactlyOurSize(format.format, format.glFormat, size.width, size.height);
}

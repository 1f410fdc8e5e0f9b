/*
 * Tests the texture blitter on a real GL context by drawing into a small target and reading pixels
 * back. A test fills a texture through TwoHalves, draws it with its own blitter or through the
 * fixture's DrawAndRead, and compares colours, exactly where no conversion takes part. The blitter
 * has no destructor that frees its GL objects, so a test that prepares one also releases it before
 * it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTextureFixture.h"

class TextureBlitterGLESTest : public GLESTextureFixture
{
protected:
    // A 4 x 4 RGBA8 texture whose left half is one colour and right half another.
    GLuint TwoHalves(RGBA8 left, RGBA8 right)
    {
        std::vector<uint8_t> pixels;
        // Every row is the same, so only the horizontal mapping shows in the pixels: x = 0 and 1
        // take the left colour, x = 2 and 3 the right.
        for (int y = 0; y < kTargetSize; ++y)
            for (int x = 0; x < kTargetSize; ++x)
                for (int c = 0; c < 4; ++c)
                    pixels.push_back(static_cast<uint8_t>(x < kTargetSize / 2 ? left[c] : right[c]));
        GLuint texture = m_Api.CreateTexture(2, 3, 1, kTargetSize, kTargetSize, 1);
        // 64 is the byte size of the level: 4 x 4 pixels of 4 bytes.
        m_Api.UploadTextureLevel(texture, 2, -1, 3, 0, kTargetSize, kTargetSize, 1, 64, pixels.data());
        return texture;
    }
};

TEST_F(TextureBlitterGLESTest, OpaqueModeDropsAlphaAndKeepAlphaModeKeepsIt)
{
    GLuint texture = TwoHalves({200, 100, 50, 64}, {200, 100, 50, 64});
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture), {200, 100, 50, 64}, 0));  // the fixture keeps alpha
    TextureBlitterGLES opaque;
    ASSERT_TRUE(opaque.Prepare(m_Api, TextureBlitterGLES::kOutputOpaque, false));
    opaque.BlitFull(m_Api, Register(texture));
    EXPECT_TRUE(NearRGBA(ReadPixel(1, 1), {200, 100, 50, 255}, 0));
    // A later prepare with other choices keeps the first build.
    const uint32_t program = opaque.Program();
    EXPECT_TRUE(opaque.Prepare(m_Api, TextureBlitterGLES::kOutputKeepAlpha, true));
    EXPECT_EQ(opaque.Program(), program);
    opaque.Release(m_Api);
    EXPECT_EQ(opaque.Program(), 0u);
    // GL keeps a deleted program alive while it is current, so this also shows that the program is
    // no longer in use.
    EXPECT_FALSE(glIsProgram(program));
    m_Api.DeleteTexture(texture);
}

TEST_F(TextureBlitterGLESTest, SRGBOutputConvertsLinearColour)
{
    // In the shader 55 / 255 = 0.2157 becomes 1.055 * 0.2157^0.41666 - 0.055 = 0.502, which is 128
    // of 255. The tolerance of 2 leaves room for mediump arithmetic.
    GLuint texture = TwoHalves({55, 55, 55, 255}, {55, 55, 55, 255});
    TextureBlitterGLES srgb;
    ASSERT_TRUE(srgb.Prepare(m_Api, TextureBlitterGLES::kOutputOpaque, true));
    MakeTarget();
    srgb.BlitFull(m_Api, Register(texture));
    // Linear 55 / 255 is about sRGB 128 / 255.
    EXPECT_TRUE(NearRGBA(ReadPixel(1, 1), {128, 128, 128, 255}, 2));
    srgb.Release(m_Api);
    m_Api.DeleteTexture(texture);
}

TEST_F(TextureBlitterGLESTest, RectangleBlitScalesTheSourceAndRestoresViewportAndScissor)
{
    TextureBlitterGLES blitter;
    ASSERT_TRUE(blitter.Prepare(m_Api, TextureBlitterGLES::kOutputKeepAlpha, false));
    GLuint texture = TwoHalves({255, 0, 0, 255}, {0, 0, 255, 255});
    MakeTarget();
    // Neither this viewport nor the scissor box below covers pixel (3, 3), and the box leaves out
    // (0, 0) too, so the corner checks fail if the blit keeps either of them.
    glViewport(0, 0, 3, 3);
    m_Api.Enable(kGLCapScissorTest);
    glScissor(1, 1, 2, 2);
    const int32_t wholeTarget[4] = {0, 0, kTargetSize, kTargetSize};

    // Source rectangle (64, 32, 128, 128) of a 256 x 256 texture.
    blitter.BlitRect(m_Api, 256, 256, Register(texture), 64, 32, 128, 128, wholeTarget);
    GLfloat uv[4] = {};
    glGetUniformfv(blitter.Program(), blitter.UVOffsetAndScaleLocation(), uv);
    EXPECT_FLOAT_EQ(uv[0], 0.25f);
    EXPECT_FLOAT_EQ(uv[1], 0.125f);
    EXPECT_FLOAT_EQ(uv[2], 0.5f);
    EXPECT_FLOAT_EQ(uv[3], 0.5f);
    GLint viewport[4] = {}, scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(viewport[2], 3);
    EXPECT_EQ(scissor[0], 1);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    // The right half of the source stretched over the whole target, scissor ignored.
    blitter.BlitRect(m_Api, kTargetSize, kTargetSize, Register(texture), kTargetSize / 2, 0, kTargetSize / 2, kTargetSize,
                     wholeTarget);
    // Pixel 0 samples u = 0.125 * 0.5 + 0.5 = 0.5625, inside texel 2, the first blue one.
    EXPECT_TRUE(NearRGBA(ReadPixel(0, 0), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(NearRGBA(ReadPixel(3, 3), {0, 0, 255, 255}, 0));
    // The blit turned the scissor test back on, as it found it.
    m_Api.Disable(kGLCapScissorTest);
    blitter.Release(m_Api);
    m_Api.DeleteTexture(texture);
}

TEST_F(TextureBlitterGLESTest, TheTriangleMapsTheVisibleSquareToTheWholeTexture)
{
    GLuint texture = TwoHalves({255, 0, 0, 255}, {0, 255, 0, 255});
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture, 0, 0), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(NearRGBA(DrawAndRead(texture, 3, 3), {0, 255, 0, 255}, 0));
    m_Api.DeleteTexture(texture);
}

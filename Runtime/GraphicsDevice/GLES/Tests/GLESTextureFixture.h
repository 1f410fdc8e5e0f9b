#pragma once

#include <array>
#include <cstdint>

#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureBlitterGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"

using RGBA8 = std::array<int, 4>;

// An ES 3.2 API layer with a texture-ID map, and a way to see what a texture holds: it is
// drawn with the texture blitter into a small RGBA8 target that is read back.
class GLESTextureFixture : public MesaApiLayerTest<3, 2, kGLESLevelES31AEP>
{
protected:
    static constexpr int kTargetSize = 4;

    void SetUp() override
    {
        MesaApiLayerTest::SetUp();
        if (IsSkipped())
            return;
        CreateTextureIDMap();
    }
    void TearDown() override
    {
        if (HasTextureIDMap())
        {
            m_Blitter.Release(m_Api);
            GLuint target = m_TargetTexture;
            m_Api.DeleteTexture(target);
            GLuint framebuffer = m_TargetFramebuffer;
            m_Api.DeleteFramebuffer(framebuffer, 0);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
        }
    }

    int32_t Register(GLuint texture)
    {
        const int32_t id = m_NextTextureID++;
        RegisterGLTextureGLES(id, texture, 2);
        return id;
    }

    const TextureFormatGLES& Row(int32_t row) const { return m_Api.Tables().textureFormats[row]; }

    // Creates the RGBA8 target on first use and binds it for drawing and reading.
    void MakeTarget()
    {
        if (m_TargetFramebuffer == 0)
        {
            m_TargetTexture = m_Api.CreateTexture(2, TextureFormatTableGLES::kRowRGBA8, 1, kTargetSize, kTargetSize, 1);
            m_TargetFramebuffer = m_Api.GenFramebuffer();
            m_Api.BindFramebuffer(0, m_TargetFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_TargetTexture, 0);
        }
        m_Api.BindFramebuffer(0, m_TargetFramebuffer);
        m_Api.BindFramebuffer(1, m_TargetFramebuffer);
        glViewport(0, 0, kTargetSize, kTargetSize);
    }

    // The colour the blitter draws at one pixel of the target for the texture.
    RGBA8 DrawAndRead(GLuint texture, int x = 1, int y = 1)
    {
        MakeTarget();
        m_Blitter.Prepare(m_Api, TextureBlitterGLES::kOutputKeepAlpha, false);
        m_Blitter.BlitFull(m_Api, Register(texture));
        return ReadPixel(x, y);
    }

    static RGBA8 ReadPixel(int x, int y)
    {
        uint8_t pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    TextureBlitterGLES m_Blitter;
    GLuint m_TargetTexture = 0;
    GLuint m_TargetFramebuffer = 0;
    int32_t m_NextTextureID = 100;
};

// Equal within a tolerance per channel, for formats whose conversion rounds.
inline testing::AssertionResult NearRGBA(const RGBA8& actual, const RGBA8& expected, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return testing::AssertionFailure() << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", "
                                               << actual[3] << "), expected (" << expected[0] << ", " << expected[1]
                                               << ", " << expected[2] << ", " << expected[3] << ")";
    return testing::AssertionSuccess();
}

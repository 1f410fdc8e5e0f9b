/*
 * Checks the argument rules of pixel buffers, then follows a buffer's pixels into an OpenGL ES
 * texture and back out through a framebuffer. The second test needs a working context and is
 * skipped without one.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/EAGL/EAGLContext.h"

TEST(CoreVideoStandIn, PixelBuffersRejectBadSizesAndFormats)
{
    CVPixelBuffer* buffer = nullptr;
    EXPECT_EQ(CVPixelBufferCreate(0, 4, kCVPixelFormatType_32BGRA, {}, &buffer), kCVReturnInvalidArgument);
    EXPECT_EQ(CVPixelBufferCreate(4, 4, 0x31323334, {}, &buffer), kCVReturnInvalidArgument);
    // Both refused calls must leave the out pointer untouched.
    EXPECT_EQ(buffer, nullptr);
    ASSERT_EQ(CVPixelBufferCreate(4, 2, kCVPixelFormatType_32BGRA, {}, &buffer), kCVReturnSuccess);
    // 4 x 2 pixels at 4 bytes each make 32.
    EXPECT_EQ(buffer->bytes.size(), 32u);
    CVRelease(buffer);
}

TEST(CoreVideoStandIn, AnOpenGLESCacheTextureHoldsTheBuffersPixelsAndGoesWithItsRelease)
{
    EAGLContext context(3);
    if (!context.IsValid())
        GTEST_SKIP() << "no OpenGL ES context through surfaceless EGL";
    CVOpenGLESTextureCache* cache = nullptr;
    EXPECT_EQ(CVOpenGLESTextureCacheCreate(nullptr, &cache), kCVReturnInvalidArgument);
    ASSERT_EQ(CVOpenGLESTextureCacheCreate(&context, &cache), kCVReturnSuccess);
    CVPixelBuffer* buffer = nullptr;
    ASSERT_EQ(CVPixelBufferCreate(2, 2, kCVPixelFormatType_32BGRA, {}, &buffer), kCVReturnSuccess);
    buffer->bytes = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};  // blue in BGRA
    CVOpenGLESTexture* texture = nullptr;
    // Asking for 4 x 4 from a 2 x 2 buffer must fail.
    EXPECT_EQ(CVOpenGLESTextureCacheCreateTextureFromImage(cache, buffer, GL_TEXTURE_2D, GL_RGBA, 4, 4, 0x80E1,
                                                           GL_UNSIGNED_BYTE, 0, &texture),
              kCVReturnInvalidArgument);
    ASSERT_EQ(CVOpenGLESTextureCacheCreateTextureFromImage(cache, buffer, GL_TEXTURE_2D, GL_RGBA, 2, 2, 0x80E1,
                                                           GL_UNSIGNED_BYTE, 0, &texture),
              kCVReturnSuccess);
    const GLuint name = CVOpenGLESTextureGetName(texture);
    // Creating the texture put the previous context back, so the test makes its own current before
    // calling GL.
    ASSERT_TRUE(EAGLContext::SetCurrentContext(&context));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Blue was byte 0 in the buffer and must now be byte 2; a zero in byte 0 shows that the
    // channels were swapped.
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[0], 0);
    glDeleteFramebuffers(1, &framebuffer);
    // This is the last reference, so the GL name goes with it. The context stays current because
    // glIsTexture needs one to answer.
    CVRelease(texture);
    EXPECT_FALSE(glIsTexture(name));
    EAGLContext::SetCurrentContext(nullptr);
    CVRelease(buffer);
    CVRelease(cache);
}

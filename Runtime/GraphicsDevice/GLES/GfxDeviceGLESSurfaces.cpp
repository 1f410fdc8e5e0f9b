#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"

// GL storage for render surfaces, texture uploads, grabs and read-back are not built yet:
// surfaces are records without GL storage, uploads and grabs do nothing and read-back reports
// that it read nothing.

bool GfxDeviceGLES::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    (void)colorFormat;
    return surface != nullptr;
}

bool GfxDeviceGLES::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    (void)depthFormat;
    return surface != nullptr;
}

void GfxDeviceGLES::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                    int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                    uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    (void)textureID, (void)dimension, (void)data, (void)dataSize, (void)width, (void)height, (void)format,
        (void)mipCount, (void)uploadFlags, (void)usageMode, (void)colorSpace;
}

void GfxDeviceGLES::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                           int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                           int32_t colorSpace)
{
    (void)textureID, (void)data, (void)dataSize, (void)mipLevel, (void)x, (void)y, (void)width, (void)height,
        (void)format, (void)colorSpace;
}

void GfxDeviceGLES::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                                      int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                      int32_t colorSpace)
{
    (void)textureID, (void)data, (void)dataSize, (void)faceDataSize, (void)faceWidth, (void)format, (void)mipCount,
        (void)uploadFlags, (void)colorSpace;
}

void GfxDeviceGLES::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                    uint32_t uploadFlags)
{
    (void)textureID, (void)data, (void)dataSize, (void)width, (void)height, (void)depth, (void)format,
        (void)mipCount, (void)uploadFlags;
}

void GfxDeviceGLES::SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params)
{
    (void)textureID, (void)dimension, (void)params;
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                                  int32_t destinationX, int32_t destinationY)
{
    (void)image, (void)left, (void)bottom, (void)width, (void)height, (void)destinationX, (void)destinationY;
    return false;
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                          int32_t width, int32_t height)
{
    (void)color, (void)depth, (void)x, (void)y, (void)width, (void)height;
}

// The current target's pixels as RGBA bytes, bottom row first.
bool GfxDeviceGLES::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return false;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    // Binding a target sets only the draw framebuffer where GL separates the two.
    m_Api.BindFramebuffer(1, framebuffers.CurrentFramebuffer());
    m_Api.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return m_Api.glGetError() == GL_NO_ERROR;
}

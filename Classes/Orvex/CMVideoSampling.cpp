/*
 * Wraps video frames as textures through a texture cache, one frame at a time. Initialize makes
 * the cache, each sample replaces the held image and texture with the new frame's, and
 * Uninitialize releases everything. The returned handle belongs to the held texture, so it should
 * be used only until the next sample or Uninitialize.
 */
#include "Classes/Orvex/CMVideoSampling.h"

#include <GLES3/gl3.h>

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/ShellRendering.h"
#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/Media/SampleBuffer.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

namespace
{
constexpr const char* kSourceName = "Classes/Orvex/CMVideoSampling";

// The do-while makes the call and its check one statement, and __LINE__ gives the line where the
// macro is used.
#define SAMPLING_GLES_CHK(call)                 \
    do                                          \
    {                                           \
        call;                                   \
        CheckGLESError(kSourceName, __LINE__);  \
    } while (0)

// Video frames are drawn scaled and never tiled: linear filtering, no wrapping, and no mip
// levels (a cache texture has none, so a mipmapped filter would leave it incomplete).
void SetVideoTextureParameters(GLuint texture)
{
    ApiLayerGLES& gl = ShellGLES();
    if (gl.glGetIntegerv == nullptr)
        return;
    // The current binding is saved and put back at the end, so the renderer's own texture state is
    // not disturbed.
    GLint previous = 0;
    SAMPLING_GLES_CHK(gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous));
    SAMPLING_GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, texture));
    SAMPLING_GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    SAMPLING_GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    SAMPLING_GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    SAMPLING_GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    SAMPLING_GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, GLuint(previous)));
}
}  // namespace

// Overwrites the struct without releasing what it held; one already in use must go through
// Uninitialize first.
void CMVideoSamplingInitialize(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling{};
    sampling->cvTextureCache = CreateCVTextureCache();
}

void CMVideoSamplingUninitialize(CMVideoSampling* sampling)
{
    // Each reference is released only if set, and the struct is cleared afterwards, so a second
    // call finds nothing to release.
    if (sampling->cvImageBuffer != nullptr)
        CVRelease(sampling->cvImageBuffer);
    if (sampling->cvTextureCacheTexture != nullptr)
        CVRelease(sampling->cvTextureCacheTexture);
    if (sampling->cvTextureCache != nullptr)
        CVRelease(sampling->cvTextureCache);
    *sampling = CMVideoSampling{};
}

intptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, void* sampleBuffer, size_t* width, size_t* height)
{
    if (sampling->cvImageBuffer != nullptr)
        CVRelease(sampling->cvImageBuffer);
    CVPixelBuffer* image = CMSampleBufferGetImageBuffer(static_cast<CMSampleBuffer*>(sampleBuffer));
    // Holds the image for as long as it is the current frame, independently of the caller's sample
    // buffer.
    CVRetain(image);
    sampling->cvImageBuffer = image;
    const size_t w = image != nullptr ? size_t(image->width) : 0;
    const size_t h = image != nullptr ? size_t(image->height) : 0;

    if (sampling->cvTextureCacheTexture != nullptr)
    {
        CVRelease(sampling->cvTextureCacheTexture);
        // Cleared so that a frame without an image returns 0 rather than the handle of a released
        // texture.
        sampling->cvTextureCacheTexture = nullptr;
        // The cache keeps released textures until flushed; one frame at a time is held.
        if (sampling->cvTextureCache != nullptr)
            FlushCVTextureCache(sampling->cvTextureCache);
    }
    // Without a cache or an image there is nothing to wrap; the creation would only fail.
    if (sampling->cvTextureCache != nullptr && image != nullptr)
        sampling->cvTextureCacheTexture =
            CreateTextureFromCVTextureCache(sampling->cvTextureCache, image, unsigned(w), unsigned(h));
    const intptr_t handle = CMVideoSamplingLastSampledTexture(sampling);

    // Only under OpenGL ES is the handle a texture name that these calls can bind.
    const int api = OrvexSelectedRenderingAPI();
    if (handle != 0 && (api == apiOpenGLES2 || api == apiOpenGLES3))
        SetVideoTextureParameters(GLuint(handle));

    // Both outputs are optional, and are written even when no texture was made.
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
    return handle;
}

intptr_t CMVideoSamplingLastSampledTexture(const CMVideoSampling* sampling)
{
    // 0 means that no frame is currently wrapped.
    if (sampling->cvTextureCacheTexture == nullptr)
        return 0;
    return intptr_t(GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture));
}

/*
 * Implements reference-counted pixel buffers and the texture caches that turn them into OpenGL ES
 * or Metal textures. A caller creates a buffer and a cache, asks the cache for a texture of the
 * buffer, and gives each object back with CVRelease. The creation functions check their arguments
 * first and write the out pointer only on success. OpenGL work runs inside a ContextScope, so the
 * caller's current context is back in place afterwards.
 */
#include "Platform/CoreVideo/CoreVideoStandIn.h"

#include <GLES3/gl3.h>

#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Metal/MetalStandIn.h"

namespace
{
// Makes the context current while it lives and puts the previous one back.
class ContextScope
{
public:
    explicit ContextScope(EAGLContext* context) : m_Previous(EAGLContext::CurrentContext())
    {
        // When the wanted context is already current, or the switch fails, m_Changed stays false
        // and the destructor leaves the current context alone.
        if (context != m_Previous)
            m_Changed = EAGLContext::SetCurrentContext(context);
    }
    ~ContextScope()
    {
        if (m_Changed)
            EAGLContext::SetCurrentContext(m_Previous);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    EAGLContext* m_Previous;
    bool m_Changed = false;
};

bool ValidImage(const CVPixelBuffer* image, int32_t width, int32_t height, int32_t plane)
{
    // A size smaller than the image is accepted and takes its top left part; a 4 x 4 request on a
    // 2 x 2 image fails. The upper bounds keep the copy loop inside the image's bytes.
    return image != nullptr && plane == 0 && width > 0 && height > 0 && width <= image->width && height <= image->height;
}
}  // namespace

void CVRetain(void* object)
{
    if (object != nullptr)
        ++static_cast<CVObject*>(object)->references;
}

void CVRelease(void* object)
{
    CVObject* cv = static_cast<CVObject*>(object);
    // Dropping the last reference deletes through the virtual destructor, which is how a
    // CVOpenGLESTexture gets to delete its GL name.
    if (cv != nullptr && --cv->references == 0)
        delete cv;
}

int32_t CVPixelBufferCreate(int32_t width, int32_t height, uint32_t pixelFormat, const CVPixelBufferAttributes& attributes,
                            CVPixelBuffer** out)
{
    if (out == nullptr || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        pixelFormat != kCVPixelFormatType_32BGRA)
        return kCVReturnInvalidArgument;
    auto* buffer = new CVPixelBuffer;
    buffer->width = width;
    buffer->height = height;
    buffer->pixelFormat = pixelFormat;
    buffer->attributes = attributes;
    // All bytes start at zero. The 16384 limit on each side caps the block at 16384 x 16384 x 4 =
    // 1073741824 bytes.
    buffer->bytes.assign(size_t(width) * size_t(height) * 4, 0);
    *out = buffer;
    return kCVReturnSuccess;
}

CVOpenGLESTexture::~CVOpenGLESTexture()
{
    if (name == 0 || context == nullptr)
        return;
    // A GL name means something only in its own sharegroup, so the texture's context has to be
    // current for the deletion. The context is not owned and must outlive the texture.
    ContextScope scope(context);
    glDeleteTextures(1, &name);
}

int32_t CVOpenGLESTextureCacheCreate(EAGLContext* context, CVOpenGLESTextureCache** out)
{
    if (out == nullptr || context == nullptr || !context->IsValid())
        return kCVReturnInvalidArgument;
    auto* cache = new CVOpenGLESTextureCache;
    cache->context = context;
    *out = cache;
    return kCVReturnSuccess;
}

int32_t CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache* cache, CVPixelBuffer* image, uint32_t target,
                                                     int32_t, int32_t width, int32_t height, uint32_t, uint32_t,
                                                     int32_t plane, CVOpenGLESTexture** out)
{
    if (cache == nullptr || out == nullptr || target != GL_TEXTURE_2D || !ValidImage(image, width, height, plane))
        return kCVReturnInvalidArgument;
    ContextScope scope(cache->context);
    // The buffer's BGRA bytes become an RGBA texture of the cache's sharegroup.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t row = 0; row < size_t(height); ++row)
        for (size_t x = 0; x < size_t(width); ++x)
        {
            // The source steps by the image's full width and the target by the requested one. With
            // a 4 pixel wide image and width 2, row 1 starts at byte 16 in the source and byte 8
            // in the target.
            const uint8_t* from = &image->bytes[(row * size_t(image->width) + x) * 4];
            uint8_t* to = &rgba[(row * size_t(width) + x) * 4];
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    // The caller's context may be the one in use, so its 2D binding is saved and put back after
    // the upload.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    auto* texture = new CVOpenGLESTexture;
    texture->context = cache->context;
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    *out = texture;
    return kCVReturnSuccess;
}

void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCache* cache, uint64_t)
{
    if (cache != nullptr)
        ++cache->flushes;
}

uint32_t CVOpenGLESTextureGetName(const CVOpenGLESTexture* texture)
{
    return texture != nullptr ? texture->name : 0;
}

int32_t CVMetalTextureCacheCreate(MTLDevice* device, CVMetalTextureCache** out)
{
    if (out == nullptr || device == nullptr)
        return kCVReturnInvalidArgument;
    auto* cache = new CVMetalTextureCache;
    cache->device = device;
    *out = cache;
    return kCVReturnSuccess;
}

int32_t CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCache* cache, CVPixelBuffer* image, uint32_t pixelFormat,
                                                  int32_t width, int32_t height, int32_t plane, CVMetalTexture** out)
{
    if (cache == nullptr || out == nullptr || !ValidImage(image, width, height, plane))
        return kCVReturnInvalidArgument;
    auto* texture = new CVMetalTexture;
    // The image only limits the size here; its bytes are not copied into the Metal texture.
    texture->texture = cache->device->NewTextureWithDescriptor(
        MTLTextureDescriptor::Texture2DDescriptor(pixelFormat, uint32_t(width), uint32_t(height), false));
    *out = texture;
    return kCVReturnSuccess;
}

void CVMetalTextureCacheFlush(CVMetalTextureCache* cache, uint64_t)
{
    if (cache != nullptr)
        ++cache->flushes;
}

MTLTexture* CVMetalTextureGetTexture(const CVMetalTexture* texture)
{
    // The pointer is borrowed: the CVMetalTexture shares ownership, so keep it referenced while
    // using the result.
    return texture != nullptr ? texture->texture.get() : nullptr;
}

/*
 * Declares the CoreVideo objects and functions used to turn pixel buffers into OpenGL ES or Metal
 * textures. All objects share CVObject's reference count, and results come back through out
 * parameters beside a status code. The caches borrow their context or device, which must therefore
 * outlive them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class EAGLContext;
class MTLDevice;
class MTLTexture;

constexpr int32_t kCVReturnSuccess = 0;
constexpr int32_t kCVReturnInvalidArgument = -6661;
constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241;  // 'BGRA'

// Every CoreVideo object: reference counted, released with CVRelease.
class CVObject
{
public:
    virtual ~CVObject() = default;
    // Starts at 1 for the creator, so one CVRelease without any CVRetain destroys the object.
    int references = 1;
};
void CVRetain(void* object);
void CVRelease(void* object);

struct CVPixelBufferAttributes
{
    // CVPixelBufferCreate stores these attributes as given; the buffer's real size and format come
    // from its separate arguments.
    uint32_t pixelFormat = 0;
    int32_t width = 0, height = 0;
    bool openGLESCompatibility = false;
    bool metalCompatibility = false;
    bool hasIOSurfaceProperties = false;
};

class CVPixelBuffer : public CVObject
{
public:
    int32_t width = 0, height = 0;
    uint32_t pixelFormat = 0;
    CVPixelBufferAttributes attributes;
    std::vector<uint8_t> bytes;  // width x height x 4, rows from the top
};
int32_t CVPixelBufferCreate(int32_t width, int32_t height, uint32_t pixelFormat, const CVPixelBufferAttributes& attributes,
                            CVPixelBuffer** out);

class CVOpenGLESTexture : public CVObject
{
public:
    ~CVOpenGLESTexture() override;
    EAGLContext* context = nullptr;
    // Zero means there is no GL texture, and the destructor then deletes nothing.
    uint32_t name = 0;
};

class CVOpenGLESTextureCache : public CVObject
{
public:
    EAGLContext* context = nullptr;
    // Counts the flush calls; flushing releases no textures.
    int flushes = 0;
};
// Fails with an invalid argument without a context.
int32_t CVOpenGLESTextureCacheCreate(EAGLContext* context, CVOpenGLESTextureCache** out);
// The texture is a copy, so later writes to the image's bytes don't show in it. internalFormat,
// format and type are ignored: the upload is RGBA with unsigned bytes.
int32_t CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache* cache, CVPixelBuffer* image,
                                                     uint32_t target, int32_t internalFormat, int32_t width,
                                                     int32_t height, uint32_t format, uint32_t type, int32_t plane,
                                                     CVOpenGLESTexture** out);
void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCache* cache, uint64_t options);
uint32_t CVOpenGLESTextureGetName(const CVOpenGLESTexture* texture);

class CVMetalTexture : public CVObject
{
public:
    // Shared, so the Metal texture can outlive this wrapper if another owner holds it.
    std::shared_ptr<MTLTexture> texture;
};

class CVMetalTextureCache : public CVObject
{
public:
    MTLDevice* device = nullptr;
    int flushes = 0;
};
int32_t CVMetalTextureCacheCreate(MTLDevice* device, CVMetalTextureCache** out);
int32_t CVMetalTextureCacheCreateTextureFromImage(CVMetalTextureCache* cache, CVPixelBuffer* image, uint32_t pixelFormat,
                                                  int32_t width, int32_t height, int32_t plane, CVMetalTexture** out);
void CVMetalTextureCacheFlush(CVMetalTextureCache* cache, uint64_t options);
MTLTexture* CVMetalTextureGetTexture(const CVMetalTexture* texture);

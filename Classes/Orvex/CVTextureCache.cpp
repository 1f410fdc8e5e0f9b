/*
 * Wraps CoreVideo's two texture cache families, Metal and OpenGL ES, behind one set of untyped
 * handles. Each function asks for the selected API when it is called and casts the handles to
 * match, so a handle is usable only while the API that made it stays selected. Work runs from a
 * cache, through a pixel buffer, to a cache texture over that buffer, from which the getters read
 * the native texture. No handle is kept here: callers hold them, and display surfaces give theirs
 * back in one step at the end.
 */
#include "Classes/Orvex/CVTextureCache.h"

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellRendering.h"
#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

namespace
{
// The texture is RGBA to OpenGL ES while its source bytes are read as BGRA, the order of the
// 32BGRA pixel buffers made below.
constexpr uint32_t kGLTexture2D = 0x0DE1;
constexpr int32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLBGRA = 0x80E1;
constexpr uint32_t kGLUnsignedByte = 0x1401;

bool IsMetal()
{
    return OrvexSelectedRenderingAPI() == apiMetal;
}
}  // namespace

void* CreateCVTextureCache()
{
    // Starts as a failure code, so only a create call that reports success gets past the check
    // below.
    int32_t status = kCVReturnInvalidArgument;
    void* cache = nullptr;
    if (IsMetal())
    {
        // A typed local is needed because the create call writes through a pointer to this exact
        // pointer type, which a void* variable cannot stand in for.
        CVMetalTextureCache* metalCache = nullptr;
        status = CVMetalTextureCacheCreate(static_cast<MTLDevice*>(ShellGetMetalDevice()), &metalCache);
        cache = metalCache;
    }
    else
    {
        CVOpenGLESTextureCache* glesCache = nullptr;
        // The context comes from the main display's surface record, so that record must have been
        // made first, for example by ShellInitMainDisplayRendering.
        status = CVOpenGLESTextureCacheCreate(static_cast<EAGLContext*>(ShellGetMainDisplayContextGLES()), &glesCache);
        cache = glesCache;
    }
    if (status != kCVReturnSuccess)
    {
        // One wording for both APIs.
        PrintConsole("Error at CVOpenGLESTextureCacheCreate: %d", status);
        return nullptr;
    }
    return cache;
}

// Gives CoreVideo the chance to recycle textures that nobody retains any more; the 0 is its
// options argument.
void FlushCVTextureCache(void* cache)
{
    if (IsMetal())
        CVMetalTextureCacheFlush(static_cast<CVMetalTextureCache*>(cache), 0);
    else
        CVOpenGLESTextureCacheFlush(static_cast<CVOpenGLESTextureCache*>(cache), 0);
}

void* CreateTextureFromCVTextureCache(void* cache, void* image, unsigned width, unsigned height)
{
    int32_t status = kCVReturnInvalidArgument;
    void* texture = nullptr;
    CVPixelBuffer* buffer = static_cast<CVPixelBuffer*>(image);
    if (IsMetal())
    {
        CVMetalTexture* metalTexture = nullptr;
        // The 0 after the size is the plane index: BGRA pixels are interleaved in a single plane.
        status = CVMetalTextureCacheCreateTextureFromImage(static_cast<CVMetalTextureCache*>(cache), buffer,
                                                           MTLPixelFormatBGRA8Unorm, int32_t(width), int32_t(height), 0,
                                                           &metalTexture);
        texture = metalTexture;
    }
    else
    {
        CVOpenGLESTexture* glesTexture = nullptr;
        status = CVOpenGLESTextureCacheCreateTextureFromImage(static_cast<CVOpenGLESTextureCache*>(cache), buffer,
                                                              kGLTexture2D, kGLRGBA, int32_t(width), int32_t(height),
                                                              kGLBGRA, kGLUnsignedByte, 0, &glesTexture);
        texture = glesTexture;
    }
    if (status != kCVReturnSuccess)
    {
        PrintConsole("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", status);
        return nullptr;
    }
    return texture;
}

// The name belongs to the cache texture, so it must not be used after that texture is released.
// Under Metal the result is 0 if execution continues past the assertion.
unsigned GetGLTextureFromCVTextureCache(void* texture)
{
    ShellAssert(!IsMetal(), "OrvexSelectedRenderingAPI() != apiMetal");
    return IsMetal() ? 0 : CVOpenGLESTextureGetName(static_cast<CVOpenGLESTexture*>(texture));
}

void* GetMetalTextureFromCVTextureCache(void* texture)
{
    ShellAssert(IsMetal(), "OrvexSelectedRenderingAPI() == apiMetal");
    return IsMetal() ? CVMetalTextureGetTexture(static_cast<CVMetalTexture*>(texture)) : nullptr;
}

uintptr_t GetTextureFromCVTextureCache(void* texture)
{
    if (IsMetal())
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return uintptr_t(GetGLTextureFromCVTextureCache(texture));
}

void* CreatePixelBufferForCVTextureCache(unsigned width, unsigned height)
{
    CVPixelBufferAttributes attributes;
    attributes.pixelFormat = kCVPixelFormatType_32BGRA;
    attributes.width = int32_t(width);
    attributes.height = int32_t(height);
    // Exactly one of the two compatibility flags is set, following the selected API.
    attributes.metalCompatibility = IsMetal();
    attributes.openGLESCompatibility = !IsMetal();
    // IOSurface backing is what lets a texture cache share the buffer's memory with the GPU.
    attributes.hasIOSurfaceProperties = true;
    CVPixelBuffer* buffer = nullptr;
    CVPixelBufferCreate(int32_t(width), int32_t(height), kCVPixelFormatType_32BGRA, attributes, &buffer);
    return buffer;
}

void* CreateReadableRTFromCVTextureCache(void* cache, unsigned width, unsigned height, void** pixelBuffer)
{
    void* buffer = CreatePixelBufferForCVTextureCache(width, height);
    // Stored before the texture is attempted, so when the result is null the caller may still hold
    // a pixel buffer to release.
    if (pixelBuffer != nullptr)
        *pixelBuffer = buffer;
    return CreateTextureFromCVTextureCache(cache, buffer, width, height);
}

// Goes from the dependent object to its source: texture, buffer, cache. Clearing the fields
// matters because DisplayConnection::Present reads a non-null cvTextureCache as a request to keep
// using a cache.
void ReleaseCVTextureCacheTarget(OrvexDisplaySurfaceBase* surface)
{
    CVRelease(surface->cvTextureCacheTexture);
    CVRelease(surface->cvPixelBuffer);
    CVRelease(surface->cvTextureCache);
    surface->cvTextureCacheTexture = nullptr;
    surface->cvPixelBuffer = nullptr;
    surface->cvTextureCache = nullptr;
}

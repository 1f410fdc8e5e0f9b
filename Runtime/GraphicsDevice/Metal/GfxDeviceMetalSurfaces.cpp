/*
 * Creates, destroys and names the Metal textures behind render surfaces, and copies pixels out of
 * the active colour target into images or other textures. m_SurfaceStorage owns up to two textures
 * per surface through shared pointers, while the surface carries raw pointers to the same objects,
 * so the two must change together. The second texture is the single-sample partner of a
 * multisampled colour surface, or the stencil part of a depth surface. A surface with a nonzero
 * textureID also has its texture entered in the device's texture table, which holds a further
 * reference.
 */
#include <algorithm>
#include <cstring>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/HalfFloatMetal.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"

namespace
{
constexpr uint32_t kFlagMipMaps = 0x02;
constexpr uint32_t kFlagSRGB = 0x04;
constexpr int32_t kReadFormatRGBA32 = 4;
constexpr int32_t kReadFormatBGRA32 = 14;
constexpr int32_t kReadFormatRGBAHalf = 17;

// Metal pixel format of a render-texture format: {sRGB surfaces, others}.
uint32_t ColorPixelFormatOf(int32_t renderTextureFormat, bool srgb)
{
    // Indexed directly by the render-texture format number, so the order of entries matters.
    // Format 0 gives 81 for an sRGB surface and 80 otherwise; where both numbers of a pair match,
    // the sRGB flag has no effect. A pair of zeros marks a format without a Metal counterpart, and
    // CreateSurfaceTexture refuses pixel format 0.
    static const uint32_t kFormats[][2] = {
        {81, 80}, {0, 0}, {115, 115}, {0, 0}, {40, 40}, {42, 42}, {41, 41}, {71, 70}, {90, 90}, {92, 92}, {0, 0},
        {125, 125}, {105, 105}, {65, 65}, {55, 55}, {25, 25}, {11, 10}, {123, 123}, {103, 103}, {53, 53}, {81, 80},
        {0, 0}};
    if (renderTextureFormat < 0 || renderTextureFormat >= static_cast<int32_t>(std::size(kFormats)))
        return 0;
    return kFormats[renderTextureFormat][srgb ? 0 : 1];
}

uint32_t FullMipChain(int32_t width, int32_t height)
{
    uint32_t levels = 1;
    // Halves the larger side until it reaches 1, so 256x64 passes 256, 128 and so on down to 2 and
    // yields 9 levels. A size of 1 or less skips the loop and yields 1.
    for (int32_t size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

MTLTextureDescriptor SurfaceDescriptor(const RenderSurface& surface, uint32_t pixelFormat)
{
    MTLTextureDescriptor descriptor;
    descriptor.textureType = surface.dimension == 4   ? MTLTextureTypeCube
                             : surface.samples >= 2 ? MTLTextureType2DMultisample
                                                    : MTLTextureType2D;
    // A zero or negative size still produces a valid descriptor, of one pixel on that side.
    descriptor.width = static_cast<uint32_t>(std::max(1, surface.width));
    descriptor.height = static_cast<uint32_t>(std::max(1, surface.height));
    descriptor.depth = 1;
    descriptor.pixelFormat = pixelFormat;
    descriptor.arrayLength = 1;
    descriptor.mipmapLevelCount = (surface.flags & kFlagMipMaps) != 0 ? FullMipChain(surface.width, surface.height) : 1;
    // A request for 0 samples becomes 1 and one for 8 becomes 4.
    descriptor.sampleCount = static_cast<uint32_t>(std::clamp(surface.samples, 1, 4));
    return descriptor;
}

bool HasNoStorage(const RenderSurface* surface)
{
    // Null and flagged surfaces share this test, and the create methods then separate them by
    // returning surface != nullptr: a flagged surface succeeds without any texture, a null one
    // fails.
    return surface == nullptr || (surface->flags & RenderSurface::kFlagNoStorage) != 0;
}

// Copies a read-back region (top row first) bottom-up into the destination at (x, y), swapping
// red and blue between the two 8-bit orders; false for formats it cannot convert between.
bool BlitFlipped(const uint8_t* pixels, int32_t format, int32_t width, int32_t height, ImageReference& image, int32_t x,
                 int32_t y)
{
    const bool swap = (format == kReadFormatBGRA32 && image.format == kReadFormatRGBA32) ||
                      (format == kReadFormatRGBA32 && image.format == kReadFormatBGRA32);
    if (image.format != format && !swap)
        return false;
    const size_t pixelBytes = format == kReadFormatRGBAHalf ? 8 : format == 20 ? 16 : 4;
    // The read-back rows are taken as tightly packed, whereas the destination steps by
    // image.rowBytes, which may include padding.
    const size_t rowBytes = pixelBytes * static_cast<size_t>(width);
    for (int32_t row = 0; row < height; ++row)
    {
        // With height 3, destination row y receives source row 2, y + 1 receives row 1 and y + 2
        // receives row 0.
        const uint8_t* in = pixels + static_cast<size_t>(height - 1 - row) * rowBytes;
        uint8_t* out = image.data + static_cast<size_t>(y + row) * static_cast<size_t>(image.rowBytes) +
                       static_cast<size_t>(x) * pixelBytes;
        std::memcpy(out, in, rowBytes);
        // Swapping happens in the destination after the copy, so the source stays untouched. Bytes
        // 0 and 2 of each pixel trade places; green and alpha keep theirs.
        if (swap)
            for (size_t i = 0; i < rowBytes; i += 4)
                std::swap(out[i], out[i + 2]);
    }
    return true;
}
}  // namespace

bool GfxDeviceMetal::CreateSurfaceTexture(RenderSurface* surface, uint32_t pixelFormat)
{
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    // A missing device or an unmapped format takes the same path as a failed allocation: the
    // stored and raw pointers below all become null, so the surface never keeps pointers to
    // textures it has just released.
    std::shared_ptr<MTLTexture> texture =
        m_Device != nullptr && pixelFormat != 0 ? m_Device->NewTextureWithDescriptor(SurfaceDescriptor(*surface, pixelFormat))
                                                : nullptr;
    SurfaceStorageMetal& storage = m_SurfaceStorage[surface];
    storage.texture = texture;
    storage.second.reset();
    metal->texture = texture.get();
    metal->secondTexture = nullptr;
    // The table shares ownership with m_SurfaceStorage, so lookups by textureID reach the same
    // texture the surface draws into.
    if (texture != nullptr && surface->textureID != 0)
        RegisterTexture(surface->textureID, texture);
    return texture != nullptr;
}

bool GfxDeviceMetal::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    if (HasNoStorage(surface))
        return surface != nullptr;
    if (!CreateSurfaceTexture(surface, ColorPixelFormatOf(colorFormat, (surface->flags & kFlagSRGB) != 0)))
        return false;
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    if (surface->samples >= 2)
    {
        // Copying the descriptor keeps size, pixel format and level count equal to the
        // multisampled texture. m_Device needs no check here because CreateSurfaceTexture succeeds
        // only with a device.
        MTLTextureDescriptor single = metal->texture->descriptor;
        single.sampleCount = 1;
        single.textureType = MTLTextureType2D;
        SurfaceStorageMetal& storage = m_SurfaceStorage[surface];
        storage.second = m_Device->NewTextureWithDescriptor(single);
        metal->secondTexture = storage.second.get();
    }
    return true;
}

bool GfxDeviceMetal::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    if (HasNoStorage(surface))
        return surface != nullptr;
    if (depthFormat == 0)
    {
        // Depth format 0 is a valid request for no depth buffer. Assigning an empty storage also
        // releases textures left from an earlier creation for this surface.
        m_SurfaceStorage[surface] = SurfaceStorageMetal{};
        auto* metal = static_cast<RenderSurfaceMetal*>(surface);
        metal->texture = metal->secondTexture = nullptr;
        return true;
    }
    if (!CreateSurfaceTexture(surface, MTLPixelFormatDepth32Float))
        return false;
    if (depthFormat == 2)
    {
        auto* metal = static_cast<RenderSurfaceMetal*>(surface);
        // Stencil lives in its own texture next to the depth one, and the copied descriptor gives
        // both the same size and sample count.
        MTLTextureDescriptor stencil = metal->texture->descriptor;
        stencil.pixelFormat = MTLPixelFormatStencil8;
        SurfaceStorageMetal& storage = m_SurfaceStorage[surface];
        storage.second = m_Device->NewTextureWithDescriptor(stencil);
        metal->secondTexture = storage.second.get();
    }
    return true;
}

void GfxDeviceMetal::DestroyRenderSurfacePlatform(RenderSurface* surface)
{
    if (surface == nullptr)
        return;
    // Surfaces flagged as having no storage are skipped because the create methods return before
    // registering anything for them.
    if (surface->textureID != 0 && (surface->flags & RenderSurface::kFlagNoStorage) == 0)
        DeleteTexture(surface->textureID);
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    // The raw pointers are cleared before the owning entry goes, so they cannot outlive it. A
    // texture handed on by ResolveColorSurface survives through the destination's own reference.
    metal->texture = metal->secondTexture = nullptr;
    m_SurfaceStorage.erase(surface);
    // ReadbackImage and GrabIntoRenderTexture read these slots later, so a destroyed surface must
    // not remain in one.
    for (RenderSurface*& active : m_ActiveTargets.color)
        if (active == surface)
            active = nullptr;
    if (m_ActiveTargets.depth == surface)
        m_ActiveTargets.depth = nullptr;
}

// No pixels are copied here: the destination takes over the source's single-sample texture, and
// from then on both surfaces refer to the same object.
void GfxDeviceMetal::ResolveColorSurface(RenderSurface* source, RenderSurface* destination)
{
    auto* from = static_cast<RenderSurfaceMetal*>(source);
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    if (from == nullptr || to == nullptr || from->secondTexture == nullptr)
        return;
    auto found = m_SurfaceStorage.find(source);
    // The shared pointer is copied out before m_SurfaceStorage is indexed with the destination,
    // since that may insert an entry and disturb the iterator.
    std::shared_ptr<MTLTexture> resolved = found != m_SurfaceStorage.end() ? found->second.second : nullptr;
    if (resolved == nullptr)
        return;
    to->texture = resolved.get();
    m_SurfaceStorage[destination].texture = resolved;
    // Without this the table would go on returning the destination's previous texture.
    if (to->textureID != 0)
        RegisterTexture(to->textureID, resolved);
}

void GfxDeviceMetal::DiscardContents(RenderSurface*& surface)
{
    if (surface != nullptr)
        surface->loadAction = 2;
}

void GfxDeviceMetal::SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second)
{
    if (surface == nullptr)
        return;
    // This is the same field DiscardContents writes, so whichever call comes last decides. Both
    // values are narrowed to 8 bits.
    surface->loadAction = static_cast<uint8_t>(first);
    static_cast<RenderSurfaceMetal*>(surface)->storeHint = static_cast<uint8_t>(second);
}

void GfxDeviceMetal::SetRenderSurfaceName(RenderSurface* surface, const char* name)
{
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    if (HasNoStorage(surface) || name == nullptr)
        return;
    for (MTLTexture* texture : {metal->texture, metal->secondTexture})
        if (texture != nullptr)
            texture->label = name;
}

// Nothing is written to the image unless the region was read and its format can be converted. The
// bounds sums use 64 bits so that a large destinationX plus width cannot overflow and pass; for
// example, destinationX 100 with width 50 needs an image at least 150 wide.
bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                                   int32_t destinationX, int32_t destinationY)
{
    // The destination rectangle must lie inside the image as well as the source inside the surface.
    if (image.data == nullptr || destinationX < 0 || destinationY < 0 || width <= 0 || height <= 0 ||
        static_cast<int64_t>(destinationX) + width > image.width ||
        static_cast<int64_t>(destinationY) + height > image.height)
        return false;
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    int32_t format = 0;
    if (!ReadSurfaceRegion(m_ActiveTargets.color[0], left, bottom, width, height, pixels, format))
        return false;
    return BlitFlipped(pixels.data(), format, width, height, image, destinationX, destinationY);
}

// Takes one of two routes: matching pixel formats are copied on the GPU, which closes the current
// pass, while differing ones are read back and converted on the CPU.
void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                           int32_t width, int32_t height)
{
    (void)depth;
    auto* destination = static_cast<RenderSurfaceMetal*>(color);
    auto* active = static_cast<RenderSurfaceMetal*>(m_ActiveTargets.color[0]);
    if (m_PassState != 1 || destination == nullptr || destination->texture == nullptr || active == nullptr ||
        width <= 0 || height <= 0)
        return;
    // A multisampled target is read through its single-sample partner when there is one.
    MTLTexture* source = active->secondTexture != nullptr ? active->secondTexture : active->texture;
    if (source == nullptr)
        return;
    if (source->descriptor.pixelFormat == destination->texture->descriptor.pixelFormat)
    {
        // Ending the encoder splits the pass, so the load action left by DiscardContents or
        // SetSurfaceHint is replaced on both targets before drawing resumes on them.
        for (RenderSurface* loaded : {m_ActiveTargets.color[0], m_ActiveTargets.depth})
            if (loaded != nullptr)
                loaded->loadAction = 0;
        // Metal allows one open encoder per command buffer, so the render encoder must end before
        // the blit encoder is made.
        if (m_Encoder != nullptr)
            m_Encoder->EndEncoding();
        m_Encoder.reset();
        if (m_CommandBuffer != nullptr)
        {
            MTLBlitCommandEncoderRef blit = m_CommandBuffer->BlitCommandEncoder();
            blit->CopyFromTexture(source, static_cast<uint32_t>(std::max(0, x)), static_cast<uint32_t>(std::max(0, y)),
                                  static_cast<uint32_t>(width), static_cast<uint32_t>(height), destination->texture);
            blit->EndEncoding();
        }
        // State set on the ended encoder does not carry over to the next one, so the cached state
        // has to be dropped along with the pass.
        m_PassState = 0;
        InvalidateState();
        return;
    }
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    int32_t format = 0;
    if (!ReadSurfaceRegion(active, x, y, width, height, pixels, format) ||
        (format != kReadFormatBGRA32 && format != kReadFormatRGBA32))
        return;
    // Any other format is stored as 16-bit float RGBA.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    dynamic_array<uint16_t> halves(kMemTempAlloc);
    halves.resize(count * 4);
    for (size_t i = 0; i < count; ++i)
        for (size_t channel = 0; channel < 4; ++channel)
        {
            // For BGRA input, channel 0 reads byte 2 and channel 2 reads byte 0; channels 1 and 3
            // read their own position.
            const size_t from = format == kReadFormatBGRA32 && channel != 1 && channel != 3 ? 2 - channel : channel;
            // Bytes map to the range 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
            halves[i * 4 + channel] = HalfFromFloatMetal(pixels[i * 4 + from] / 255.0f);
        }
    // Four channels of two bytes make 8 bytes per pixel, so a width of 64 gives rows of 512 bytes.
    const uint32_t rowBytes = static_cast<uint32_t>(width) * 8;
    destination->texture->ReplaceRegion(0, 0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0, 0,
                                        halves.data(), halves.size() * 2, rowBytes, rowBytes * static_cast<uint32_t>(height));
}

/*
 * Each Texture2D method here validates its request, finds the image in the shared store and leaves
 * the pixel work to the image helpers or the device. The reads address the store's bytes directly,
 * so they check for themselves that the level ends inside the data; the writes get their target
 * from GetImageReference. The two clip functions cut rectangles to the texture, and ReadPixels
 * depends on one of them before it calls the device.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/PixelAccess.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

// Block reads, bilinear samples, whole-image writes and render-target read-back of the CPU
// pixels of a 2D texture or cube map face. Main thread only; writers unshare the store first
// (through GetImageReference), so an upload in flight keeps what it was given.

namespace
{
// The format must hold exactly one int conversion, since nothing checks it against the argument.
// Results longer than 255 characters are cut.
std::string Format(const char* format, int32_t value)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// A missing store counts as 0 images, so every index fails the callers' range check and they
// return before dereferencing the null store.
int32_t ImageCountOf(const SharedTextureData* store)
{
    return store != nullptr ? store->GetImageCount() : 0;
}

bool IsReadPixelsFormat(TextureFormat format, int32_t renderer)
{
    switch (format)
    {
    case kTexFormatRGB24:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat: return true;
    case kTexFormatAlpha8:
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererMetal;
    default: return false;
    }
}
// The far edge stays in place: start -10 with size 30 becomes 0 with 20. The size can turn
// negative, as -50 with 30 gives -20, which the callers treat as empty.
void MoveNegativeStartToZero(int32_t& start, int32_t& size)
{
    if (start < 0)
    {
        // In 64 bits: a start near INT_MIN must not wrap the size.
        size = int32_t(std::max<int64_t>(int64_t(size) + start, INT32_MIN));
        start = 0;
    }
}
}  // namespace

// Limits the size by the room right of and below the destination start, which itself doesn't move.
// With a 64-wide texture, sourceX -10, width 30 and destinationX 50, the source becomes 0 with
// width 20, then 14. The source's far edge is not tested here. False means nothing is left to
// copy.
bool ClipReadRectangle(int32_t& sourceX, int32_t& sourceY, int32_t& width, int32_t& height, int32_t destinationX,
                       int32_t destinationY, int32_t textureWidth, int32_t textureHeight)
{
    MoveNegativeStartToZero(sourceX, width);
    MoveNegativeStartToZero(sourceY, height);
    width = int32_t(std::min<int64_t>(width, int64_t(textureWidth) - destinationX));
    height = int32_t(std::min<int64_t>(height, int64_t(textureHeight) - destinationY));
    return width > 0 && height > 0;
}

// Cuts the rectangle to the texture itself and never leaves a negative size. In a 64-wide texture,
// x -8 with width 100 becomes 0 with 92, then 64; x 100 gives width 0 and the answer false.
bool ClipGrabRectangle(int32_t& x, int32_t& y, int32_t& width, int32_t& height, int32_t textureWidth,
                       int32_t textureHeight)
{
    MoveNegativeStartToZero(x, width);
    MoveNegativeStartToZero(y, height);
    width = int32_t(std::max<int64_t>(std::min<int64_t>(width, int64_t(textureWidth) - x), 0));
    height = int32_t(std::max<int64_t>(std::min<int64_t>(height, int64_t(textureHeight) - y), 0));
    return width > 0 && height > 0;
}

// True needs a store with nonzero dimensions. It says nothing about the bytes, so the readers
// still test HasData and the level's extent.
bool Texture2D::CheckReadableForScripts()
{
    constexpr LogMode kOnceMode = kLogModeErrorOnce;
    char text[512];
    if (m_SharedData != nullptr)
    {
        if (m_SharedData->GetWidth() != 0 && m_SharedData->GetHeight() != 0)
            return true;
        std::snprintf(text, sizeof(text), "Texture '%s' is degenerate (dimensions %dx%d)", GetName(),
                      m_SharedData->GetWidth(), m_SharedData->GetHeight());
    }
    else if (m_IsReadable)
    {
        std::snprintf(text, sizeof(text), "Texture '%s' has no data", GetName());
    }
    else
    {
        std::snprintf(text, sizeof(text),
                      "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can "
                      "make the texture readable in the Texture Import Settings.",
                      GetName());
    }
    PostLogEntryOnce(text, kOnceMode, GetInstanceID());
    return false;
}

bool Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t mip,
                          ColorRGBA* colors, int32_t image)
{
    // An empty block succeeds before any other check, even on an unreadable texture or with a bad
    // mip.
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckReadableForScripts())
        return false;
    // This has to precede the shifts below, because shifting by a negative or too large count is
    // undefined.
    if (mip < 0 || mip >= m_MipCount)
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return false;
    }
    const int32_t imageCount = ImageCountOf(m_SharedData);
    if (image < 0 || image >= imageCount)
    {
        ErrorStringObject(Format("GetPixels called on an undefined image (valid values are 0 - %d", imageCount - 1),
                          GetInstanceID());
        return false;
    }
    const SharedTextureData& store = *m_SharedData;
    // Each edge stops at 1: a 256x4 texture at mip 4 is 16x1, although 4 >> 4 is 0.
    const int32_t width = std::max(1, store.GetWidth() >> mip);
    const int32_t height = std::max(1, store.GetHeight() >> mip);
    const uint64_t offset = store.GetLevelOffset(image, mip);
    // A level past the bytes (an unallocated or damaged store) reads nothing.
    if (!store.HasData() || offset + CalculateImageSize(width, height, store.GetFormat()) > store.GetDataSize())
        return false;
    return GetImagePixels(store.GetData() + offset, width, height, store.GetFormat(), x, y, blockWidth, blockHeight,
                          colors);
}

// Samples level 0 only. Every failure returns opaque white, which a caller can't tell from a white
// pixel.
ColorRGBA Texture2D::GetPixelBilinear(int32_t image, float u, float v)
{
    const ColorRGBA white(1, 1, 1, 1);
    if (!CheckReadableForScripts())
        return white;
    const int32_t imageCount = ImageCountOf(m_SharedData);
    if (image < 0 || image >= imageCount)
    {
        ErrorStringObject(
            Format("GetPixelBilinear called on an undefined image (valid values are 0 - %d", imageCount - 1),
            GetInstanceID());
        return white;
    }
    const SharedTextureData& store = *m_SharedData;
    const uint64_t offset = store.GetLevelOffset(image, 0);
    if (!store.HasData() ||
        offset + CalculateImageSize(store.GetWidth(), store.GetHeight(), store.GetFormat()) > store.GetDataSize())
        return white;
    // Any wrap mode other than clamp is passed on as not clamped.
    const bool clamp = m_TextureSettings.m_WrapMode == GLTextureSettings::kWrapClamp;
    return GetImagePixelBilinear(store.GetData() + offset, store.GetWidth(), store.GetHeight(), store.GetFormat(), clamp,
                                 u, v);
}

bool Texture2D::SetPixels32(int32_t image, const ColorRGBA32* colors, int32_t count)
{
    ImageReference target;
    if (colors == nullptr || !GetImageReference(image, 0, target))
        return false;
    // The count must match exactly, 16384 for 128x128. The product is taken in 64 bits; in 32 bits
    // 65536x65536 would wrap to 0 and match a count of 0.
    if (int64_t(count) != int64_t(target.width) * target.height)
        return false;
    // The const_cast is there only because an ImageReference holds a writable pointer; this view
    // is the blit's source. Its rows are tightly packed, 4 bytes per pixel.
    const ImageReference source = MakeImageReference(target.width, target.height, target.width * 4, kTexFormatRGBA32,
                                                     reinterpret_cast<uint8_t*>(const_cast<ColorRGBA32*>(colors)));
    BlitImage(target, source, kBlitCopy);
    return true;
}

void Texture2D::ReadPixels(int32_t image, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                           int32_t destinationX, int32_t destinationY, bool flip, bool rebuildMips)
{
    const int32_t id = GetInstanceID();
    // The destination start must lie inside the texture, which leaves at least one pixel of room
    // in each axis. A rectangle reaching past the far edge is no error and is clipped later.
    if (destinationX < 0 || destinationY < 0 || destinationX >= GetSourceWidth() || destinationY >= GetSourceHeight())
    {
        ErrorStringObject("Trying to read pixels out of bounds", id);
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", id);
        return;
    }
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // This only logs; the read still goes on.
    if (!device->IsInsideFrame() && device->GetActiveRenderColorSurface(0) == device->GetBackBufferColorSurface())
        ErrorStringObject("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.",
                          id);
    const int32_t imageCount = ImageCountOf(m_SharedData);
    if (image < 0 || image >= imageCount)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "ReadPixels called on undefined image %d (valid values are 0 - %d", image,
                      m_SharedData != nullptr ? imageCount - 1 : -1);
        ErrorStringObject(text, id);
        return;
    }
    // The store can't be null here, since the index passed a range check that a missing store
    // always fails. Testing the format before GetImageReference keeps a rejected call from
    // unsharing the store.
    if (!IsReadPixelsFormat(m_SharedData->GetFormat(), device->GetRenderer()))
    {
        ErrorStringObject("Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf",
                          id);
        return;
    }
    ImageReference target;
    if (!GetImageReference(image, 0, target))
    {
        ErrorStringObject("Unable to retrieve image reference", id);
        return;
    }
    // Width and height are cut in place, so the read-back and the flip below both use the clipped
    // size. An empty result, such as a requested width of 0, returns without an error.
    if (!ClipReadRectangle(sourceX, sourceY, width, height, destinationX, destinationY, GetSourceWidth(),
                           GetSourceHeight()))
        return;
    device->ReadbackImage(target, sourceX, sourceY, width, height, destinationX, destinationY);
    if (flip)
    {
        // Only the rectangle just written is flipped. A 100-row request at destinationY 20 in a
        // 64-row texture is cut to 44 rows, so row 20 trades places with row 63 and rows 0 to 19
        // stay.
        ImageReference written = target.ClipImage(destinationX, destinationY, width, height);
        FlipImageY(written);
    }
    // Comes after the flip so that the smaller levels are built from the final pixels.
    if (rebuildMips && HasMipMap())
        RegenerateMipLevels();
}

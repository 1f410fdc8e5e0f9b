/*
 * Holds and converts pixels on the CPU: it allocates image buffers, copies and scales between
 * formats, builds mip chains, pads borders and reads texels back as colours. An ImageReference
 * only describes memory, while an Image owns its buffer; null data marks an image that cannot be
 * addressed, and BlitImage and BlitImageAt skip it. ReadColor decodes uncompressed pixels, whereas
 * compressed ones go through ReadCompressedRegion to the installed decompress function, so without
 * one those reads fail. Both block readers share ReadBlock and report failure as false; the single
 * and bilinear readers return white instead.
 */
#include "Runtime/TexturesImages/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TexturesImages/Blitter.h"
#include "Runtime/TexturesImages/BlitterHalf.h"
#include "Runtime/TexturesImages/ImageResample.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
constexpr const char* kUnsupportedReadFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, RGBAFloat, RGBAHalf or one of "
    "supported compressed formats.";

// One hook for the whole process. While it is null, DecompressImage returns false and compressed
// reads fail.
ImageDecompressFunction gDecompress = nullptr;

// Block edge of an ASTC format, or 0 for another format, which callers use as the test for ASTC.
// Both runs of enumerators must stay consecutive and in the order of kEdges: the third format of
// either run gets index 2 and so edge 6.
int32_t ASTCEdge(TextureFormat format)
{
    static constexpr int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGB_12x12)
        return kEdges[format - kTexFormatASTC_RGB_4x4];
    if (format >= kTexFormatASTC_RGBA_4x4 && format <= kTexFormatASTC_RGBA_12x12)
        return kEdges[format - kTexFormatASTC_RGBA_4x4];
    return 0;
}

bool IsETCFamily(TextureFormat format)
{
    return format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB || format == kTexFormatETC2_RGBA1 ||
           format == kTexFormatETC2_RGBA8;
}

// A range test: it holds only while the enumerators between these two are PVRTC formats.
bool IsPVRTC(TextureFormat format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

// Bytes of one compressed block. ASTC takes the default, since its blocks have 16 bytes whatever
// their edge.
int32_t BlockBytes(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1: return 8;
    default: return 16;
    }
}

// Edge of blocks that can be decoded apart from their neighbours; 0 makes ReadCompressedRegion
// refuse the format.
int32_t RegionBlockEdge(TextureFormat format)
{
    if (IsETCFamily(format))
        return 4;
    return ASTCEdge(format);
}

// Decides which formats GetImagePixel hands to ReadColor. The ranges are raw enumerator values, so
// they must follow any renumbering of TextureFormat.
bool IsSinglePixelReadable(TextureFormat format)
{
    return (format >= 1 && format <= 8) || (format >= 13 && format <= 20) || format == kTexFormatRGBFloat;
}

// Narrower than what ReadColor can decode: RHalf has a case there, but block reads refuse it.
bool IsBlockReadable(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat: return true;
    default: return false;
    }
}

float Half(const uint8_t* p)
{
    // Copied rather than cast, because the pixel bytes need not be aligned for the wider type.
    uint16_t h;
    std::memcpy(&h, p, 2);
    return BlitterHalfToFloat(h);
}

float Float(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// One uncompressed pixel as a colour; missing channels read 1.
ColorRGBA ReadColor(const uint8_t* p, TextureFormat format)
{
    constexpr float k8 = 1.0f / 255.0f;
    constexpr float k4 = 1.0f / 15.0f;
    switch (format)
    {
    case kTexFormatAlpha8: return {1, 1, 1, p[0] * k8};
    case kTexFormatARGB4444:
    {
        // The word is put together low byte first, whatever the machine. Bytes 0x34, 0x12 give
        // 0x1234: alpha 1/15, red 2/15, green 3/15, blue 4/15.
        const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return {((w >> 8) & 15) * k4, ((w >> 4) & 15) * k4, (w & 15) * k4, (w >> 12) * k4};
    }
    case kTexFormatRGBA4444:
    {
        const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        // The same word 0x1234 here gives red 1/15 and alpha 4/15.
        return {(w >> 12) * k4, ((w >> 8) & 15) * k4, ((w >> 4) & 15) * k4, (w & 15) * k4};
    }
    case kTexFormatRGB24: return {p[0] * k8, p[1] * k8, p[2] * k8, 1};
    case kTexFormatBGR24: return {p[2] * k8, p[1] * k8, p[0] * k8, 1};
    case kTexFormatRGBA32: return {p[0] * k8, p[1] * k8, p[2] * k8, p[3] * k8};
    case kTexFormatARGB32: return {p[1] * k8, p[2] * k8, p[3] * k8, p[0] * k8};
    case kTexFormatBGRA32: return {p[2] * k8, p[1] * k8, p[0] * k8, p[3] * k8};
    case kTexFormatRGB565:
    {
        const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        // Green has six bits, so it is divided by 63 and not 31: the word 0x07E0 is full green.
        return {(w >> 11) / 31.0f, ((w >> 5) & 63) / 63.0f, (w & 31) / 31.0f, 1};
    }
    case kTexFormatARGBFloat: return {Float(p + 4), Float(p + 8), Float(p + 12), Float(p)};
    case kTexFormatRHalf: return {Half(p), 1, 1, 1};
    case kTexFormatRGHalf: return {Half(p), Half(p + 2), 1, 1};
    case kTexFormatRGBAHalf: return {Half(p), Half(p + 2), Half(p + 4), Half(p + 6)};
    case kTexFormatRFloat: return {Float(p), 1, 1, 1};
    case kTexFormatRGFloat: return {Float(p), Float(p + 4), 1, 1};
    case kTexFormatRGBAFloat: return {Float(p), Float(p + 4), Float(p + 8), Float(p + 12)};
    case kTexFormatRGBFloat: return {Float(p), Float(p + 4), Float(p + 8), 1};
    // A format without a case reads as opaque white, with no error from here.
    default: return {1, 1, 1, 1};
    }
}

int32_t WrapOrClamp(int32_t value, int32_t size, bool clamp)
{
    if (size <= 0)
        return 0;
    if (clamp)
        return std::clamp(value, 0, size - 1);
    // The remainder keeps the sign of the value: in a row of 4, -1 leaves -1 and is moved up to 3,
    // while 5 gives 1. With clamp the two would be 0 and 3.
    const int32_t r = value % size;
    return r < 0 ? r + size : r;
}

// Decodes the block region enclosing (x, y, w, h) of a compressed level into RGBA32 and calls
// visit(px, py, colour) for each requested pixel. False when the format has no region decode or
// no decoder is installed.
template <class Visit>
bool ReadCompressedRegion(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x,
                          int32_t y, int32_t w, int32_t h, Visit visit)
{
    const uint64_t levelBytes = CalculateImageSize(width, height, format);
    if (IsPVRTC(format))
    {
        // PVRTC blocks depend on their neighbours: only the whole image can be decoded.
        if (x != 0 || y != 0 || w != width || h != height)
            return false;
        // Blocks are 8 texels wide in the formats up to RGBA2 and 4 wide in the rest; the height
        // is 4 for both.
        const int32_t edge = format <= kTexFormatPVRTC_RGBA2 ? 8 : 4;
        // The decoded size is rounded up to whole blocks, at least two each way. With edge 4, a
        // 4x4 image is decoded as 8x8 and only its first 4x4 texels are visited.
        const int32_t dw = std::max((width + edge - 1) / edge * edge, 2 * edge);
        const int32_t dh = std::max((height + 3) / 4 * 4, 8);
        dynamic_array<uint8_t> rgba(kMemTempAlloc);
        rgba.resize(size_t(dw) * size_t(dh) * 4);
        // A buffer that did not reach its full size counts as failure, so the decoder never gets a
        // short one.
        if (rgba.size() != size_t(dw) * size_t(dh) * 4 || !DecompressImage(format, dw, dh, data, levelBytes, rgba.data()))
            return false;
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px)
                visit(px, py, rgba.data() + (size_t(py) * size_t(dw) + size_t(px)) * 4);
        return true;
    }
    const int32_t edge = RegionBlockEdge(format);
    if (edge == 0)
        return false;
    const int32_t blocksPerRow = (width + edge - 1) / edge;
    // The request is widened to whole blocks. With edge 4, x 5 and w 6, bx0 is 1 and bx1 is 2, so
    // the decoded region is 8 texels wide and starts at texel 4.
    const int32_t bx0 = x / edge;
    const int32_t bx1 = (x + w - 1) / edge;
    const int32_t by0 = y / edge;
    const int32_t by1 = (y + h - 1) / edge;
    const int32_t regionWidth = (bx1 - bx0 + 1) * edge;
    // Room for one row of blocks is enough: each pass of the loop decodes a row, hands out its
    // texels and reuses the buffer.
    dynamic_array<uint8_t> rgba(kMemTempAlloc);
    rgba.resize(size_t(regionWidth) * size_t(edge) * 4);
    if (rgba.size() != size_t(regionWidth) * size_t(edge) * 4)
        return false;
    const uint64_t blockBytes = uint64_t(BlockBytes(format));
    for (int32_t by = by0; by <= by1; ++by)
    {
        // Blocks are stored row by row. With 4 blocks per row of 8 bytes each, block 1 of row 2 is
        // at (2 * 4 + 1) * 8 = 72.
        const uint64_t offset = (uint64_t(by) * uint64_t(blocksPerRow) + uint64_t(bx0)) * blockBytes;
        // A block row that starts past the end of the level gets 0 bytes, and the pointer then
        // stays at the start of the data. The decoder must therefore keep to the byte count it is
        // given.
        const size_t available = offset < levelBytes ? size_t(levelBytes - offset) : 0;
        // Block rows decoded before a failure have already been visited, so the caller's output
        // may be partly written.
        if (!DecompressImage(format, regionWidth, edge, data + (available != 0 ? offset : 0), available, rgba.data()))
            return false;
        // Cuts the block row to the requested texels. With edge 4, y 5 and h 6, the first pass
        // visits rows 5 to 7 and the second rows 8 to 10.
        const int32_t rowStart = std::max(y, by * edge);
        const int32_t rowEnd = std::min(y + h, (by + 1) * edge);
        for (int32_t py = rowStart; py < rowEnd; ++py)
            for (int32_t px = x; px < x + w; ++px)
            {
                // Index within the decoded block row, whose first texel is (bx0 * edge, by * edge)
                // in the image.
                const size_t local = size_t(py - by * edge) * size_t(regionWidth) + size_t(px - bx0 * edge);
                visit(px - x, py - y, rgba.data() + local * 4);
            }
    }
    return true;
}

ColorRGBA ColorFromRGBA32Bytes(const uint8_t* p)
{
    constexpr float k8 = 1.0f / 255.0f;
    return {p[0] * k8, p[1] * k8, p[2] * k8, p[3] * k8};
}

// The shared body of both block readers; store(index, colour) writes one output value.
template <class Store, class StoreBytes>
bool ReadBlock(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
               int32_t blockWidth, int32_t blockHeight, Store store, StoreBytes storeBytes)
{
    // Must come first: a negative size would slip through the upper bound tests below.
    if (blockWidth <= 0 || blockHeight <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // In 64 bits: x + blockWidth must not wrap past the test.
    char message[256] = {};
    bool outOfBounds = false;
    // Each failing test overwrites the message, so a single error is reported and it names the
    // last test that failed.
    if (x < 0)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d < 0)", x), outOfBounds = true;
    if (y < 0)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d < 0)", y), outOfBounds = true;
    if (int64_t(x) + blockWidth > width)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width),
            outOfBounds = true;
    if (int64_t(y) + blockHeight > height)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height),
            outOfBounds = true;
    if (outOfBounds)
    {
        ErrorString(message);
        return false;
    }
    if (data == nullptr)
        return false;
    if (IsCompressedTextureFormat(format))
    {
        const bool decoded = ReadCompressedRegion(data, width, height, format, x, y, blockWidth, blockHeight,
                                                  [&](int32_t px, int32_t py, const uint8_t* rgba) {
                                                      // The output is packed to the block and not to the
                                                      // image: in a block 3 wide, texel (1, 2) goes to
                                                      // index 2 * 3 + 1 = 7.
                                                      storeBytes(size_t(py) * size_t(blockWidth) + size_t(px), rgba);
                                                  });
        if (!decoded)
            ErrorString(kUnsupportedReadFormat);
        return decoded;
    }
    if (!IsBlockReadable(format))
    {
        ErrorString(kUnsupportedReadFormat);
        return false;
    }
    const size_t pixelBytes = size_t(GetBytesPerPixel(format));
    // Rows are taken as tightly packed; image data with a larger row stride would be read askew.
    const size_t rowBytes = size_t(width) * pixelBytes;
    for (int32_t row = 0; row < blockHeight; ++row)
    {
        const uint8_t* pixel = data + size_t(y + row) * rowBytes + size_t(x) * pixelBytes;
        for (int32_t column = 0; column < blockWidth; ++column, pixel += pixelBytes)
            store(size_t(row) * size_t(blockWidth) + size_t(column), pixel);
    }
    return true;
}

ColorRGBA Lerp(const ColorRGBA& a, const ColorRGBA& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// RectInt intersection with the size floored at 0.
struct Rect
{
    // 64-bit, so that adding a 32-bit position and size cannot overflow.
    int64_t x, y, width, height;
};
// A 100x100 image at (0, 0) and a 30x30 one at (-10, 90) share the 20x10 area at (0, 90). Images
// that do not meet give a width or height of 0.
Rect Intersect(const Rect& a, const Rect& b)
{
    const int64_t x0 = std::max(a.x, b.x);
    const int64_t y0 = std::max(a.y, b.y);
    const int64_t x1 = std::min(a.x + a.width, b.x + b.width);
    const int64_t y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max<int64_t>(0, x1 - x0), std::max<int64_t>(0, y1 - y0)};
}

// Decodes with the standard sRGB curve up to 1 and goes on above it as a plain power of 2.2, since
// scaled intensities can pass 1: 0.5 gives about 0.214 and 2 about 4.59.
float SRGBToLinear(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    if (x == 1.0f)
        return 1.0f;
    return std::pow(x, 2.2f);
}
}  // namespace

// Size and format are kept even when the image cannot be addressed; only the pointer is dropped.
// Users therefore test data and not the width.
ImageReference MakeImageReference(int32_t width, int32_t height, int32_t rowBytes, TextureFormat format,
                                  uint8_t* data)
{
    const bool addressable = width > 0 && height > 0 && format > 0 && IsBlittableFormat(format);
    return ImageReference{format, width, height, rowBytes, addressable ? data : nullptr};
}

ImageReference ImageReference::ClipImage(int32_t x, int32_t y, int32_t clipWidth, int32_t clipHeight) const
{
    if (data == nullptr)
        return ImageReference{format, 0, 0, 0, nullptr};
    const int64_t cx = std::clamp<int64_t>(x, 0, width);
    const int64_t cy = std::clamp<int64_t>(y, 0, height);
    // The far edge is cut to the image: in one 100 wide, x 90 with a clip width of 30 leaves 10.
    // The sum is 64-bit, so a huge clip width cannot wrap.
    const int64_t w = std::max<int64_t>(0, std::min<int64_t>(cx + clipWidth, width) - cx);
    const int64_t h = std::max<int64_t>(0, std::min<int64_t>(cy + clipHeight, height) - cy);
    // The clip is a view with the parent's row bytes, so it shares the pixels and must not outlive
    // them. An empty clip loses its pointer in MakeImageReference.
    uint8_t* start = data + cy * rowBytes + cx * GetBytesPerPixel(format);
    return MakeImageReference(int32_t(w), int32_t(h), rowBytes, format, start);
}

// ---- Image ----

uint8_t* Image::AllocatePixels(int32_t width, int32_t height, TextureFormat format, size_t& bytes)
{
    // Set first, so that each refusal below leaves a count of 0 with the null pointer.
    bytes = 0;
    if (width <= 0 || height <= 0 || format <= 0 || !IsBlittableFormat(format))
        return nullptr;
    // The product can wrap only for sizes that the row test below refuses anyway: a row under 2^31
    // bytes times a height under 2^31 stays below 2^62.
    const uint64_t size = uint64_t(width) * uint64_t(GetBytesPerPixel(format)) * uint64_t(height) +
                          uint64_t(GetImagePaddingBytes());
    // Row bytes are 32-bit signed: a larger image cannot be described.
    if (uint64_t(width) * uint64_t(GetBytesPerPixel(format)) > 0x7FFFFFFF || size > (uint64_t(1) << 40))
        return nullptr;
    void* memory = AllocateLabeledWithOptions(size_t(size), 16, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory,
                                              "", __LINE__);
    if (memory != nullptr)
        bytes = size_t(size);
    return static_cast<uint8_t*>(memory);
}

void Image::FreePixels()
{
    // Must use the label that AllocatePixels allocates under. Pointer and count are cleared with
    // it, so a second call does not see the old buffer.
    FreeLabeled(data, kMemNewDelete);
    data = nullptr;
    m_AllocatedBytes = 0;
}

// When the size is refused or memory runs out, the image still has its dimensions but null data.
Image::Image(int32_t newWidth, int32_t newHeight, TextureFormat newFormat)
{
    format = newFormat;
    width = newWidth;
    height = newHeight;
    // Capped to fit the field; AllocatePixels refuses rows that long, so no pixels go with the
    // capped value.
    rowBytes = int32_t(std::min<int64_t>(GetRowBytesFromWidthAndFormat(newWidth, newFormat), 0x7FFFFFFF));
    data = AllocatePixels(newWidth, newHeight, newFormat, m_AllocatedBytes);
}

Image::~Image()
{
    FreePixels();
}

// Gives the image a new shape and leaves its pixels undefined: a kept buffer still holds the old
// bytes, unconverted. With `exact` the buffer is kept only for the same size, otherwise for a
// smaller one too.
void Image::Reallocate(int32_t newWidth, int32_t newHeight, TextureFormat newFormat, bool exact)
{
    // Measured from the old fields, so it must run before they are overwritten below.
    const uint64_t oldSize = uint64_t(std::max(rowBytes, 0)) * uint64_t(std::max(height, 0)) +
                             uint64_t(GetBytesPerPixel(format));
    const int64_t newRowBytes = GetRowBytesFromWidthAndFormat(newWidth, newFormat);
    const uint64_t newSize = uint64_t(std::max<int64_t>(newRowBytes, 0)) * uint64_t(std::max(newHeight, 0)) +
                             uint64_t(GetBytesPerPixel(newFormat));
    const bool addressable = newWidth > 0 && newHeight > 0 && newFormat > 0 && IsBlittableFormat(newFormat);
    // Without `exact`, going from 64x64 to 32x32 in RGBA32 keeps the buffer (4096 + 4 against
    // 16384 + 4 bytes), while growing allocates a new one.
    const bool keep = data != nullptr && addressable && (exact ? newSize == oldSize : newSize <= oldSize);
    format = newFormat;
    width = newWidth;
    height = newHeight;
    rowBytes = int32_t(std::min<int64_t>(newRowBytes, 0x7FFFFFFF));
    if (keep)
        return;
    FreePixels();
    data = AllocatePixels(newWidth, newHeight, newFormat, m_AllocatedBytes);
}

void Image::Assign(const ImageReference& source)
{
    // Assigning an image to itself must stop here, since the steps below could free its pixels or
    // blit them onto themselves.
    if (&source == this)
        return;
    Reallocate(source.width, source.height, source.format, false);
    BlitImage(*this, source, kBlitCopy);
}

void Image::ReformatImage(const ImageReference& source, int32_t newWidth, int32_t newHeight, TextureFormat newFormat,
                          int32_t mode)
{
    size_t bytes = 0;
    // The new buffer is filled before the old one is freed, because `source` may be this very
    // image, as it is in ReformatImageIfChanged.
    uint8_t* pixels = AllocatePixels(newWidth, newHeight, newFormat, bytes);
    ImageReference target{newFormat, newWidth, newHeight,
                          int32_t(std::min<int64_t>(GetRowBytesFromWidthAndFormat(newWidth, newFormat), 0x7FFFFFFF)),
                          pixels};
    // Does nothing when the allocation failed. The old pixels are freed all the same, and the
    // image ends up with the new size and null data.
    BlitImage(target, source, mode);
    FreePixels();
    // Replaces only the description, so the byte count has to be set separately.
    static_cast<ImageReference&>(*this) = target;
    m_AllocatedBytes = bytes;
}

void Image::ReformatImageIfChanged(int32_t newWidth, int32_t newHeight, TextureFormat newFormat, int32_t mode)
{
    if (newWidth != width || newHeight != height || newFormat != format)
        ReformatImage(*this, newWidth, newHeight, newFormat, mode);
}

// ---- Blits ----

void BlitImage(ImageReference& destination, const ImageReference& source, int32_t mode)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    // High quality is a resampler of its own; the remaining modes are passed on to the blitter.
    if (mode == kBlitHighQuality)
    {
        ResampleImage(destination, source);
        return;
    }
    BlitterBlit(source, destination, mode);
}

void BlitImageAt(ImageReference& destination, int32_t x, int32_t y, const ImageReference& source)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    // x and y may be negative or past the edge; only the part that lies on the destination is
    // copied.
    const Rect overlap = Intersect({0, 0, destination.width, destination.height}, {x, y, source.width, source.height});
    if (overlap.width == 0 || overlap.height == 0)
        return;
    // Both views get the size of the overlap, so the blit copies without scaling; each keeps the
    // row bytes of its own image.
    ImageReference target{destination.format, int32_t(overlap.width), int32_t(overlap.height), destination.rowBytes,
                          destination.data + overlap.y * destination.rowBytes +
                              overlap.x * GetBytesPerPixel(destination.format)};
    // Skips the source part that was cut off: for x -10 the overlap starts at 0, so reading starts
    // at source column 10.
    const ImageReference from{source.format, int32_t(overlap.width), int32_t(overlap.height), source.rowBytes,
                              source.data + (overlap.y - y) * source.rowBytes +
                                  (overlap.x - x) * GetBytesPerPixel(source.format)};
    BlitterBlit(from, target, kBlitCopy);
}

void FlipImageY(ImageReference& image)
{
    BlitterFlipY(image);
}

void ClearImage(ImageReference& image, ColorRGBA32 color, uint32_t flags)
{
    BlitterClear(image, color, flags);
}

// ---- Mip chains and padding ----

void CreateMipMaps(uint8_t* data, size_t bytes, int32_t width, int32_t height, int32_t depth, TextureFormat format)
{
    // 0 for formats without a whole pixel size, such as the compressed ones, which are left as
    // they are.
    const int32_t pixelBytes = GetBytesPerPixel(format);
    if (data == nullptr || pixelBytes == 0 || width <= 0 || height <= 0 || depth <= 0)
        return;
    const int32_t levels = CalculateMipMapCount(width, height, depth);
    // Start of the level being read. The chain is one packed block, with the next level directly
    // behind the current one.
    uint64_t offset = 0;
    int32_t w = width, h = height, d = depth;
    for (int32_t level = 1; level < levels; ++level)
    {
        const uint64_t levelBytes = uint64_t(w) * uint64_t(h) * uint64_t(d) * uint64_t(pixelBytes);
        // Halves round down but stop at 1: a 5x2 level is followed by 2x1 and then 1x1.
        const int32_t nw = std::max(1, w / 2), nh = std::max(1, h / 2), nd = std::max(1, d / 2);
        const uint64_t nextBytes = uint64_t(nw) * uint64_t(nh) * uint64_t(nd) * uint64_t(pixelBytes);
        // Stops before a level that would not fit, leaving it and the smaller ones unwritten. An
        // RGBA32 4x4 chain needs 64 + 16 + 4 = 84 bytes; with 80, the 1x1 level is skipped.
        if (offset + levelBytes + nextBytes > bytes)
            return;
        uint8_t* current = data + offset;
        uint8_t* next = current + levelBytes;
        const uint64_t sliceBytes = uint64_t(w) * uint64_t(h) * uint64_t(pixelBytes);
        const uint64_t nextSliceBytes = uint64_t(nw) * uint64_t(nh) * uint64_t(pixelBytes);
        // A volume whose depth has come down to 1 is scaled like a flat image from there on.
        if (d < 2)
        {
            const ImageReference from = MakeImageReference(w, h, w * pixelBytes, format, current);
            ImageReference to = MakeImageReference(nw, nh, nw * pixelBytes, format, next);
            BlitImage(to, from, kBlitBilinear);
        }
        else
        {
            // Two slices averaged byte by byte; an odd last slice is not used.
            dynamic_array<uint8_t> scratch(kMemTempAlloc);
            scratch.resize(size_t(nextSliceBytes) + size_t(pixelBytes));
            if (scratch.size() < nextSliceBytes)
                return;
            for (int32_t k = 0; k < nd; ++k)
            {
                // Slices are taken in pairs: of four, 0 and 1 make the new slice 0, and 2 and 3
                // the new slice 1. Both are first scaled to the new size, one in place and one in
                // the scratch buffer.
                const ImageReference first =
                    MakeImageReference(w, h, w * pixelBytes, format, current + sliceBytes * uint64_t(2 * k));
                const ImageReference second =
                    MakeImageReference(w, h, w * pixelBytes, format, current + sliceBytes * uint64_t(2 * k + 1));
                uint8_t* slice = next + nextSliceBytes * uint64_t(k);
                ImageReference to = MakeImageReference(nw, nh, nw * pixelBytes, format, slice);
                ImageReference temporary = MakeImageReference(nw, nh, nw * pixelBytes, format, scratch.data());
                BlitImage(to, first, kBlitBilinear);
                BlitImage(temporary, second, kBlitBilinear);
                // Summed in 32 bits so that two bytes cannot overflow; the shift rounds down, so 3
                // and 4 give 3.
                for (uint64_t i = 0; i < nextSliceBytes; ++i)
                    slice[i] = uint8_t((uint32_t(slice[i]) + scratch[i]) >> 1);
            }
        }
        offset += levelBytes;
        w = nw, h = nh, d = nd;
    }
}

// Repeats the last content column to the right and the last content row downwards.
void PadImageBorder(ImageReference& image, int32_t contentWidth, int32_t contentHeight)
{
    const int32_t pixelBytes = GetBytesPerPixel(image.format);
    if (image.data == nullptr || pixelBytes == 0 || contentWidth <= 0 || contentHeight <= 0)
        return;
    // Content larger than the image is cut, so the edge pixel read below lies inside it.
    const int32_t cw = std::min(contentWidth, image.width);
    const int32_t ch = std::min(contentHeight, image.height);
    for (int32_t row = 0; row < ch; ++row)
    {
        uint8_t* line = image.data + int64_t(row) * image.rowBytes;
        const uint8_t* edge = line + int64_t(cw - 1) * pixelBytes;
        for (int32_t column = cw; column < image.width; ++column)
            std::memcpy(line + int64_t(column) * pixelBytes, edge, size_t(pixelBytes));
    }
    // Runs after the columns are filled, so the copied row already has its right padding and the
    // corner gets the last content pixel. With 3x3 content in a 4x4 image, row 3 becomes a copy of
    // row 2.
    const uint8_t* lastRow = image.data + int64_t(ch - 1) * image.rowBytes;
    for (int32_t row = ch; row < image.height; ++row)
        std::memcpy(image.data + int64_t(row) * image.rowBytes, lastRow, size_t(image.width) * size_t(pixelBytes));
}

void CopyCompressedImagePadded(TextureFormat format, const uint8_t* source, int32_t sourceWidth, int32_t height,
                               uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight,
                               bool zeroPadding)
{
    if (source == nullptr || destination == nullptr || sourceWidth <= 0 || height <= 0 || destinationWidth <= 0 ||
        destinationHeight <= 0)
        return;
    // Sizes are counted in blocks from here on: ASTC formats use their own edge, the others 4.
    const int64_t edge = ASTCEdge(format) != 0 ? ASTCEdge(format) : 4;
    const int64_t blockBytes = BlockBytes(format);
    // A partial block counts as a whole one: a DXT1 row 10 texels wide takes 3 blocks, so 24
    // bytes.
    const int64_t sourceRow = (sourceWidth + edge - 1) / edge * blockBytes;
    const int64_t destinationRow = (destinationWidth + edge - 1) / edge * blockBytes;
    const int64_t sourceRows = (height + edge - 1) / edge;
    const int64_t destinationRows = (destinationHeight + edge - 1) / edge;
    // A source wider or taller than the destination grid is cut, never written past it.
    const int64_t copyRowBytes = std::min(sourceRow, destinationRow);
    const int64_t copyRows = std::min(sourceRows, destinationRows);
    for (int64_t row = 0; row < copyRows; ++row)
    {
        uint8_t* target = destination + row * destinationRow;
        std::memcpy(target, source + row * sourceRow, size_t(copyRowBytes));
        // For that 24-byte row in a destination 16 texels wide (32 bytes), the last 8 bytes are
        // cleared. Without zeroPadding they keep what they held.
        if (zeroPadding && destinationRow > copyRowBytes)
            std::memset(target + copyRowBytes, 0, size_t(destinationRow - copyRowBytes));
    }
    // Block rows below the copied ones are cleared in one go, as they lie next to each other.
    if (zeroPadding && destinationRows > copyRows)
        std::memset(destination + copyRows * destinationRow, 0, size_t((destinationRows - copyRows) * destinationRow));
}

// ---- Pixel readers ----

ColorRGBA GetImagePixel(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                        int32_t x, int32_t y)
{
    // Coordinates outside the image are allowed: they are brought inside first, so the reads below
    // need no bounds test.
    const int32_t px = WrapOrClamp(x, width, clamp);
    const int32_t py = WrapOrClamp(y, height, clamp);
    if (data != nullptr && width > 0 && height > 0)
    {
        if (IsSinglePixelReadable(format))
        {
            const size_t pixelBytes = size_t(GetBytesPerPixel(format));
            return ReadColor(data + (size_t(py) * size_t(width) + size_t(px)) * pixelBytes, format);
        }
        if (IsETCFamily(format) || ASTCEdge(format) != 0)
        {
            ColorRGBA color(1, 1, 1, 1);
            // Decodes the block row piece around one texel, so reading many texels this way costs
            // a decode each; GetImagePixels shares the decode between neighbours.
            if (ReadCompressedRegion(data, width, height, format, px, py, 1, 1,
                                     [&](int32_t, int32_t, const uint8_t* rgba) { color = ColorFromRGBA32Bytes(rgba); }))
                return color;
        }
    }
    // Reached for an empty image, a refused format and a failed decode alike.
    ErrorString(kUnsupportedReadFormat);
    return {1, 1, 1, 1};
}

ColorRGBA GetImagePixelBilinear(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                                float u, float v)
{
    // No half-texel shift: texel i sits at u = i / width. In a row of 4, u 0.375 gives 1.5, so
    // texels 1 and 2 are mixed half and half.
    const float fx = u * float(width);
    const float fy = v * float(height);
    const float floorX = std::floor(fx);
    const float floorY = std::floor(fy);
    // Far outside any image the coordinate no longer names a texel: treat it as 0.
    const int32_t x0 = std::isfinite(floorX) && std::fabs(floorX) < 1.0e9f ? int32_t(floorX) : 0;
    const int32_t y0 = std::isfinite(floorY) && std::fabs(floorY) < 1.0e9f ? int32_t(floorY) : 0;
    // Infinite or NaN coordinates would give a NaN weight and spoil the colour, so they count as
    // no offset.
    const float tx = std::isfinite(fx - floorX) ? fx - floorX : 0.0f;
    const float ty = std::isfinite(fy - floorY) ? fy - floorY : 0.0f;
    ColorRGBA t00, t10, t01, t11;
    // When the 2x2 square lies inside a compressed image, one region read serves all four texels.
    // At the border the single reads are needed, because they wrap or clamp.
    if (IsCompressedTextureFormat(format) && x0 >= 0 && y0 >= 0 && int64_t(x0) + 2 <= width &&
        int64_t(y0) + 2 <= height)
    {
        ColorRGBA square[4];
        if (!GetImagePixels(data, width, height, format, x0, y0, 2, 2, square))
            return {1, 1, 1, 1};
        // The square comes row by row: first (x0, y0) and (x0 + 1, y0), then the row above in y.
        t00 = square[0], t10 = square[1], t01 = square[2], t11 = square[3];
    }
    else
    {
        t00 = GetImagePixel(data, width, height, format, clamp, x0, y0);
        t10 = GetImagePixel(data, width, height, format, clamp, x0 + 1, y0);
        t01 = GetImagePixel(data, width, height, format, clamp, x0, y0 + 1);
        t11 = GetImagePixel(data, width, height, format, clamp, x0 + 1, y0 + 1);
    }
    return Lerp(Lerp(t00, t10, tx), Lerp(t01, t11, tx), ty);
}

// `out` must have room for blockWidth * blockHeight colours, written row by row from y upwards.
bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, ColorRGBA* out)
{
    return ReadBlock(
        data, width, height, format, x, y, blockWidth, blockHeight,
        [&](size_t index, const uint8_t* pixel) { out[index] = ReadColor(pixel, format); },
        [&](size_t index, const uint8_t* rgba) { out[index] = ColorFromRGBA32Bytes(rgba); });
}

bool GetImagePixels32(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                      int32_t blockWidth, int32_t blockHeight, ColorRGBA32* out)
{
    // Uncompressed pixels pass through float colours and are converted back, while decoded blocks
    // are RGBA32 already and their bytes are taken over unchanged.
    return ReadBlock(
        data, width, height, format, x, y, blockWidth, blockHeight,
        [&](size_t index, const uint8_t* pixel) { out[index] = ConvertColorToRGBA32(ReadColor(pixel, format)); },
        [&](size_t index, const uint8_t* rgba) { out[index] = ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]); });
}

// ---- HDR decode ----

HDRDecodeValues GetTextureHDRDecodeValuesWithIntensity(int32_t lightmapFormat, int32_t storedAsSRGB, float intensity)
{
    const bool srgb = storedAsSRGB != 0;
    switch (lightmapFormat)
    {
    // The first value is a multiplier that carries the intensity, put through the sRGB curve when
    // the texture is stored as sRGB.
    case 0: return {srgb ? SRGBToLinear(intensity) : intensity, 0.01f, 0, 0};
    case 1:
    case 7:
    {
        // Doubled before the curve, which makes a difference: intensity 1 stored as sRGB gives
        // about 4.59, whereas doubling afterwards would give 2.
        const float doubled = 2.0f * intensity;
        return {srgb ? SRGBToLinear(doubled) : doubled, 0.01f, 0, 0};
    }
    case 2:
    // Intensity 1 gives a multiplier of 34.493244 with exponent 2.2 for sRGB, and 5 with exponent
    // 1 otherwise.
    case 5: return srgb ? HDRDecodeValues{SRGBToLinear(intensity) * 34.493244f, 2.2f, 0, 0}
                        : HDRDecodeValues{5.0f * intensity, 1, 0, 0};
    // Fixed values, as in the default case: intensity and storage have no effect.
    case 4: return {2, 0.01f, -1, 0};
    default: return {1, 0.01f, 0, 0};
    }
}

// ---- Decompression seam ----

void SetImageDecompressFunction(ImageDecompressFunction function)
{
    // Replaces the function in use; null takes it out again.
    gDecompress = function;
}

bool DecompressImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceBytes,
                     uint8_t* rgba32)
{
    // sourceBytes is passed on unchecked and may be 0. `rgba32` must hold width * height * 4
    // bytes.
    if (gDecompress == nullptr || source == nullptr || rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    return gDecompress(format, width, height, source, sourceBytes, rgba32);
}

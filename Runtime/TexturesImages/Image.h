#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

// CPU-side pixel work: checked views (ImageReference), owning images (Image), blits with
// conversion and scaling, clipping, flipping, clearing, mip chains, upload padding, pixel reads
// with bounds checks and the HDR decode vector of a texture. Images are stored bottom-up.
// Every operation does nothing when a view it reads or writes has no data; a view has data only
// for a positive size and a blittable format, so compressed and unlisted formats are carried
// but never touched pixel by pixel. No shared state: any thread.

// Blit modes.
constexpr int32_t kBlitCopy = 0;       // convert, no scaling; the overlapping lower-left part
constexpr int32_t kBlitPoint = 1;      // point-sampled scaling to the destination size
constexpr int32_t kBlitBilinear = 2;   // bilinear scaling
constexpr int32_t kBlitHighQuality = 3;  // resampling through stb_image_resize

// A view under the invariant: data stays null unless width > 0, height > 0, format > 0 and
// the format is blittable.
ImageReference MakeImageReference(int32_t width, int32_t height, int32_t rowBytes, TextureFormat format,
                                  uint8_t* data);

// An image that owns its pixels (label NewDelete, 16-byte aligned, GetImagePaddingBytes spare
// bytes after the last row). Not copyable. A size whose bytes do not fit in 31 bits, or an
// allocation that fails, leaves the image without data.
class Image : public ImageReference
{
public:
    Image() = default;
    Image(int32_t width, int32_t height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Keeps the buffer when the new size is not larger (with exact: equal); contents are lost.
    void Reallocate(int32_t newWidth, int32_t newHeight, TextureFormat newFormat, bool exact);
    // A mode-0 copy of source at its size and format.
    void Assign(const ImageReference& source);
    // New pixels at (width, height, format) made by blitting source (which may be this image).
    void ReformatImage(const ImageReference& source, int32_t newWidth, int32_t newHeight, TextureFormat newFormat,
                       int32_t mode);
    void ReformatImageIfChanged(int32_t newWidth, int32_t newHeight, TextureFormat newFormat, int32_t mode);
    // Bytes of the buffer held now, padding included; 0 without one.
    size_t GetAllocatedSize() const { return m_AllocatedBytes; }

private:
    static uint8_t* AllocatePixels(int32_t width, int32_t height, TextureFormat format, size_t& bytes);
    void FreePixels();

    size_t m_AllocatedBytes = 0;
};

void BlitImage(ImageReference& destination, const ImageReference& source, int32_t mode);
// All of source with its lower-left pixel at (x, y), clipped to destination; mode 0.
void BlitImageAt(ImageReference& destination, int32_t x, int32_t y, const ImageReference& source);
void FlipImageY(ImageReference& image);
// flags bit 0: colour channels, bit 1: alpha.
void ClearImage(ImageReference& image, ColorRGBA32 color, uint32_t flags);

// Fills levels 1..n-1 of a chain whose level 0 is in place; the levels lie one after another.
// `bytes` is the size of the buffer: a chain that would not fit is not built.
void CreateMipMaps(uint8_t* data, size_t bytes, int32_t width, int32_t height, int32_t depth, TextureFormat format);
// Repeats the last content column and row over the rest of the image.
void PadImageBorder(ImageReference& image, int32_t contentWidth, int32_t contentHeight);
// Copies a block-compressed image into a larger block grid; with zeroPadding the blocks
// beyond the copied ones are zeroed. Never writes past the destination grid nor reads past
// the source grid.
void CopyCompressedImagePadded(TextureFormat format, const uint8_t* source, int32_t sourceWidth, int32_t height,
                               uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight,
                               bool zeroPadding);

// Pixel readers over the raw bytes of one level. A single-pixel read of an unreadable format
// logs the unsupported-format message and answers white.
ColorRGBA GetImagePixel(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                        int32_t x, int32_t y);
ColorRGBA GetImagePixelBilinear(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, bool clamp,
                                float u, float v);
bool GetImagePixels(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                    int32_t blockWidth, int32_t blockHeight, ColorRGBA* out);
bool GetImagePixels32(const uint8_t* data, int32_t width, int32_t height, TextureFormat format, int32_t x, int32_t y,
                      int32_t blockWidth, int32_t blockHeight, ColorRGBA32* out);

// {multiplier, exponent, offset, 0} of a texture's stored values, with an intensity applied (the
// plain decode values are `GetTextureHDRDecodeValues` of the shader properties).
struct HDRDecodeValues
{
    float x, y, z, w;
};
HDRDecodeValues GetTextureHDRDecodeValuesWithIntensity(int32_t lightmapFormat, int32_t storedAsSRGB, float intensity);

// Software decoding of block-compressed formats: decodes a width x height image (both whole
// blocks) from `source`, reading no more than `sourceBytes`, into width x height RGBA32 pixels,
// first block row first. The decoders are another part of the engine; until one is installed
// the seam answers false and the callers report the format as unsupported.
using ImageDecompressFunction = bool (*)(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                         size_t sourceBytes, uint8_t* rgba32);
void SetImageDecompressFunction(ImageDecompressFunction function);
bool DecompressImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceBytes,
                     uint8_t* rgba32);

/*
 * Turns engine pixel data into GL texture levels, converting or decompressing it when the device
 * cannot take its format. UploadTexture validates the request, picks an upload format and row,
 * prepares swizzle and storage, then runs one UploadWalk over the faces. For each level the walk
 * checks the source bounds, lets Prepare yield upload-ready bytes and passes them to the
 * ApiLayerGLES. Converted levels share one temporary buffer, so each must be uploaded before the
 * next is prepared. UploadTextureSubImage handles a single rectangle and converts through
 * ConvertImage alone.
 */
#include "Runtime/GraphicsDevice/GLES/TextureUploadGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kFormatAlpha8 = 1;
constexpr int32_t kFormatRGB24 = 3;
constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatRGBA4444 = 13;
constexpr int32_t kFormatRGBAFloat = 20;
// Shown where the data could not be decompressed: visibly wrong, never uninitialised.
constexpr uint8_t kUndecodedColor[4] = {255, 0, 255, 255};

// Guards the unchecked array lookups by format. Code 0 counts as unknown, which lets callers use 0
// for "no format".
bool IsKnownFormat(int32_t format)
{
    return format > 0 && format < TextureFormatTableGLES::kTextureFormatCount;
}

size_t ImageSize(int32_t width, int32_t height, int32_t format)
{
    return GetTextureImageServices().calculateImageSize(width, height, format);
}

size_t RowBytes(int32_t width, int32_t format) { return ImageSize(width, 1, format); }

void FillUndecoded(uint8_t* rgba, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(rgba + i * 4, kUndecodedColor, 4);
}

void SwapBytesOfPixels(uint8_t* rgba, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        std::reverse(rgba + i * 4, rgba + i * 4 + 4);
}

void LogShortTextureData(size_t dataSize)
{
    PostLogEntry(FormatString("Texture data of %zu bytes is shorter than its size, mip count and face stride need; "
                              "uploading the levels it holds",
                              dataSize)
                     .c_str(),
                 0, "", __LINE__, kLogModeError);
}

// kDirect uploads the caller's bytes, kDecompress expands a compressed format the device lacks to
// RGBA32, and kConvert blits to another format.
enum class UploadMode
{
    kDirect,
    kDecompress,
    kConvert,
};

// What one upload walks: the source layout and how each level becomes upload data.
struct UploadWalk
{
    ApiLayerGLES& api;
    // Refers to UploadTexture's adjusted copy, whose depth is already 1 for anything but a volume.
    const TextureUploadGLES& upload;
    int32_t uploadFormat;
    int32_t uploadRow;
    UploadMode mode;
    // Null in direct mode; otherwise large enough for level 0 and overwritten by each Prepare.
    // UploadTexture allocates and frees it.
    uint8_t* buffer;
    // These flags live as long as the walk, so one upload logs each problem once, however many
    // faces and levels it hits.
    bool shortDataLogged = false;
    bool decodeFailureLogged = false;

    void LogShortData()
    {
        if (!shortDataLogged)
            LogShortTextureData(upload.dataSize);
        shortDataLogged = true;
    }
    const uint8_t* Prepare(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height, int32_t slices);
    size_t UploadFace(int32_t face, int32_t mipCount);
};

// Returns either source itself or buffer, so a converted result is valid only until the next call.
// A failed conversion or decode does not stop the upload: it goes on with zeros or the placeholder
// colour.
const uint8_t* UploadWalk::Prepare(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height,
                                   int32_t slices)
{
    const int32_t format = upload.format;
    switch (mode)
    {
    case UploadMode::kDirect:
        return source;
    case UploadMode::kConvert:
        // ConvertImage can stop after some slices; clearing the whole level avoids uploading a mix
        // of converted and stale data.
        if (!ConvertImage(format, uploadFormat, width, height, slices, source, buffer))
            std::memset(buffer, 0, ImageSize(width, height, uploadFormat) * static_cast<size_t>(slices));
        return buffer;
    case UploadMode::kDecompress:
        break;
    }
    const size_t pixels = static_cast<size_t>(width) * height;
    // The output has 4 bytes per pixel: this mode is chosen by the same test that makes
    // GetUploadFormat return RGBA32.
    if (!GetTextureImageServices().decompress(format, width, height, source, sourceSize, buffer))
    {
        FillUndecoded(buffer, pixels);
        if (!decodeFailureLogged)
        {
            decodeFailureLogged = true;
            PostLogEntry(FormatString("Texture format %d could not be decompressed; uploading a placeholder colour",
                                      format)
                             .c_str(),
                         0, "", __LINE__, kLogModeError);
        }
        return buffer;
    }
    // These decoders deliver their pixels in the opposite byte order.
    if (format == 11 || format == 12)
        SwapBytesOfPixels(buffer, pixels);
    return buffer;
}

// Reads the levels from largest to smallest, packed one after another from the face's start, and
// stops at the first that does not fit. Returns the bytes handed on for upload, not the source
// bytes read.
size_t UploadWalk::UploadFace(int32_t face, int32_t mipCount)
{
    const TextureUploadGLES& u = upload;
    const size_t faceOffset = u.faceStride * static_cast<size_t>(face);
    // Face 0 needs no stride. For later faces a zero stride would reread face 0, and dividing back
    // detects a product that wrapped around. With stride 1000 and 2500 bytes of data, face 2
    // starts at 2000 and passes, while face 3 at 3000 is refused.
    if (face > 0 && (u.faceStride == 0 || faceOffset / static_cast<size_t>(face) != u.faceStride ||
                     faceOffset >= u.dataSize))
    {
        LogShortData();
        return 0;
    }
    size_t offset = faceOffset;
    size_t uploaded = 0;
    const int32_t cubeFace = u.dimension == TextureCodeGLES::kDimensionCube ? face : -1;
    for (int32_t level = 0; level < mipCount; ++level)
    {
        // Halving rounds down but stops at 1: a width of 5 gives 5, 2, 1, 1.
        const int32_t width = std::max(1, u.width >> level);
        const int32_t height = std::max(1, u.height >> level);
        const int32_t slices = std::max(1, u.depth >> level);
        const size_t sourceSize = ImageSize(width, height, u.format) * static_cast<size_t>(slices);
        // Comparing with the remainder avoids a sum that could overflow; offset never exceeds
        // dataSize, so the subtraction cannot wrap. At offset 256 of 300 bytes, 44 remain and a
        // 64-byte level ends the face.
        if (sourceSize > u.dataSize - offset)
        {
            LogShortData();
            break;
        }
        const uint8_t* source = Prepare(u.data + offset, sourceSize, width, height, slices);
        const size_t uploadSize = ImageSize(width, height, uploadFormat) * static_cast<size_t>(slices);
        api.UploadTextureLevel(u.texture, u.dimension, cubeFace, uploadRow, level, width, height, slices,
                               static_cast<GLsizei>(uploadSize), source);
        uploaded += uploadSize;
        offset += sourceSize;
    }
    return uploaded;
}

// The cap of 65536 per side bounds an image at 2^48 texels, which leaves room for the bytes per
// texel in a 64-bit size.
bool ValidUploadSize(const TextureUploadGLES& upload)
{
    return upload.width > 0 && upload.height > 0 && upload.depth > 0 && upload.width <= 65536 &&
           upload.height <= 65536 && upload.depth <= 65536;
}
}  // namespace

// Chooses the format the data is sent in; a result that differs from the input makes the callers
// convert. Unsupported compressed formats are settled first, and codes without a case come back
// unchanged.
int32_t GetUploadFormat(const GraphicsCaps& caps, int32_t format)
{
    if (IsUnsupportedCompressedFormat(caps, format))
        return kFormatRGBA32;
    const bool supported = IsKnownFormat(format) && caps.supportsTextureFormat[format];
    switch (format)
    {
    case kFormatAlpha8:
        return (caps.gles.textureSwizzleMode != 2 && !caps.gles.hasAlphaTextureFormat) ? kFormatRGBA32 : format;
    case 2:
        return kFormatRGBA4444;
    case 5:
        return kFormatRGBA32;
    case 8:
        return kFormatRGB24;
    case 6:
        if (supported)
            return format;
        // Float data keeps its range if RGBAFloat is available and otherwise drops to 8 bits per
        // channel.
        return caps.supportsTextureFormat[kFormatRGBAFloat] ? kFormatRGBAFloat : kFormatRGBA32;
    case 14:
        return supported ? format : kFormatRGBA32;
    default:
        return format;
    }
}

size_t UploadTexture(ApiLayerGLES& api, const TextureUploadGLES& request)
{
    // Only volumes have slices.
    TextureUploadGLES upload = request;
    if (upload.dimension != TextureCodeGLES::kDimension3D)
        upload.depth = 1;
    const GraphicsCaps& caps = api.Caps();
    const TextureFormatTableGLES& table = api.Tables().textureFormats;
    const int32_t format = upload.format;
    // An unknown format gives upload format 0 and then row 0. A known format whose upload format
    // has no row also ends at 0, so one test refuses both.
    const int32_t uploadFormat = IsKnownFormat(format) ? GetUploadFormat(caps, format) : 0;
    const int32_t uploadRow = IsKnownFormat(uploadFormat) ? table.RowForTextureFormat(uploadFormat, upload.sRGB) : 0;
    if (uploadRow == 0 || ImageSize(1, 1, format) == 0 || ImageSize(1, 1, uploadFormat) == 0)
    {
        PostLogEntry(FormatString("Texture format %d cannot be uploaded: the device has no GL format for it", format).c_str(),
                     0, "", __LINE__, kLogModeError);
        return 0;
    }
    if (!ValidUploadSize(upload) || upload.data == nullptr)
    {
        PostLogEntry(FormatString("Texture upload of %dx%dx%d refused: invalid size or no data", upload.width,
                                  upload.height, upload.depth)
                         .c_str(),
                     0, "", __LINE__, kLogModeError);
        return 0;
    }

    // Nothing is allocated for data that does not even hold the first level.
    if (ImageSize(upload.width, upload.height, format) * static_cast<size_t>(upload.depth) > upload.dataSize)
    {
        LogShortTextureData(upload.dataSize);
        return 0;
    }

    // The row's swizzle reorders channels of data uploaded in this format's own layout; data
    // converted to another format is already in that format's order.
    const int32_t row = table.RowForTextureFormat(format, upload.sRGB);
    // Format 1, for example, uses row 13, whose layout 7 moves the stored red channel to alpha.
    const bool swizzled = caps.gles.textureSwizzleMode == 2 && uploadFormat == format &&
                          (format == 1 || format == 8 || format == 9 || format == 14);
    if (swizzled && row != 0)
        api.SetTextureSwizzle(upload.dimension, static_cast<int32_t>(table[row].layout));

    const TextureImageServices& services = GetTextureImageServices();
    const bool decompress = IsUnsupportedCompressedFormat(caps, format);
    if (decompress)
        services.printUnsupportedFormatWarning(format);

    const int32_t fullChain = CalculateMipLevelCountGLES(upload.width, upload.height, upload.depth);
    int32_t mipCount = std::clamp(upload.mipCount, 1, fullChain);
    // The count returned by the allocation replaces the requested one, so the walk does not
    // address levels beyond it.
    if (table[uploadRow].AllowsStorage())
        mipCount = api.AllocateTextureStorage(upload.texture, upload.dimension, uploadRow, mipCount, upload.width,
                                              upload.height, upload.depth);

    const UploadMode mode = decompress ? UploadMode::kDecompress
                                       : (uploadFormat != format ? UploadMode::kConvert : UploadMode::kDirect);
    uint8_t* buffer = nullptr;
    if (mode != UploadMode::kDirect)
    {
        // Sized from level 0, since later levels are no larger. Raising each side to the block
        // size covers images smaller than one block of the upload format.
        const int32_t block = services.blockSize(uploadFormat);
        const size_t bytes = ImageSize(std::max(upload.width, block), std::max(upload.height, block), uploadFormat) *
                             static_cast<size_t>(upload.depth);
        buffer = static_cast<uint8_t*>(AllocateLabeled(bytes, kMemTempAlloc, 16, "", __LINE__));
        if (buffer == nullptr)
            return 0;
    }

    UploadWalk walk{api, upload, uploadFormat, uploadRow, mode, buffer};
    const int32_t faces = upload.dimension == TextureCodeGLES::kDimensionCube ? 6 : 1;
    size_t uploaded = 0;
    for (int32_t face = 0; face < faces; ++face)
        uploaded += walk.UploadFace(face, mipCount);
    FreeLabeled(buffer, kMemTempAlloc);
    return uploaded;
}

void UploadTextureSubImage(ApiLayerGLES& api, GLuint texture, int32_t format, const uint8_t* data, size_t dataSize,
                           int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height, bool sRGB)
{
    const int32_t uploadFormat = IsKnownFormat(format) ? GetUploadFormat(api.Caps(), format) : 0;
    const int32_t row = IsKnownFormat(uploadFormat) ? api.Tables().textureFormats.RowForTextureFormat(uploadFormat, sRGB) : 0;
    const size_t sourceSize = width > 0 && height > 0 ? ImageSize(width, height, format) : 0;
    if (row == 0 || sourceSize == 0 || data == nullptr || dataSize < sourceSize || mipLevel < 0 || x < 0 || y < 0)
    {
        PostLogEntry(FormatString("Texture sub-image upload refused: format %d, %dx%d at (%d, %d) of mip %d with %zu bytes",
                                  format, width, height, x, y, mipLevel, dataSize)
                         .c_str(),
                     0, "", __LINE__, kLogModeError);
        return;
    }
    const size_t uploadSize = ImageSize(width, height, uploadFormat);
    if (uploadFormat == format)
    {
        // The 2 is the 2D dimension, followed by z offset 0 and one slice, so this path updates
        // only 2D textures.
        api.UploadTextureSubLevel(texture, 2, row, mipLevel, x, y, 0, width, height, 1, static_cast<GLsizei>(uploadSize),
                                  data);
        return;
    }
    const int32_t block = GetTextureImageServices().blockSize(uploadFormat);
    const size_t bytes = ImageSize(std::max(width, block), std::max(height, block), uploadFormat);
    uint8_t* buffer = static_cast<uint8_t*>(AllocateLabeled(bytes, kMemTempAlloc, 16, "", __LINE__));
    if (buffer == nullptr)
        return;
    // If the conversion fails, nothing is uploaded and the texture keeps its old pixels, unlike
    // the full upload, which substitutes a cleared level.
    if (ConvertImage(format, uploadFormat, width, height, 1, data, buffer))
        api.UploadTextureSubLevel(texture, 2, row, mipLevel, x, y, 0, width, height, 1, static_cast<GLsizei>(uploadSize),
                                  buffer);
    FreeLabeled(buffer, kMemTempAlloc);
}

// Blits slice by slice with both images tightly packed, so each buffer must hold slices times its
// own slice size. Returns false at the first failure, with the earlier slices already written.
bool ConvertImage(int32_t sourceFormat, int32_t destinationFormat, int32_t width, int32_t height, int32_t slices,
                  const uint8_t* source, uint8_t* destination)
{
    const TextureImageServices& services = GetTextureImageServices();
    const size_t sourceSlice = ImageSize(width, height, sourceFormat);
    const size_t destinationSlice = ImageSize(width, height, destinationFormat);
    for (int32_t slice = 0; slice < slices; ++slice)
    {
        const ImageReference in{sourceFormat, width, height, static_cast<int32_t>(RowBytes(width, sourceFormat)),
                                const_cast<uint8_t*>(source)};
        ImageReference out{destinationFormat, width, height, static_cast<int32_t>(RowBytes(width, destinationFormat)),
                           destination};
        if (!services.blitImage(in, out))
            return false;
        source += sourceSlice;
        destination += destinationSlice;
    }
    return true;
}

/*
 * Turns PNG or JPEG bytes into the pixels of a texture, and images into PNG bytes or files.
 * Loading picks a decoder from the first byte, reads the header to learn the size, makes the
 * texture fit, then decodes straight into level 0. A failure on that path comes back as a cause
 * string and ends in a warning and a built-in picture. Encoding goes the other way: the view is
 * checked, converted if needed, and streamed through a callback into a growing byte array. The
 * only state shared between calls is the constant placeholder.
 */
#include "Runtime/TexturesImages/ImageCodecs.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/SceneGraph/Screen/PNGRowEncoder.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/ImageDecoder.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int32_t kPlaceholderEdge = 8;
constexpr size_t kPlaceholderBytes = 8 * 8 * 3;

// Wraps the array because a constexpr function can return a struct but not a plain array.
struct PlaceholderPicture
{
    uint8_t bytes[kPlaceholderBytes];
};

// Row 0 is the bottom row; 'R' is red, '.' white.
constexpr PlaceholderPicture MakePlaceholder()
{
    constexpr const char* kRows[kPlaceholderEdge] = {
        "...RR...", "...RR...", "........", "...RR...", "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR..",
    };
    PlaceholderPicture picture{};
    for (int32_t y = 0; y < kPlaceholderEdge; ++y)
        for (int32_t x = 0; x < kPlaceholderEdge; ++x)
        {
            // Rows are packed without padding: x = 3, y = 0 starts at byte 9 and, being 'R',
            // becomes 255, 0, 0.
            uint8_t* pixel = picture.bytes + (y * kPlaceholderEdge + x) * 3;
            const bool red = kRows[y][x] == 'R';
            pixel[0] = 255;
            pixel[1] = red ? 0 : 255;
            pixel[2] = red ? 0 : 255;
        }
    return picture;
}
constexpr PlaceholderPicture kPlaceholder = MakePlaceholder();

constexpr uint8_t kJpegFirstByte = 0xFF;
constexpr uint8_t kPngFirstByte = 0x89;
constexpr int32_t kPNGCompressionLevel = 1;
constexpr size_t kPNGInitialReserve = 4096;

// Decodes into level 0 of the texture, sizing it first unless it already has the image's size
// and format. False with the cause when anything fails.
bool DecodeIntoTexture(Texture2D& texture, ImageDecoder& decoder, const uint8_t* data, size_t size,
                       TextureFormat format, const char* kind, std::string& cause)
{
    if (!LoadFromMemory(decoder, data, size))
    {
        cause = FormatString("%s data: %s", kind, decoder.GetErrorText());
        return false;
    }
    const int32_t width = decoder.GetWidth();
    const int32_t height = decoder.GetHeight();
    ImageReference level;
    // GetImageReference fills level as part of this chain, so the level.format test must stay
    // after it. A 256 x 256 ARGB32 texture is reused for a PNG of that size, while a JPEG of that
    // size needs RGB24 and initialises it again.
    const bool inPlace = texture.GetSourceWidth() == width && texture.GetSourceHeight() == height &&
                         texture.GetTextureFormat() == format && texture.GetImageReference(0, 0, level) &&
                         level.format == format;
    if (!inPlace)
    {
        if (!texture.Initialize(width, height, format, Texture2D::kMipMapsFlag | Texture2D::kDontClearFlag, 1, -1, 0) ||
            !texture.GetImageReference(0, 0, level))
        {
            cause = FormatString("a %d x %d texture could not be made for it", width, height);
            return false;
        }
    }
    // The true asks for a flip, since the files store the top row first: with height 4, file row 0
    // lands in level row 3. A failure here can leave some rows already written, which the caller
    // covers with the placeholder.
    decoder.Decode(level.data, level.rowBytes, true, format);
    if (decoder.HasError())
    {
        cause = FormatString("%s data: %s", kind, decoder.GetErrorText());
        return false;
    }
    return true;
}

bool PlacePlaceholder(Texture2D& texture)
{
    if (!texture.Initialize(kPlaceholderEdge, kPlaceholderEdge, kTexFormatRGB24, 0, 1, -1, 0))
        return false;
    texture.UnshareTextureData();
    ImageReference level;
    if (!texture.GetImageReference(0, 0, level))
        return false;
    // Copied row by row because the level's rowBytes, not the packed 24 bytes, sets the distance
    // between its rows.
    for (int32_t y = 0; y < kPlaceholderEdge; ++y)
        std::memcpy(level.data + size_t(y) * size_t(level.rowBytes), kPlaceholder.bytes + y * kPlaceholderEdge * 3,
                    kPlaceholderEdge * 3);
    return true;
}

// Sink for EncodePNGRows; userData must be the dynamic_array passed beside it. Capacity grows by
// at least half, so many small writes cause few reallocations: 4000 bytes held of 4096, plus 200,
// reserves 6144. False reports that the bytes did not fit.
bool AppendToBuffer(void* userData, const uint8_t* bytes, size_t count)
{
    dynamic_array<uint8_t>& out = *static_cast<dynamic_array<uint8_t>*>(userData);
    const size_t needed = out.size() + count;
    if (needed > out.capacity() && !out.reserve(std::max(needed, out.capacity() + out.capacity() / 2)))
        return false;
    out.append(bytes, bytes + count);
    return out.size() == needed;
}
}  // namespace

const uint8_t* GetImageLoadPlaceholder()
{
    return kPlaceholder.bytes;
}

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable)
{
    // No compressor exists in this system: a compress request keeps the pixels as decoded.
    (void)compress;
    texture.UnshareTextureData();
    std::string cause;
    bool decoded = false;
    if (data == nullptr || size == 0)
        cause = "no image data";
    else if (data[0] == kJpegFirstByte)
    {
        JpegDecoder decoder;
        decoded = DecodeIntoTexture(texture, decoder, data, size, kTexFormatRGB24, "JPEG", cause);
    }
    else if (data[0] == kPngFirstByte)
    {
        PngDecoder decoder;
        decoded = DecodeIntoTexture(texture, decoder, data, size, kTexFormatARGB32, "PNG", cause);
    }
    else
        cause = FormatString("the data is neither PNG nor JPEG (first byte 0x%02X)", unsigned(data[0]));

    if (!decoded)
    {
        // The texture still shows something, so that a failed download is seen, not blank.
        WarningStringObject(FormatString("Could not load the image into the texture: %s", cause.c_str()),
                            texture.GetInstanceID());
        if (!PlacePlaceholder(texture))
            return false;
    }
    // Set after the pixels are written, and for the placeholder as well as for a decoded image.
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.SetIsUnreloadable(true);
    }
    return decoded;
}

bool LoadImageAndUpload(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable)
{
    const bool loaded = LoadImageIntoTexture(texture, data, size, compress, markNonReadable);
    if (texture.GetSharedData() != nullptr && texture.GetSharedData()->HasData())
        texture.RegenerateMipsAndUpload();
    return loaded;
}

bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& out)
{
    // Only a view the image code may address is read.
    const ImageReference source = MakeImageReference(image.width, image.height, image.rowBytes, image.format, image.data);
    if (source.data == nullptr)
        return false;
    const TextureFormat working = HasAlphaTextureFormat(source.format) ? kTexFormatRGBA32 : kTexFormatRGB24;
    Image converted;
    // Points at whichever image has the working layout; converted is declared at function scope so
    // that it outlives the encoding.
    const ImageReference* rows = &source;
    if (source.format != working)
    {
        converted.Reallocate(source.width, source.height, working, true);
        if (converted.data == nullptr)
            return false;
        BlitImage(converted, source, kBlitCopy);
        rows = &converted;
    }
    // Bytes already in out are kept: a failed encode cuts the array back to this length.
    const size_t start = out.size();
    out.reserve(start + kPNGInitialReserve);
    const bool encoded = EncodePNGRows(rows->data, rows->width, rows->height, working == kTexFormatRGBA32 ? 4 : 3,
                                       size_t(rows->rowBytes), kPNGCompressionLevel, AppendToBuffer, &out);
    if (!encoded)
    {
        out.resize(start);
        return false;
    }
    return out.size() > start;
}

bool WriteImageAsPNGFile(const ImageReference& image, const std::string& path)
{
    // Encoding finishes in memory first, so an image that cannot be encoded never touches the file
    // at path.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    if (!EncodeImageToPNG(image, bytes))
        return false;
    return WriteBytesToFile(bytes.data(), bytes.size(), path);
}

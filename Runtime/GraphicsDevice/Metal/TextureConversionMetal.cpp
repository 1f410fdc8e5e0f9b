/*
 * Rewrites pixels of formats Metal cannot sample into ones it can, one tightly packed image at a
 * time. Uncompressed formats go through a bit rotation or a table of byte offsets; compressed ones
 * go to the texture layer's decoder.
 */
#include "Runtime/GraphicsDevice/Metal/TextureConversionMetal.h"

#include <cstring>

#include "Runtime/GraphicsDevice/TextureImageServices.h"

namespace
{
// Byte offsets of R, G, B and A in a source pixel; -1 for a missing alpha (opaque).
struct ByteLayout
{
    int32_t bytes;
    int32_t r, g, b, a;
};

bool ByteLayoutOf(int32_t format, ByteLayout& layout)
{
    switch (format)
    {
        case 3: layout = {3, 0, 1, 2, -1}; return true;
        case 5: layout = {4, 1, 2, 3, 0}; return true;
        case 8: layout = {3, 2, 1, 0, -1}; return true;
        default: return false;
    }
}
}  // namespace

bool ConvertTextureImage(const uint8_t* source, int32_t sourceFormat, uint8_t* destination, int32_t destinationFormat,
                         int32_t width, int32_t height)
{
    // Widened before multiplying, so large images do not overflow 32 bits.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (sourceFormat == 2 && destinationFormat == 13)
    {
        for (size_t i = 0; i < pixels; ++i)
        {
            uint16_t word;
            std::memcpy(&word, source + i * 2, 2);
            // Rotates the word left by four bits, moving alpha from the top to the bottom: 0xF123
            // becomes 0x1230 | 0xF = 0x123F.
            const uint16_t converted = static_cast<uint16_t>(((word & 0x0FFF) << 4) | (word >> 12));
            std::memcpy(destination + i * 2, &converted, 2);
        }
        return true;
    }
    ByteLayout layout;
    // For an unknown pair, the destination is left untouched.
    if (destinationFormat != 4 || !ByteLayoutOf(sourceFormat, layout))
        return false;
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint8_t* in = source + i * static_cast<size_t>(layout.bytes);
        uint8_t* out = destination + i * 4;
        // An ARGB32 pixel with bytes 9, 1, 2, 3 has offsets 1, 2, 3, 0 and comes out as 1, 2, 3,
        // 9.
        out[0] = in[layout.r];
        out[1] = in[layout.g];
        out[2] = in[layout.b];
        out[3] = layout.a < 0 ? 255 : in[layout.a];
    }
    return true;
}

void DecompressTextureImage(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height, int32_t format,
                            uint8_t* rgba32)
{
    if (GetTextureImageServices().decompress(format, width, height, source, sourceSize, rgba32))
        return;
    // Covers the whole image, so nothing of a failed decode remains.
    std::memset(rgba32, 0xFF, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

#pragma once

#include <cstddef>
#include <cstdint>

struct GraphicsCaps;
struct ImageReference;

// What the back ends need of the texture subsystem, which sits above them: format sizes, the
// compressed-format test and its warning, decompression, the converting image blit and the
// render-texture lookup of random-write targets. The back ends call only these; until the texture subsystem installs
// its own, the built-in ones below serve the uncompressed formats the device converts between,
// and decompression answers that there is no decoder.
struct TextureImageServices
{
    // Bytes of one image of the format at the size; 0 for a format it does not know.
    size_t (*calculateImageSize)(int32_t width, int32_t height, int32_t format);
    // Side of one compression block in pixels; 1 for uncompressed formats.
    int32_t (*blockSize)(int32_t format);
    bool (*isCompressedFormat)(int32_t format);
    // Prints the format family's "not supported, decompressing" warning.
    void (*printUnsupportedFormatWarning)(int32_t format);
    // Into width x height RGBA bytes; false when no decoder handles the format.
    bool (*decompress)(int32_t format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                       uint8_t* rgba);
    // Copies source into destination (same size) converting the format; false when either
    // format cannot be converted.
    bool (*blitImage)(const ImageReference& source, ImageReference& destination);
    // The colour format of the render texture that owns the texture ID; -1 when none does.
    int32_t (*renderTextureColorFormat)(int32_t textureID);
};

const TextureImageServices& GetTextureImageServices();
// The built-in services, for an installer that replaces only some of them.
const TextureImageServices& GetBuiltinTextureImageServices();
// Null restores the built-in services.
void SetTextureImageServices(const TextureImageServices* services);

// A block-compressed format the device cannot sample directly.
bool IsUnsupportedCompressedFormat(const GraphicsCaps& caps, int32_t format);
// The number of mip levels of a full chain down to 1 x 1 (named apart from the texture
// subsystem's own count, which programs link beside this one).
int32_t CalculateMipLevelCountGLES(int32_t width, int32_t height, int32_t depth);

#pragma once

#include <cstddef>
#include <cstdint>

// Turns one image of a format Metal cannot sample into the format it is uploaded as:
// ARGB4444 to RGBA4444, RGB24, ARGB32 and BGR24 to RGBA32. False for any other pair.
bool ConvertTextureImage(const uint8_t* source, int32_t sourceFormat, uint8_t* destination, int32_t destinationFormat,
                         int32_t width, int32_t height);

// Decompresses into `rgba32` (width x height x 4 bytes) through the texture layer's decoder
// (`TextureImageServices::decompress`), or fills it with opaque white when decompression is not
// possible; the image is defined either way.
void DecompressTextureImage(const uint8_t* source, size_t sourceSize, int32_t width, int32_t height, int32_t format,
                            uint8_t* rgba32);

#pragma once

#include <cstddef>
#include <cstdint>

// The one place that drives libpng's writer: screenshots (PNGFileWriter) and the texture layer's
// PNG encoder both hand it bottom-up rows of 8-bit RGB or RGBA pixels and a byte sink.

// Takes the next bytes of the PNG stream; false stops the encoding as failed.
using PNGByteSink = bool (*)(void* userData, const uint8_t* bytes, size_t count);

// Encodes width x height pixels of `channels` (3 RGB, 4 RGBA) bytes, row y starting at
// bottomRow + y x rowBytes. PNG rows run top-down, so the last row in memory is written first.
// compressionLevel is zlib's (-1 its default). False on bad arguments or any libpng error.
bool EncodePNGRows(const uint8_t* bottomRow, int32_t width, int32_t height, int32_t channels, size_t rowBytes,
                   int32_t compressionLevel, PNGByteSink sink, void* userData);

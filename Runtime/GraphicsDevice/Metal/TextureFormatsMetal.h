#pragma once

#include <cstddef>
#include <cstdint>

// How an engine texture format is stored on Metal: the pixel format, and the format the data
// is converted to first (the format itself when it uploads as it is).
struct MetalTextureFormat
{
    uint32_t pixelFormat;
    int32_t uploadFormat;
};
// colorSpace 1 picks the sRGB pixel format where there is one.
MetalTextureFormat GetMetalTextureFormat(int32_t format, int32_t colorSpace);

// The smallest level edge worth uploading for a format: 16 for 2-bit PVRTC, 8 for 4-bit PVRTC,
// 4 for the other block formats, 1 otherwise.
int32_t GetTextureFormatBlockSizeMetal(int32_t format);
bool IsCompressedTextureFormatMetal(int32_t format);
bool IsPVRTCTextureFormat(int32_t format);
// Bytes of one width x height image; 0 for an empty image or a format without size facts.
size_t CalculateImageSizeMetal(int32_t width, int32_t height, int32_t format);
// Bytes of one row of an uncompressed format; 0 for block formats.
size_t GetRowBytesFromWidthAndFormatMetal(int32_t width, int32_t format);
// The warning printed when a compressed format is decompressed for lack of support; null for
// formats without one.
const char* UnsupportedCompressedFormatWarning(int32_t format);

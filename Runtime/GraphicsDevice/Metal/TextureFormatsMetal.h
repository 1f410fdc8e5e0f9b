#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

// How an engine texture format is stored on Metal: the pixel format, and the format the data
// is converted to first (the format itself when it uploads as it is).
struct MetalTextureFormat
{
    uint32_t pixelFormat;
    int32_t uploadFormat;
};
// colorSpace 1 picks the sRGB pixel format where there is one.
MetalTextureFormat GetMetalTextureFormat(int32_t format, int32_t colorSpace);

bool IsPVRTCTextureFormat(int32_t format);
// The warning printed when a compressed format is decompressed for lack of support; null for
// formats without one.
const char* UnsupportedCompressedFormatWarning(int32_t format);

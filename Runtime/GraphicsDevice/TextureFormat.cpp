/*
 * Answers size and classification questions about texture formats from one table of pixel sizes
 * and from ranges of consecutive format numbers. The row size builds on the pixel size, and the
 * minimum size falls back to the block size. Nothing here keeps state. Because the ranges rely on
 * the numbering, adding or renumbering a format can change several answers at once.
 */
#include "Runtime/GraphicsDevice/TextureFormat.h"

namespace
{
// Indexed by format number, so the position of an entry is its meaning; entries left out at the
// end are zero-filled.
constexpr int32_t kBytesPerPixel[kTextureFormatTableSize] = {
    0,                       // 0
    1, 2, 3, 4, 4, 16, 2, 3, // 1 Alpha8 .. 8 BGR24
    2,                       // 9 Alpha16
    0, 0, 0,                 // 10-12 DXT
    2, 4,                    // 13 RGBA4444, 14 BGRA32
    2, 4, 8,                 // 15-17 half formats
    4, 8, 16,                // 18-20 float formats
    2,                       // 21 Packed16
    0,                       // 22
    12,                      // 23 RGBFloat
    // 24-61: compressed or without facts, 0
};

// Both ends count as inside.
bool InRange(TextureFormat format, TextureFormat first, TextureFormat last)
{
    return format >= first && format <= last;
}
}  // namespace

int32_t GetBytesPerPixel(TextureFormat format)
{
    // ABGR32 is 1000, far past the 62 entries, so it must be answered before the bounds check
    // below turns it into 0.
    if (format == kTexFormatABGR32)
        return 4;
    if (format < 0 || format >= kTextureFormatTableSize)
        return 0;
    return kBytesPerPixel[format];
}

int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format)
{
    // Widening happens before the multiplication: 200,000,000 pixels of 16 bytes give
    // 3,200,000,000, which does not fit in a signed 32-bit result.
    return int64_t(width) * GetBytesPerPixel(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    // RGBFloat (23) and ABGR32 (1000) fall outside the ranges and are refused. A true result does
    // not promise a pixel size: DXT1 passes, yet has 0 bytes per pixel.
    return InRange(format, 1, 22) || InRange(format, 30, 36) || InRange(format, 41, 61);
}

bool HasAlphaTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatARGB4444:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatAlpha16:
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatRGBA4444:
    case kTexFormatBGRA32:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGBA4:
    case kTexFormatATC_RGBA8:
    case kTexFormatETC2_RGBA1:
    case kTexFormatETC2_RGBA8: return true;
    // The ASTC RGBA formats are consecutive, 54 to 59; the ASTC RGB ones, 48 to 53, end up false
    // here.
    default: return InRange(format, kTexFormatASTC_RGBA_4x4, kTexFormatASTC_RGBA_12x12);
    }
}

bool IsHalfFormat(TextureFormat format)
{
    return InRange(format, kTexFormatRHalf, kTexFormatRGBAHalf);
}

bool IsFloatFormat(TextureFormat format)
{
    return format == kTexFormatARGBFloat || InRange(format, kTexFormatRFloat, kTexFormatRGBAFloat) ||
           format == kTexFormatRGBFloat;
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, 28, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatEAC_R, kTexFormatASTC_RGBA_12x12);
}

bool IsBlittableFormat(TextureFormat format)
{
    // A pixel size alone is not enough: Alpha16 has 2 bytes per pixel but is in none of these
    // ranges.
    return InRange(format, kTexFormatAlpha8, kTexFormatBGR24) || InRange(format, kTexFormatRGBA4444, kTexFormatPacked16) ||
           format == kTexFormatRGBFloat || format == kTexFormatABGR32;
}

int32_t GetTextureFormatBlockSize(TextureFormat format)
{
    // PVRTC and ASTC formats are compressed but not listed here, so a result of 1 does not mean
    // uncompressed.
    const bool block4x4 = InRange(format, kTexFormatDXT1, kTexFormatDXT5) ||
                          InRange(format, kTexFormatETC_RGB4, kTexFormatATC_RGBA8) ||
                          InRange(format, kTexFormatEAC_R, kTexFormatETC2_RGBA8);
    return block4x4 ? 4 : 1;
}

int32_t GetTextureFormatMinimumSize(TextureFormat format)
{
    // PVRTC has to be handled before the fallback, which would give it 1; DXT5, for example, falls
    // through and gets 4.
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return GetTextureFormatBlockSize(format);
}

bool IsDepthRenderTextureFormat(int32_t renderTextureFormat)
{
    return renderTextureFormat == 1 || renderTextureFormat == 3;
}

bool IsHalfOrDepthRenderTextureFormat(int32_t renderTextureFormat)
{
    // InRange accepts these numbers because TextureFormat is only an alias of int32_t; 1 here is
    // not Alpha8.
    return InRange(renderTextureFormat, 1, 3) || renderTextureFormat == 13 || renderTextureFormat == 15;
}

bool IsFloatRenderTextureFormat(int32_t renderTextureFormat)
{
    return renderTextureFormat == 11 || renderTextureFormat == 12 || renderTextureFormat == 14;
}

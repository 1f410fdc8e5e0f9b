#pragma once

#include <cstdint>

// The pixel format of every texture, image and upload: a signed 32-bit number, kept as a plain
// integer because it is read from files and numbers outside the list below must stay harmless
// (they have no facts: 0 bytes per pixel and no predicate holds).
using TextureFormat = int32_t;

constexpr TextureFormat kTexFormatAlpha8 = 1;
constexpr TextureFormat kTexFormatARGB4444 = 2;
constexpr TextureFormat kTexFormatRGB24 = 3;
constexpr TextureFormat kTexFormatRGBA32 = 4;
constexpr TextureFormat kTexFormatARGB32 = 5;
constexpr TextureFormat kTexFormatARGBFloat = 6;
constexpr TextureFormat kTexFormatRGB565 = 7;
constexpr TextureFormat kTexFormatBGR24 = 8;
constexpr TextureFormat kTexFormatAlpha16 = 9;
constexpr TextureFormat kTexFormatDXT1 = 10;
constexpr TextureFormat kTexFormatDXT3 = 11;
constexpr TextureFormat kTexFormatDXT5 = 12;
constexpr TextureFormat kTexFormatRGBA4444 = 13;
constexpr TextureFormat kTexFormatBGRA32 = 14;
constexpr TextureFormat kTexFormatRHalf = 15;
constexpr TextureFormat kTexFormatRGHalf = 16;
constexpr TextureFormat kTexFormatRGBAHalf = 17;
constexpr TextureFormat kTexFormatRFloat = 18;
constexpr TextureFormat kTexFormatRGFloat = 19;
constexpr TextureFormat kTexFormatRGBAFloat = 20;
constexpr TextureFormat kTexFormatPacked16 = 21;
constexpr TextureFormat kTexFormatRGBFloat = 23;  // internal only, never a texture's format
constexpr TextureFormat kTexFormatPVRTC_RGB2 = 30;
constexpr TextureFormat kTexFormatPVRTC_RGBA2 = 31;
constexpr TextureFormat kTexFormatPVRTC_RGB4 = 32;
constexpr TextureFormat kTexFormatPVRTC_RGBA4 = 33;
constexpr TextureFormat kTexFormatETC_RGB4 = 34;
constexpr TextureFormat kTexFormatATC_RGB4 = 35;
constexpr TextureFormat kTexFormatATC_RGBA8 = 36;
constexpr TextureFormat kTexFormatEAC_R = 41;
constexpr TextureFormat kTexFormatEAC_R_SIGNED = 42;
constexpr TextureFormat kTexFormatEAC_RG = 43;
constexpr TextureFormat kTexFormatEAC_RG_SIGNED = 44;
constexpr TextureFormat kTexFormatETC2_RGB = 45;
constexpr TextureFormat kTexFormatETC2_RGBA1 = 46;
constexpr TextureFormat kTexFormatETC2_RGBA8 = 47;
constexpr TextureFormat kTexFormatASTC_RGB_4x4 = 48;
constexpr TextureFormat kTexFormatASTC_RGB_5x5 = 49;
constexpr TextureFormat kTexFormatASTC_RGB_6x6 = 50;
constexpr TextureFormat kTexFormatASTC_RGB_8x8 = 51;
constexpr TextureFormat kTexFormatASTC_RGB_10x10 = 52;
constexpr TextureFormat kTexFormatASTC_RGB_12x12 = 53;
constexpr TextureFormat kTexFormatASTC_RGBA_4x4 = 54;
constexpr TextureFormat kTexFormatASTC_RGBA_5x5 = 55;
constexpr TextureFormat kTexFormatASTC_RGBA_6x6 = 56;
constexpr TextureFormat kTexFormatASTC_RGBA_8x8 = 57;
constexpr TextureFormat kTexFormatASTC_RGBA_10x10 = 58;
constexpr TextureFormat kTexFormatASTC_RGBA_12x12 = 59;
// A layout of the image code and its blitter only; never stored in data.
constexpr TextureFormat kTexFormatABGR32 = 1000;

// The per-format table covers 0..61; numbers above are unlisted (ABGR32 aside).
constexpr int kTextureFormatTableSize = 62;

// Bytes of one pixel; 0 for block-compressed and unlisted formats.
int32_t GetBytesPerPixel(TextureFormat format);
// Width times bytes per pixel, in 64 bits so that no width can wrap it; 0 for compressed formats.
int64_t GetRowBytesFromWidthAndFormat(int32_t width, TextureFormat format);
// Every owning image buffer is allocated this much longer than its pixels.
constexpr int32_t GetImagePaddingBytes()
{
    return 16;
}

bool IsValidTextureFormat(TextureFormat format);
bool HasAlphaTextureFormat(TextureFormat format);
bool IsHalfFormat(TextureFormat format);
bool IsFloatFormat(TextureFormat format);
bool IsCompressedTextureFormat(TextureFormat format);
// Whether the image code may address the pixels.
bool IsBlittableFormat(TextureFormat format);

// 4 for the formats stored in 4x4 blocks (DXT, ATC, ETC, EAC), 1 for every other number.
int32_t GetTextureFormatBlockSize(TextureFormat format);
// The smallest edge that storage for the format is rounded up to for upload or decompression.
int32_t GetTextureFormatMinimumSize(TextureFormat format);

// Predicates over render-texture format numbers (a numbering of their own).
bool IsDepthRenderTextureFormat(int32_t renderTextureFormat);
bool IsHalfOrDepthRenderTextureFormat(int32_t renderTextureFormat);
bool IsFloatRenderTextureFormat(int32_t renderTextureFormat);

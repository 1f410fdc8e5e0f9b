#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/TextureFormat.h"

// Byte sizes of images and mip chains. Computed in 64 bits: large float images pass 4 GiB
// (RGBAFloat 16384 x 16384 is exactly 4 GiB), and a caller that stores a size in 32 bits must
// see the real figure to refuse it rather than a wrapped one.

// One image (one mip level, one face or slice); 0 for an edge of 0 or below. The ETC, ETC2 and
// EAC rules count pixels, not rounded-up blocks: 6 x 6 ETC_RGB4 is 18 bytes, 6 x 6 DXT1 is 32.
uint64_t CalculateImageSize(int32_t width, int32_t height, TextureFormat format);
// Levels of a full chain: 1 + the highest set bit of the largest edge (0 when all are 0 or below).
int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth);
// The first levelCount levels, each edge halved per level and never below 1.
uint64_t CalculateMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t levelCount);
uint64_t CalculateFullMipChainSize(int32_t width, int32_t height, TextureFormat format);

/*
 * Computes the byte size of one image and sums such sizes over a mip chain. CalculateImageSize
 * picks one of three rules by format: whole blocks, bits per pixel over a minimum size, or rows
 * times row bytes. The chain functions call it once per distinct level, taking the level edges
 * from MipEdge.
 */
#include "Runtime/GraphicsDevice/TextureImageSize.h"

#include <algorithm>

namespace
{
// Division rounded up, so a partly covered block counts in full: 6 pixels with an edge of 4 give 9
// / 4 = 2. The 64-bit operands keep the addition from overflowing for any 32-bit edge.
uint64_t BlockCount(int64_t pixels, int64_t blockEdge)
{
    return uint64_t((pixels + blockEdge - 1) / blockEdge);
}

uint64_t BlockImageSize(int64_t width, int64_t height, int64_t blockEdge, uint64_t bytesPerBlock)
{
    return BlockCount(width, blockEdge) * BlockCount(height, blockEdge) * bytesPerBlock;
}

// Bits per pixel over a minimum storage size, rounded up to whole bytes.
uint64_t PixelRuleImageSize(int64_t width, int64_t height, int64_t minimumWidth, int64_t minimumHeight,
                            uint64_t bitsPerPixel)
{
    const uint64_t pixels = uint64_t(std::max(height, minimumHeight)) * uint64_t(std::max(width, minimumWidth));
    // Adding 7 rounds up to a whole byte: 5 x 5 at 4 bits is 100 bits, stored in 13 bytes.
    return (pixels * bitsPerPixel + 7) / 8;
}

// Relies on the six sizes of each family being consecutive enumerators in the order of kEdges. The
// 0 tells CalculateImageSize that the format is not ASTC.
int32_t ASTCBlockEdge(TextureFormat format)
{
    static const int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGB_12x12)
        return kEdges[format - kTexFormatASTC_RGB_4x4];
    if (format >= kTexFormatASTC_RGBA_4x4 && format <= kTexFormatASTC_RGBA_12x12)
        return kEdges[format - kTexFormatASTC_RGBA_4x4];
    return 0;
}

// Answers -1 for 0, which is what makes the mip count of an empty image 0.
int32_t HighestBitIndex(uint32_t value)
{
    int32_t index = -1;
    while (value != 0)
    {
        ++index;
        value >>= 1;
    }
    return index;
}

// The edge of a mip level; shifts past 31 would be undefined, and every such level is 1.
int32_t MipEdge(int32_t edge, int32_t level)
{
    return level >= 31 ? 1 : std::max(1, edge >> level);
}
}  // namespace

uint64_t CalculateImageSize(int32_t width, int32_t height, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int64_t w = width;
    const int64_t h = height;
    switch (format)
    {
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8: return BlockImageSize(w, h, 4, 16);
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4: return BlockImageSize(w, h, 4, 8);
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2: return PixelRuleImageSize(w, h, 16, 8, 2);
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4: return PixelRuleImageSize(w, h, 8, 8, 4);
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1: return PixelRuleImageSize(w, h, 4, 4, 4);
    case kTexFormatPacked16: return uint64_t(w) * uint64_t(h) * 2;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8: return PixelRuleImageSize(w, h, 4, 4, 8);
    default: break;
    }
    if (const int32_t edge = ASTCBlockEdge(format); edge != 0)
        return BlockImageSize(w, h, edge, 16);
    return uint64_t(h) * uint64_t(GetRowBytesFromWidthAndFormat(width, format));
}

int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth)
{
    // The 0 in the list keeps negative edges from becoming huge values in the unsigned cast. For
    // 256 x 64 x 1 the highest bit is 8, so there are 9 levels.
    const int32_t largest = std::max({width, height, depth, 0});
    return 1 + HighestBitIndex(uint32_t(largest));
}

uint64_t CalculateMipChainSize(int32_t width, int32_t height, TextureFormat format, int32_t levelCount)
{
    // A negative edge is as empty as a zero one: its chain must not come out as 1 x 1 levels.
    if (width <= 0 || height <= 0 || levelCount <= 0)
        return 0;
    uint64_t size = 0;
    int32_t level = 0;
    for (; level < levelCount; ++level)
    {
        const int32_t levelWidth = MipEdge(width, level);
        const int32_t levelHeight = MipEdge(height, level);
        size += CalculateImageSize(levelWidth, levelHeight, format);
        // Breaking here leaves level below levelCount, which is how the code after the loop knows
        // that levels remain. A 4 x 4 DXT1 chain of 5 levels adds 8 bytes three times, stops at
        // level 2, then adds 2 x 8 for a total of 40.
        if (levelWidth == 1 && levelHeight == 1)
            break;
    }
    // A stored level count may run far past the 1 x 1 level; those levels all have its size.
    if (level < levelCount)
        size += uint64_t(levelCount - level - 1) * CalculateImageSize(1, 1, format);
    return size;
}

uint64_t CalculateFullMipChainSize(int32_t width, int32_t height, TextureFormat format)
{
    return CalculateMipChainSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

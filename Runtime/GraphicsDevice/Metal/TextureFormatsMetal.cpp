#include "Runtime/GraphicsDevice/Metal/TextureFormatsMetal.h"

namespace
{
constexpr int32_t kRGBA32 = 4;
constexpr int32_t kRGBA4444 = 13;

int32_t BytesPerPixel(int32_t format)
{
    static const int32_t kBytes[21] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, 2, 4, 8, 4, 8, 16};
    return format >= 0 && format < 21 ? kBytes[format] : 0;
}

uint32_t BySpace(int32_t colorSpace, uint32_t sRGB, uint32_t linear) { return colorSpace == 1 ? sRGB : linear; }

size_t BlockImage(int32_t width, int32_t height, int32_t edge, size_t blockBytes)
{
    return static_cast<size_t>((width + edge - 1) / edge) * static_cast<size_t>((height + edge - 1) / edge) * blockBytes;
}

size_t BitsImage(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight, size_t bits)
{
    const size_t w = static_cast<size_t>(width > minWidth ? width : minWidth);
    const size_t h = static_cast<size_t>(height > minHeight ? height : minHeight);
    return (h * w * bits + 7) / 8;
}

int32_t ASTCBlockEdge(int32_t format)
{
    static const int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    if (format >= 48 && format <= 59)
        return kEdges[(format - 48) % 6];
    return 0;
}
}  // namespace

MetalTextureFormat GetMetalTextureFormat(int32_t format, int32_t colorSpace)
{
    switch (format)
    {
        case 1: return {1, format};
        case 2: return {42, kRGBA4444};
        case 3: case 5: case 8: return {BySpace(colorSpace, 71, 70), kRGBA32};
        case 4: return {BySpace(colorSpace, 71, 70), format};
        case 6: case 20: return {125, format};
        case 7: return {40, format};
        case 9: return {20, format};
        case 13: return {42, format};
        case 14: return {BySpace(colorSpace, 81, 80), format};
        case 15: return {25, format};
        case 16: return {65, format};
        case 17: return {115, format};
        case 18: return {55, format};
        case 19: return {105, format};
        case 30: return {BySpace(colorSpace, 161, 160), format};
        case 31: return {BySpace(colorSpace, 165, 164), format};
        case 32: return {BySpace(colorSpace, 163, 162), format};
        case 33: return {BySpace(colorSpace, 167, 166), format};
        case 41: return {170, format};
        case 42: return {172, format};
        case 43: return {174, format};
        case 44: return {176, format};
        case 45: return {BySpace(colorSpace, 181, 180), format};
        case 46: return {BySpace(colorSpace, 183, 182), format};
        case 47: return {BySpace(colorSpace, 179, 178), format};
        default: break;
    }
    if (format >= 48 && format <= 59)
    {
        static const uint32_t kSRGB[6] = {186, 188, 190, 194, 198, 200};
        static const uint32_t kLinear[6] = {204, 206, 208, 212, 216, 218};
        const int32_t row = (format - 48) % 6;
        return {BySpace(colorSpace, kSRGB[row], kLinear[row]), format};
    }
    return {0, format};
}

bool IsPVRTCTextureFormat(int32_t format) { return format >= 30 && format <= 33; }

bool IsCompressedTextureFormatMetal(int32_t format)
{
    return (format >= 10 && format <= 12) || (format >= 28 && format <= 36) || (format >= 41 && format <= 59);
}

int32_t GetTextureFormatBlockSizeMetal(int32_t format)
{
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    return IsCompressedTextureFormatMetal(format) ? 4 : 1;
}

size_t GetRowBytesFromWidthAndFormatMetal(int32_t width, int32_t format)
{
    return width > 0 ? static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel(format)) : 0;
}

size_t CalculateImageSizeMetal(int32_t width, int32_t height, int32_t format)
{
    if (width <= 0 || height <= 0)
        return 0;
    switch (format)
    {
        case 11: case 12: case 36: return BlockImage(width, height, 4, 16);
        case 10: case 35: return BlockImage(width, height, 4, 8);
        case 30: case 31: return BitsImage(width, height, 16, 8, 2);
        case 32: case 33: return BitsImage(width, height, 8, 8, 4);
        case 34: case 41: case 42: case 45: case 46: return BitsImage(width, height, 4, 4, 4);
        case 21: return static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
        case 43: case 44: case 47: return BitsImage(width, height, 4, 4, 8);
        default: break;
    }
    if (const int32_t edge = ASTCBlockEdge(format))
        return BlockImage(width, height, edge, 16);
    return static_cast<size_t>(height) * GetRowBytesFromWidthAndFormatMetal(width, format);
}

const char* UnsupportedCompressedFormatWarning(int32_t format)
{
    if (format >= 10 && format <= 12)
        return "WARNING: DXT texture format is not supported, decompressing texture\n";
    if (format >= 30 && format <= 33)
        return "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    if (format == 34)
        return "WARNING: ETC texture format is not supported, decompressing texture\n";
    if (format == 35 || format == 36)
        return "WARNING: ATC texture format is not supported, decompressing texture\n";
    if (format >= 41 && format <= 44)
        return "WARNING: EAC texture format is not supported, decompressing texture\n";
    if (format >= 45 && format <= 47)
        return "WARNING: ETC2 texture format is not supported, decompressing texture\n";
    if (format >= 48 && format <= 59)
        return "WARNING: ASTC texture format is not supported, decompressing texture\n";
    return nullptr;
}

/*
 * Maps the engine's texture format numbers to Metal pixel formats and names the compressed
 * families that have to be decompressed. An upload takes the pixel format and the format its data
 * must have from GetMetalTextureFormat, and converts when the latter differs from the source.
 */
#include "Runtime/GraphicsDevice/Metal/TextureFormatsMetal.h"

namespace
{
constexpr int32_t kRGBA32 = 4;
constexpr int32_t kRGBA4444 = 13;


// Just the value 1 selects sRGB; any other colour space is treated as linear. Mind the argument
// order, sRGB first.
uint32_t BySpace(int32_t colorSpace, uint32_t sRGB, uint32_t linear) { return colorSpace == 1 ? sRGB : linear; }



int32_t ASTCBlockEdge(int32_t format)
{
    static const int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    if (format >= 48 && format <= 59)
        return kEdges[(format - 48) % 6];
    return 0;
}
}  // namespace

// Returns the Metal pixel format and the format the data is uploaded as. The second differs from
// the input for 2, 3, 5 and 8, the same sources ConvertTextureImage accepts. Whether the device
// supports a compressed format is not checked here.
MetalTextureFormat GetMetalTextureFormat(int32_t format, int32_t colorSpace)
{
    switch (format)
    {
        case 1: return {1, format};
        case 2: return {42, kRGBA4444};
        // With colour space 0, RGB24 (3) gives {70, 4}: pixel format 70, with the data first
        // expanded to RGBA32.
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
    // The twelve formats are two runs of six that share block sizes, so 50 and 56 both give row 2:
    // 190 for sRGB, 208 for linear. Tables are used because Metal's numbers have gaps.
    if (format >= 48 && format <= 59)
    {
        static const uint32_t kSRGB[6] = {186, 188, 190, 194, 198, 200};
        static const uint32_t kLinear[6] = {204, 206, 208, 212, 216, 218};
        const int32_t row = (format - 48) % 6;
        return {BySpace(colorSpace, kSRGB[row], kLinear[row]), format};
    }
    // Pixel format 0 means Metal has no match; the DXT formats 10 to 12 end up here, for example.
    return {0, format};
}

bool IsPVRTCTextureFormat(int32_t format) { return format >= 30 && format <= 33; }

// Returns null for formats outside these compressed families, so the result must be checked before
// printing. The texts end in a newline and are compared literally by the ASTC upload test.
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

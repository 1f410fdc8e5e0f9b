/*
 * Serves questions about texture formats through a replaceable table of function pointers, and
 * supplies the default table. SizeOf is the shared base: both the image size and the blit start
 * from its entry for a format number. The blit decodes a texel to four floats and encodes it
 * again, with shortcuts for equal formats and for plain byte swaps. Callers reach the active table
 * through GetTextureImageServices; IsUnsupportedCompressedFormat goes the same way, so an
 * installed replacement changes its answer too.
 */
#include "Runtime/GraphicsDevice/TextureImageServices.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Math/HalfConversion.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kFormatCount = 62;

// Size of one texel (uncompressed) or of one block (compressed); a format without an entry
// has a size of 0.
struct FormatSize
{
    // Nonzero marks an uncompressed format, and blockBytes is nonzero for a compressed one; no
    // entry sets both. When both are 0 the format is unknown.
    uint8_t pixelBytes;
    uint8_t blockWidth;
    uint8_t blockHeight;
    uint8_t blockBytes;
    // Smallest stored size in pixels (PVRTC stores at least two blocks each way).
    uint8_t minWidth;
    uint8_t minHeight;
};

FormatSize SizeOf(int32_t format)
{
    switch (format)
    {
    case 1: return {1, 1, 1, 0, 1, 1};
    case 2: case 7: case 9: case 13: case 15: return {2, 1, 1, 0, 1, 1};
    case 3: case 8: return {3, 1, 1, 0, 1, 1};
    case 4: case 5: case 14: case 16: case 18: return {4, 1, 1, 0, 1, 1};
    case 17: case 19: return {8, 1, 1, 0, 1, 1};
    case 23: return {12, 1, 1, 0, 1, 1};
    case 6: case 20: return {16, 1, 1, 0, 1, 1};
    case 10: case 34: case 35: case 41: case 42: case 45: case 46: return {0, 4, 4, 8, 4, 4};
    case 11: case 12: case 36: case 43: case 44: case 47: return {0, 4, 4, 16, 4, 4};
    case 30: case 31: return {0, 8, 4, 8, 16, 8};
    case 32: case 33: return {0, 4, 4, 8, 8, 8};
    default: break;
    }
    if (format >= 48 && format <= 59)
    {
        static constexpr uint8_t kASTCBlocks[6] = {4, 5, 6, 8, 10, 12};
        // Two runs of six formats share the same block edges, so the remainder picks the edge: 48
        // and 54 both give 4, and 56 gives index 2, a 6 x 6 block. A block takes 16 bytes whatever
        // its edge.
        const uint8_t side = kASTCBlocks[(format - 48) % 6];
        return {0, side, side, 16, side, side};
    }
    return {0, 0, 0, 0, 0, 0};
}

size_t BuiltinImageSize(int32_t width, int32_t height, int32_t format)
{
    const FormatSize size = SizeOf(format);
    if (width <= 0 || height <= 0)
        return 0;
    if (size.pixelBytes != 0)
        return static_cast<size_t>(width) * static_cast<size_t>(height) * size.pixelBytes;
    if (size.blockBytes == 0)
        return 0;
    // Small images are raised to the minimum before rounding up to whole blocks. A 4 x 4 image of
    // format 30 counts as 16 x 8, which is 2 x 2 blocks of 8 bytes, so 32 bytes. For format 10 a 6
    // x 6 image also needs 2 x 2 blocks.
    const size_t w = static_cast<size_t>(std::max<int32_t>(width, size.minWidth));
    const size_t h = static_cast<size_t>(std::max<int32_t>(height, size.minHeight));
    return ((w + size.blockWidth - 1) / size.blockWidth) * ((h + size.blockHeight - 1) / size.blockHeight) *
           size.blockBytes;
}

bool BuiltinIsCompressed(int32_t format)
{
    // Wider than the block entries in SizeOf: 28 and 29 count as compressed here, but their image
    // size is 0 and FormatFamily gives them the generic name.
    return (format >= 10 && format <= 12) || (format >= 28 && format <= 36) || (format >= 41 && format <= 59);
}

int32_t BuiltinBlockSize(int32_t format)
{
    switch (format)
    {
    // These four answer the minimum stored width from SizeOf, not the width of a single block.
    case 30: case 31: return 16;
    case 32: case 33: return 8;
    default: return BuiltinIsCompressed(format) ? 4 : 1;
    }
}

const char* FormatFamily(int32_t format)
{
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format == 35 || format == 36)
        return "ATC";
    if (format == 34)
        return "ETC";
    if (format >= 41 && format <= 47)
        return "ETC2";
    if (format >= 48 && format <= 59)
        return "ASTC";
    return "compressed";
}

void BuiltinPrintWarning(int32_t format)
{
    PrintConsole("WARNING: %s texture format is not supported, decompressing texture\n", FormatFamily(format));
}

bool BuiltinDecompress(int32_t, int32_t, int32_t, const uint8_t*, size_t, uint8_t*) { return false; }

int32_t BuiltinRenderTextureColorFormat(int32_t) { return -1; }

// Converts by moving the exponent from a bias of 127 to one of 15 and cutting the mantissa from 23
// bits to 10. For example, 1.0f has a stored exponent of 127, which becomes 15, and the result is
// 0x3C00.
uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity and NaN share this exponent. Setting 0x200 keeps a NaN's mantissa nonzero; without
    // it the result would read as infinity.
    if (((bits >> 23) & 0xFF) == 0xFF)
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa != 0 ? 0x200u : 0u));
    if (exponent >= 31)
        return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent <= 0)
    {
        // Exponent -10 is the last one that can still round up to the smallest subnormal: the
        // shift is then 24, which leaves 0, and the rounding bit adds 1. Anything smaller becomes
        // a zero that keeps its sign.
        if (exponent < -10)
            return sign;
        // A subnormal half has no implied leading 1, so the float's hidden bit is made explicit
        // before shifting. For 2^-15 the exponent is 0 and the shift 14, giving 0x200. Rounding
        // 0x3FF up gives 0x400, which is correctly the smallest normal half.
        const uint32_t full = mantissa | 0x800000u;
        const uint32_t shift = static_cast<uint32_t>(14 - exponent);
        uint32_t half = full >> shift;
        if ((full >> (shift - 1)) & 1u)
            ++half;
        return static_cast<uint16_t>(sign | half);
    }
    // The carry can also reach infinity: 65520 gives 0x7BFF with the rounding bit set, so it ends
    // as 0x7C00.
    uint32_t half = (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    if (mantissa & 0x1000u)
        ++half;  // round half up; may carry into the exponent, which is the right result
    return static_cast<uint16_t>(sign | half);
}

float Unorm(uint32_t value, uint32_t max) { return static_cast<float>(value) / static_cast<float>(max); }

// Clamps to 0..1 and rounds to the nearest step, since the cast alone would truncate: 0.5 with a
// max of 255 is 127.5, plus 0.5 gives 128.
uint32_t ToUnorm(float value, uint32_t max)
{
    const float clamped = std::min(std::max(value, 0.0f), 1.0f);
    return static_cast<uint32_t>(clamped * static_cast<float>(max) + 0.5f);
}

// Goes through memcpy because p may have any alignment; rows of 2-byte texels need not start on an
// even address. The bytes are taken in the host's order.
uint16_t Load16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void Store16(uint8_t* p, uint32_t v)
{
    const uint16_t s = static_cast<uint16_t>(v);
    std::memcpy(p, &s, 2);
}

float LoadFloat(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreFloat(uint8_t* p, float v) { std::memcpy(p, &v, 4); }

// One texel as RGBA floats. Single-channel and two-channel formats read as GL samples them
// (missing colour 0, missing alpha 1); alpha-only reads as black with that alpha.
bool DecodeTexel(int32_t format, const uint8_t* p, float rgba[4])
{
    // The defaults go in first, so each case writes only the channels its format stores. Integer
    // formats come out in 0..1, while half and float formats pass their values through and may lie
    // outside it.
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    rgba[3] = 1.0f;
    switch (format)
    {
    case 1: rgba[3] = Unorm(p[0], 255); return true;
    case 2: { const uint16_t v = Load16(p); rgba[3] = Unorm(v >> 12, 15); rgba[0] = Unorm((v >> 8) & 15, 15); rgba[1] = Unorm((v >> 4) & 15, 15); rgba[2] = Unorm(v & 15, 15); return true; }
    case 3: for (int i = 0; i < 3; ++i) rgba[i] = Unorm(p[i], 255); return true;
    case 4: for (int i = 0; i < 4; ++i) rgba[i] = Unorm(p[i], 255); return true;
    case 5: rgba[3] = Unorm(p[0], 255); for (int i = 0; i < 3; ++i) rgba[i] = Unorm(p[i + 1], 255); return true;
    case 6: rgba[3] = LoadFloat(p); for (int i = 0; i < 3; ++i) rgba[i] = LoadFloat(p + 4 + 4 * i); return true;
    case 7: { const uint16_t v = Load16(p); rgba[0] = Unorm(v >> 11, 31); rgba[1] = Unorm((v >> 5) & 63, 63); rgba[2] = Unorm(v & 31, 31); return true; }
    case 8: for (int i = 0; i < 3; ++i) rgba[i] = Unorm(p[2 - i], 255); return true;
    case 9: rgba[0] = Unorm(Load16(p), 65535); return true;
    case 13: { const uint16_t v = Load16(p); rgba[0] = Unorm(v >> 12, 15); rgba[1] = Unorm((v >> 8) & 15, 15); rgba[2] = Unorm((v >> 4) & 15, 15); rgba[3] = Unorm(v & 15, 15); return true; }
    case 14: rgba[0] = Unorm(p[2], 255); rgba[1] = Unorm(p[1], 255); rgba[2] = Unorm(p[0], 255); rgba[3] = Unorm(p[3], 255); return true;
    case 15: rgba[0] = ConvertHalfToFloat(Load16(p)); return true;
    case 16: rgba[0] = ConvertHalfToFloat(Load16(p)); rgba[1] = ConvertHalfToFloat(Load16(p + 2)); return true;
    case 17: for (int i = 0; i < 4; ++i) rgba[i] = ConvertHalfToFloat(Load16(p + 2 * i)); return true;
    case 18: rgba[0] = LoadFloat(p); return true;
    case 19: rgba[0] = LoadFloat(p); rgba[1] = LoadFloat(p + 4); return true;
    case 20: for (int i = 0; i < 4; ++i) rgba[i] = LoadFloat(p + 4 * i); return true;
    default: return false;
    }
}

// The mirror of DecodeTexel: a format's bit positions must match in both, or a round trip would
// swap channels. Channels the format lacks are dropped. Integer formats clamp through ToUnorm, but
// half and float formats do not. Pure red in format 7 is 31 << 11, or 0xF800. An unknown format
// returns false with nothing written.
bool EncodeTexel(int32_t format, const float rgba[4], uint8_t* p)
{
    switch (format)
    {
    case 1: p[0] = static_cast<uint8_t>(ToUnorm(rgba[3], 255)); return true;
    case 2: Store16(p, (ToUnorm(rgba[3], 15) << 12) | (ToUnorm(rgba[0], 15) << 8) | (ToUnorm(rgba[1], 15) << 4) | ToUnorm(rgba[2], 15)); return true;
    case 3: for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(ToUnorm(rgba[i], 255)); return true;
    case 4: for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(ToUnorm(rgba[i], 255)); return true;
    case 5: p[0] = static_cast<uint8_t>(ToUnorm(rgba[3], 255)); for (int i = 0; i < 3; ++i) p[i + 1] = static_cast<uint8_t>(ToUnorm(rgba[i], 255)); return true;
    case 6: StoreFloat(p, rgba[3]); for (int i = 0; i < 3; ++i) StoreFloat(p + 4 + 4 * i, rgba[i]); return true;
    case 7: Store16(p, (ToUnorm(rgba[0], 31) << 11) | (ToUnorm(rgba[1], 63) << 5) | ToUnorm(rgba[2], 31)); return true;
    case 8: for (int i = 0; i < 3; ++i) p[2 - i] = static_cast<uint8_t>(ToUnorm(rgba[i], 255)); return true;
    case 9: Store16(p, ToUnorm(rgba[0], 65535)); return true;
    case 13: Store16(p, (ToUnorm(rgba[0], 15) << 12) | (ToUnorm(rgba[1], 15) << 8) | (ToUnorm(rgba[2], 15) << 4) | ToUnorm(rgba[3], 15)); return true;
    case 14: p[2] = static_cast<uint8_t>(ToUnorm(rgba[0], 255)); p[1] = static_cast<uint8_t>(ToUnorm(rgba[1], 255)); p[0] = static_cast<uint8_t>(ToUnorm(rgba[2], 255)); p[3] = static_cast<uint8_t>(ToUnorm(rgba[3], 255)); return true;
    case 15: Store16(p, FloatToHalf(rgba[0])); return true;
    case 16: Store16(p, FloatToHalf(rgba[0])); Store16(p + 2, FloatToHalf(rgba[1])); return true;
    case 17: for (int i = 0; i < 4; ++i) Store16(p + 2 * i, FloatToHalf(rgba[i])); return true;
    case 18: StoreFloat(p, rgba[0]); return true;
    case 19: StoreFloat(p, rgba[0]); StoreFloat(p + 4, rgba[1]); return true;
    case 20: for (int i = 0; i < 4; ++i) StoreFloat(p + 4 * i, rgba[i]); return true;
    default: return false;
    }
}

// The byte-order swaps of the 8-bit four-channel formats, which the uploads convert most.
bool BlitSwizzledBytes(const ImageReference& source, ImageReference& destination)
{
    // order[c] is the source byte that lands in output byte c. From format 5 to 4, the bytes A R G
    // B are read at 1, 2, 3, 0 and come out as R G B A. The swap between 4 and 14 is its own
    // inverse, so one order serves both directions. Other pairs return false before any write and
    // take the general path.
    int order[4];
    if (source.format == 5 && destination.format == 4)
        order[0] = 1, order[1] = 2, order[2] = 3, order[3] = 0;
    else if (source.format == 4 && destination.format == 5)
        order[0] = 3, order[1] = 0, order[2] = 1, order[3] = 2;
    else if ((source.format == 14 && destination.format == 4) || (source.format == 4 && destination.format == 14))
        order[0] = 2, order[1] = 1, order[2] = 0, order[3] = 3;
    else
        return false;
    for (int32_t y = 0; y < source.height; ++y)
    {
        const uint8_t* in = source.data + static_cast<size_t>(y) * source.rowBytes;
        uint8_t* out = destination.data + static_cast<size_t>(y) * destination.rowBytes;
        for (int32_t x = 0; x < source.width; ++x, in += 4, out += 4)
            for (int c = 0; c < 4; ++c)
                out[c] = in[order[c]];
    }
    return true;
}

bool BuiltinBlitImage(const ImageReference& source, ImageReference& destination)
{
    if (source.data == nullptr || destination.data == nullptr || source.width != destination.width ||
        source.height != destination.height)
        return false;
    const size_t inBytes = SizeOf(source.format).pixelBytes;
    const size_t outBytes = SizeOf(destination.format).pixelBytes;
    float probe[4];
    // Tries the conversion on the first texel, so the loops below can ignore the return values. A
    // size alone is not enough: format 23 has one but no decode or encode case, and is refused
    // here. The encode writes to the destination only when it succeeds, so a false result leaves
    // the destination untouched.
    if (inBytes == 0 || outBytes == 0 || !DecodeTexel(source.format, source.data, probe) ||
        !EncodeTexel(destination.format, probe, destination.data))
        return false;
    if (source.format == destination.format)
    {
        // Copies row by row because the two strides may differ; only the texels are copied, and
        // any padding at the end of a destination row keeps its bytes.
        for (int32_t y = 0; y < source.height; ++y)
            std::memcpy(destination.data + static_cast<size_t>(y) * destination.rowBytes,
                        source.data + static_cast<size_t>(y) * source.rowBytes, inBytes * source.width);
        return true;
    }
    if (BlitSwizzledBytes(source, destination))
        return true;
    for (int32_t y = 0; y < source.height; ++y)
    {
        const uint8_t* in = source.data + static_cast<size_t>(y) * source.rowBytes;
        uint8_t* out = destination.data + static_cast<size_t>(y) * destination.rowBytes;
        for (int32_t x = 0; x < source.width; ++x, in += inBytes, out += outBytes)
        {
            float rgba[4];
            DecodeTexel(source.format, in, rgba);
            EncodeTexel(destination.format, rgba, out);
        }
    }
    return true;
}

// The entries are positional and must follow the field order of the struct. The block size and the
// render-texture lookup have the same signature, so swapping those two would still compile.
const TextureImageServices kBuiltinServices = {
    BuiltinImageSize,          BuiltinBlockSize,  BuiltinIsCompressed,
    BuiltinPrintWarning,       BuiltinDecompress, BuiltinBlitImage,
    BuiltinRenderTextureColorFormat,
};

const TextureImageServices* gServices = &kBuiltinServices;
}  // namespace

const TextureImageServices& GetTextureImageServices() { return *gServices; }

const TextureImageServices& GetBuiltinTextureImageServices() { return kBuiltinServices; }

// Keeps the pointer, not a copy, so the table must outlive its use here. A reference obtained
// earlier from GetTextureImageServices still names the previous table.
void SetTextureImageServices(const TextureImageServices* services)
{
    gServices = services != nullptr ? services : &kBuiltinServices;
}

bool IsUnsupportedCompressedFormat(const GraphicsCaps& caps, int32_t format)
{
    // The range test has to come first, because format indexes the caps table; numbers below 0 or
    // from 62 up answer false.
    return format >= 0 && format < kFormatCount && GetTextureImageServices().isCompressedFormat(format) &&
           !caps.supportsTextureFormat[format];
}

// Halves the largest edge until it reaches 1: 10 x 5 goes 10, 5, 2, 1 and gives 4 levels. A depth
// of 0 counts as 1, so the result is at least 1 even when no edge is positive.
int32_t CalculateMipLevelCountGLES(int32_t width, int32_t height, int32_t depth)
{
    int32_t largest = std::max(std::max(width, height), std::max(depth, 1));
    int32_t count = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++count;
    }
    return count;
}

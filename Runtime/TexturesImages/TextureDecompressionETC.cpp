// ETC1 and ETC2 colour blocks (individual, differential, T, H and planar modes, punch-through
// alpha) and EAC alpha blocks, walked 4 x 4 block by block straight into the RGBA32 destination.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "Runtime/TexturesImages/TextureDecompressionFamilies.h"

namespace
{
// Intensity modifiers by table and pixel index (index bits msb:lsb 00 +small, 01 +large,
// 10 -small, 11 -large).
constexpr int kModifiers[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},
                                  {13, 42, -13, -42}, {18, 60, -18, -60}, {24, 80, -24, -80},
                                  {33, 106, -33, -106}, {47, 183, -47, -183}};
// Punch-through blocks without the opaque bit: index 10 is transparent and index 00 unmodified.
constexpr int kModifiersNonOpaque[8][4] = {{0, 8, 0, -8},     {0, 17, 0, -17},   {0, 29, 0, -29},
                                           {0, 42, 0, -42},   {0, 60, 0, -60},   {0, 80, 0, -80},
                                           {0, 106, 0, -106}, {0, 183, 0, -183}};
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

inline uint32_t Clamp255(int value)
{
    return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// One RGBA32 pixel as the 32-bit word whose bytes in memory are R, G, B, A.
inline uint32_t Pack(int r, int g, int b, uint32_t a = 255)
{
    return Clamp255(r) | Clamp255(g) << 8 | Clamp255(b) << 16 | a << 24;
}

inline int Bits(uint64_t word, int shift, int count)
{
    return static_cast<int>((word >> shift) & ((uint64_t(1) << count) - 1));
}
inline int Expand4(int v) { return v * 17; }
inline int Expand5(int v) { return (v << 3) | (v >> 2); }
inline int Expand6(int v) { return (v << 2) | (v >> 4); }
inline int Expand7(int v) { return (v << 1) | (v >> 6); }

inline uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return __builtin_bswap64(word);
}

// The 8 bytes at offset, bytes past the source read as zero.
inline uint64_t ReadBlockWord(const uint8_t* source, size_t sourceSize, size_t offset)
{
    if (offset <= sourceSize && sourceSize - offset >= 8)
        return ReadBigEndian64(source + offset);
    uint8_t bytes[8] = {};
    if (offset < sourceSize)
        std::memcpy(bytes, source + offset, sourceSize - offset);
    return ReadBigEndian64(bytes);
}

// Pixels are numbered down the columns: pixel (x, y) is bit x * 4 + y of each index half.
inline int PixelIndex(uint64_t word, int x, int y)
{
    const int i = x * 4 + y;
    return static_cast<int>(((word >> (16 + i)) & 1) << 1 | ((word >> i) & 1));
}

// Four paint colours chosen per pixel by its 2-bit index (T and H modes).
void WritePaintColours(uint64_t word, const uint32_t paint[4], uint32_t out[16])
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            out[y * 4 + x] = paint[PixelIndex(word, x, y)];
}

void DecodeTMode(uint64_t word, bool transparentIndex2, uint32_t out[16])
{
    const int r1 = Expand4(Bits(word, 59, 2) << 2 | Bits(word, 56, 2));
    const int g1 = Expand4(Bits(word, 52, 4));
    const int b1 = Expand4(Bits(word, 48, 4));
    const int r2 = Expand4(Bits(word, 44, 4));
    const int g2 = Expand4(Bits(word, 40, 4));
    const int b2 = Expand4(Bits(word, 36, 4));
    const int d = kDistances[Bits(word, 34, 2) << 1 | Bits(word, 32, 1)];
    uint32_t paint[4] = {Pack(r1, g1, b1), Pack(r2 + d, g2 + d, b2 + d), Pack(r2, g2, b2), Pack(r2 - d, g2 - d, b2 - d)};
    if (transparentIndex2)
        paint[2] = 0;
    WritePaintColours(word, paint, out);
}

void DecodeHMode(uint64_t word, bool transparentIndex2, uint32_t out[16])
{
    const int r1 = Bits(word, 59, 4);
    const int g1 = Bits(word, 56, 3) << 1 | Bits(word, 52, 1);
    const int b1 = Bits(word, 51, 1) << 3 | Bits(word, 47, 3);
    const int r2 = Bits(word, 43, 4);
    const int g2 = Bits(word, 39, 4);
    const int b2 = Bits(word, 35, 4);
    // The distance's lowest bit is not stored: it is the order of the two base colours.
    const int order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int d = kDistances[Bits(word, 34, 1) << 2 | Bits(word, 32, 1) << 1 | order];
    const int c1[3] = {Expand4(r1), Expand4(g1), Expand4(b1)};
    const int c2[3] = {Expand4(r2), Expand4(g2), Expand4(b2)};
    uint32_t paint[4] = {Pack(c1[0] + d, c1[1] + d, c1[2] + d), Pack(c1[0] - d, c1[1] - d, c1[2] - d),
                         Pack(c2[0] + d, c2[1] + d, c2[2] + d), Pack(c2[0] - d, c2[1] - d, c2[2] - d)};
    if (transparentIndex2)
        paint[2] = 0;
    WritePaintColours(word, paint, out);
}

void DecodePlanarMode(uint64_t word, uint32_t out[16])
{
    const int ro = Expand6(Bits(word, 57, 6));
    const int go = Expand7(Bits(word, 56, 1) << 6 | Bits(word, 49, 6));
    const int bo = Expand6(Bits(word, 48, 1) << 5 | Bits(word, 43, 2) << 3 | Bits(word, 39, 3));
    const int rh = Expand6(Bits(word, 34, 5) << 1 | Bits(word, 32, 1));
    const int gh = Expand7(Bits(word, 25, 7));
    const int bh = Expand6(Bits(word, 19, 6));
    const int rv = Expand6(Bits(word, 13, 6));
    const int gv = Expand7(Bits(word, 6, 7));
    const int bv = Expand6(Bits(word, 0, 6));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            out[y * 4 + x] = Pack((x * (rh - ro) + y * (rv - ro) + 4 * ro + 2) >> 2,
                                  (x * (gh - go) + y * (gv - go) + 4 * go + 2) >> 2,
                                  (x * (bh - bo) + y * (bv - bo) + 4 * bo + 2) >> 2);
}

// A sub-block's four palette entries from its base colour, one 32-bit lane each: the bytes added
// and the bytes subtracted per table (red, green and blue; alpha untouched).
struct ModifierVectors
{
    __m128i add;
    __m128i subtract;
};

const ModifierVectors* ModifierVectorsFor(bool nonOpaque)
{
    static const auto tables = [] {
        struct Tables
        {
            ModifierVectors opaque[8];
            ModifierVectors nonOpaque[8];
        } result;
        for (int t = 0; t < 8; ++t)
            for (int kind = 0; kind < 2; ++kind)
            {
                alignas(16) uint8_t add[16] = {};
                alignas(16) uint8_t subtract[16] = {};
                for (int i = 0; i < 4; ++i)
                {
                    const int m = (kind == 0 ? kModifiers : kModifiersNonOpaque)[t][i];
                    for (int c = 0; c < 3; ++c)
                        (m >= 0 ? add : subtract)[i * 4 + c] = uint8_t(m >= 0 ? m : -m);
                }
                ModifierVectors& vectors = kind == 0 ? result.opaque[t] : result.nonOpaque[t];
                vectors.add = _mm_load_si128(reinterpret_cast<const __m128i*>(add));
                vectors.subtract = _mm_load_si128(reinterpret_cast<const __m128i*>(subtract));
            }
        return result;
    }();
    return nonOpaque ? tables.nonOpaque : tables.opaque;
}

// An ETC2 RGB block (ETC1 blocks are the individual and differential modes); with punchThrough
// the differential bit is the opaque bit and there is no individual mode.
void DecodeColourBlock(uint64_t word, bool punchThrough, uint32_t out[16])
{
    const bool differentialOrOpaque = Bits(word, 33, 1) != 0;
    int base[2][3];
    if (!punchThrough && !differentialOrOpaque)
    {
        base[0][0] = Expand4(Bits(word, 60, 4));
        base[1][0] = Expand4(Bits(word, 56, 4));
        base[0][1] = Expand4(Bits(word, 52, 4));
        base[1][1] = Expand4(Bits(word, 48, 4));
        base[0][2] = Expand4(Bits(word, 44, 4));
        base[1][2] = Expand4(Bits(word, 40, 4));
    }
    else
    {
        const bool transparentIndex2 = punchThrough && !differentialOrOpaque;
        int first[3];
        int second[3];
        for (int c = 0; c < 3; ++c)
        {
            first[c] = Bits(word, 59 - 8 * c, 5);
            const int delta = Bits(word, 56 - 8 * c, 3);
            second[c] = first[c] + (delta >= 4 ? delta - 8 : delta);
        }
        // A second colour outside 0-31 selects the modes ETC1 lacked: red T, green H, blue planar.
        if (second[0] < 0 || second[0] > 31)
            return DecodeTMode(word, transparentIndex2, out);
        if (second[1] < 0 || second[1] > 31)
            return DecodeHMode(word, transparentIndex2, out);
        if (second[2] < 0 || second[2] > 31)
            return DecodePlanarMode(word, out);
        for (int c = 0; c < 3; ++c)
        {
            base[0][c] = Expand5(first[c]);
            base[1][c] = Expand5(second[c]);
        }
    }
    const bool transparentIndex2 = punchThrough && !differentialOrOpaque;
    const ModifierVectors* modifiers = ModifierVectorsFor(transparentIndex2);
    const int tables[2] = {Bits(word, 37, 3), Bits(word, 34, 3)};
    alignas(16) uint32_t palette[2][4];
    for (int s = 0; s < 2; ++s)
    {
        // Saturating byte arithmetic is the clamp to 0-255; the alpha byte stays 255.
        const __m128i baseColour = _mm_set1_epi32(int(Pack(base[s][0], base[s][1], base[s][2])));
        const ModifierVectors& m = modifiers[tables[s]];
        __m128i entries = _mm_subs_epu8(_mm_adds_epu8(baseColour, m.add), m.subtract);
        if (transparentIndex2)
            entries = _mm_and_si128(entries, _mm_setr_epi32(-1, -1, 0, -1));
        _mm_store_si128(reinterpret_cast<__m128i*>(palette[s]), entries);
    }
    const bool flip = Bits(word, 32, 1) != 0;
    const uint32_t* entries = palette[0];
    const uint32_t low = uint32_t(word) & 0xFFFF, high = uint32_t(word >> 16) & 0xFFFF;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int i = x * 4 + y;
            const uint32_t subBlock = flip ? uint32_t(y >> 1) : uint32_t(x >> 1);
            out[y * 4 + x] = entries[subBlock << 2 | ((high >> i) & 1) << 1 | ((low >> i) & 1)];
        }
}

// An EAC block's 8-bit alpha into byte 3 of the block's pixels.
void DecodeAlphaBlock(uint64_t word, uint32_t pixels[16])
{
    const int base = Bits(word, 56, 8);
    const int multiplier = Bits(word, 52, 4);
    const int* modifiers = kAlphaModifiers[Bits(word, 48, 4)];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int index = Bits(word, 45 - 3 * (x * 4 + y), 3);
            uint32_t& pixel = pixels[y * 4 + x];
            pixel = (pixel & 0x00FFFFFFu) | Clamp255(base + modifiers[index] * multiplier) << 24;
        }
}
}  // namespace

void DecodeETCImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                    int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    const bool punchThrough = format == kTexFormatETC2_RGBA1;
    const bool withAlpha = format == kTexFormatETC2_RGBA8;
    const size_t blockBytes = withAlpha ? 16 : 8;
    const size_t colourOffset = withAlpha ? 8 : 0;
    const int64_t blocksAcross = (int64_t(width) + 3) / 4;
    const int64_t blocksDown = (int64_t(height) + 3) / 4;
    // Blocks wholly outside the destination write nothing, so the walk stops at its edge.
    const int64_t columns = std::min<int64_t>(blocksAcross, (int64_t(destinationWidth) + 3) / 4);
    const int64_t rows = std::min<int64_t>(blocksDown, (int64_t(destinationHeight) + 3) / 4);
    const size_t pitch = size_t(destinationWidth) * 4;
    uint32_t pixels[16];
    for (int64_t by = 0; by < rows; ++by)
    {
        const int32_t rowCount = static_cast<int32_t>(std::min<int64_t>(4, destinationHeight - 4 * by));
        const size_t rowStart = size_t(by) * size_t(blocksAcross) * blockBytes;
        uint8_t* out = destination + size_t(by) * 4 * pitch;
        for (int64_t bx = 0; bx < columns; ++bx, out += 16)
        {
            const size_t offset = rowStart + size_t(bx) * blockBytes;
            DecodeColourBlock(ReadBlockWord(source, sourceSize, offset + colourOffset), punchThrough, pixels);
            if (withAlpha)
                DecodeAlphaBlock(ReadBlockWord(source, sourceSize, offset), pixels);
            const int32_t columnCount = static_cast<int32_t>(std::min<int64_t>(4, destinationWidth - 4 * bx));
            if (rowCount == 4 && columnCount == 4)
            {
                for (int y = 0; y < 4; ++y)
                    std::memcpy(out + y * pitch, pixels + y * 4, 16);
                continue;
            }
            for (int y = 0; y < rowCount; ++y)
                std::memcpy(out + y * pitch, pixels + y * 4, size_t(columnCount) * 4);
        }
    }
}

// PVRTC version 1 at 2 and 4 bits per pixel. Each 8-byte block holds two low-resolution colours
// (A and B) and per-pixel modulation; the two colour images are upsampled bilinearly between
// block sample points (pixel (W/2, H/2) of each W x H block, neighbours wrapping around the
// image) and every pixel blends A and B by its modulation weight in eighths.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/TexturesImages/TextureDecompressionFamilies.h"

namespace
{
// A block's colours with 5-bit red, green and blue and 4-bit alpha, and its modulation.
struct PvrtcBlock
{
    // 16-bit lanes A r, g, b, a then B r, g, b, a; alpha doubled so that one pair of shifts
    // turns every lane's interpolated sum into 8 bits.
    __m128i colours;
    uint32_t modulation;
    bool modeBit;
};

// Colour A (bits 1-15): opaque RGB 5-5-4 when bit 15 is set, else ARGB 3-4-4-3. Both readings
// are made and one is chosen without a branch: the bit is as good as random across blocks.
inline int Expand4To5(uint32_t v) { return int((v << 1) | (v >> 3)); }

void UnpackColourA(uint32_t word, int colour[4])
{
    const bool opaque = (word & 0x8000u) != 0;
    const int opaqueBlue = Expand4To5((word >> 1) & 15);
    const uint32_t blue3 = (word >> 1) & 7;
    colour[0] = opaque ? int((word >> 10) & 31) : Expand4To5((word >> 8) & 15);
    colour[1] = opaque ? int((word >> 5) & 31) : Expand4To5((word >> 4) & 15);
    colour[2] = opaque ? opaqueBlue : int((blue3 << 2) | (blue3 >> 1));
    colour[3] = opaque ? 15 : int((word >> 12) & 7) << 1;
}

// Colour B (bits 16-31): opaque RGB 5-5-5 when bit 31 is set, else ARGB 3-4-4-4.
void UnpackColourB(uint32_t word, int colour[4])
{
    const bool opaque = (word & 0x80000000u) != 0;
    colour[0] = opaque ? int((word >> 26) & 31) : Expand4To5((word >> 24) & 15);
    colour[1] = opaque ? int((word >> 21) & 31) : Expand4To5((word >> 20) & 15);
    colour[2] = opaque ? int((word >> 16) & 31) : Expand4To5((word >> 16) & 15);
    colour[3] = opaque ? 15 : int((word >> 28) & 7) << 1;
}

// Blocks are stored in the twiddled (Morton) order: y takes the lower bit of each pair, over
// the bits of the smaller dimension; the larger dimension's remaining bits come above.
uint64_t SpreadBits(uint32_t value)
{
    uint64_t v = value;
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    v = (v | v << 8) & 0x00FF00FF00FF00FFull;
    v = (v | v << 4) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | v << 2) & 0x3333333333333333ull;
    v = (v | v << 1) & 0x5555555555555555ull;
    return v;
}

struct Twiddle
{
    uint32_t mask;  // the interleaved low bits
    int shift;      // their count
    bool acrossIsLarger;
};

Twiddle MakeTwiddle(uint32_t blocksAcross, uint32_t blocksDown)
{
    const uint32_t smaller = std::min(blocksAcross, blocksDown);
    int shift = 0;
    while (shift < 32 && (uint64_t(1) << shift) < smaller)
        ++shift;
    return {uint32_t((uint64_t(1) << shift) - 1), shift, blocksAcross > blocksDown};
}

uint64_t TwiddledIndex(const Twiddle& twiddle, uint32_t x, uint32_t y)
{
    const uint64_t rest = (twiddle.acrossIsLarger ? x : y) >> twiddle.shift;
    return SpreadBits(y & twiddle.mask) | SpreadBits(x & twiddle.mask) << 1 | rest << (2 * twiddle.shift);
}

PvrtcBlock ReadBlock(const uint8_t* source, size_t sourceSize, uint64_t index)
{
    uint8_t bytes[8] = {};
    const uint64_t offset = index * 8;
    if (offset < sourceSize && sourceSize - offset >= 8)
        std::memcpy(bytes, source + offset, 8);
    else if (offset < sourceSize)
        std::memcpy(bytes, source + offset, sourceSize - offset);
    uint32_t modulation, colour;
    std::memcpy(&modulation, bytes, 4);
    std::memcpy(&colour, bytes + 4, 4);
    int a[4], b[4];
    UnpackColourA(colour, a);
    UnpackColourB(colour, b);
    PvrtcBlock block;
    block.colours = _mm_setr_epi16(int16_t(a[0]), int16_t(a[1]), int16_t(a[2]), int16_t(2 * a[3]), int16_t(b[0]),
                                   int16_t(b[1]), int16_t(b[2]), int16_t(2 * b[3]));
    block.modulation = modulation;
    block.modeBit = (colour & 1) != 0;
    return block;
}

constexpr int kWeights[4] = {0, 3, 5, 8};
constexpr int kTransparent = 16;
// 4 bits per pixel by mode bit and code: with the mode bit 0, 4/8, 4/8 transparent and 8/8.
constexpr int k4bppWeights[8] = {0, 3, 5, 8, 0, 4, 4 | kTransparent, 8};

// Two bits per pixel. Without the mode bit each pixel has one bit (weight 0 or 8). With it,
// the pixels of even parity hold 2-bit values and the others are interpolated from their
// neighbours: both ways, or, when bit 0 is set, horizontally or vertically by bit 20.
struct Modulation2bpp
{
    uint8_t code[32];       // per pixel, row-major in the 8 x 4 block: index into kWeights
    uint8_t interpolation;  // 0 none, 1 both ways, 2 horizontal, 3 vertical
};

Modulation2bpp UnpackModulation2bpp(const PvrtcBlock& block)
{
    Modulation2bpp result{};
    uint32_t bits = block.modulation;
    if (!block.modeBit)
    {
        for (int i = 0; i < 32; ++i)
            result.code[i] = (bits >> i) & 1 ? 3 : 0;
        return result;
    }
    result.interpolation = 1;
    if (bits & 1)
    {
        result.interpolation = (bits >> 20) & 1 ? 3 : 2;
        // The centre pixel lent its low bit to the flag: its value is its high bit doubled.
        bits = (bits & ~(1u << 20)) | ((bits >> 21) & 1) << 20;
    }
    bits = (bits & ~1u) | ((bits >> 1) & 1);
    int stored = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            if (((x ^ y) & 1) == 0)
                result.code[y * 8 + x] = (bits >> (2 * stored++)) & 3;
    return result;
}

class PvrtcImage
{
public:
    PvrtcImage(bool twoBitsPerPixel, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize)
        : m_TwoBpp(twoBitsPerPixel),
          m_BlockWidth(twoBitsPerPixel ? 8 : 4),
          m_BlocksAcross(std::max<uint32_t>(2, uint32_t(width) / m_BlockWidth)),
          m_BlocksDown(std::max<uint32_t>(2, uint32_t(height) / 4)),
          m_Twiddle(MakeTwiddle(m_BlocksAcross, m_BlocksDown)),
          m_Source(source),
          m_SourceSize(sourceSize)
    {
    }

    uint32_t DecodedWidth() const { return m_BlocksAcross * m_BlockWidth; }
    uint32_t DecodedHeight() const { return m_BlocksDown * 4; }

    void Decode(uint32_t outWidth, uint32_t outHeight, size_t pitch, uint8_t* destination);

private:
    // One block row as far as the output needs it: the columns left of its edge, one past it
    // and, in the last slot, the last column, which the first pixels wrap to.
    struct Row
    {
        std::vector<PvrtcBlock> blocks;
        std::vector<Modulation2bpp> modulation;
        int64_t blockRow = -1;
    };
    uint32_t Slot(uint32_t column) const { return column < m_Columns ? column : m_Columns; }
    void FillRow(uint32_t blockRow, Row& row);
    int Weight2bpp(int64_t px, int64_t py, const Row* const rows[2]) const;

    bool m_TwoBpp;
    uint32_t m_BlockWidth;
    uint32_t m_BlocksAcross;
    uint32_t m_BlocksDown;
    Twiddle m_Twiddle;
    const uint8_t* m_Source;
    size_t m_SourceSize;
    uint32_t m_Columns = 0;
};

void PvrtcImage::FillRow(uint32_t blockRow, Row& row)
{
    row.blockRow = blockRow;
    for (uint32_t slot = 0; slot <= m_Columns; ++slot)
    {
        const uint32_t column = slot < m_Columns ? slot : m_BlocksAcross - 1;
        row.blocks[slot] = ReadBlock(m_Source, m_SourceSize, TwiddledIndex(m_Twiddle, column, blockRow));
        if (m_TwoBpp)
            row.modulation[slot] = UnpackModulation2bpp(row.blocks[slot]);
    }
}

// The weight of pixel (px, py), which may lie one pixel outside the image (it wraps) but always
// in one of the two cached block rows.
int PvrtcImage::Weight2bpp(int64_t px, int64_t py, const Row* const rows[2]) const
{
    const int64_t width = DecodedWidth(), height = DecodedHeight();
    px = (px + width) % width;
    py = (py + height) % height;
    const int64_t blockRow = py / 4;
    const Modulation2bpp& block = rows[rows[0]->blockRow == blockRow ? 0 : 1]->modulation[Slot(uint32_t(px / 8))];
    const int x = int(px % 8), y = int(py % 4);
    if (block.interpolation == 0 || ((x ^ y) & 1) == 0)
        return kWeights[block.code[y * 8 + x]];
    auto at = [&](int64_t nx, int64_t ny) { return Weight2bpp(nx, ny, rows); };
    switch (block.interpolation)
    {
    case 1: return (at(px, py - 1) + at(px, py + 1) + at(px - 1, py) + at(px + 1, py) + 2) / 4;
    case 2: return (at(px - 1, py) + at(px + 1, py) + 1) / 2;
    default: return (at(px, py - 1) + at(px, py + 1) + 1) / 2;
    }
}

void PvrtcImage::Decode(uint32_t outWidth, uint32_t outHeight, size_t pitch, uint8_t* destination)
{
    m_Columns = std::min<uint32_t>(m_BlocksAcross, outWidth / m_BlockWidth + 2);
    const int32_t w = int32_t(m_BlockWidth), h = 4;
    const int widthShift = m_TwoBpp ? 3 : 2;
    // Interpolated sums carry the factor w x h over 5-bit colour (and doubled 4-bit alpha); the
    // two high-half multiplies are the right shifts that make 8 bits as bit replication would:
    // colour >> 6 and >> 1 at 4 bits per pixel (>> 7 and >> 2 at 2), alpha >> 5 and >> 1 (>> 6, >> 2).
    const __m128i lowShift = m_TwoBpp ? _mm_setr_epi16(512, 512, 512, 1024, 512, 512, 512, 1024)
                                      : _mm_setr_epi16(1024, 1024, 1024, 2048, 1024, 1024, 1024, 2048);
    const __m128i highShift = m_TwoBpp ? _mm_set1_epi16(16384) : _mm_set1_epi16(int16_t(-32768));
    __m128i blend[9];  // A's weight 8 - m in the low lanes, B's m in the high ones
    for (int m = 0; m <= 8; ++m)
        blend[m] = _mm_setr_epi16(int16_t(8 - m), int16_t(8 - m), int16_t(8 - m), int16_t(8 - m), int16_t(m),
                                  int16_t(m), int16_t(m), int16_t(m));
    Row cache[2];
    for (Row& row : cache)
    {
        row.blocks.resize(m_Columns + 1);
        if (m_TwoBpp)
            row.modulation.resize(m_Columns + 1);
    }
    Row* rows[2] = {&cache[0], &cache[1]};
    for (uint32_t py = 0; py < outHeight; ++py)
    {
        // The upper block row of the pair whose sample points enclose this pixel row.
        const int64_t v = int64_t(py) - h / 2;
        const int64_t top = v < 0 ? -1 : v / h;
        const int fy = int(v - top * h);
        const uint32_t upper = uint32_t((top + m_BlocksDown) % m_BlocksDown);
        const uint32_t lower = uint32_t((top + 1) % m_BlocksDown);
        if (rows[0]->blockRow != upper)
        {
            // Moving down one block row, the lower row becomes the upper one.
            if (rows[1]->blockRow == upper)
                std::swap(rows[0], rows[1]);
            else
                FillRow(upper, *rows[0]);
        }
        if (rows[1]->blockRow != lower)
            FillRow(lower, *rows[1]);
        const PvrtcBlock* own = rows[rows[0]->blockRow == int64_t(py / 4) ? 0 : 1]->blocks.data();
        const uint32_t rowShift = 8 * (py % 4);
        const __m128i upperWeight = _mm_set1_epi16(int16_t(h - fy));
        const __m128i lowerWeight = _mm_set1_epi16(int16_t(fy));
        uint8_t* out = destination + size_t(py) * pitch;
        for (uint32_t px = 0; px < outWidth;)
        {
            const int64_t u = int64_t(px) - w / 2;
            const int64_t left = u < 0 ? -1 : u >> widthShift;
            const uint32_t leftColumn = Slot(left < 0 ? m_BlocksAcross - 1 : uint32_t(left));
            const uint32_t rightColumn = Slot(uint32_t(left + 1) == m_BlocksAcross ? 0 : uint32_t(left + 1));
            // The window's left and right edge columns, then the sum at this pixel and its step.
            const __m128i leftEdge = _mm_add_epi16(_mm_mullo_epi16(rows[0]->blocks[leftColumn].colours, upperWeight),
                                                   _mm_mullo_epi16(rows[1]->blocks[leftColumn].colours, lowerWeight));
            const __m128i rightEdge = _mm_add_epi16(_mm_mullo_epi16(rows[0]->blocks[rightColumn].colours, upperWeight),
                                                    _mm_mullo_epi16(rows[1]->blocks[rightColumn].colours, lowerWeight));
            const __m128i step = _mm_sub_epi16(rightEdge, leftEdge);
            int fx = int(u - left * w);
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(leftEdge, _mm_set1_epi16(int16_t(w))),
                                        _mm_mullo_epi16(step, _mm_set1_epi16(int16_t(fx))));
            const uint32_t end = std::min<uint32_t>(outWidth, px + uint32_t(w - fx));
            for (; px < end; ++px, sum = _mm_add_epi16(sum, step), out += 4)
            {
                const __m128i colour = _mm_add_epi16(_mm_mulhi_epu16(sum, lowShift), _mm_mulhi_epu16(sum, highShift));
                int weight;
                if (m_TwoBpp)
                    weight = Weight2bpp(px, py, rows);
                else
                {
                    const PvrtcBlock& block = own[Slot(px / 4)];
                    const uint32_t code = (block.modulation >> (rowShift + 2 * (px % 4))) & 3;
                    weight = k4bppWeights[uint32_t(block.modeBit) << 2 | code];
                }
                __m128i blended = _mm_mullo_epi16(colour, blend[weight & 15]);
                blended = _mm_srli_epi16(_mm_add_epi16(blended, _mm_srli_si128(blended, 8)), 3);
                uint32_t pixel = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(blended, blended)));
                if (weight & kTransparent)
                    pixel &= 0x00FFFFFFu;
                std::memcpy(out, &pixel, 4);
            }
        }
    }
}
}  // namespace

void DecodePVRTCImage(TextureFormat format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                      int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    const bool twoBitsPerPixel = format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2;
    PvrtcImage image(twoBitsPerPixel, width, height, source, sourceSize);
    const uint32_t outWidth = std::min<uint32_t>(image.DecodedWidth(), uint32_t(destinationWidth));
    const uint32_t outHeight = std::min<uint32_t>(image.DecodedHeight(), uint32_t(destinationHeight));
    image.Decode(outWidth, outHeight, size_t(destinationWidth) * 4, destination);
}

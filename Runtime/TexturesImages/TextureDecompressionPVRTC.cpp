// PVRTC version 1 at 2 and 4 bits per pixel. Each 8-byte block holds two low-resolution colours
// (A and B) and per-pixel modulation; the two colour images are upsampled bilinearly between
// block sample points (pixel (W/2, H/2) of each W x H block, neighbours wrapping around the
// image) and every pixel blends A and B by its modulation weight in eighths.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/TexturesImages/TextureDecompressionFamilies.h"

namespace
{
// A block's colours with 5-bit red, green and blue and 4-bit alpha, and its modulation.
struct PvrtcBlock
{
    int a[4];
    int b[4];
    uint32_t modulation;
    bool modeBit;
};

// Colour A (bits 1-15): opaque RGB 5-5-4 when bit 15 is set, else ARGB 3-4-4-3.
void UnpackColourA(uint32_t word, int colour[4])
{
    if (word & 0x8000u)
    {
        colour[0] = (word >> 10) & 31;
        colour[1] = (word >> 5) & 31;
        const int b = (word >> 1) & 15;
        colour[2] = (b << 1) | (b >> 3);
        colour[3] = 15;
        return;
    }
    const int r = (word >> 8) & 15, g = (word >> 4) & 15, b = (word >> 1) & 7;
    colour[0] = (r << 1) | (r >> 3);
    colour[1] = (g << 1) | (g >> 3);
    colour[2] = (b << 2) | (b >> 1);
    colour[3] = static_cast<int>((word >> 12) & 7) << 1;
}

// Colour B (bits 16-31): opaque RGB 5-5-5 when bit 31 is set, else ARGB 3-4-4-4.
void UnpackColourB(uint32_t word, int colour[4])
{
    if (word & 0x80000000u)
    {
        colour[0] = (word >> 26) & 31;
        colour[1] = (word >> 21) & 31;
        colour[2] = (word >> 16) & 31;
        colour[3] = 15;
        return;
    }
    const int r = (word >> 24) & 15, g = (word >> 20) & 15, b = (word >> 16) & 15;
    colour[0] = (r << 1) | (r >> 3);
    colour[1] = (g << 1) | (g >> 3);
    colour[2] = (b << 1) | (b >> 3);
    colour[3] = static_cast<int>((word >> 28) & 7) << 1;
}

// Blocks are stored in the twiddled (Morton) order: y takes the lower bit of each pair, over
// the bits of the smaller dimension; the larger dimension's remaining bits come above.
uint64_t TwiddledIndex(uint32_t x, uint32_t y, uint32_t blocksAcross, uint32_t blocksDown)
{
    const uint32_t smaller = std::min(blocksAcross, blocksDown);
    uint64_t index = 0;
    int shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift)
    {
        if (y & bit)
            index |= uint64_t(1) << (2 * shift);
        if (x & bit)
            index |= uint64_t(1) << (2 * shift + 1);
    }
    const uint64_t rest = (blocksAcross > blocksDown ? x : y) >> shift;
    return index | rest << (2 * shift);
}

PvrtcBlock ReadBlock(const uint8_t* source, size_t sourceSize, uint64_t index)
{
    uint8_t bytes[8] = {};
    const uint64_t offset = index * 8;
    if (offset < sourceSize)
        std::memcpy(bytes, source + offset, std::min<uint64_t>(8, sourceSize - offset));
    uint32_t modulation, colour;
    std::memcpy(&modulation, bytes, 4);
    std::memcpy(&colour, bytes + 4, 4);
    PvrtcBlock block;
    UnpackColourA(colour, block.a);
    UnpackColourB(colour, block.b);
    block.modulation = modulation;
    block.modeBit = (colour & 1) != 0;
    return block;
}

constexpr int kWeights[4] = {0, 3, 5, 8};
// 4 bits per pixel with the mode bit: 0, 4/8, 4/8 transparent, 8/8.
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};
constexpr int kTransparent = 16;

// Two bits per pixel. Without the mode bit each pixel has one bit (weight 0 or 8). With it,
// the pixels of even parity hold 2-bit values and the others are interpolated from their
// neighbours: both ways, or, when bit 0 is set, horizontally or vertically by bit 20.
struct Modulation2bpp
{
    uint8_t code[32];   // per pixel, row-major in the 8 x 4 block: index into kWeights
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
          m_Source(source),
          m_SourceSize(sourceSize)
    {
    }

    uint32_t DecodedWidth() const { return m_BlocksAcross * m_BlockWidth; }
    uint32_t DecodedHeight() const { return m_BlocksDown * 4; }

    void Decode(uint32_t outWidth, uint32_t outHeight, size_t pitch, uint8_t* destination);

private:
    // Only the block columns the output touches are kept: those left of its edge, one past it
    // and the last column, which the first pixels wrap to.
    uint32_t CachedColumns(uint32_t outWidth) const
    {
        return std::min<uint32_t>(m_BlocksAcross, outWidth / m_BlockWidth + 2);
    }
    uint32_t Slot(uint32_t column) const { return column < m_Columns ? column : m_Columns; }
    void FillRow(uint32_t blockRow, std::vector<PvrtcBlock>& row, std::vector<Modulation2bpp>& modulation);
    int Weight2bpp(int64_t px, int64_t py, const Modulation2bpp* const rows[2], uint32_t firstRow) const;

    bool m_TwoBpp;
    uint32_t m_BlockWidth;
    uint32_t m_BlocksAcross;
    uint32_t m_BlocksDown;
    const uint8_t* m_Source;
    size_t m_SourceSize;
    uint32_t m_Columns = 0;
};

void PvrtcImage::FillRow(uint32_t blockRow, std::vector<PvrtcBlock>& row, std::vector<Modulation2bpp>& modulation)
{
    for (uint32_t slot = 0; slot <= m_Columns; ++slot)
    {
        const uint32_t column = slot < m_Columns ? slot : m_BlocksAcross - 1;
        row[slot] = ReadBlock(m_Source, m_SourceSize, TwiddledIndex(column, blockRow, m_BlocksAcross, m_BlocksDown));
        if (m_TwoBpp)
            modulation[slot] = UnpackModulation2bpp(row[slot]);
    }
}

// The weight of pixel (px, py), which may lie one pixel outside the image (it wraps); the two
// cached block rows start at block row firstRow.
int PvrtcImage::Weight2bpp(int64_t px, int64_t py, const Modulation2bpp* const rows[2], uint32_t firstRow) const
{
    const int64_t width = DecodedWidth(), height = DecodedHeight();
    px = (px + width) % width;
    py = (py + height) % height;
    const uint32_t blockRow = uint32_t(py / 4);
    const Modulation2bpp& block = rows[blockRow == firstRow ? 0 : 1][Slot(uint32_t(px / 8))];
    const int x = int(px % 8), y = int(py % 4);
    if (block.interpolation == 0 || ((x ^ y) & 1) == 0)
        return kWeights[block.code[y * 8 + x]];
    auto at = [&](int64_t nx, int64_t ny) { return Weight2bpp(nx, ny, rows, firstRow); };
    switch (block.interpolation)
    {
    case 1: return (at(px, py - 1) + at(px, py + 1) + at(px - 1, py) + at(px + 1, py) + 2) / 4;
    case 2: return (at(px - 1, py) + at(px + 1, py) + 1) / 2;
    default: return (at(px, py - 1) + at(px, py + 1) + 1) / 2;
    }
}

void PvrtcImage::Decode(uint32_t outWidth, uint32_t outHeight, size_t pitch, uint8_t* destination)
{
    m_Columns = CachedColumns(outWidth);
    const int32_t w = int32_t(m_BlockWidth), h = 4;
    // Interpolated colours carry the factor w x h; these shifts turn 5-bit (and 4-bit alpha)
    // sums into 8 bits as bit replication would.
    const int colourLow = m_TwoBpp ? 7 : 6, colourHigh = m_TwoBpp ? 2 : 1;
    const int alphaLow = m_TwoBpp ? 5 : 4, alphaHigh = m_TwoBpp ? 1 : 0;
    std::vector<PvrtcBlock> rows[2] = {std::vector<PvrtcBlock>(m_Columns + 1), std::vector<PvrtcBlock>(m_Columns + 1)};
    std::vector<Modulation2bpp> modulation[2];
    if (m_TwoBpp)
        modulation[0].resize(m_Columns + 1), modulation[1].resize(m_Columns + 1);
    int64_t cachedTop = -2;
    for (uint32_t py = 0; py < outHeight; ++py)
    {
        // The upper block row of the pair whose sample points enclose this pixel row.
        const int64_t v = int64_t(py) - h / 2;
        const int64_t top = v < 0 ? -1 : v / h;
        const int fy = int(v - top * h);
        if (top != cachedTop)
        {
            const uint32_t upper = uint32_t((top + m_BlocksDown) % m_BlocksDown);
            const uint32_t lower = uint32_t((top + 1) % m_BlocksDown);
            FillRow(upper, rows[0], modulation[0]);
            FillRow(lower, rows[1], modulation[1]);
            cachedTop = top;
        }
        const uint32_t upperRow = uint32_t((top + m_BlocksDown) % m_BlocksDown);
        const uint32_t ownRow = py / 4;
        const PvrtcBlock* own = ownRow == upperRow ? rows[0].data() : rows[1].data();
        const Modulation2bpp* const modulationRows[2] = {modulation[0].data(), modulation[1].data()};
        uint8_t* out = destination + size_t(py) * pitch;
        for (uint32_t px = 0; px < outWidth;)
        {
            const int64_t u = int64_t(px) - w / 2;
            const int64_t left = u < 0 ? -1 : u / w;
            const uint32_t leftColumn = uint32_t((left + m_BlocksAcross) % m_BlocksAcross);
            const uint32_t rightColumn = uint32_t((left + 1) % m_BlocksAcross);
            const PvrtcBlock& p = rows[0][Slot(leftColumn)];
            const PvrtcBlock& q = rows[0][Slot(rightColumn)];
            const PvrtcBlock& r = rows[1][Slot(leftColumn)];
            const PvrtcBlock& s = rows[1][Slot(rightColumn)];
            // Per channel (A then B colour): the column at the window's left and right edge.
            int leftEdge[8], step[8];
            for (int c = 0; c < 4; ++c)
            {
                leftEdge[c] = p.a[c] * (h - fy) + r.a[c] * fy;
                step[c] = q.a[c] * (h - fy) + s.a[c] * fy - leftEdge[c];
                leftEdge[c + 4] = p.b[c] * (h - fy) + r.b[c] * fy;
                step[c + 4] = q.b[c] * (h - fy) + s.b[c] * fy - leftEdge[c + 4];
            }
            int fx = int(u - left * w);
            const uint32_t end = std::min<uint32_t>(outWidth, px + uint32_t(w - fx));
            for (; px < end; ++px, ++fx, out += 4)
            {
                int colour[8];
                for (int c = 0; c < 8; ++c)
                {
                    const int sum = leftEdge[c] * w + step[c] * fx;
                    colour[c] = (c & 3) == 3 ? (sum >> alphaLow) + (sum >> alphaHigh)
                                             : (sum >> colourLow) + (sum >> colourHigh);
                }
                int weight;
                if (m_TwoBpp)
                    weight = Weight2bpp(px, py, modulationRows, upperRow);
                else
                {
                    const PvrtcBlock& block = own[Slot(px / 4)];
                    const int code = (block.modulation >> (2 * ((py % 4) * 4 + px % 4))) & 3;
                    weight = block.modeBit ? kPunchThroughWeights[code] | (code == 2 ? kTransparent : 0)
                                           : kWeights[code];
                }
                const int m = weight & 15;
                for (int c = 0; c < 4; ++c)
                    out[c] = uint8_t((colour[c] * (8 - m) + colour[c + 4] * m) / 8);
                if (weight & kTransparent)
                    out[3] = 0;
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

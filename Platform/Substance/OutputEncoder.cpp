/*
 * Turns a finished RGBA8 top level into a mip chain and then into the bytes of the requested pixel
 * format. MipLevelCount settles the number of levels, AppendMipChain grows the buffer,
 * EncodedChainSize tells the caller how much memory to provide and EncodeChain fills it. Levels
 * are packed largest first with no gaps, and each function finds the next level's size through
 * HalfOf. The same width, height and level count must therefore be passed to all of them, or
 * offsets and sizes stop matching.
 */
#include "Platform/Substance/OutputEncoder.h"

#include "Platform/Substance/SubstanceTypes.h"

#include <stb/stb_dxt.h>

#include <algorithm>
#include <cstring>

namespace Substance
{
namespace
{
uint32_t HalfOf(uint32_t size)
{
    // A side stops at 1 while the other goes on shrinking: 8x2 becomes 4x1, 2x1 and 1x1.
    return std::max(1u, size / 2);
}

void DownsampleLevel(const uint8_t* source, uint32_t width, uint32_t height, uint8_t* target)
{
    uint32_t targetWidth = HalfOf(width);
    uint32_t targetHeight = HalfOf(height);
    for (uint32_t y = 0; y < targetHeight; ++y)
        for (uint32_t x = 0; x < targetWidth; ++x)
        {
            // On a side of length 1 both samples clamp to index 0, so the average counts that
            // texel twice rather than reading past the edge.
            uint32_t x0 = std::min(width - 1, 2 * x), x1 = std::min(width - 1, 2 * x + 1);
            uint32_t y0 = std::min(height - 1, 2 * y), y1 = std::min(height - 1, 2 * y + 1);
            for (int c = 0; c < 4; ++c)
            {
                uint32_t sum = source[(y0 * width + x0) * 4 + c] + source[(y0 * width + x1) * 4 + c] +
                               source[(y1 * width + x0) * 4 + c] + source[(y1 * width + x1) * 4 + c];
                // Adding 2 rounds to nearest: a sum of 2 gives 1 instead of 0.
                target[(y * targetWidth + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
}

size_t BlockBytes(uint32_t pixelFormat)
{
    return pixelFormat == kSubstancePixelDXT1 ? 8 : 16;
}

void EncodeLevelBlocks(const uint8_t* level, uint32_t width, uint32_t height, uint32_t pixelFormat, uint8_t* out)
{
    bool alpha = pixelFormat == kSubstancePixelDXT5;
    uint8_t block[64];
    for (uint32_t by = 0; by < (height + 3) / 4; ++by)
        for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx)
        {
            // Blocks past the edge repeat the last row and column.
            for (uint32_t i = 0; i < 16; ++i)
            {
                // On a level 2 texels wide, the four columns read 0, 1, 1, 1.
                uint32_t x = std::min(width - 1, bx * 4 + i % 4);
                uint32_t y = std::min(height - 1, by * 4 + i / 4);
                std::memcpy(block + i * 4, level + (static_cast<size_t>(y) * width + x) * 4, 4);
            }
            // stb writes 16 bytes with the alpha flag and 8 without, so the step of out must agree
            // with the flag.
            stb_compress_dxt_block(out, block, alpha ? 1 : 0, STB_DXT_NORMAL);
            out += BlockBytes(pixelFormat);
        }
}
}  // namespace

uint32_t MipLevelCount(uint32_t width, uint32_t height, uint32_t requested)
{
    // A 256x64 texture takes eight halvings to reach 1, so its full chain has 9 levels and a
    // request for 12 is cut to 9.
    uint32_t full = 1;
    for (uint32_t size = std::max(width, height); size > 1; size /= 2)
        ++full;
    return requested == 0 ? full : std::min(requested, full);
}

void AppendMipChain(std::vector<uint8_t>& chain, uint32_t width, uint32_t height, uint32_t levels)
{
    size_t offset = 0;
    for (uint32_t level = 1; level < levels; ++level)
    {
        size_t levelBytes = static_cast<size_t>(width) * height * 4;
        size_t nextBytes = static_cast<size_t>(HalfOf(width)) * HalfOf(height) * 4;
        // The resize may move the buffer, so both pointers are taken after it. A 4x4 top level
        // with 3 levels grows from 64 to 80 and then 84 bytes.
        chain.resize(offset + levelBytes + nextBytes);
        DownsampleLevel(chain.data() + offset, width, height, chain.data() + offset + levelBytes);
        offset += levelBytes;
        width = HalfOf(width);
        height = HalfOf(height);
    }
}

size_t EncodedChainSize(uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t levels)
{
    size_t total = 0;
    for (uint32_t level = 0; level < levels; ++level)
    {
        // Partial blocks count as whole ones, so a 2x2 or 1x1 level still takes 8 bytes in DXT1.
        if (pixelFormat == kSubstancePixelRGBA8)
            total += static_cast<size_t>(width) * height * 4;
        else
            total += static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4) * BlockBytes(pixelFormat);
        width = HalfOf(width);
        height = HalfOf(height);
    }
    return total;
}

void EncodeChain(const std::vector<uint8_t>& chain, uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t levels, uint8_t* out)
{
    if (pixelFormat == kSubstancePixelRGBA8)
    {
        std::memcpy(out, chain.data(), EncodedChainSize(pixelFormat, width, height, levels));
        return;
    }
    const uint8_t* level = chain.data();
    for (uint32_t i = 0; i < levels; ++i)
    {
        EncodeLevelBlocks(level, width, height, pixelFormat, out);
        // The two cursors advance by different amounts: out by the encoded size of one level,
        // level by its RGBA8 size.
        out += EncodedChainSize(pixelFormat, width, height, 1);
        level += static_cast<size_t>(width) * height * 4;
        width = HalfOf(width);
        height = HalfOf(height);
    }
}
}  // namespace Substance

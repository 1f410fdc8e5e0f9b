/*
 * Cleans up a rendered GI image on the CPU so that texels near the edges of charts hold usable
 * colour. PostProcessGIImage drives the work: it runs the dilation passes between two scratch
 * buffers, then reduces the result in place and copies it out. Dilation comes first because the
 * reduction averages plainly, without weighting by alpha, and would otherwise mix uncovered texels
 * into the colour.
 */
#include "Runtime/Lighting/GI/GIMetaPostProcess.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace
{
constexpr size_t kTexelBytes = 4;

size_t TexelOffset(int32_t x, int32_t y, int32_t width)
{
    // In an image 4 wide, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The casts come before
    // the multiplication so that large images do not overflow int.
    return (size_t(y) * size_t(width) + size_t(x)) * kTexelBytes;
}

// The weighted average of the covered neighbours (the block clipped to the image).
void FillFromNeighbours(const uint8_t* source, uint8_t* target, int32_t x, int32_t y, int32_t width, int32_t height,
                        const int32_t* mask)
{
    const int32_t centreMask = mask != nullptr ? mask[size_t(y) * size_t(width) + size_t(x)] : 0;
    float count = 0.0f;
    float alphaSum = 0.0f;
    float channelSums[3] = {0.0f, 0.0f, 0.0f};
    // A corner texel visits only a 2 x 2 block. The centre is visited too, but adds nothing
    // because its alpha is 0.
    for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
        for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
        {
            const uint8_t* neighbour = source + TexelOffset(nx, ny, width);
            if (neighbour[3] == 0)
                continue;
            if (mask != nullptr && mask[size_t(ny) * size_t(width) + size_t(nx)] != centreMask)
                continue;
            const float alpha = float(neighbour[3]) / 255.0f;
            count += 1.0f;
            alphaSum += alpha;
            for (int c = 0; c < 3; ++c)
                channelSums[c] += float(neighbour[c]) / 255.0f * alpha;
        }
    // The count holds whole numbers, so this means no neighbour qualified. Returning here leaves
    // the target untouched and avoids dividing by zero.
    if (count <= 0.5f)
        return;
    uint8_t* out = target + TexelOffset(x, y, width);
    // Colour is weighted by alpha, while alpha is a plain mean. Neighbours with red 200 at alpha
    // 255 and red 100 at alpha 85 give a red of about 175 and an alpha of about 170; fractions are
    // cut off.
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(channelSums[c] / alphaSum * 255.0f);
    out[3] = uint8_t(alphaSum / count * 255.0f);
}
}  // namespace

// Reads only the source, so a texel filled in this pass cannot feed others until the next one, and
// coverage grows by one texel per pass. The two buffers must not overlap.
void DilateGIImage(const uint8_t* source, uint8_t* target, int32_t width, int32_t height, const int32_t* mask)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t offset = TexelOffset(x, y, width);
            if (source[offset + 3] != 0)
                std::memcpy(target + offset, source + offset, kTexelBytes);
            else
                FillFromNeighbours(source, target, x, y, width, height, mask);
        }
}

void ReduceGIImage(uint8_t* pixels, int32_t& width, int32_t& height)
{
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    // Output texel (x, y) reads rows 2y and 2y + 1, never behind what was already written.
    for (int32_t y = 0; y < halfHeight; ++y)
        for (int32_t x = 0; x < halfWidth; ++x)
        {
            const uint8_t* a = pixels + TexelOffset(2 * x, 2 * y, width);
            const uint8_t* b = pixels + TexelOffset(2 * x + 1, 2 * y, width);
            const uint8_t* c = pixels + TexelOffset(2 * x, 2 * y + 1, width);
            const uint8_t* d = pixels + TexelOffset(2 * x + 1, 2 * y + 1, width);
            uint8_t reduced[kTexelBytes];
            // Summed in 32 bits because four bytes can reach 1020. The shift rounds down: 1, 2, 2,
            // 2 gives 7 >> 2 = 1.
            for (size_t i = 0; i < kTexelBytes; ++i)
                reduced[i] = uint8_t((uint32_t(a[i]) + b[i] + c[i] + d[i]) >> 2);
            std::memcpy(pixels + TexelOffset(x, y, halfWidth), reduced, kTexelBytes);
        }
    // Updated only after the loops, since the reads above still need the old width.
    width = halfWidth;
    height = halfHeight;
}

void PostProcessGIImage(const uint8_t* image, int32_t& width, int32_t& height, int32_t downsampleSteps,
                        int32_t dilationPasses, bool postProcess, const int32_t* mask, uint8_t* destination)
{
    const size_t bytes = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * kTexelBytes;
    if (!postProcess || bytes == 0)
    {
        if (bytes != 0)
            std::memcpy(destination, image, bytes);
        return;
    }
    dynamic_array<uint8_t> first(kMemTempAlloc);
    dynamic_array<uint8_t> second(kMemTempAlloc);
    first.resize(bytes);
    second.resize(bytes);
    std::memcpy(first.data(), image, bytes);
    // Dilation leaves the target bytes alone where it finds no covered neighbour, so they need a
    // defined value.
    std::memset(second.data(), 0, bytes);
    uint8_t* current = first.data();
    uint8_t* other = second.data();
    for (int32_t pass = 0; pass < dilationPasses; ++pass)
    {
        DilateGIImage(current, other, width, height, mask);
        // Keeps the newest image in current, which also holds when no pass is run.
        std::swap(current, other);
    }
    // Sizes round down, so 5 x 3 becomes 2 x 1 and then 1 x 0, after which nothing is left to
    // copy.
    for (int32_t step = 0; step < downsampleSteps; ++step)
        ReduceGIImage(current, width, height);
    std::memcpy(destination, current, size_t(width) * size_t(height) * kTexelBytes);
}

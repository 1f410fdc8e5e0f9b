// The GI meta-pass post-processing of a 1024 x 1024 image (one dilation pass and one 2 x 2
// reduction) against a plain 3 x 3 box-filter loop over the same bytes; target within 1.5x.
// Each iteration checks that its work happened: the dilation filled the uncovered texels and
// the reduction halved the image; the baseline's sum is checked against the first run's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Lighting/GI/GIMetaPostProcess.h"

namespace
{
constexpr int32_t kSize = 1024;

// A meta image with every other row uncovered (alpha 0), so the dilation has work everywhere.
std::vector<uint8_t> MakeMetaImage()
{
    std::vector<uint8_t> image(size_t(kSize) * kSize * 4, 0);
    for (int32_t y = 0; y < kSize; y += 2)
        for (int32_t x = 0; x < kSize; ++x)
        {
            uint8_t* texel = image.data() + (size_t(y) * kSize + size_t(x)) * 4;
            texel[0] = uint8_t(x);
            texel[1] = uint8_t(y);
            texel[2] = uint8_t(x ^ y);
            texel[3] = 255;
        }
    return image;
}

void BM_MetaPassPostProcess(benchmark::State& state)
{
    const std::vector<uint8_t> image = MakeMetaImage();
    std::vector<uint8_t> destination(image.size(), 0);
    for (auto _ : state)
    {
        int32_t width = kSize;
        int32_t height = kSize;
        PostProcessGIImage(image.data(), width, height, 1, 1, true, nullptr, destination.data());
        benchmark::DoNotOptimize(destination.data());
        // Every reduced texel averages a covered and a filled row: none is left uncovered.
        if (width != kSize / 2 || height != kSize / 2 || destination[3] != 255 ||
            destination[(size_t(width) * size_t(height) - 1) * 4 + 3] != 255)
        {
            state.SkipWithError("the post-processing did not dilate and reduce the image");
            return;
        }
    }
}

// A 3 x 3 box filter over the same bytes, clamped at the edges.
uint64_t BoxFilter(const uint8_t* source, uint8_t* target)
{
    uint64_t sum = 0;
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x)
            for (int c = 0; c < 4; ++c)
            {
                uint32_t total = 0;
                uint32_t count = 0;
                for (int32_t ny = (y > 0 ? y - 1 : 0); ny <= (y < kSize - 1 ? y + 1 : y); ++ny)
                    for (int32_t nx = (x > 0 ? x - 1 : 0); nx <= (x < kSize - 1 ? x + 1 : x); ++nx)
                    {
                        total += source[(size_t(ny) * kSize + size_t(nx)) * 4 + size_t(c)];
                        ++count;
                    }
                const uint8_t value = uint8_t(total / count);
                target[(size_t(y) * kSize + size_t(x)) * 4 + size_t(c)] = value;
                sum += value;
            }
    return sum;
}

void BM_BoxFilterBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> image = MakeMetaImage();
    std::vector<uint8_t> destination(image.size(), 0);
    const uint64_t expected = BoxFilter(image.data(), destination.data());
    for (auto _ : state)
    {
        const uint64_t sum = BoxFilter(image.data(), destination.data());
        benchmark::DoNotOptimize(sum);
        if (sum != expected)
        {
            state.SkipWithError("the box filter did not filter the whole image");
            return;
        }
    }
}
}  // namespace

BENCHMARK(BM_MetaPassPostProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxFilterBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

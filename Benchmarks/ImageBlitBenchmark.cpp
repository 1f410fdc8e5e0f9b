// The image blitter on 1024 x 1024 images: a plain copy, a format conversion and the two scaling
// modes, against memcpy of the same destination bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/TexturesImages/Image.h"

namespace
{
// Times BlitImage for a same-format copy, format conversions, a point-sampled halving and bilinear
// enlarging and halving, with a bare memcpy as the yardstick. Blit does the shared work: it builds
// and fills the source and creates the destination before the timed loop, so only the blit itself
// is measured. The small named functions just choose the formats, the mode and the destination
// size.
constexpr int32_t kEdge = 1024;

void FillSource(Image& image)
{
    // Byte i becomes i * 13 + i / 4099 cut to 8 bits. The second term shifts the pattern by one
    // every 4099 bytes, so it doesn't just repeat every 256: byte 4098 is 26, byte 4099 is 40
    // rather than 39.
    for (int64_t i = 0; i < int64_t(image.rowBytes) * image.height; ++i)
        image.data[i] = uint8_t(i * 13 + i / 4099);
}

void MemcpyRGBA32(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kEdge) * kEdge * 4, 1), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(to.size()));
}

void Blit(benchmark::State& state, TextureFormat from, TextureFormat to, int32_t mode, int32_t width, int32_t height)
{
    Image source(kEdge, kEdge, from);
    FillSource(source);
    Image destination(width, height, to);
    for (auto _ : state)
    {
        BlitImage(destination, source, mode);
        benchmark::DoNotOptimize(destination.data);
    }
    // Counts bytes written, not read: halving to 512 x 512 is credited with a quarter of the
    // source's pixels.
    state.SetBytesProcessed(int64_t(state.iterations()) * destination.rowBytes * destination.height);
}

void CopyRGBA32(benchmark::State& state) { Blit(state, kTexFormatRGBA32, kTexFormatRGBA32, kBlitCopy, kEdge, kEdge); }
void ConvertRGB24ToRGBA32(benchmark::State& state) { Blit(state, kTexFormatRGB24, kTexFormatRGBA32, kBlitCopy, kEdge, kEdge); }
void ConvertRGB565ToARGB4444(benchmark::State& state) { Blit(state, kTexFormatRGB565, kTexFormatARGB4444, kBlitCopy, kEdge, kEdge); }
void PointHalveRGBA32(benchmark::State& state) { Blit(state, kTexFormatRGBA32, kTexFormatRGBA32, kBlitPoint, kEdge / 2, kEdge / 2); }
void BilinearEnlargeRGBA32(benchmark::State& state) { Blit(state, kTexFormatRGBA32, kTexFormatRGBA32, kBlitBilinear, 1280, 1280); }
void BilinearHalveRGB24IntoRGBA32(benchmark::State& state) { Blit(state, kTexFormatRGB24, kTexFormatRGBA32, kBlitBilinear, kEdge / 2, kEdge / 2); }
}  // namespace

BENCHMARK(MemcpyRGBA32);
BENCHMARK(CopyRGBA32);
BENCHMARK(ConvertRGB24ToRGBA32);
BENCHMARK(ConvertRGB565ToARGB4444);
BENCHMARK(PointHalveRGBA32);
BENCHMARK(BilinearEnlargeRGBA32);
BENCHMARK(BilinearHalveRGB24IntoRGBA32);

BENCHMARK_MAIN();

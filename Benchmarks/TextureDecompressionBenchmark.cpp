// Software decompression of 2048 x 2048 images into 16 MiB of RGBA32, against a memcpy of the same
// output (ETC2_RGB and PVRTC_RGB4) and against the ASTC codec's own whole-image decode on one
// thread (ASTC 4x4 and 8x8).
#include <astcenc.h>

#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
constexpr int32_t kSize = 2048;
// Four bytes for each pixel: 2048 * 2048 * 4 = 16,777,216. Each benchmark here writes this much
// per iteration, so their byte rates can be compared directly.
constexpr size_t kOutputBytes = size_t(kSize) * kSize * 4;

// The generator's sequence is fixed by the C++ standard for a given seed, so each run decodes the
// same data.
std::vector<uint8_t> RandomBytes(size_t count, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; i += 8)
    {
        const uint64_t word = random();
        // The last copy is cut to what is left: for a count of 12 the second word gives only 4
        // bytes, so nothing is written past the end.
        std::memcpy(&bytes[i], &word, std::min<size_t>(8, count - i));
    }
    return bytes;
}

// Photo-like content (smooth colour with some noise) compressed by the codec at 256 x 256, its
// blocks repeated over the whole image: real block modes without a long compression at start.
std::vector<uint8_t> AstcBlocks(int32_t edge)
{
    constexpr int32_t kTile = 240;  // a multiple of every edge measured
    std::vector<uint8_t> rgba(size_t(kTile) * kTile * 4);
    std::mt19937 random(7);
    for (int32_t y = 0; y < kTile; ++y)
        for (int32_t x = 0; x < kTile; ++x)
        {
            uint8_t* p = &rgba[(size_t(y) * kTile + x) * 4];
            // With x at most 239 and noise at most 15, red peaks at 254 and does not wrap, and
            // green is the same. Blue does wrap: at the far corner 57121 >> 7 is 446, stored as
            // 190.
            p[0] = uint8_t(x + (random() & 15));
            p[1] = uint8_t(y + (random() & 15));
            p[2] = uint8_t((x * y) >> 7);
            p[3] = uint8_t(255 - (x >> 1));
        }
    astcenc_config config;
    astcenc_config_init(ASTCENC_PRF_LDR, unsigned(edge), unsigned(edge), 1, ASTCENC_PRE_FAST, 0, &config);
    astcenc_context* context = nullptr;
    astcenc_context_alloc(&config, 1, &context);
    void* slice = rgba.data();
    astcenc_image image{unsigned(kTile), unsigned(kTile), 1, ASTCENC_TYPE_U8, &slice};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    // The tile holds 60 blocks a side for 4x4 and 30 for 8x8. An ASTC block takes 16 bytes
    // whatever its footprint, hence the factor of 16 below.
    const size_t tileBlocks = size_t(kTile / edge);
    std::vector<uint8_t> tile(tileBlocks * tileBlocks * 16);
    astcenc_compress_image(context, &image, &identity, tile.data(), tile.size(), 0);
    astcenc_context_free(context);

    // Rounded up so that a partly covered edge still gets a block; here it comes out even, at 512
    // or 256 blocks a side.
    const size_t across = (kSize + edge - 1) / edge;
    std::vector<uint8_t> blocks(across * across * 16);
    // Blocks can be repeated freely because each ASTC block decodes on its own. With 30 blocks to
    // the tile, column 65 takes the tile's column 5.
    for (size_t by = 0; by < across; ++by)
        for (size_t bx = 0; bx < across; ++bx)
            std::memcpy(&blocks[(by * across + bx) * 16], &tile[((by % tileBlocks) * tileBlocks + bx % tileBlocks) * 16],
                        16);
    return blocks;
}

void BM_MemcpyRGBA32(benchmark::State& state)
{
    const std::vector<uint8_t> source = RandomBytes(kOutputBytes, 1);
    std::vector<uint8_t> destination(kOutputBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kOutputBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_MemcpyRGBA32)->Unit(benchmark::kMillisecond);

// The output buffer is allocated before the loop, so only decoding is timed. The rate counts bytes
// written and not compressed bytes read, which puts it on the same scale as the memcpy.
void DecodeFormat(benchmark::State& state, TextureFormat format, const std::vector<uint8_t>& blocks)
{
    std::vector<uint8_t> destination(kOutputBytes);
    for (auto _ : state)
    {
        DecompressNativeTextureFormat(format, kSize, kSize, blocks.data(), blocks.size(), kSize, kSize,
                                      destination.data());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}

// Random words: mostly individual and differential blocks, one in sixteen or so of each ETC2
// mode.
void BM_DecodeETC2_RGB(benchmark::State& state)
{
    // The random bytes are a temporary, which lives until DecodeFormat returns and so through the
    // whole timed loop.
    DecodeFormat(state, kTexFormatETC2_RGB,
                 RandomBytes(size_t(CalculateImageSize(kSize, kSize, kTexFormatETC2_RGB)), 2));
}
BENCHMARK(BM_DecodeETC2_RGB)->Unit(benchmark::kMillisecond);

void BM_DecodePVRTC_RGB4(benchmark::State& state)
{
    DecodeFormat(state, kTexFormatPVRTC_RGB4,
                 RandomBytes(size_t(CalculateImageSize(kSize, kSize, kTexFormatPVRTC_RGB4)), 3));
}
BENCHMARK(BM_DecodePVRTC_RGB4)->Unit(benchmark::kMillisecond);

void BM_DecodeASTC(benchmark::State& state)
{
    const int32_t edge = int32_t(state.range(0));
    // Any edge other than 4 is decoded as 8x8, so a new Arg needs its own format here.
    DecodeFormat(state, edge == 4 ? kTexFormatASTC_RGBA_4x4 : kTexFormatASTC_RGBA_8x8, AstcBlocks(edge));
}
BENCHMARK(BM_DecodeASTC)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The codec's own whole-image decode with a one-thread decompress-only context.
void BM_AstcencDecompressImage(benchmark::State& state)
{
    const int32_t edge = int32_t(state.range(0));
    // AstcBlocks uses a fixed seed, so this decodes exactly the blocks that BM_DecodeASTC does.
    const std::vector<uint8_t> blocks = AstcBlocks(edge);
    astcenc_config config;
    astcenc_config_init(ASTCENC_PRF_LDR, unsigned(edge), unsigned(edge), 1, ASTCENC_PRE_FASTEST,
                        ASTCENC_FLG_DECOMPRESS_ONLY, &config);
    astcenc_context* context = nullptr;
    // One context serves all iterations, which keeps its set-up out of the time; it is freed after
    // the loop.
    astcenc_context_alloc(&config, 1, &context);
    std::vector<uint8_t> destination(kOutputBytes);
    void* slice = destination.data();
    // The image only points at the destination through slice, so both must outlive the loop.
    astcenc_image image{unsigned(kSize), unsigned(kSize), 1, ASTCENC_TYPE_U8, &slice};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    for (auto _ : state)
    {
        astcenc_decompress_image(context, blocks.data(), blocks.size(), &image, &identity, 0);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    astcenc_context_free(context);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_AstcencDecompressImage)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

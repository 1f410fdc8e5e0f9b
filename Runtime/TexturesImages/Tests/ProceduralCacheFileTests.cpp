/*
 * Checks the cache file format for procedural texture outputs: the folder and file names, the
 * encoded header with its LZ4 block, and the decoder's refusal of damaged data. The encoding and
 * damage tests start from the same 4 x 2 mip chain of 44 bytes, which is encoded and then either
 * decoded again or altered first. Pixel memory for decoding comes from a pair of callbacks that
 * keep a global count of outstanding blocks. The damage test resets that count before each case,
 * so a block left behind shows up as a nonzero value.
 */
#include <gtest/gtest.h>

#include <lz4.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/TexturesImages/Procedural/ProceduralCacheFile.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int gCacheAllocations = 0;

void* AllocateCachePixels(size_t bytes, size_t alignment)
{
    ++gCacheAllocations;
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 44 bytes at an alignment of 16 become 48.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void ReleaseCachePixels(void* pixels)
{
    // Counts every call, so releasing a block twice would take the count below zero and fail the
    // check as a leak does.
    --gCacheAllocations;
    std::free(pixels);
}

SubstanceOutputRecord RGBA32Record()
{
    SubstanceOutputRecord record;
    record.outputTextureFormat = 4;
    // The upper half names the cache file and the lower half, 12, does not appear in it.
    // 4000000001 exceeds the signed 32-bit range, so the name must be formed from an unsigned
    // value.
    record.m_SubstanceTextureUID = (uint64_t(4000000001u) << 32) | 12;
    return record;
}

// A 4 x 2 RGBA32 output with its three levels: 32 + 8 + 4 bytes.
std::vector<uint8_t> ChainPixels()
{
    std::vector<uint8_t> pixels(44);
    // The largest value is 43 * 5 + 1 = 216, so no byte wraps and all 44 differ; a shifted or
    // swapped byte can't go unnoticed.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 5 + 1);
    return pixels;
}

SubstanceTextureOutput OutputOver(std::vector<uint8_t>& pixels)
{
    SubstanceTextureOutput output;
    // The output borrows the vector's memory, so the vector must outlive it and must not be
    // resized meanwhile.
    output.pixels = pixels.data();
    output.width = 4;
    output.height = 2;
    output.pixelFormat = 0;
    output.unused = 9;
    // With 0 here the encoder still stores all three levels, as the uncompressed size of 44 shows.
    output.mipmapCount = 0;
    return output;
}

void PutWordAt(std::vector<uint8_t>& file, size_t offset, uint32_t value)
{
    // Lowest byte first, as in the file: 0x7FFFFFFF is stored as FF FF FF 7F.
    for (int i = 0; i < 4; ++i)
        file[offset + i] = uint8_t(value >> (8 * i));
}
}  // namespace

TEST(ProceduralCacheFile, FolderAndFileNames)
{
    Hash128 zeros;
    EXPECT_EQ(ProceduralCacheFolderName(zeros), std::string(16, '0'));
    Hash128 full;
    std::memset(full.bytes, 255, 16);
    EXPECT_EQ(ProceduralCacheFolderName(full).size(), 48u);
    EXPECT_EQ(ProceduralCacheFolderName(full).substr(0, 6), "255255");
    Hash128 mixed;
    const uint8_t start[4] = {1, 23, 0, 200};
    std::memcpy(mixed.bytes, start, 4);
    // Bytes are written in decimal without padding: 1, 23, 0 and 200 give "1230200", and the
    // twelve zero bytes add one digit each. The length therefore varies from 16 to 48.
    EXPECT_EQ(ProceduralCacheFolderName(mixed), "1230200" + std::string(12, '0'));
    EXPECT_EQ(ProceduralCacheFileName(RGBA32Record()), "4000000001.cache");
}

TEST(ProceduralCacheFile, AWrittenFileHasTheLayoutAndAnLz4BlockOfThePixels)
{
    std::vector<uint8_t> pixels = ChainPixels();
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeProceduralCacheFile(OutputOver(pixels), RGBA32Record(), file));
    // Four magic bytes, then width 4 and height 2 as two bytes each with the low byte first, then
    // pixel format 0, the unused value 9 and mipmap count 0.
    const uint8_t header[12] = {0x01, 0x0D, 0x00, 0xF0, 4, 0, 2, 0, 0, 9, 0, 0};
    ASSERT_GT(file.size(), 20u);
    EXPECT_EQ(0, std::memcmp(file.data(), header, 12));
    uint32_t compressed = 0;
    uint32_t uncompressed = 0;
    std::memcpy(&compressed, &file[12], 4);
    std::memcpy(&uncompressed, &file[16], 4);
    EXPECT_EQ(file.size(), compressed + 20u);
    EXPECT_EQ(uncompressed, 44u);
    // Larger than the 44 bytes expected, so a block holding too much data would show in the
    // produced count.
    std::vector<uint8_t> decoded(64);
    int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(&file[20]), reinterpret_cast<char*>(decoded.data()),
                                       int(compressed), int(decoded.size()));
    ASSERT_EQ(produced, 44);
    decoded.resize(44);
    EXPECT_EQ(decoded, pixels);

    SubstanceTextureOutput restored;
    ASSERT_TRUE(DecodeProceduralCacheFile(file.data(), file.size(), RGBA32Record(), AllocateCachePixels, ReleaseCachePixels, restored));
    EXPECT_EQ(restored.width, 4);
    EXPECT_EQ(restored.unused, 9);
    EXPECT_EQ(0, std::memcmp(restored.pixels, pixels.data(), 44));
    // The decoded pixels belong to the caller, who returns them through the matching callback.
    ReleaseCachePixels(restored.pixels);
}

TEST(ProceduralCacheFile, DamagedFilesAreRefusedAndLeaveNothingAllocated)
{
    std::vector<uint8_t> pixels = ChainPixels();
    std::vector<uint8_t> good;
    ASSERT_TRUE(EncodeProceduralCacheFile(OutputOver(pixels), RGBA32Record(), good));
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each entry spoils one property of a good file. A size of 32 would cover the first level
    // alone while the header implies 44 bytes; 0x40 in byte 5 turns the width into 0x4004 = 16388;
    // and 5 levels exceed the three that a 4 x 2 image has.
    const Case cases[] = {
        {"magic", [](std::vector<uint8_t>& f) { f[3] = 0xF1; }},
        {"one byte short", [](std::vector<uint8_t>& f) { f.pop_back(); }},
        {"one byte long", [](std::vector<uint8_t>& f) { f.push_back(0); }},
        {"header only", [](std::vector<uint8_t>& f) { f.resize(12); }},
        {"compressed size 0", [](std::vector<uint8_t>& f) { PutWordAt(f, 12, 0); f.resize(20); }},
        {"uncompressed size 0", [](std::vector<uint8_t>& f) { PutWordAt(f, 16, 0); }},
        {"size not the chain's", [](std::vector<uint8_t>& f) { PutWordAt(f, 16, 32); }},
        {"huge size for the header", [](std::vector<uint8_t>& f) { PutWordAt(f, 16, 0x7FFFFFFF); }},
        {"width from disk", [](std::vector<uint8_t>& f) { f[5] = 0x40; }},
        {"zero height", [](std::vector<uint8_t>& f) { f[6] = 0; }},
        {"more levels than the size has", [](std::vector<uint8_t>& f) { f[10] = 5; }},
        {"a block that does not decode", [](std::vector<uint8_t>& f) { std::memset(&f[20], 0xFF, f.size() - 20); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> file = good;
        c.damage(file);
        gCacheAllocations = 0;
        SubstanceTextureOutput output;
        EXPECT_FALSE(DecodeProceduralCacheFile(file.data(), file.size(), RGBA32Record(), AllocateCachePixels, ReleaseCachePixels, output))
            << c.what;
        EXPECT_EQ(output.pixels, nullptr) << c.what;
        EXPECT_EQ(gCacheAllocations, 0) << c.what << ": nothing is left allocated";
    }
}

/*
 * Checks the project's LZ4 and LZMA codecs against blocks made by liblz4 and the xz program, so a
 * mistake shared by the project's own two directions cannot cancel itself out. Sample bytes go
 * through a reference compressor, then a decompressor from CreateDecompressor, and the result is
 * compared with the input. Sizes passed by pointer work both ways: they hold the bytes available
 * on entry and the bytes consumed or produced after success, which is why the tests set them again
 * before reuse. Streamed decoding needs CreateStreamState first, then DecompressStream calls, then
 * ReleaseStreamState.
 */
#include <algorithm>
#include <cstring>
#include <lz4.h>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Compression/CompressionFactory.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/ICompressor.h"
#include "Runtime/AssetLoading/Compression/IDecompressor.h"
#include "Runtime/AssetLoading/Compression/LzmaDecompressor.h"
#include "Runtime/AssetLoading/Tests/ExternalCompressors.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
// Owns one decompressor for the length of a scope, so an ASSERT that leaves a test early still
// frees it. It must not be copied, because two holders would delete the same pointer.
struct DecompressorHolder
{
    // Creation and deletion use the same memory label. The pointer stays null for a type without a
    // decompressor, so tests of unknown types must check it before use.
    explicit DecompressorHolder(int type) : decompressor(CreateDecompressor(type, kMemFile)) {}
    ~DecompressorHolder() { DeleteLabeled(decompressor, kMemFile); }
    IDecompressor* decompressor;
};
}

TEST(Compression, FactoriesKnowTheirTypes)
{
    struct Case
    {
        int type;
        bool hasDecompressor;
        // The type the decompressor reports, which can differ from the type asked for: 3 is served
        // by a decompressor that reports 2. It is compared only where a decompressor exists.
        int decompressorType;
        bool hasCompressor;
    };
    // The rows include 4 and -1, just outside the run of types that have a decompressor or are
    // listed as having nothing, so both ends of the range must give null rather than a default
    // codec.
    const Case kCases[] = {{0, false, 0, false}, {1, true, 1, false}, {2, true, 2, true},
                           {3, true, 2, false},  {4, false, 0, false}, {-1, false, 0, false}};
    for (const Case& c : kCases)
    {
        DecompressorHolder holder(c.type);
        EXPECT_EQ(holder.decompressor != nullptr, c.hasDecompressor) << c.type;
        if (holder.decompressor != nullptr)
        {
            EXPECT_EQ(holder.decompressor->GetCompressionType(), c.decompressorType) << c.type;
        }
        ICompressor* compressor = CreateCompressor(c.type, kMemFile);
        EXPECT_EQ(compressor != nullptr, c.hasCompressor) << c.type;
        // Five of the six rows arrive here with a null compressor, so this test also relies on
        // DeleteLabeled accepting null.
        DeleteLabeled(compressor, kMemFile);
    }
}

TEST(Compression, Lz4MatchesLiblz4BothWays)
{
    std::vector<uint8_t> data = MakeSampleBytes(300000, 11);
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemFile);
    // The bound is n + n / 255 + 16, so empty input still reserves 16 bytes.
    EXPECT_EQ(compressor->GetMaxCompressedSize(0), 16);
    // This is the largest input LZ4 accepts: 2113929216 + 8289918 + 16 = 2122219150, which still
    // fits a signed 32-bit size. One byte more gives 0, meaning the input cannot be compressed.
    EXPECT_EQ(compressor->GetMaxCompressedSize(0x7E000000), 0x7E000000 + 0x7E000000 / 255 + 16);
    EXPECT_EQ(compressor->GetMaxCompressedSize(0x7E000001), 0);

    std::vector<uint8_t> ours(size_t(compressor->GetMaxCompressedSize(int32_t(data.size()))));
    // Passes the capacity in and receives the compressed length, to which the buffer is then cut
    // before the comparison.
    uint64_t produced = ours.size();
    ASSERT_TRUE(compressor->Compress(data.data(), data.size(), ours.data(), &produced));
    ours.resize(size_t(produced));
    // Equality with liblz4's fast mode is stricter than a round trip: a different but decodable
    // choice of matches fails here too.
    EXPECT_EQ(ours, Lz4CompressBlock(data, false));

    // LZ4 shrinks data by at most about 255 to 1, so 300000 bytes need over 1100 and can never fit
    // in 10. The call must report that instead of returning a truncated block.
    uint64_t tooSmall = 10;
    std::vector<uint8_t> small(10);
    EXPECT_FALSE(compressor->Compress(data.data(), data.size(), small.data(), &tooSmall));
    DeleteLabeled(compressor, kMemFile);

    DecompressorHolder lz4(kCompressionLz4HC);
    // The high-compression coder only searches harder for matches. Its output is the ordinary
    // block format, so the common LZ4 decoder must read it.
    std::vector<uint8_t> highCompressed = Lz4CompressBlock(data, true);
    std::vector<uint8_t> decoded(data.size());
    uint64_t sourceSize = highCompressed.size();
    uint64_t decodedSize = decoded.size();
    ASSERT_TRUE(lz4.decompressor->Decompress(highCompressed.data(), &sourceSize, decoded.data(), &decodedSize));
    EXPECT_EQ(decodedSize, data.size());
    EXPECT_EQ(decoded, data);

    // LZ4 offers no streaming here. The state stays null after the refusal, and DecompressStream
    // must then return false without using it.
    void* state = nullptr;
    EXPECT_FALSE(lz4.decompressor->CreateStreamState(&state));
    EXPECT_FALSE(lz4.decompressor->DecompressStream(state, highCompressed.data(), &sourceSize, decoded.data(),
                                                    &decodedSize, true));
}

TEST(Compression, Lz4DecompressNeverWritesPastTheCapacity)
{
    std::vector<uint8_t> data = MakeSampleBytes(5000, 4);
    std::vector<uint8_t> compressed = Lz4CompressBlock(data, false);
    DecompressorHolder lz4(kCompressionLz4);
    // The 64 bytes after the stated capacity are a guard inside the same allocation, so an overrun
    // shows up as a changed 0xEE instead of damaging the heap.
    std::vector<uint8_t> destination(4000 + 64, 0xEE);
    uint64_t sourceSize = compressed.size();
    uint64_t capacity = 4000;
    // The block expands to 5000 bytes and only 4000 are offered, so decoding has to fail.
    EXPECT_FALSE(lz4.decompressor->Decompress(compressed.data(), &sourceSize, destination.data(), &capacity));
    // Only the guard is compared, since a failed call may leave partial output in the first 4000
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 4000, destination.end()), std::vector<uint8_t>(64, 0xEE));

    std::vector<uint8_t> garbage = MakeSampleBytes(200, 99);
    sourceSize = garbage.size();
    capacity = 4000;
    EXPECT_FALSE(lz4.decompressor->Decompress(garbage.data(), &sourceSize, destination.data(), &capacity));
}

TEST(Compression, LzmaOneShotDecodesXzOutput)
{
    std::vector<uint8_t> data = MakeSampleBytes(200000, 5);
    std::vector<uint8_t> block = LzmaBlockFromXz(data);
    DecompressorHolder lzma(kCompressionLzma);
    std::vector<uint8_t> decoded(data.size());
    uint64_t sourceSize = block.size();
    // The block carries no length of its own, so the expected output size passed in here tells the
    // decoder how much to produce.
    uint64_t decodedSize = decoded.size();
    ASSERT_TRUE(lzma.decompressor->Decompress(block.data(), &sourceSize, decoded.data(), &decodedSize));
    EXPECT_EQ(decodedSize, data.size());
    EXPECT_EQ(decoded, data);
    // After success this is the number of bytes consumed, which may be less than the block but
    // never more.
    EXPECT_LE(sourceSize, block.size());

    // Four bytes cannot hold the 5 property bytes that begin a block, so the call must fail before
    // it decodes anything.
    uint64_t tiny = 4;
    EXPECT_FALSE(lzma.decompressor->Decompress(block.data(), &tiny, decoded.data(), &decodedSize));
}

TEST(Compression, LzmaStreamInTwoHalvesEqualsOneCall)
{
    std::vector<uint8_t> data = MakeSampleBytes(150000, 8);
    std::vector<uint8_t> block = LzmaBlockFromXz(data);
    DecompressorHolder lzma(kCompressionLzma);

    // The state pointer starts null because CreateStreamState resets a state that is already there
    // instead of making one.
    void* whole = nullptr;
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&whole));
    std::vector<uint8_t> once(data.size());
    uint64_t sourceSize = block.size();
    uint64_t producedOnce = once.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(whole, block.data(), &sourceSize, once.data(), &producedOnce, true));
    EXPECT_EQ(producedOnce, data.size());
    EXPECT_EQ(once, data);
    lzma.decompressor->ReleaseStreamState(whole);

    void* halves = nullptr;
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&halves));
    std::vector<uint8_t> twice(data.size());
    // Feeds exactly the property bytes, to show that a stream may be cut between its header and
    // its data.
    uint64_t propertiesOnly = 5;
    // Offers the full output buffer, so the 0 expected afterwards shows that properties alone
    // produce nothing, not that there was no room.
    uint64_t nothing = twice.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(halves, block.data(), &propertiesOnly, twice.data(), &nothing, false));
    EXPECT_EQ(propertiesOnly, 5u);  // the first call consumes the properties
    EXPECT_EQ(nothing, 0u);

    // The split is measured from the start of the block, properties included. For a block of 1001
    // bytes, half is 500: 5 property bytes, then 495 from offset 5, then 501 from offset 500.
    size_t half = block.size() / 2;
    uint64_t firstSize = half - 5;
    // With room for the whole output, only the input can limit this call, so it must consume
    // everything it is given.
    uint64_t firstProduced = twice.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(halves, block.data() + 5, &firstSize, twice.data(), &firstProduced,
                                                    false));
    EXPECT_EQ(firstSize, half - 5);
    uint64_t secondSize = block.size() - half;
    // The second call writes straight after the first one's output, so its capacity is only what
    // remains of the buffer.
    uint64_t secondProduced = twice.size() - firstProduced;
    ASSERT_TRUE(lzma.decompressor->DecompressStream(halves, block.data() + half, &secondSize,
                                                    twice.data() + firstProduced, &secondProduced, true));
    EXPECT_EQ(firstProduced + secondProduced, data.size());
    EXPECT_EQ(twice, data);

    // Creating again on an existing state resets it for a new stream.
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&halves));
    // The size must be set again because earlier calls replaced it with the count they consumed.
    sourceSize = block.size();
    uint64_t again = twice.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(halves, block.data(), &sourceSize, twice.data(), &again, true));
    EXPECT_EQ(again, data.size());
    lzma.decompressor->ReleaseStreamState(halves);
    // Releasing null is allowed, so callers need not track whether a state was ever created.
    lzma.decompressor->ReleaseStreamState(nullptr);
    EXPECT_FALSE(lzma.decompressor->DecompressStream(nullptr, block.data(), &sourceSize, twice.data(), &again, true));
}

TEST(Compression, LzmaRefusesAbsurdDictionariesAndCapsLargeOnes)
{
    std::vector<uint8_t> data = MakeSampleBytes(1000, 2);
    std::vector<uint8_t> block = LzmaBlockFromXz(data);
    DecompressorHolder lzma(kCompressionLzma);

    std::vector<uint8_t> absurd = block;
    // Byte 0 of the properties packs the literal and position settings; bytes 1 to 4 hold the
    // dictionary size, lowest byte first.
    absurd[1] = absurd[2] = absurd[3] = absurd[4] = 0xFF;  // a 4 GB dictionary
    void* state = nullptr;
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&state));
    std::vector<uint8_t> out(data.size());
    uint64_t sourceSize = absurd.size();
    uint64_t produced = out.size();
    // The data itself needs only 1000 bytes of output, so the refusal comes from the declared
    // dictionary size alone.
    EXPECT_FALSE(lzma.decompressor->DecompressStream(state, absurd.data(), &sourceSize, out.data(), &produced, true));
    EXPECT_EQ(sourceSize, absurd.size());  // sizes untouched on failure

    // Capped to the output size, the same stream still decodes.
    std::vector<uint8_t> capped = block;
    capped[1] = 0x00, capped[2] = 0x00, capped[3] = 0x00, capped[4] = 0x40;  // 1 GB
    // The cap is the larger of the output size and 4096: here 1073741824 is brought down to 4096,
    // not 1000. No match can reach back further than the output, so decoding is unaffected.
    CapLzmaDictionarySize(capped.data(), data.size());
    uint32_t dictionary = uint32_t(capped[1]) | uint32_t(capped[2]) << 8 | uint32_t(capped[3]) << 16 |
                          uint32_t(capped[4]) << 24;
    EXPECT_EQ(dictionary, 4096u);  // never below the format's minimum
    // The state still exists after the refused stream. Creating again must clear that failure so
    // the same state can decode a good block.
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&state));
    sourceSize = capped.size();
    produced = out.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(state, capped.data(), &sourceSize, out.data(), &produced, true));
    EXPECT_EQ(out, data);
    lzma.decompressor->ReleaseStreamState(state);

    // The first 20 bytes stay intact, so the decoder accepts the header and starts work before it
    // meets the altered data.
    std::vector<uint8_t> corrupt = block;
    for (size_t i = 20; i < corrupt.size(); ++i)
        corrupt[i] ^= 0x5A;
    sourceSize = corrupt.size();
    produced = out.size();
    uint64_t capacity = out.size();
    bool decoded = lzma.decompressor->Decompress(corrupt.data(), &sourceSize, out.data(), &produced);
    // A raw LZMA block has no checksum, so corruption may decode to wrong bytes without an error.
    // The test therefore demands only failure or a length within the capacity.
    EXPECT_TRUE(!decoded || produced <= capacity);
}

// The streamed decoder's dictionary follows the output: a stream that declares the largest
// dictionary accepted costs what it decodes, and one longer than its dictionary wraps round.
TEST(Compression, LzmaStreamDictionaryGrowsWithTheOutput)
{
    DecompressorHolder lzma(kCompressionLzma);
    // The decompressor allocates under this label, so the allocator's used bytes include the
    // stream state and its dictionary.
    BaseAllocator* fileAllocator = GetMemoryManager().GetAllocator(kMemFile);
    ASSERT_NE(fileAllocator, nullptr);

    std::vector<uint8_t> data = MakeSampleBytes(1000, 3);
    std::vector<uint8_t> block = LzmaBlockFromXz(data);
    // Writes the largest accepted size into property bytes 1 to 4, lowest byte first: i = 0 stores
    // bits 0 to 7 in block[1].
    for (int i = 0; i < 4; ++i)
        block[1 + i] = uint8_t(kMaxLzmaDictionarySize >> (8 * i));
    size_t usedBefore = fileAllocator->GetUsedBytes();
    void* state = nullptr;
    ASSERT_TRUE(lzma.decompressor->CreateStreamState(&state));
    std::vector<uint8_t> out(data.size());
    uint64_t sourceSize = block.size();
    uint64_t produced = out.size();
    ASSERT_TRUE(lzma.decompressor->DecompressStream(state, block.data(), &sourceSize, out.data(), &produced, true));
    EXPECT_EQ(out, data);
    // Measured before the state is released, while its dictionary is still allocated. The 1000
    // decoded bytes must cost less than 1 MiB, whatever size the header declares.
    EXPECT_LT(fileAllocator->GetUsedBytes() - usedBefore, size_t(1) << 20);
    lzma.decompressor->ReleaseStreamState(state);
    // ReleaseStreamState cannot clear the caller's pointer, and CreateStreamState would take a
    // stale one for a state to reset.
    state = nullptr;

    // 300 KB through a 4 KB dictionary, in pieces of 1000 bytes and in one call.
    std::vector<uint8_t> longData = MakeSampleBytes(300000, 4);
    std::vector<uint8_t> longBlock = XzLzmaAloneStream(longData, "--lzma1=dict=4KiB");
    longBlock.erase(longBlock.begin() + 5, longBlock.begin() + 13);
    // Pieces of 1000 bytes make the output stop and resume at many places within the 4 KB
    // dictionary; the full size tests wrapping inside a single call.
    for (uint64_t piece : {uint64_t(1000), uint64_t(longData.size())})
    {
        ASSERT_TRUE(lzma.decompressor->CreateStreamState(&state));
        std::vector<uint8_t> decoded(longData.size());
        uint64_t consumed = 0;
        uint64_t total = 0;
        while (total < decoded.size())
        {
            // All remaining input is offered each time, so the output room is what limits a small
            // piece. The call reports how much input it took, and the next one resumes there.
            uint64_t inputSize = longBlock.size() - consumed;
            uint64_t outputSize = std::min<uint64_t>(piece, decoded.size() - total);
            // Must be worked out before the call, which overwrites outputSize. With pieces of 1000
            // it turns true when total is 299000.
            bool last = total + outputSize == decoded.size();
            ASSERT_TRUE(lzma.decompressor->DecompressStream(state, longBlock.data() + consumed, &inputSize,
                                                            decoded.data() + total, &outputSize, last));
            // A call that succeeds without output would leave total unchanged and the loop would
            // never end.
            ASSERT_GT(outputSize, 0u);
            consumed += inputSize;
            total += outputSize;
        }
        EXPECT_EQ(decoded, longData) << piece;
        lzma.decompressor->ReleaseStreamState(state);
        state = nullptr;
    }
}

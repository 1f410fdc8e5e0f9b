#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileChunkPool.h"
#include "Runtime/AssetLoading/MemoryFiles/MultiBlocksMemoryFileData.h"
#include "Runtime/AssetLoading/MemoryFiles/RingBufferMemoryFileData.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
const uint64_t kChunk = MemoryFileChunkPool::kChunkSize;
}

// Idle memory must stay small: the pool keeps a bounded number of chunks and frees the rest.
TEST(MemoryFileChunkPool, KeepsAtMostItsBoundOfSpareChunks)
{
    MemoryFileChunkPool::FreeSpares();
    std::vector<uint8_t*> taken;
    for (size_t i = 0; i < MemoryFileChunkPool::kMostSpareChunks + 8; ++i)
        taken.push_back(MemoryFileChunkPool::Take(kMemFile));
    for (uint8_t* chunk : taken)
        MemoryFileChunkPool::Give(chunk, kMemFile);
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), MemoryFileChunkPool::kMostSpareChunks);

    // Chunks of another label are never handed to File-label stores.
    uint8_t* other = MemoryFileChunkPool::Take(kMemDynamicArray);
    MemoryFileChunkPool::Give(other, kMemDynamicArray);
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), MemoryFileChunkPool::kMostSpareChunks);
    MemoryFileChunkPool::FreeSpares();
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), 0u);
}

// A converter's input buffered whole is released while its output grows: the released ring
// blocks beyond the ring's own spares become the output file's chunks, with the file's bytes
// intact whatever the chunks held before.
TEST(MemoryFileChunkPool, RingBlocksReleasedBeyondItsSparesBecomeFileChunks)
{
    MemoryFileChunkPool::FreeSpares();
    RingBufferMemoryFileData* ring = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, kChunk);
    std::vector<uint8_t> input = MakeSampleBytes(size_t(20 * kChunk), 31);
    ASSERT_EQ(ring->Write(0, input.size(), input.data()), input.size());
    ring->ReleaseBefore(input.size());  // blocks 0 to 18 end before it; the ring keeps 8 as spares
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), 11u);
    std::vector<uint8_t> tail(static_cast<size_t>(kChunk));
    EXPECT_EQ(ring->Read(19 * kChunk, kChunk, tail.data()), kChunk);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), input.end() - kChunk));

    // Blocks 0 to 7 of a file are single blocks; blocks 8 to 95 fill exactly 11 chunks.
    MultiBlocksMemoryFileData* file = NewLabeled<MultiBlocksMemoryFileData>(kMemFile, kMemFile, kMemoryFileBlockSize);
    std::vector<uint8_t> output = MakeSampleBytes(size_t(96 * kMemoryFileBlockSize), 32);
    ASSERT_EQ(file->Write(0, output.size(), output.data()), output.size());
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), 0u);
    std::vector<uint8_t> back(output.size());
    EXPECT_EQ(file->Read(0, back.size(), back.data()), back.size());
    EXPECT_EQ(back, output);

    file->Release(kMemFile);
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), 11u);
    ring->Release(kMemFile);  // its 8 spares and the block still in use
    EXPECT_EQ(MemoryFileChunkPool::GetSpareCount(), 20u);
    MemoryFileChunkPool::FreeSpares();
}

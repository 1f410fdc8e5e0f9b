#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/MemoryFiles/RingBufferMemoryFileData.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/AssetLoading/Tests/HangGuard.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

TEST(RingBufferMemoryFileData, StreamsThroughReleasedBlocks)
{
    RingBufferMemoryFileData* ring = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, 16);
    std::vector<uint8_t> bytes = MakeSampleBytes(100, 12);
    EXPECT_EQ(ring->Write(0, 40, bytes.data()), 40u);
    EXPECT_EQ(ring->Write(40, 60, bytes.data() + 40), 60u);
    EXPECT_EQ(ring->GetSize(), 100u);

    std::vector<uint8_t> out(100);
    EXPECT_EQ(ring->Read(10, 100, out.data()), 90u);  // what is buffered, no waiting
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 90, bytes.begin() + 10));

    ring->ReleaseBefore(40);  // blocks [0,16) and [16,32) end before 40
    EXPECT_EQ(ring->GetSize(), 100u);
    EXPECT_EQ(ring->Read(20, 5, out.data()), 0u);  // below the base
    EXPECT_EQ(ring->Read(32, 5, out.data()), 5u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 5, bytes.begin() + 32));
    EXPECT_EQ(ring->Write(10, 5, bytes.data()), 0u);  // below the base: no window
    EXPECT_EQ(ring->Write(100, 20, bytes.data()), 20u);  // reuses a spare block
    EXPECT_EQ(ring->GetSize(), 120u);
    EXPECT_EQ(ring->Read(100, 20, out.data()), 20u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 20, bytes.begin()));
    void* view = nullptr;
    EXPECT_FALSE(ring->Lock(&view));
    ring->Release(kMemFile);
}

// A window read in place ends at its block's end or at the last buffered byte, whichever
// comes first, and there is none below the base or past the buffered bytes.
TEST(RingBufferMemoryFileData, ReadWindowsStopAtBlockEndsAndTheBufferedEnd)
{
    RingBufferMemoryFileData* ring = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, 16);
    std::vector<uint8_t> bytes = MakeSampleBytes(40, 14);
    ASSERT_EQ(ring->Write(0, bytes.size(), bytes.data()), bytes.size());
    struct Case
    {
        uint64_t position;
        uint64_t window;
    };
    const Case kCases[] = {{0, 16}, {5, 11}, {16, 16}, {31, 1}, {32, 8}, {39, 1}, {40, 0}, {100, 0}};
    for (const Case& c : kCases)
    {
        uint64_t window = 99;
        const uint8_t* in = ring->ReadWindow(c.position, window);
        EXPECT_EQ(window, c.window) << c.position;
        ASSERT_EQ(in == nullptr, c.window == 0) << c.position;
        if (in != nullptr)
        {
            EXPECT_TRUE(std::equal(in, in + window, bytes.begin() + c.position)) << c.position;
        }
    }
    ring->ReleaseBefore(33);
    uint64_t window = 99;
    EXPECT_EQ(ring->ReadWindow(10, window), nullptr);  // below the base
    EXPECT_EQ(window, 0u);
    ring->Release(kMemFile);
}

TEST(RingBufferMemoryFileData, ABlockingWriterWaitsForTheConsumer)
{
    RingBufferMemoryFileData* ring = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, 16);
    ring->SetBlocking(true);
    std::vector<uint8_t> bytes = MakeSampleBytes(16 * 20, 13);
    std::atomic<uint64_t> written{0};
    std::thread writer([&] {
        for (uint64_t at = 0; at < bytes.size(); at += 16)
            written += ring->Write(at, 16, bytes.data() + at);
    });
    std::vector<uint8_t> consumed;
    uint64_t position = 0;
    while (position < bytes.size())
    {
        uint8_t chunk[16];
        uint64_t got = ring->Read(position, sizeof(chunk), chunk);
        consumed.insert(consumed.end(), chunk, chunk + got);
        position += got;
        ring->ReleaseBefore(position);
        if (got == 0)
            std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(written.load(), bytes.size());
    EXPECT_EQ(consumed, bytes);
    ring->SetBlocking(false);
    ring->Release(kMemFile);
}

// A consumer that needs a piece larger than the blocking limit whole cannot release anything
// before it has arrived: asking for it lets a writer that waits for room go on to its end.
TEST(RingBufferMemoryFileData, AWriterGoesPastTheLimitUpToWhatTheConsumerRequires)
{
    RingBufferMemoryFileData* ring = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, 16);
    ring->SetBlocking(true);
    std::vector<uint8_t> bytes = MakeSampleBytes(16 * 20, 15);
    {
        HangGuard guard("writer past the blocking limit");
        uint64_t written = 0;
        std::thread writer([&] { written = ring->Write(0, bytes.size(), bytes.data()); });
        ring->RequireUpTo(bytes.size());
        writer.join();
        EXPECT_EQ(written, bytes.size());
    }
    std::vector<uint8_t> out(bytes.size());
    EXPECT_EQ(ring->Read(0, out.size(), out.data()), bytes.size());
    EXPECT_EQ(out, bytes);
    ring->Release(kMemFile);
}

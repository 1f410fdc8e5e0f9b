/*
 * Drives StreamRingBuffer as a fixed ring between two threads, as a growable recording and as a
 * read-only view over recorded memory. A writer reserves or copies items and then publishes them
 * with SubmitWritten; a reader consumes them and gives the space back with ReleaseRead. A side
 * that finds no data or no room sleeps until the other side publishes, and the wait callbacks let
 * the tests observe that sleep. Growable buffers and views do not wait: the first grows or asks a
 * data pump, the second returns null at its end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"

namespace
{
// The same size and seed give the same bytes. Overflow of the uint32_t state is well defined, and
// the top byte is used because the low bits of such a generator repeat quickly.
std::vector<uint8_t> MakeStreamPattern(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed;
    for (uint8_t& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

// The members are atomic because a test thread polls them while the other thread is waiting inside
// the ring.
struct WaitCallbackLog
{
    std::atomic<int> sleeps{0};
    std::atomic<int> wakes{0};
    std::atomic<bool> badTotals{false};
};

// A beginWait of 1 marks the start of a sleep and other values its end, so equal counts mean that
// each sleep ended. The totals are compared only at the end, where the new one must not be below
// the old.
void LogStreamWait(void* userData, int beginWait, double newTotal, double oldTotal)
{
    WaitCallbackLog* log = static_cast<WaitCallbackLog*>(userData);
    if (beginWait == 1)
    {
        log->sleeps.fetch_add(1);
        return;
    }
    if (newTotal < oldTotal)
        log->badTotals.store(true);
    log->wakes.fetch_add(1);
}
}  // namespace

TEST(StreamRingBufferTests, LargeBlockCrossesASmallerRingIntactBetweenTwoThreads)
{
    struct Case
    {
        uint32_t blockSize;
        uint32_t ringSize;
        uint32_t chunkSize;
        uint32_t alignment;
        int32_t spinCount;
    };
    // Each block is larger than its ring, so it can cross only while both threads run. The
    // 100003-byte block ends in a chunk of just 3 bytes, and a 256-byte ring has no room for two
    // chunks of 200, so there the two sides must take turns.
    const Case cases[] = {
        {3u << 20, 1u << 20, 512u << 10, 16, 10000},
        {100003, 4096, 1000, 8, 0},  // sleeps at almost every chunk
        {50000, 256, 200, 4, 3},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> source = MakeStreamPattern(c.blockSize, c.blockSize);
        std::vector<uint8_t> received(c.blockSize, 0);
        StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, c.ringSize);
        ring.SetSpinCount(c.spinCount);
        WaitCallbackLog readerLog, writerLog;
        ring.SetReaderWaitCallback(&LogStreamWait, &readerLog);
        ring.SetWriterWaitCallback(&LogStreamWait, &writerLog);

        std::thread writer([&] {
            // Two rounds match the two reads below. The read with a null destination must still
            // consume exactly one block, or the second read would start at the wrong byte and the
            // comparison would fail.
            for (int round = 0; round < 2; ++round)
                ring.WriteLargeBlock(source.data(), c.blockSize, c.alignment, c.chunkSize);
        });
        ring.ReadLargeBlock(nullptr, c.blockSize, c.alignment, c.chunkSize);  // skipped
        ring.ReadLargeBlock(received.data(), c.blockSize, c.alignment, c.chunkSize);
        writer.join();

        EXPECT_TRUE(received == source) << c.blockSize << " bytes through " << c.ringSize;
        EXPECT_EQ(readerLog.sleeps.load(), readerLog.wakes.load());
        EXPECT_EQ(writerLog.sleeps.load(), writerLog.wakes.load());
        EXPECT_FALSE(readerLog.badTotals.load());
        EXPECT_FALSE(writerLog.badTotals.load());
        // Equal positions mean the reader has released everything the writer published, including
        // padding and skipped tails.
        EXPECT_EQ(ring.GetPublishedReadPosition(), ring.GetPublishedWritePosition());
    }
}

TEST(StreamRingBufferTests, ItemThatDoesNotFitBeforeTheEndStartsTheNextLap)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 64);
    uint8_t* buffer = static_cast<uint8_t*>(ring.GetBuffer());
    std::vector<uint8_t> a = MakeStreamPattern(24, 1), b = MakeStreamPattern(24, 2), c = MakeStreamPattern(24, 3);

    ASSERT_TRUE(ring.WriteBytes(a.data(), 24, 4));
    ASSERT_TRUE(ring.WriteBytes(b.data(), 24, 4));
    ring.SubmitWritten();
    uint8_t readBack[24];
    ASSERT_TRUE(ring.ReadBytes(readBack, 24, 4));
    // This hands bytes 0 to 23 back to the writer. Without it the next reservation would find no
    // room at offset 0 and wait for a reader that runs on this same thread.
    ring.ReleaseRead();

    // 48 + 24 passes the 64-byte end: the item goes to offset 0 of lap two.
    void* place = ring.ReserveWrite(24, 4);
    EXPECT_EQ(place, buffer);
    std::memcpy(place, c.data(), 24);
    ring.SubmitWritten();
    // Positions keep counting across laps instead of returning to 0, and the skipped tail counts
    // as used: lap two begins at 64.
    EXPECT_EQ(ring.GetPublishedWritePosition(), 64u + 24u);

    ASSERT_TRUE(ring.ReadBytes(readBack, 24, 4));
    EXPECT_EQ(0, std::memcmp(readBack, b.data(), 24));
    const void* wrapped = ring.ReserveRead(24, 4);
    EXPECT_EQ(wrapped, buffer) << "the reader skips the same 16 tail bytes";
    EXPECT_EQ(0, std::memcmp(wrapped, c.data(), 24));
    ring.ReleaseRead();
    EXPECT_EQ(ring.GetPublishedReadPosition(), 64u + 24u);
}

TEST(StreamRingBufferTests, FullRingWriterSleepsUntilTheReaderReleases)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 64);
    // With no spins a blocked writer goes straight to the sleep that the callback logs.
    ring.SetSpinCount(0);
    WaitCallbackLog writerLog;
    ring.SetWriterWaitCallback(&LogStreamWait, &writerLog);
    std::atomic<bool> secondWritten{false};

    std::thread writer([&] {
        std::vector<uint8_t> fill = MakeStreamPattern(64, 5);
        ring.WriteBytes(fill.data(), 64, 4);
        ring.SubmitWritten();
        ring.WriteValue<uint32_t>(0xfeedface);  // needs the reader's first 4 bytes back
        ring.SubmitWritten();
        secondWritten.store(true);
    });
    // The logged sleep shows that the writer is really blocked. Checking the flag straight away
    // could succeed merely because the thread had not started yet.
    while (writerLog.sleeps.load() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(secondWritten.load());

    uint8_t head[4];
    ASSERT_TRUE(ring.ReadBytes(head, 4, 4));
    // The 4 bytes released here are just what the pending value needs. Without this call the join
    // would not return.
    ring.ReleaseRead();
    writer.join();
    EXPECT_TRUE(secondWritten.load());
    EXPECT_EQ(writerLog.wakes.load(), 1);

    // 4 + 60 bytes complete the first lap, so the value that follows is read from offset 0 of the
    // second.
    uint8_t rest[60];
    ASSERT_TRUE(ring.ReadBytes(rest, 60, 4));
    EXPECT_EQ(ring.ReadValue<uint32_t>(), 0xfeedfaceu);
}

TEST(StreamRingBufferTests, ReaderAtTheWritePositionSleepsUntilTheNextPublication)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 128);
    ring.SetSpinCount(0);
    WaitCallbackLog readerLog;
    ring.SetReaderWaitCallback(&LogStreamWait, &readerLog);
    std::atomic<uint32_t> received{0};

    std::thread reader([&] {
        received.store(ring.ReadValue<uint32_t>());
        ring.ReleaseRead();
    });
    while (readerLog.sleeps.load() == 0)
        std::this_thread::yield();
    ring.WriteValue<uint32_t>(77);
    EXPECT_EQ(received.load(), 0u) << "written but not yet published";
    // Publishing is what wakes the reader; without it the join below would hang.
    ring.SubmitWritten();
    reader.join();
    EXPECT_EQ(received.load(), 77u);
    EXPECT_EQ(readerLog.wakes.load(), 1);
}

TEST(StreamRingBufferTests, DataPumpFeedsAReaderOnTheSameThread)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeGrowable, 0);
    struct Pump
    {
        StreamRingBuffer* ring;
        uint32_t next = 10;
    } pump{&ring};
    // When the reader runs out of data it calls the pump on its own thread. The pump must publish
    // before it returns true, since the reader sees only submitted bytes, and returns false when
    // it has nothing more. Its state travels through userData, so pump has to stay alive for as
    // long as the ring may call it.
    ring.SetDataPumpCallback(
        [](void* userData) {
            Pump* p = static_cast<Pump*>(userData);
            if (p->next > 12)
                return false;
            p->ring->WriteValue<uint32_t>(p->next++);
            p->ring->SubmitWritten();
            return true;
        },
        &pump);
    EXPECT_EQ(ring.ReadValue<uint32_t>(), 10u);
    EXPECT_EQ(ring.ReadValue<uint32_t>(), 11u);
    EXPECT_EQ(ring.ReadValue<uint32_t>(), 12u);
    EXPECT_EQ(ring.ReadValue<uint32_t>(), 0u) << "the pump ran dry: no more data, no wait";
}

TEST(StreamRingBufferTests, GrowableBufferGrowsByTheItemOrTheStep)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeGrowable, 0);
    std::vector<uint8_t> bytes = MakeStreamPattern(20000, 7);
    ASSERT_TRUE(ring.WriteBytes(bytes.data(), 100, 4));
    EXPECT_EQ(ring.GetBufferSize(), 8192u) << "a small item grows by the step";
    ASSERT_TRUE(ring.WriteBytes(bytes.data(), 200, 4));
    EXPECT_EQ(ring.GetCurrentSize(), 300u);
    EXPECT_EQ(ring.GetBufferSize(), 8192u) << "no growth while it fits";
    // 300 + 20000 does not fit in 8192, so the buffer grows by the larger of the item and the
    // step, from 8192 to 28192.
    ASSERT_TRUE(ring.WriteBytes(bytes.data(), 20000, 4));
    EXPECT_EQ(ring.GetBufferSize(), 8192u + 20000u) << "a large item grows by its own size";
    EXPECT_EQ(ring.GetCurrentSize(), 20300u);

    StreamRingBuffer copy;
    // The view gets the 20300 bytes recorded, not the 28192 bytes of capacity, so it ends where
    // the data ends.
    copy.CreateOverMemory(ring.GetBuffer(), ring.GetCurrentSize());
    std::vector<uint8_t> readBack(20000);
    ASSERT_TRUE(copy.ReadBytes(readBack.data(), 100, 4));
    ASSERT_TRUE(copy.ReadBytes(readBack.data(), 200, 4));
    ASSERT_TRUE(copy.ReadBytes(readBack.data(), 20000, 4));
    EXPECT_TRUE(readBack == bytes) << "growing kept what was recorded";
}

TEST(StreamRingBufferTests, AlignedItemsAreRoundedUpOnBothSides)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeGrowable, 0);
    // This first reservation grows the empty buffer by a whole step. The next two fit in it
    // without growth, so the three pointers can be compared with the base fetched afterwards.
    uint8_t* first = static_cast<uint8_t*>(ring.ReserveWrite(3, 1));
    uint8_t* second = static_cast<uint8_t*>(ring.ReserveWrite(2, 8));
    uint8_t* third = static_cast<uint8_t*>(ring.ReserveWrite(1, 4));
    uint8_t* base = static_cast<uint8_t*>(ring.GetBuffer());
    EXPECT_EQ(first - base, 0);   // 3 bytes take 4
    EXPECT_EQ(second - base, 8);  // aligned to 8, 2 bytes take 8
    // The single byte takes 4, which puts the end at 16 + 4 = 20.
    EXPECT_EQ(third - base, 16);
    EXPECT_EQ(ring.GetCurrentSize(), 20u);
}

TEST(StreamRingBufferTests, RecordingReadsBackThroughAViewAndStopsAtItsEnd)
{
    StreamRingBuffer recording(StreamRingBuffer::kModeGrowable, 0);
    recording.WriteValue<uint32_t>(300);
    recording.WriteValue<double>(2.5);
    std::vector<uint8_t> block = MakeStreamPattern(30000, 9);
    // 30000 bytes make seven chunks of 4096 and a last one of 1328. The read below passes the same
    // alignment and chunk size so that it follows the same layout.
    recording.WriteLargeBlock(block.data(), 30000, 16, 4096);

    StreamRingBuffer view;
    view.CreateOverMemory(recording.GetBuffer(), recording.GetCurrentSize());
    EXPECT_EQ(view.ReadValue<uint32_t>(), 300u);
    EXPECT_EQ(view.ReadValue<double>(), 2.5);
    std::vector<uint8_t> copy(30000);
    view.ReadLargeBlock(copy.data(), 30000, 16, 4096);
    EXPECT_TRUE(copy == block);
    // No writer can extend a view, so running out gives null at once instead of a wait.
    EXPECT_EQ(view.ReserveRead(4, 4), nullptr) << "past the end of the recording";
    EXPECT_EQ(view.ReserveWrite(4, 4), nullptr) << "a view is read-only";

    view.ResetPositions();
    EXPECT_EQ(view.ReadValue<uint32_t>(), 300u) << "a reset view reads from the start again";
}

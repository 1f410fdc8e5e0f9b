/*
 * Checks the readers and writers that move through a source or sink one locked block at a time.
 * The tests fill a source with a known byte pattern, read through a CacheStreamReader and compare
 * with the same positions of the pattern. Positions are absolute in the source, even when Init
 * selects an object that starts further in. A read that cannot be satisfied gives zeros and logs a
 * corruption error, so a LogCapture has to exist before the read whose messages are counted. End
 * releases the held block and returns the position reached.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "Runtime/ObjectModel/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/Serialize/ReadCacherRange.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The name inside the message is what MemoryCacheReader returns from GetPath, so the two must
// change together.
const char kMemoryStreamCorruption[] =
    "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";

// Starts 3, 10, 17, 24 and wraps at 256. As 7 is odd, 256 bytes in a row are all different, so a
// read that is off by a few bytes shows up.
std::vector<uint8_t> CacheStreamCountingBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// A source whose blocks can be made short, as a failed file read would leave them.
class ShortBlockSource : public CacheReaderBase
{
public:
    // Keeps a reference to the vector, which must outlive the source and must not be resized while
    // a block is locked.
    ShortBlockSource(std::vector<uint8_t>& data, size_t blockSize, size_t shortBlockLength)
        : m_Data(data), m_BlockSize(blockSize), m_ShortLength(shortBlockLength)
    {
    }
    bool ReadRange(void* destination, size_t position, size_t size) override
    {
        // Counted before the failure check, so refused calls are included.
        ++m_RangeReads;
        if (m_FailRangeReads)
            return false;
        // The caller must keep the range inside the data; it is copied as given.
        std::memcpy(destination, m_Data.data() + position, size);
        return true;
    }
    // Blocks all report the same length. Passing the block size as the short length gives full
    // blocks, and a smaller value gives blocks that break off early.
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override
    {
        ++m_LockedBlocks;
        *begin = m_Data.data() + block * m_BlockSize;
        *end = *begin + m_ShortLength;
    }
    void UnlockBlock(int32_t) override { --m_LockedBlocks; }
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetPath() const override { return "short"; }
    size_t GetLength() const override { return m_Data.size(); }
    int m_RangeReads = 0;
    // Goes up on lock and down on unlock, so 0 after End means that no block is still held.
    int m_LockedBlocks = 0;
    bool m_FailRangeReads = false;

private:
    std::vector<uint8_t>& m_Data;
    size_t m_BlockSize;
    size_t m_ShortLength;
};
}  // namespace

TEST(CacheStreamReader, ReadsThatStraddleBlocksReturnBothPartsInOrder)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(600);
    ShortBlockSource source(bytes, 256, 256);
    CacheStreamReader reader;
    reader.Init(source, 0, bytes.size());
    // Bytes 254 and 255 come from block 0, and 256 and 257 from block 1.
    reader.SetPosition(254);
    uint32_t value = 0;
    reader.ReadValue(value);
    uint32_t expected;
    std::memcpy(&expected, bytes.data() + 254, 4);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(reader.GetPosition(), 258u);

    // Ends exactly at the block end: still the fast path, nothing logged.
    LogCapture log;
    reader.SetPosition(508);
    reader.ReadValue(value);
    std::memcpy(&expected, bytes.data() + 508, 4);
    EXPECT_EQ(value, expected);
    // The result is the position reached, 508 + 4, and not the object's end at 600.
    EXPECT_EQ(reader.End(), 512u);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(source.m_LockedBlocks, 0);
}

// Positional reads, as the checked reader makes them, jump back and forth between blocks.
TEST(CacheStreamReader, PositionalReadsMoveBetweenBlocks)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(64);
    ShortBlockSource source(bytes, 16, 16);
    CacheStreamReader reader;
    reader.Init(source, 4, 56);
    LogCapture log;
    // With 16-byte blocks, 14 and 31 straddle a border, 4 is the object's first byte, and the
    // others jump forwards and backwards between blocks.
    for (size_t position : {40u, 6u, 14u, 31u, 4u, 52u, 17u})
    {
        uint32_t value = 0;
        reader.ReadUInt32At(value, position);
        uint32_t expected;
        std::memcpy(&expected, bytes.data() + position, 4);
        EXPECT_EQ(value, expected) << position;
        EXPECT_EQ(reader.GetPosition(), position + 4) << position;
    }
    EXPECT_EQ(log.Count(), 0u);
    reader.End();
    EXPECT_EQ(source.m_LockedBlocks, 0);
}

TEST(CacheStreamReader, ReadPastTheObjectZeroFillsAndLogsOnce)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(256);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CacheStreamReader reader;
    reader.Init(source, 0, 100);
    LogCapture log;
    // The object ends at 100, so bytes 98 to 101 cross its end. The source does hold those bytes,
    // yet the whole value becomes zero, including the two that belong to the object.
    reader.SetPosition(98);
    uint32_t value = 0xFFFFFFFF;
    reader.ReadValue(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.IsOutOfBounds());
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains(kMemoryStreamCorruption, kLogTypeError));

    // Out of bounds for good: later slow-path reads are zeros and log nothing more.
    uint8_t buffer[300];
    // The fill value makes sure that the zeros counted below were really written by the reader.
    std::memset(buffer, 0xAB, sizeof(buffer));
    reader.Read(buffer, 200);
    reader.ReadLarge(buffer, 300);
    EXPECT_EQ(std::count(buffer, buffer + 300, 0), 300);
    EXPECT_EQ(log.Count(), 1u);
}

namespace
{
struct CacheStreamVersionAndList
{
    // The defaults are neither zero nor empty, so the test can see that the failed read replaced
    // them.
    int32_t m_Version = 7;
    std::vector<int32_t> m_List{1, 2};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Version, "m_Version");
        transfer.Transfer(m_List, "m_List");
    }
};
}  // namespace

// Once a read ran past the object, a later list reads a count of 0: the empty run it then asks
// for (into an empty container, whose data may be null) reaches no copy at all.
TEST(CacheStreamReader, EmptyRunsAfterReadingPastTheObjectCopyNothing)
{
    for (bool swapped : {false, true})
    {
        LogCapture log;
        CacheStreamVersionAndList read;
        // m_Version needs four bytes and only two exist. It reads as 0, and so does the list's
        // count after it.
        std::vector<uint8_t> twoBytes{1, 2};
        if (swapped)
            ReadTransferBytes<SwappedStreamReadTransfer>(read, twoBytes, kTransferOptionSwapEndianess);
        else
            ReadTransferBytes<StreamReadTransfer>(read, twoBytes);
        EXPECT_EQ(read.m_Version, 0);
        EXPECT_TRUE(read.m_List.empty());
        EXPECT_EQ(log.Count(), 2u);  // past the object and past the source, once
    }

    std::vector<uint8_t> bytes = CacheStreamCountingBytes(64);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CacheStreamReader reader;
    reader.Init(source, 0, 8);
    LogCapture log;
    // Moves beyond the 8-byte object. The null destinations that follow are acceptable only
    // because their size is 0, and one message in total is expected.
    reader.Skip(32);
    reader.ReadLarge(nullptr, 0);
    reader.Read(nullptr, 0);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(reader.IsOutOfBounds());
}

TEST(CacheStreamReader, ReadPastSourceAndObjectLogsTwice)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(100);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CacheStreamReader reader;
    reader.Init(source, 0, 98);
    LogCapture log;
    // Bytes 96 to 103 pass the object's end at 98 and also the source's end at 100, and each limit
    // logs its own message.
    reader.SetPosition(96);
    uint64_t value = ~0ull;
    reader.ReadValue(value);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(log.CountOf(kMemoryStreamCorruption), 2u);
}

TEST(CacheStreamReader, EndAfterExactSizeReportsTheEndWithoutMessage)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(1000);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CacheStreamReader reader;
    LogCapture log;
    // The object starts inside one 256-byte block and ends in the next, at 300 + 400 = 700.
    reader.Init(source, 300, 400);
    std::vector<uint8_t> out(400);
    reader.ReadLarge(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 300));
    EXPECT_EQ(reader.End(), 700u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(CacheStreamReader, NeverReadsBeforeTheObjectOrPastTheSource)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(64);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    LogCapture log;
    {
        CacheStreamReader reader;
        // The object covers bytes 16 to 31. Position 4 exists in the source but belongs to
        // whatever lies before the object, so it is refused.
        reader.Init(source, 16, 16);
        uint32_t value = 0xFFFFFFFF;
        reader.ReadUInt32At(value, 4);  // before the object's first byte
        EXPECT_EQ(value, 0u);
        EXPECT_TRUE(reader.IsOutOfBounds());
    }
    {
        // A range that claims more than the source holds.
        CacheStreamReader reader;
        reader.Init(source, 0, 1u << 30);
        std::vector<uint8_t> out(4096, 0xCD);
        reader.ReadLarge(out.data(), out.size());
        // Even the 64 bytes that the source does hold come back as zero: a run that cannot be read
        // in full is cleared as a whole.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), 4096);
        EXPECT_TRUE(reader.IsOutOfBounds());
    }
    {
        // A huge skip moves nowhere dangerous; the next read zero-fills.
        CacheStreamReader reader;
        reader.Init(source, 0, 64);
        // The cast comes first because shifting a plain int by 40 bits would be undefined.
        reader.Skip(size_t(1) << 40);
        uint32_t value = 0xFFFFFFFF;
        reader.ReadValue(value);
        EXPECT_EQ(value, 0u);
        EXPECT_TRUE(reader.IsOutOfBounds());
    }
    // A lower bound, since one read can pass the end of the object and of the source and then log
    // twice.
    EXPECT_GE(log.CountOf(kMemoryStreamCorruption), 3u);
}

TEST(CacheStreamReader, BlocksTheSourceCouldNotReadAreCorruptNotStale)
{
    const char kShortCorruption[] =
        "The file 'short' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(64);
    {
        ShortBlockSource source(bytes, 16, 8);
        CacheStreamReader reader;
        reader.Init(source, 0, 64);
        // Blocks break off after 8 of their 16 bytes. Bytes 6 and 7 are there, 8 and 9 are not,
        // and the result is still four zeros instead of a half-filled value.
        reader.SetPosition(6);
        LogCapture log;
        uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        reader.Read(out, 4);
        EXPECT_EQ(std::count(out, out + 4, 0), 4);
        EXPECT_TRUE(reader.IsOutOfBounds());
        EXPECT_EQ(log.CountOf(kShortCorruption), 1u);
    }
    {
        ShortBlockSource source(bytes, 16, 16);
        // Here the blocks lock in full and only the direct copies fail, which tests the other path
        // a long read takes.
        source.m_FailRangeReads = true;
        CacheStreamReader reader;
        reader.Init(source, 0, 64);
        LogCapture log;
        std::vector<uint8_t> out(48, 0xEE);
        reader.ReadLarge(out.data(), out.size());
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), 48);
        EXPECT_EQ(log.CountOf(kShortCorruption), 1u);
    }
}

TEST(CacheStreamReader, ReadLargeMovesWholeBlocksThroughReadRange)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(100);
    ShortBlockSource source(bytes, 16, 16);
    CacheStreamReader reader;
    reader.Init(source, 0, 100);
    // The run covers bytes 5 to 84. Blocks 1 to 4 lie wholly inside it and are fetched with a
    // single ReadRange call, while the ends in blocks 0 and 5 are partial.
    reader.SetPosition(5);
    std::vector<uint8_t> out(80);
    reader.ReadLarge(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 5));
    EXPECT_EQ(source.m_RangeReads, 1);
    EXPECT_EQ(reader.GetPosition(), 85u);
    uint8_t next = 0;
    // Reading on at 85 shows that the reader's block position is right again after the direct
    // copy.
    reader.ReadByte(next);
    EXPECT_EQ(next, bytes[85]);
}

TEST(CacheStreamReader, AlignMovesWithoutReading)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(16);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CacheStreamReader reader;
    reader.Init(source, 0, 16);
    reader.SetPosition(5);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 8u);
    // A position that is already aligned stays where it is, so calling Align twice does no harm.
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 8u);
}

TEST(CacheStreamWriter, WritingExactlyOneBlockMovesToTheNext)
{
    dynamic_array<uint8_t> data(kMemTempAlloc);
    MemoryCacheWriter sink(data);
    CacheStreamWriter writer;
    writer.Init(sink);
    std::vector<uint8_t> block = CacheStreamCountingBytes(256);
    // Filling block 0 to its last byte makes the writer lock block 1 at once, which grows the
    // array to 512 bytes before anything is written there.
    writer.WriteLarge(block.data(), block.size());
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_EQ(data.size(), 512u);  // block 1 is locked
    // Finish cuts the array back to the 256 bytes written, so the unused second block does not end
    // up in the data.
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(TransferTestVector(data), block);

    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    CacheStreamWriter blockWriter;
    blockWriter.Init(blocks);
    blockWriter.WriteLarge(block.data(), block.size());
    EXPECT_EQ(blockWriter.GetPosition(), 256u);
    EXPECT_TRUE(blockWriter.Finish());
    EXPECT_EQ(blocks.GetLength(), 256u);
    // The block sink keeps its second block after Finish. The number of valid bytes must come from
    // GetLength, not from the block count.
    EXPECT_EQ(blocks.GetBlockCount(), 2u);
}

TEST(CacheStreamWriter, AlignWritesZeros)
{
    dynamic_array<uint8_t> data(kMemTempAlloc);
    MemoryCacheWriter sink(data);
    CacheStreamWriter writer;
    writer.Init(sink);
    for (uint8_t i = 1; i <= 5; ++i)
        writer.WriteByte(i);
    // The three padding bytes are really written as zeros, so the output does not depend on what
    // the memory held before.
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 8u);
    writer.Finish();
    EXPECT_EQ(TransferTestVector(data), (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(CacheStreamWriter, ValuesAcrossBlocksRoundTripThroughBlockMemory)
{
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    CacheStreamWriter writer;
    writer.Init(blocks);
    // Each turn adds 1 + 4 bytes, 5000 in total. The values therefore start at changing offsets,
    // and some of them straddle a block border.
    for (uint32_t i = 0; i < 1000; ++i)
    {
        writer.WriteByte(static_cast<uint8_t>(i));
        // The product wraps around in 32 bits, which is well defined for unsigned values. The
        // large factor fills the upper bytes too, so a mix-up of bytes is noticed.
        writer.WriteValue(i * 2654435761u);
    }
    size_t length = writer.GetPosition();
    ASSERT_TRUE(writer.Finish());
    ASSERT_EQ(length, 5000u);

    // Built from the writer's own block pointers, so the writer has to stay alive for as long as
    // this source is read.
    MemoryCacherReadBlocks source(blocks.GetBlocks(), static_cast<int32_t>(length), BlockMemoryCacheWriter::kBlockSize);
    CacheStreamReader reader;
    reader.Init(source, 0, length);
    for (uint32_t i = 0; i < 1000; ++i)
    {
        uint8_t byte = 0;
        uint32_t value = 0;
        reader.ReadByte(byte);
        reader.ReadValue(value);
        ASSERT_EQ(byte, static_cast<uint8_t>(i));
        ASSERT_EQ(value, i * 2654435761u);
    }
    EXPECT_EQ(reader.End(), length);
    EXPECT_FALSE(reader.IsOutOfBounds());
}

TEST(CacheReaders, BlocksPastTheDataAreEmpty)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(300);
    dynamic_array<uint8_t> memoryBytes = TransferTestByteArray(bytes);
    MemoryCacheReader memory(memoryBytes);
    // Starts as a non-null value, so the null seen below must have been stored by LockBlock.
    uint8_t* begin = reinterpret_cast<uint8_t*>(1);
    uint8_t* end = nullptr;
    memory.LockBlock(2, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    memory.UnlockBlock(2);
    memory.LockBlock(1, &begin, &end);
    // Of the 300 bytes, block 0 takes 256 and block 1 the remaining 44. The end pointer marks the
    // data, not the full block.
    EXPECT_EQ(end - begin, 44);
    memory.UnlockBlock(1);

    std::vector<uint8_t*> pointers = {bytes.data(), bytes.data() + 256};
    MemoryCacherReadBlocks blocks(pointers.data(), 300, 256);
    // Only two block pointers exist, so index 5 must be turned down from the length alone, before
    // the pointer table is used.
    blocks.LockBlock(5, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_STREQ(blocks.GetPath(), "none");
    EXPECT_STREQ(memory.GetPath(), "MemoryStream");
}

TEST(CacheReaders, ReadCacherRangeCopiesAnyRange)
{
    std::vector<uint8_t> bytes = CacheStreamCountingBytes(700);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    std::vector<uint8_t> out(500, 0xEE);
    // The range 100 to 599 takes 156 bytes from block 0, all 256 of block 1 and 88 from block 2.
    ReadCacherRange(source, out.data(), 100, 500);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 100));
    ReadCacherRange(source, out.data(), 100, 0);
    // Checked after the copies, including the empty one, to show that their locks were released.
    EXPECT_EQ(source.GetLockCount(), 0);
}

TEST(CacheReaders, BaseClassesHaveNoContiguousMemory)
{
    std::vector<uint8_t> bytes(10);
    ShortBlockSource source(bytes, 4, 4);
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    LogCapture log;
    // Neither class offers one contiguous buffer, so the base version answers with null and an
    // error. Code that asks for the address has to handle null.
    EXPECT_EQ(source.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(sink.GetAddressOfMemory(), nullptr);
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheReaderBase which does not support it", kLogTypeError));
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it", kLogTypeError));
}

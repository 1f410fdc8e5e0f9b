/*
 * Checks the exact bytes a BlobWriter produces for pointer fields, arrays and scalars. A structure
 * is written by pushing a context of its size, storing an offset for a pointer field, pushing the
 * data it points at, writing the scalars and popping again. Stored offsets count from the field
 * itself, not from the start of the blob, and the target platform decides whether they take 8
 * bytes or 4.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/BlobWriter.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

namespace
{
constexpr int32_t kPlatformWith32BitPointers = 9;

std::vector<uint8_t> Bytes(const dynamic_array<uint8_t>& blob, size_t from, size_t count)
{
    return std::vector<uint8_t>(blob.begin() + from, blob.begin() + from + count);
}

// Copies through memcpy, so the position needs no alignment. The value is read in the byte order
// of the running machine.
int64_t ReadWide(const dynamic_array<uint8_t>& blob, size_t at)
{
    int64_t value = 0;
    std::memcpy(&value, blob.data() + at, 8);
    return value;
}

// A structure of two 8-byte pointer fields, each to a 12-byte array, written the way the
// animation code walks its structures.
struct TwoArrays
{
    uint32_t first[3];
    uint32_t second[3];
};

// The fields take bytes 0 to 15, so the first array starts at 16 and the second, when it is kept,
// at 28.
void WriteTwoArrays(BlobWriter& writer, const TwoArrays& source, BlobWriter::OffsetPtrRecord records[2])
{
    writer.Push(16, &source, 8);
    const uint32_t* arrays[2] = {source.first, source.second};
    for (int i = 0; i < 2; ++i)
    {
        // A non-null transfer leaves the writer open, and the Push after it reserves the array's
        // bytes.
        writer.TransferOffsetPtr(true, &records[i], 4);
        writer.Push(12, arrays[i], 4);
        for (int k = 0; k < 3; ++k)
            writer.WriteScalar(&arrays[i][k], 4);
        writer.PopContext();
        // Comes after the array is complete and its context popped. With reuse on, this can drop
        // the array just written and point the field at an equal earlier one.
        writer.ReduceCopy(records[i], 4);
    }
    writer.PopContext();
}
}  // namespace

TEST(BlobWriter, ANullPointerStoresZeroAndTheNullRecord)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    BlobWriter writer(blob, 0, BlobWriter::kRunningPlatform);
    // The checks below read an 8-byte field, so the test stops here if the running platform has
    // narrow offsets.
    ASSERT_TRUE(writer.HasWideOffsets());
    EXPECT_TRUE(writer.IsOpen());
    uint64_t source = 0;
    writer.Push(8, &source, 8);
    EXPECT_FALSE(writer.IsOpen());
    blob[0] = 0xAB;  // whatever was there, the field is overwritten with 0
    BlobWriter::OffsetPtrRecord record = {};
    writer.TransferOffsetPtr(false, &record, 4);
    EXPECT_EQ(ReadWide(blob, 0), 0);
    EXPECT_EQ(record.fieldPosition, 0xfffffu);
    EXPECT_EQ(record.dataStart, 0xfffffu);
    EXPECT_EQ(record.sizeBefore, 0xfffffu);
    EXPECT_FALSE(writer.IsOpen());
    // A null field still uses up its 8 bytes, but the writer stays closed because no data follows.
    EXPECT_EQ(writer.Top().position, 8u);
}

TEST(BlobWriter, OffsetsCountFromTheFieldToTheAlignedData)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    BlobWriter writer(blob, 0, kPlatformWith32BitPointers);
    ASSERT_FALSE(writer.HasWideOffsets());
    uint8_t source[20] = {};
    writer.Push(20, source, 4);
    // Moves to the last 4-byte field of the 20-byte structure without writing the ones before it.
    writer.Top().position = 16;
    BlobWriter::OffsetPtrRecord record = {};
    // The blob ends at 20, and the next multiple of 16 is 32. Seen from the field at 16, the
    // stored offset is 32 - 16 = 16.
    writer.TransferOffsetPtr(true, &record, 16);
    EXPECT_TRUE(writer.IsOpen());
    int32_t offset = 0;
    std::memcpy(&offset, blob.data() + 16, 4);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(record.fieldPosition, 16u);
    EXPECT_EQ(record.dataStart, 32u);
    EXPECT_EQ(record.sizeBefore, 20u);
    writer.Push(4, source, 16);
    EXPECT_EQ(writer.Top().offset, 32u);
    EXPECT_EQ(blob.size(), 36u);
    EXPECT_EQ(Bytes(blob, 20, 12), std::vector<uint8_t>(12, 0));  // alignment padding is zero
}

TEST(BlobWriter, IdenticalDataIsWrittenOnceWhenReuseIsOn)
{
    struct Case
    {
        TwoArrays source;
        bool reuse;
        size_t size;
        int64_t secondOffset;  // from the second field at position 8
    };
    // The size is 16 bytes of fields plus 12 for each array kept: 28 with one, 40 with two.
    const Case cases[] = {
        {{{1, 2, 3}, {1, 2, 3}}, true, 28, 16 - 8},  // one copy; the second field points back at it
        {{{1, 2, 3}, {1, 2, 3}}, false, 40, 28 - 8},
        {{{1, 2, 3}, {4, 5, 6}}, true, 40, 28 - 8},  // nothing earlier matches
    };
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> blob(kMemTempAlloc);
        BlobWriter writer(blob, 0, BlobWriter::kRunningPlatform);
        writer.SetReuseIdenticalData(c.reuse);
        BlobWriter::OffsetPtrRecord records[2];
        WriteTwoArrays(writer, c.source, records);
        EXPECT_EQ(blob.size(), c.size) << c.reuse;
        EXPECT_EQ(ReadWide(blob, 0), 16) << c.reuse;
        EXPECT_EQ(ReadWide(blob, 8), c.secondOffset) << c.reuse;
    }
}

TEST(BlobWriter, SwappedWideOffsetIsBigEndian)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    BlobWriter writer(blob, kTransferOptionSwapEndianess, BlobWriter::kRunningPlatform);
    uint64_t source = 0;
    writer.Push(8, &source, 8);
    // The second context starts at byte 8. WriteOffset fills the field at 0, while the scalar goes
    // to the top context and lands at 8.
    writer.Push(8, &source, 8);
    writer.WriteOffset(0, 16);
    EXPECT_EQ(Bytes(blob, 0, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x10}));
    const uint32_t scalar = 0x01020304;
    writer.WriteScalar(&scalar, 4);
    EXPECT_EQ(Bytes(blob, 8, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(BlobWriter, WidthFollowsTheTargetPlatform)
{
    for (int32_t platform : {-2, 19, 24, 25})
        EXPECT_TRUE(BlobWriter::TargetHas64BitPointers(platform)) << platform;
    for (int32_t platform : {0, 9, 13, 20})
        EXPECT_FALSE(BlobWriter::TargetHas64BitPointers(platform)) << platform;
    EXPECT_EQ(ReturnZeroStub(), 0);
    EXPECT_EQ(ReturnArgumentStub(77), 77u);
}

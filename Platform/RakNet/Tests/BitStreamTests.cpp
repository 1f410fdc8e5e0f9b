/*
 * Pins down the bit stream's byte layout and its behaviour at the end of the data, then the string
 * coding and the data table built on it. Most tests write to a stream, compare exact bytes or bit
 * counts, and read the values back in the same order, since the stream holds no type information.
 * The later tests also cut encoded data short and expect the readers to refuse it without leaving
 * partial results.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/StringCompressor.h"

TEST(BitStream, TypedValuesTravelBigEndian)
{
    BitStream stream;
    stream.Write(int32_t(0x01020304));
    stream.Write(uint8_t(0xAB));
    stream.Write(int16_t(-2));
    stream.Write(uint64_t(0x1122334455667788ull));
    // 4 + 1 + 2 + 8 bytes: aligned values follow each other without padding.
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 15u);
    const uint8_t expected[] = {1, 2, 3, 4, 0xAB, 0xFF, 0xFE, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(std::memcmp(stream.GetData(), expected, sizeof(expected)), 0);

    int32_t i = 0;
    uint8_t b = 0;
    int16_t s = 0;
    uint64_t l = 0;
    ASSERT_TRUE(stream.Read(i) && stream.Read(b) && stream.Read(s) && stream.Read(l));
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(l, 0x1122334455667788ull);
}

// The leading single bit shifts all that follows off the byte boundaries, so the float, the double
// and the integer each straddle bytes on the way in and out.
TEST(BitStream, UnalignedValuesRoundTripAfterSingleBits)
{
    BitStream stream;
    stream.Write1();
    stream.Write(float(1.5f));
    stream.Write0();
    stream.Write(double(-2.25));
    stream.Write(uint32_t(0xDEADBEEF));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 32 + 1 + 64 + 32);
    bool first = false, second = true;
    float f = 0;
    double d = 0;
    uint32_t u = 0;
    ASSERT_TRUE(stream.Read(first) && stream.Read(f) && stream.Read(second) && stream.Read(d) && stream.Read(u));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(u, 0xDEADBEEFu);
}

TEST(BitStream, RightAlignedBitsTakeTheLowBitsOfTheMemoryImage)
{
    BitStream stream;
    stream.Write1();   // misalign on purpose
    // On a little-endian machine the value lies in memory as FF 03. Ten bits are the whole first
    // byte and the low two bits of the second, so a writer that took the high bits of 03 would
    // lose them.
    const uint16_t value = 0x3FF;
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), 10);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 11u);
    stream.IgnoreBits(1);
    uint16_t back = 0;
    ASSERT_TRUE(stream.ReadBits(reinterpret_cast<uint8_t*>(&back), 10));
    EXPECT_EQ(back, 0x3FF);
}

TEST(BitStream, ReadsPastTheEndReportShortYieldZeroAndKeepThePosition)
{
    BitStream stream;
    stream.Write(uint16_t(0xFFFF));
    // 13 of the 16 bits remain, too few for 32. The failed read must overwrite the 7 with zero and
    // leave the offset at 3, not use up the rest.
    stream.IgnoreBits(3);
    uint32_t value = 7;
    EXPECT_FALSE(stream.Read(value));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(stream.GetReadOffset(), 3u);
    bool bit = true;
    stream.IgnoreBits(100);
    EXPECT_FALSE(stream.Read(bit));
    EXPECT_FALSE(bit);
    // The ones show that a failed block read clears the caller's buffer as well.
    char bytes[4] = {1, 1, 1, 1};
    EXPECT_FALSE(stream.Read(bytes, 4));
    EXPECT_EQ(bytes[3], 0);
}

TEST(BitStream, AlignedBlocksRewindAndRemainingCopies)
{
    BitStream stream;
    stream.Write1();
    const uint8_t block[3] = {7, 8, 9};
    stream.WriteAlignedBytes(block, 3);
    // The single bit is padded to 8 before the block: 8 + 24 = 32.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u);
    stream.IgnoreBits(1);
    const BitSize_t saved = stream.GetReadOffset();
    uint8_t back[3] = {};
    ASSERT_TRUE(stream.ReadAlignedBytes(back, 3));
    EXPECT_EQ(back[2], 9);
    // Back at offset 1, the alignment below moves to bit 8, so the copy takes exactly the 24 bits
    // of the block and uses up the source.
    stream.SetReadOffset(saved);
    stream.AlignReadToByteBoundary();
    BitStream copy;
    copy.WriteRemainingOf(stream);
    EXPECT_EQ(copy.GetNumberOfBitsUsed(), 24u);
    EXPECT_EQ(copy.GetData()[0], 7);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, AddressIsTheComplementedBytesThenThePort)
{
    BitStream stream;
    stream.Write(SystemAddress("192.168.1.20", 25000));
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 6u);
    // The address bytes are inverted: 192 is 0xC0 and becomes 0x3F, 168 is 0xA8 and becomes 0x57.
    // The port stays plain, 25000 being 0x61A8.
    const uint8_t expected[] = {0x3F, 0x57, 0xFE, 0xEB, 0x61, 0xA8};
    EXPECT_EQ(std::memcmp(stream.GetData(), expected, 6), 0);
    SystemAddress back;
    ASSERT_TRUE(stream.Read(back));
    EXPECT_EQ(back.ToString(), "192.168.1.20:25000");
    EXPECT_EQ(back.ToString(false), "192.168.1.20");
}

TEST(StringCompressor, CutsToTheLimitAndRefusesShortOrOverLongCodings)
{
    struct Case
    {
        std::string text;
        int limit;
        size_t kept;
    };
    // The limit counts the terminator, so 4096 characters at limit 4096 lose one and 40 at limit
    // 32 keep 31. The two bytes above 0x7F force the 8-bit form, where 2 + 11 bytes must all
    // survive.
    const Case cases[] = {
        {std::string(4096, 'a'), 4096, 4095},
        {std::string(10, 'b'), 32, 10},
        {std::string(40, 'c'), 32, 31},
        {"\xC5\x81 high bytes", 64, 13},
        {"", 64, 0},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        StringCompressor::Instance().EncodeString(c.text, c.limit, stream);
        std::string back;
        ASSERT_TRUE(StringCompressor::Instance().DecodeString(back, c.limit, stream)) << c.limit;
        EXPECT_EQ(back, c.text.substr(0, c.kept));
    }

    BitStream full;
    StringCompressor::Instance().EncodeString(std::string(100, 'x'), 4096, full);
    // 16 + 1 + 700 bits fill 90 bytes. With 88 left, 687 bits follow the header, fewer than the
    // 700 that the count asks for.
    BitStream truncated(full.GetData(), full.GetNumberOfBytesUsed() - 2);
    std::string back = "old";
    EXPECT_FALSE(StringCompressor::Instance().DecodeString(back, 4096, truncated));
    full.ResetReadPointer();
    char small[32];
    EXPECT_FALSE(StringCompressor::Instance().DecodeString(small, 32, full));   // 100 bytes do not fit
    EXPECT_STREQ(small, "");
}

TEST(DataTable, RoundTripsAndRefusesDamagedTables)
{
    DataTable table;
    table.columns = {{"name", DataTable::STRING}, {"count", DataTable::NUMERIC}, {"blob", DataTable::BINARY}};
    DataTable::Row row;
    row.rowID = 5;
    row.cells.resize(3);
    row.cells[0].SetString("host");
    row.cells[1].SetNumeric(3);
    row.cells[2].SetBinary("abc", 3);
    table.rows.push_back(row);
    // The second row's cells stay as constructed, so empty cells have to survive the trip too.
    table.rows.push_back(DataTable::Row{9, std::vector<DataTable::Cell>(3)});

    BitStream stream;
    table.Serialize(stream);
    DataTable back;
    ASSERT_TRUE(back.Deserialize(stream));
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].cells[0].c, "host");
    EXPECT_EQ(back.rows[0].cells[1].i, 3.0);
    EXPECT_EQ(std::string(back.rows[0].cells[2].binary.begin(), back.rows[0].cells[2].binary.end()), "abc");
    EXPECT_TRUE(back.rows[1].cells[2].isEmpty);

    // Whatever byte the data ends at, loading must fail and leave neither rows nor columns behind.
    for (uint32_t cut = 1; cut < stream.GetNumberOfBytesUsed(); ++cut)
    {
        BitStream truncated(stream.GetData(), cut);
        DataTable damaged;
        EXPECT_FALSE(damaged.Deserialize(truncated)) << cut;
        EXPECT_TRUE(damaged.rows.empty() && damaged.columns.empty());
    }
    // A table without columns that claims 4294967295 rows and ends there: the count has to be
    // refused, not trusted.
    BitStream hugeRowCount;
    hugeRowCount.Write(uint16_t(0));
    hugeRowCount.Write(uint32_t(0xFFFFFFFF));
    EXPECT_FALSE(back.Deserialize(hugeRowCount));
}

/*
 * Checks how vertex data is written to its stored form and read back from it. StoredBytes builds
 * the stored form by hand, and ReadWithEveryReader sends it through three readers and calls the
 * test's check after each one, which is why a message logged once per read is expected three
 * times. StoredVertexHolder places a trailer behind the vertex data, so a reader that takes too
 * many or too few bytes shows up as a wrong trailer. The cases run from a plain round trip over
 * shorter channel arrays to layouts that must be refused.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/VertexData.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Vertex data as a mesh stores it, followed by a field that must still be read from its own place.
struct StoredVertexHolder
{
    VertexData vertexData;
    uint32_t trailer = 0;

    // The same function serves the writer, the readers and the type-tree generator, so the order
    // of these two calls is the stored order that StoredBytes has to follow.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertexData, "m_VertexData");
        transfer.Transfer(trailer, "trailer");
    }
};

// The fields stand in their stored order, one byte each: {0, 12, 2, 4} is stream 0, offset 12,
// format 2 and four components. A dimension of 0 marks an absent channel.
struct Entry
{
    uint8_t stream, offset, format, dimension;
};

constexpr uint32_t kTrailer = 0xC0FFEE11u;

// The stored bytes, built from the published layout: mask, count, entries, data, then the trailer.
std::vector<uint8_t> StoredBytes(uint32_t mask, uint32_t count, const std::vector<Entry>& entries,
                                 const std::vector<uint8_t>& data, bool bigEndian = false)
{
    std::vector<uint8_t> bytes;
    // Writes the lowest byte first, or the highest first for the big-endian form: a mask of 5
    // gives 05 00 00 00 or 00 00 00 05. Entries and data are added as single bytes, so the caller
    // must supply multi-byte data already in the wanted order.
    auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
    };
    word(mask);
    word(count);
    word(uint32_t(entries.size()));
    for (const Entry& e : entries)
        bytes.insert(bytes.end(), {e.stream, e.offset, e.format, e.dimension});
    word(uint32_t(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The size word counts the data alone, not this padding. With eight entries the header takes
    // 48 bytes, so 31 bytes of data end at 79 and one zero brings the trailer to 80.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    word(kTrailer);
    return bytes;
}

std::vector<uint8_t> FloatBytes(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Reads with the streamed reader, the byte-swapping reader (from the big-endian form) and the
// type-tree reader, and hands each result to `check`.
template <class Check>
void ReadWithEveryReader(uint32_t mask, uint32_t count, const std::vector<Entry>& entries,
                         const std::vector<uint8_t>& data, Check check)
{
    {
        // Each reader fills a holder of its own, so a value left by one cannot make the check pass
        // for the next.
        StoredVertexHolder holder;
        ReadTransferBytes<StreamReadTransfer>(holder, StoredBytes(mask, count, entries, data));
        check(holder, "streamed");
    }
    {
        StoredVertexHolder holder;
        ReadTransferBytes<SwappedStreamReadTransfer>(holder, StoredBytes(mask, count, entries, data, true));
        check(holder, "swapped");
    }
    {
        // This default holder only serves to generate the type tree; the bytes are read into a
        // second one.
        StoredVertexHolder layout;
        TypeTree tree;
        GenerateTypeTree(layout, "TestData", tree, 0);
        const std::vector<uint8_t> bytes = StoredBytes(mask, count, entries, data);
        dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
        MemoryCacheReader source(storedBytes);
        StoredVertexHolder holder;
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(holder, "TestData");
        check(holder, "type tree");
    }
}

// Entries are indexed by channel: the position takes 12 bytes and the colour at index 2 takes 4.
// That makes 16 bytes a vertex, so two vertices need 32 bytes of data.
const std::vector<Entry> kPositionAndColor = {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 4}, {0, 0, 0, 0},
                                              {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
}  // namespace

TEST(VertexDataStoredForm, WrittenFormReadsBackWithEveryReader)
{
    StoredVertexHolder written;
    const uint32_t streams[4] = {0x1u, 0x4u, 0, 0};
    // The position goes to stream 0 and the colour to stream 1. Two positions take 24 bytes,
    // rounded up to 32 where stream 1 starts, and two colours add 8, giving the 40 bytes expected
    // below.
    written.vertexData.Resize(2, 0x5u, 0, streams, kDefaultChannelFormats);
    // Multiplying by 7 gives 40 different values, so a shifted or missing byte fails the
    // comparison. The eight bytes between the streams are filled and compared too.
    for (uint32_t i = 0; i < written.vertexData.GetDataSize(); ++i)
        written.vertexData.GetDataPtr()[i] = uint8_t(i * 7 + 1);
    written.trailer = kTrailer;
    const std::vector<uint8_t> bytes = WriteTransferBytes(written);
    // Eight channels always; the stream table is not stored.
    EXPECT_EQ(bytes.size(), 4u + 4u + 4u + 32u + 4u + 40u + 4u);

    StoredVertexHolder read;
    ReadTransferBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(read.trailer, kTrailer);
    EXPECT_TRUE(read.vertexData.GetChannelLayout() == written.vertexData.GetChannelLayout());
    // The stored form holds no stream offsets, so this one has to be worked out again from the
    // vertex count and the channels.
    EXPECT_EQ(read.vertexData.GetStream(1).offset, 32u);
    ASSERT_EQ(read.vertexData.GetDataSize(), 40u);
    EXPECT_EQ(std::memcmp(read.vertexData.GetDataPtr(), written.vertexData.GetDataPtr(), 40), 0);

    // No data block writes zero bytes of data.
    StoredVertexHolder empty;
    EXPECT_EQ(WriteTransferBytes(empty).size(), 4u + 4u + 4u + 32u + 4u + 4u);
}

TEST(VertexDataStoredForm, StoredChannelArraysReadByTheirLength)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        std::vector<Entry> entries;
        // In the old order bit 5 was the tangent, which is now bit 7: 0x25 has bits 0, 2 and 5 and
        // becomes 0x85. In 0x65 bit 6 is set as well and is dropped, which gives the same mask.
        uint32_t expectedMask;
        ChannelInfo expectedColor;
        ChannelInfo expectedTangent;
        uint32_t dataSize;
    };
    // The tangent is stored at offset 12 but expected at 16, behind a 12-byte position and a
    // colour counted as four bytes. The stored offset is therefore not taken as it stands.
    const std::vector<Entry> old = {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 12, 0, 4}};
    const Case cases[] = {
        {"eight", 0x5u, kPositionAndColor, 0x5u, {0, 12, 2, 4}, {}, 2 * 16},
        // The old order: position, normal, colour, uv, uv2, tangent; a byte colour has 4 components.
        {"six", 0x25u, old, 0x85u, {0, 12, 2, 4}, {0, 16, 0, 4}, 2 * 32},
        // Only a mask: bit 5 was the tangent, the rest of bits 5-7 go; default formats, one stream.
        {"none", 0x65u, {}, 0x85u, {0, 12, 2, 4}, {0, 16, 0, 4}, 2 * 32},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        ReadWithEveryReader(c.mask, 2, c.entries, std::vector<uint8_t>(c.dataSize, 0x5A),
                            [&](StoredVertexHolder& holder, const char* reader) {
                                const VertexData& data = holder.vertexData;
                                EXPECT_EQ(holder.trailer, kTrailer) << c.name << reader;
                                EXPECT_EQ(data.GetChannelMask(), c.expectedMask) << c.name << reader;
                                EXPECT_EQ(std::memcmp(&data.GetChannel(kVertexChannelColor), &c.expectedColor, 4), 0)
                                    << c.name << reader;
                                EXPECT_EQ(std::memcmp(&data.GetChannel(kVertexChannelTangent), &c.expectedTangent, 4), 0)
                                    << c.name << reader;
                                EXPECT_EQ(data.GetDataSize(), c.dataSize) << c.name << reader;
                                ASSERT_NE(data.GetDataPtr(), nullptr) << c.name << reader;
                                // The data is filled with 0x5A, so finding it in the last byte
                                // shows that the block was read to its end.
                                EXPECT_EQ(data.GetDataPtr()[c.dataSize - 1], 0x5A) << c.name << reader;
                            });
        EXPECT_EQ(log.Count(), 0u) << c.name;
    }
}

TEST(VertexDataStoredForm, OtherChannelCountsLogAndLoadWithoutChannels)
{
    LogCapture log;
    // Five entries match none of the accepted lengths of eight, six or none. The mask is cleared
    // although 0x1F was stored, while the ten data bytes are still read and kept.
    const std::vector<Entry> five(5, Entry{0, 0, 0, 3});
    ReadWithEveryReader(0x1Fu, 2, five, std::vector<uint8_t>(10, 1), [&](StoredVertexHolder& holder, const char* reader) {
        EXPECT_EQ(holder.trailer, kTrailer) << reader;
        EXPECT_EQ(holder.vertexData.GetChannelMask(), 0u) << reader;
        EXPECT_EQ(holder.vertexData.GetDataSize(), 10u) << reader;
    });
    EXPECT_EQ(log.CountOf("Unknown shader channel count"), 3u);
}

// Stored data comes from files: entries out of range or data that does not cover the vertex
// count would send later reads past the block, so such vertex data is refused and left empty.
TEST(VertexDataStoredForm, CorruptLayoutsAreRefusedAndLeftEmpty)
{
    struct Case
    {
        const char* name;
        uint32_t count;
        std::vector<Entry> entries;
        uint32_t dataSize;
    };
    // Works on a copy of the valid entries and replaces the colour alone, so each refusal comes
    // from that one entry.
    auto withColor = [](Entry color) {
        std::vector<Entry> entries = kPositionAndColor;
        entries[2] = color;
        return entries;
    };
    // Valid data for two vertices takes 2 x 16 = 32 bytes, so 31 is refused. The last case would
    // need 0xFFFFFFFF x 16 bytes, which no 32-bit size can hold, so the check must not be done in
    // wrapped 32-bit arithmetic.
    const Case cases[] = {
        {"stream 4", 2, withColor({4, 12, 2, 4}), 32},
        {"format 5", 2, withColor({0, 12, 5, 4}), 32},
        {"dimension 5", 2, withColor({0, 12, 2, 5}), 32},
        {"one byte short", 2, kPositionAndColor, 31},
        {"count beyond 32 bits of data", 0xFFFFFFFFu, kPositionAndColor, 16},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        ReadWithEveryReader(0x5u, c.count, c.entries, std::vector<uint8_t>(c.dataSize, 1),
                            [&](StoredVertexHolder& holder, const char* reader) {
                                const VertexData& data = holder.vertexData;
                                // Refused data must still be read past in full, or the fields
                                // stored after it would come from the wrong place.
                                EXPECT_EQ(holder.trailer, kTrailer) << c.name << reader;
                                EXPECT_EQ(data.GetChannelMask(), 0u) << c.name << reader;
                                EXPECT_EQ(data.GetVertexCount(), 0u) << c.name << reader;
                                EXPECT_EQ(data.GetDataPtr(), nullptr) << c.name << reader;
                                EXPECT_EQ(data.GetDataSize(), 0u) << c.name << reader;
                            });
        EXPECT_EQ(log.CountOf("Corrupt vertex data: its channels or data size do not match its vertex count"), 3u)
            << c.name;
    }
}

TEST(VertexDataStoredForm, SwappedReadThenSwapEndiannessRestoresFloats)
{
    std::vector<uint8_t> bigEndianFloats = FloatBytes({1.0f, 2.0f, 3.0f});
    for (size_t i = 0; i < bigEndianFloats.size(); i += 4)
        std::reverse(bigEndianFloats.begin() + long(i), bigEndianFloats.begin() + long(i) + 4);
    std::vector<Entry> entries(8, Entry{0, 0, 0, 0});
    entries[0] = {0, 0, 0, 3};
    StoredVertexHolder holder;
    ReadTransferBytes<SwappedStreamReadTransfer>(holder, StoredBytes(0x1u, 1, entries, bigEndianFloats, true));
    // The swapping reader turns the count, mask and size words round but leaves the data block as
    // raw bytes. This call reverses the floats, and it has to follow the read because it needs the
    // channel layout to find them.
    holder.vertexData.SwapEndianness();
    const Vector3f position = *holder.vertexData.GetVector3ChannelIterator(kVertexChannelPosition, 0);
    EXPECT_EQ(position, Vector3f(1, 2, 3));
}

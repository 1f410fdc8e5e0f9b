/*
 * Checks the memory layout of vertex data, the conversions between channel formats and the
 * iterators that walk a channel. Most tests call Resize through ResizePacked, write raw values
 * with WriteChannel, resize again with another count, channel set or format table, and read the
 * result with ReadChannel. That second resize is what moves, zero-fills or converts the stored
 * values. The last tests take the layout functions on their own, without a data block.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/VertexData.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One bit per channel, so these can be joined into the add and remove masks of Resize and into its
// stream masks.
constexpr uint32_t kPosition = 1u << kVertexChannelPosition;
constexpr uint32_t kNormal = 1u << kVertexChannelNormal;
constexpr uint32_t kColor = 1u << kVertexChannelColor;
constexpr uint32_t kUv0 = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kTangent = 1u << kVertexChannelTangent;

// Channels in `add` join those already present. Naming a channel that is already there therefore
// keeps it, and only the count or the formats change, which is how the conversion tests start a
// conversion.
void ResizePacked(VertexData& data, uint32_t count, uint32_t add, uint32_t remove = 0,
                  const ChannelFormat* formats = kDefaultChannelFormats)
{
    data.Resize(count, add, remove, kDefaultStreamMasks, formats);
}

// Copies sizeof(T) raw bytes per vertex and converts nothing, so T must be as large as the
// channel's stored value; a larger one would run into the next channel. There must be no more
// values than vertices, since the iterator has no end.
template <class T>
void WriteChannel(VertexData& data, int channel, const std::vector<T>& values)
{
    StrideIterator<uint8_t> it = data.GetChannelIterator(channel, 0);
    for (const T& value : values)
    {
        std::memcpy(it.GetPointer(), &value, sizeof(T));
        ++it;
    }
}

// Returns one value for each vertex, again as raw bytes. A T smaller than the channel reads only
// its first bytes.
template <class T>
std::vector<T> ReadChannel(const VertexData& data, int channel)
{
    std::vector<T> values(data.GetVertexCount());
    StrideIterator<uint8_t> it = data.GetChannelIterator(channel, 0);
    for (T& value : values)
    {
        std::memcpy(&value, it.GetPointer(), sizeof(T));
        ++it;
    }
    return values;
}

// Has an equality operator because whole vectors of it are compared, while the two structs below
// are checked component by component.
struct Float3
{
    float v[3];
    bool operator==(const Float3& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
};
struct Float4
{
    float v[4];
};
struct Byte4
{
    uint8_t v[4];
};
}  // namespace

TEST(VertexDataLayout, ChannelsFollowInOrderAndLaterStreamsStartOnSixteen)
{
    // Position, normal and byte colour in stream 0 (stride 28), uv in stream 1 (stride 8).
    VertexData data;
    const uint32_t streams[4] = {kPosition | kNormal | kColor, kUv0, 0, 0};
    data.Resize(3, kPosition | kNormal | kColor | kUv0, 0, streams, kDefaultChannelFormats);
    EXPECT_EQ(data.GetStream(0).stride, 28);
    EXPECT_EQ(data.GetStream(0).offset, 0u);
    EXPECT_EQ(data.GetStream(1).offset, 96u);  // 3 x 28 = 84, rounded up to 16
    EXPECT_EQ(data.GetStream(1).stride, 8);
    EXPECT_EQ(data.GetDataSize(), 96u + 24u);  // the end of the last stream, not rounded
    // The sum over the streams: 28 bytes in stream 0 and 8 in stream 1.
    EXPECT_EQ(data.GetVertexSize(), 36u);
    EXPECT_EQ(data.GetChannel(kVertexChannelColor).offset, 24);
    EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord0).stream, 1);
    EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord0).offset, 0);
    EXPECT_EQ(data.GetChannel(kVertexChannelTangent).dimension, 0);  // absent: all zero
    const ChannelInfo zero = {};
    EXPECT_EQ(std::memcmp(&data.GetChannel(kVertexChannelTangent), &zero, sizeof(zero)), 0);
    // A stream without channels keeps offset 0; it does not take the end of the stream before it.
    EXPECT_EQ(data.GetStream(2).offset, 0u);
    EXPECT_EQ(data.GetStream(2).stride, 0);

    uint32_t masks[4];
    data.GetStreamMasks(masks);
    EXPECT_EQ(masks[0], kPosition | kNormal | kColor);
    EXPECT_EQ(masks[1], kUv0);
    ChannelFormat formats[8];
    data.GetChannelFormats(formats);
    uint16_t colorWord;
    // Both fields are single bytes, so reading them as one little-endian word gives format 2 low
    // and dimension 4 high.
    std::memcpy(&colorWord, &formats[kVertexChannelColor], 2);
    EXPECT_EQ(colorWord, 0x0402);  // format in the low byte, dimension in the high byte

    // A fresh block reads zero everywhere, its 16 padding bytes included.
    const uint8_t* bytes = data.GetDataPtr();
    // Reading past GetDataSize is intended here: the block is allocated with 16 more bytes, which
    // the size does not count.
    for (uint32_t i = 0; i < data.GetDataSize() + 16; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(VertexDataLayout, AddedChannelReadsZeroAndOldValuesMoveToTheirNewOffsets)
{
    VertexData data;
    ResizePacked(data, 3, kPosition | kUv0);
    const std::vector<Float3> positions = {{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}};
    // Each value stands for the two floats of a uv. The format stays the same in this test, so
    // only the bit patterns have to survive.
    const std::vector<uint64_t> uvs = {0x1111111122222222ull, 0x3333333344444444ull, 0x5555555566666666ull};
    WriteChannel(data, kVertexChannelPosition, positions);
    WriteChannel(data, kVertexChannelTexCoord0, uvs);

    // The normal comes between position and uv in channel order, so the uv goes from offset 12 to
    // 24 and the stride from 20 to 32. Each vertex therefore has to be copied to a new place.
    ResizePacked(data, 3, kNormal);
    EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord0).offset, 24);  // moved behind the normal
    EXPECT_EQ(ReadChannel<Float3>(data, kVertexChannelPosition), positions);
    EXPECT_EQ(ReadChannel<uint64_t>(data, kVertexChannelTexCoord0), uvs);
    for (const Float3& normal : ReadChannel<Float3>(data, kVertexChannelNormal))
        EXPECT_EQ(normal, (Float3{{0, 0, 0}}));
}

TEST(VertexDataLayout, CountChangesKeepValuesAndNewVerticesReadZero)
{
    VertexData data;
    ResizePacked(data, 2, kPosition);
    WriteChannel(data, kVertexChannelPosition, std::vector<Float3>{{{1, 2, 3}}, {{4, 5, 6}}});
    ResizePacked(data, 4, kPosition);  // one stream: grown in place
    EXPECT_EQ(ReadChannel<Float3>(data, kVertexChannelPosition),
              (std::vector<Float3>{{{1, 2, 3}}, {{4, 5, 6}}, {{0, 0, 0}}, {{0, 0, 0}}}));

    // Two streams: the second moves with the count, so values are copied into a new block.
    VertexData split;
    const uint32_t streams[4] = {kPosition, kUv0, 0, 0};
    split.Resize(2, kPosition | kUv0, 0, streams, kDefaultChannelFormats);
    WriteChannel(split, kVertexChannelTexCoord0, std::vector<uint64_t>{7, 8});
    // Stream 1 started at 2 x 12 = 24, rounded up to 32. With three vertices it starts at 36,
    // rounded up to 48, so its values cannot stay where they were.
    split.Resize(3, 0, 0, streams, kDefaultChannelFormats);
    EXPECT_EQ(split.GetStream(1).offset, 48u);
    EXPECT_EQ(ReadChannel<uint64_t>(split, kVertexChannelTexCoord0), (std::vector<uint64_t>{7, 8, 0}));

    // Zero vertices free the block; growing again starts from a fresh zeroed block.
    split.Resize(0, 0, 0, streams, kDefaultChannelFormats);
    EXPECT_EQ(split.GetDataPtr(), nullptr);
    // The channels outlive the block, so the next resize can name none and still get the same
    // layout back.
    EXPECT_EQ(split.GetChannelMask(), kPosition | kUv0);
    split.Resize(2, 0, 0, streams, kDefaultChannelFormats);
    EXPECT_EQ(ReadChannel<uint64_t>(split, kVertexChannelTexCoord0), (std::vector<uint64_t>{0, 0}));
}

TEST(VertexDataConversion, FloatColoursBecomeBytesClampedAndRounded)
{
    VertexData data;
    ChannelFormat floatColor[8];
    std::memcpy(floatColor, kDefaultChannelFormats, sizeof(floatColor));
    // Only the colour differs from the default table, so resizing with one table and then the
    // other converts this channel alone.
    floatColor[kVertexChannelColor] = {kVertexFormatFloat, 4};
    ResizePacked(data, 1, kColor, 0, floatColor);
    WriteChannel(data, kVertexChannelColor, std::vector<Float4>{{{1.5f, -0.2f, 0.5f, 0.25f}}});
    ResizePacked(data, 1, kColor);  // back to bytes
    const Byte4 color = ReadChannel<Byte4>(data, kVertexChannelColor)[0];
    EXPECT_EQ(color.v[0], 255);
    EXPECT_EQ(color.v[1], 0);
    EXPECT_EQ(color.v[2], 128);  // 0.5 x 255 + 0.5 = 128
    EXPECT_EQ(color.v[3], 64);   // 63.75 + 0.5, truncated

    // And back: byte / 255.
    ResizePacked(data, 1, kColor, 0, floatColor);
    const Float4 back = ReadChannel<Float4>(data, kVertexChannelColor)[0];
    EXPECT_EQ(back.v[0], 1.0f);
    // The way back does not restore 0.5: it was rounded to 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(back.v[2], 128.0f / 255.0f);
}

// Signed bytes scale by 1/127 without a clamp; floats to signed bytes clamp at -1 and 1 and
// round half up.
TEST(VertexDataConversion, SignedBytesAndHalvesConvertToFloat)
{
    ChannelFormat formats[8];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kVertexChannelNormal] = {kVertexFormatFloat, 4};
    VertexData data;
    ResizePacked(data, 1, kNormal, 0, formats);
    WriteChannel(data, kVertexChannelNormal, std::vector<Float4>{{{-2.0f, 1.5f, 0.5f, -0.5f}}});
    formats[kVertexChannelNormal] = {kVertexFormatByte, 4};
    ResizePacked(data, 1, kNormal, 0, formats);
    const Byte4 bytes = ReadChannel<Byte4>(data, kVertexChannelNormal)[0];
    // -2 is clamped to -1, and floor(-127 + 0.5) is -127. The clamp means that converting floats
    // never gives -128, though such a byte can be stored directly, as below.
    EXPECT_EQ(int8_t(bytes.v[0]), -127);
    EXPECT_EQ(int8_t(bytes.v[1]), 127);
    EXPECT_EQ(int8_t(bytes.v[2]), 64);   // 63.5 + 0.5
    EXPECT_EQ(int8_t(bytes.v[3]), -63);  // floor(-63.5 + 0.5)

    VertexData signedBytes;
    ResizePacked(signedBytes, 1, kNormal, 0, formats);
    WriteChannel(signedBytes, kVertexChannelNormal, std::vector<Byte4>{{{0x80, 0x7F, 0, 0}}});
    formats[kVertexChannelNormal] = {kVertexFormatFloat, 4};
    ResizePacked(signedBytes, 1, kNormal, 0, formats);
    const Float4 widened = ReadChannel<Float4>(signedBytes, kVertexChannelNormal)[0];
    // 0x80 is -128 as a signed byte. Without a clamp it widens to about -1.008, slightly below -1.
    EXPECT_FLOAT_EQ(widened.v[0], -128.0f * 0.007874016f);
    EXPECT_FLOAT_EQ(widened.v[1], 127.0f * 0.007874016f);

    ChannelFormat halves[8];
    std::memcpy(halves, kDefaultChannelFormats, sizeof(halves));
    halves[kVertexChannelTexCoord0] = {kVertexFormatFloat16, 2};
    VertexData half;
    ResizePacked(half, 1, kUv0, 0, halves);
    // The first component is in the low half: 0xBC00 is -1 and 0x0001 is the smallest subnormal
    // half.
    WriteChannel(half, kVertexChannelTexCoord0, std::vector<uint32_t>{0x0001BC00u});  // (-1, smallest subnormal)
    ResizePacked(half, 1, kUv0);
    const std::vector<uint64_t> raw = ReadChannel<uint64_t>(half, kVertexChannelTexCoord0);
    float uv[2];
    std::memcpy(uv, &raw[0], sizeof(uv));
    EXPECT_EQ(uv[0], -1.0f);
    // This is 2 to the power of -24. A conversion that flushed subnormal halves to zero would fail
    // here.
    EXPECT_EQ(uv[1], 5.9604644775390625e-8f);
}

TEST(VertexDataConversion, WideningFillsComponentsAndPositionWIsOneOnlyWhenConverted)
{
    struct Case
    {
        int channel;
        ChannelFormat to;
        // Holds the bytes of a single vertex, 16 for four floats or 4 for a byte colour, and its
        // size decides how many bytes are compared.
        std::vector<uint8_t> expected;  // the destination's bytes
    };
    const float one = 1.0f;
    std::vector<uint8_t> float4(16, 0);
    std::memcpy(float4.data(), &one, 4);  // x = 1 then w of the same format stays 0
    // Three floats become four components in each case. Going from float to float leaves the new w
    // at 0 even for the position, going to bytes gives the position a w of 1, stored as 255, and
    // the normal's w stays 0.
    const Case cases[] = {
        {kVertexChannelPosition, {kVertexFormatFloat, 4}, float4},
        {kVertexChannelPosition, {kVertexFormatColor, 4}, {255, 0, 0, 255}},
        {kVertexChannelNormal, {kVertexFormatColor, 4}, {255, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        VertexData data;
        ResizePacked(data, 1, 1u << c.channel);
        WriteChannel(data, c.channel, std::vector<Float3>{{{1, 0, 0}}});
        ChannelFormat formats[8];
        std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
        formats[c.channel] = c.to;
        // The count and the channel stay the same, so the changed format table alone makes this
        // resize convert.
        ResizePacked(data, 1, 1u << c.channel, 0, formats);
        const auto* bytes = static_cast<const uint8_t*>(data.GetChannelIterator(c.channel, 0).GetPointer());
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + c.expected.size()), c.expected) << c.channel;
    }
}

TEST(VertexDataConversion, UnsupportedPairLogsAndLeavesTheChannelZero)
{
    ChannelFormat formats[8];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kVertexChannelColor] = {kVertexFormatFloat16, 4};
    formats[kVertexChannelTexCoord0] = {kVertexFormatFloat16, 2};
    VertexData data;
    ResizePacked(data, 2, kColor | kUv0, 0, formats);
    // 0x3C00 is 1.0 as a half, so each colour has four ones and each uv below has two.
    WriteChannel(data, kVertexChannelColor, std::vector<uint64_t>{0x3C003C003C003C00ull, 0x3C003C003C003C00ull});
    WriteChannel(data, kVertexChannelTexCoord0, std::vector<uint32_t>{0x3C003C00u, 0x3C003C00u});

    LogCapture log;
    // Half to byte colour does not convert; the uv channel beside it still does.
    ResizePacked(data, 2, kColor | kUv0);
    // One message for the channel, not one for each of its two vertices.
    EXPECT_EQ(log.CountOf("Unsupported conversion of vertex formats"), 1u);
    EXPECT_EQ(log.Entries()[0].type, kLogTypeError);
    for (const uint32_t color : ReadChannel<uint32_t>(data, kVertexChannelColor))
        EXPECT_EQ(color, 0u);
    // 0x3F800000 is 1.0 as a float, so both uv components were widened although the channel beside
    // them failed.
    for (const uint64_t uv : ReadChannel<uint64_t>(data, kVertexChannelTexCoord0))
        EXPECT_EQ(uv, 0x3F8000003F800000ull);
}

TEST(VertexDataChannels, DefaultsSwapAndCopies)
{
    VertexData data;
    ResizePacked(data, 3, kPosition | kColor | kTangent);
    // Starts at vertex 1 and covers two vertices, so the colour of vertex 0 keeps the zero from
    // the resize while the others become white.
    InitChannelsToDefault(data, 1, 2, kPosition | kColor);
    EXPECT_EQ(ReadChannel<uint32_t>(data, kVertexChannelColor), (std::vector<uint32_t>{0, 0xFFFFFFFFu, 0xFFFFFFFFu}));

    WriteChannel(data, kVertexChannelPosition, std::vector<Float3>{{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}});
    // A copy restricted to the position and tangent: the colour is gone, values stay.
    VertexData copy(data, kPosition | kTangent | kNormal);
    // The normal was asked for too, but the source does not have it, so the copy leaves it out. A
    // position of 12 bytes and a tangent of 16 make the stride of 28 checked next.
    EXPECT_EQ(copy.GetChannelMask(), kPosition | kTangent);
    EXPECT_EQ(copy.GetStream(0).stride, 28);
    EXPECT_EQ(ReadChannel<Float3>(copy, kVertexChannelPosition), ReadChannel<Float3>(data, kVertexChannelPosition));
    VertexData whole(data, kAllVertexChannelsMask);
    EXPECT_EQ(std::memcmp(whole.GetDataPtr(), data.GetDataPtr(), data.GetDataSize()), 0);

    // Floats are reversed component by component; byte colours stay.
    data.SwapEndianness();
    // Reading the position as uint32_t takes only the first four bytes of each vertex, which is
    // its x component.
    const std::vector<uint32_t> swapped = ReadChannel<uint32_t>(data, kVertexChannelPosition);
    EXPECT_EQ(swapped[0], 0x0000803Fu);  // 1.0f reversed
    EXPECT_EQ(ReadChannel<uint32_t>(data, kVertexChannelColor)[1], 0xFFFFFFFFu);

    VertexData empty;
    // The block and the vertex count change hands together, so the side that was empty now has all
    // three vertices and the other has no block.
    empty.Swap(data);
    EXPECT_EQ(data.GetDataPtr(), nullptr);
    EXPECT_EQ(empty.GetVertexCount(), 3u);
}

TEST(VertexChannelIterators, VertexDataLevelAddressesTheChannelWhateverItsFormat)
{
    VertexData data;
    ResizePacked(data, 3, kPosition | kNormal | kColor);
    StrideIterator<ColorRGBA32> color = data.GetColorChannelIterator(kVertexChannelColor, 2);
    EXPECT_EQ(static_cast<uint8_t*>(color.GetPointer()) - data.GetDataPtr(), 80);  // 24 + 2 x 28
    EXPECT_EQ(color.GetStride(), 28);
    // The format is not looked at: a byte colour asked for as floats is still handed out.
    EXPECT_NE(data.GetFloatColorChannelIterator(kVertexChannelColor, 0).GetPointer(), nullptr);

    // Two channel numbers outside 0 to 7 and one valid channel that this data does not have. All
    // three give a null pointer and a stride of 1, so a caller can test the pointer.
    for (int channel : {-1, 8, int(kVertexChannelTangent)})
    {
        StrideIterator<Vector4f> none = data.GetVector4ChannelIterator(channel, 0);
        EXPECT_EQ(none.GetPointer(), nullptr) << channel;
        EXPECT_EQ(none.GetStride(), 1) << channel;
    }
    // Here the channel is present but there are no vertices, hence no block to point into. The
    // result is the same null iterator as for an absent channel.
    VertexData noBlock;
    ResizePacked(noBlock, 0, kPosition);
    EXPECT_EQ(noBlock.GetVector3ChannelIterator(kVertexChannelPosition, 0).GetPointer(), nullptr);
    EXPECT_EQ(noBlock.GetVector3ChannelIterator(kVertexChannelPosition, 0).GetStride(), 1);

    // A three-component uv walked as Vector2f steps over the third component.
    ChannelFormat formats[8];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kVertexChannelTexCoord0] = {kVertexFormatFloat, 3};
    VertexData uvw;
    ResizePacked(uvw, 2, kUv0, 0, formats);
    WriteChannel(uvw, kVertexChannelTexCoord0, std::vector<Float3>{{{1, 2, 3}}, {{4, 5, 6}}});
    // The step comes from the channel's stride of 12 bytes and not from the 8 bytes of a Vector2f,
    // so the next element starts at 4 and not at 3.
    StrideIterator<Vector2f> uv = uvw.GetVector2ChannelIterator(kVertexChannelTexCoord0, 0);
    ++uv;
    EXPECT_EQ(uv->x, 4.0f);
    EXPECT_EQ(uv->y, 5.0f);
}

TEST(VertexChannelLayouts, PackedAndMergedLayoutsRunInChannelOrder)
{
    ChannelFormat formats[8];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    uint8_t offsets[8] = {};
    // The position takes 12 bytes, the byte colour 4 and the tangent 16. Each offset is the sum of
    // the sizes before it, giving 0, 12 and 16, and the return value is the total of 32.
    EXPECT_EQ(CalculateStrideAndOffsets(kPosition | kColor | kTangent, formats, offsets), 32u);
    EXPECT_EQ(offsets[kVertexChannelColor], 12);
    EXPECT_EQ(offsets[kVertexChannelTangent], 16);

    ChannelInfo channels[8] = {};
    // A marker value for a channel outside both masks below, so that any write to it would show.
    channels[kVertexChannelNormal] = {9, 9, 9, 9};
    EXPECT_EQ(BuildPackedChannelLayout(0, formats, channels), 0u);
    // Only channels in the mask take up room: 12 bytes of position and 8 of uv. The uv follows the
    // position directly at 12.
    EXPECT_EQ(BuildPackedChannelLayout(kPosition | kUv0, formats, channels), 20u);
    EXPECT_EQ(channels[kVertexChannelNormal].stream, 9);  // outside the mask: untouched
    EXPECT_EQ(channels[kVertexChannelTexCoord0].offset, 12);

    ChannelFormat halfNormals[8];
    std::memcpy(halfNormals, kDefaultChannelFormats, sizeof(halfNormals));
    halfNormals[kVertexChannelNormal] = {kVertexFormatFloat16, 4};
    halfNormals[kVertexChannelPosition] = {kVertexFormatFloat16, 4};
    // The position is in both masks with different formats, and the first layout wins with three
    // floats in 12 bytes. The normal comes from the second as four halves in 8 bytes, so the
    // stride is 20. Had the second layout won, the position would take 8 bytes and the normal
    // would start at 8.
    EXPECT_EQ(BuildMergedChannelLayout(kPosition, formats, kPosition | kNormal, halfNormals, channels), 20u);
    EXPECT_EQ(channels[kVertexChannelPosition].format, kVertexFormatFloat);  // from A
    EXPECT_EQ(channels[kVertexChannelNormal].format, kVertexFormatFloat16);  // from B
    EXPECT_EQ(channels[kVertexChannelNormal].offset, 12);
}

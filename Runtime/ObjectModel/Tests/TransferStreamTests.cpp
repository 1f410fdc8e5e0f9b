/*
 * Writes test structures to bytes with StreamWriteTransfer and reads them back, or feeds hand-made
 * bytes to the plain and the byte-swapping reader. One templated Transfer method per structure
 * serves both directions, so its order of calls is the stored layout. Exact byte lists pin down
 * the length prefixes, the padding to four bytes and the stored forms of object references.
 * Further tests give damaged lengths and counts and expect a logged message. The reference hooks
 * outlive a single transfer, so the test that installs them also clears them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/StreamingInfo.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Neither value is zero, so a mode read as zero matches neither of them.
enum class TransferStreamMode : int32_t
{
    kIdle = 1,
    kRunning = 7,
};

struct TransferStreamPoint
{
    float x = 0;
    float y = 0;

    static const char* GetTypeString() { return "Vector2f"; }
    bool operator==(const TransferStreamPoint&) const = default;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// The fields cover scalars of several widths, an enum, strings, containers, raw bytes, a reference
// and a nested structure, so one round trip exercises them together.
struct TransferStreamRecord
{
    bool flag = false;
    int8_t s8 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    TransferStreamMode mode = TransferStreamMode::kIdle;
    std::string name;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::vector<TransferStreamPoint> points;
    std::map<std::string, int32_t> table;
    std::set<int32_t> ids;
    std::pair<int32_t, float> pair{0, 0};
    std::vector<uint8_t> blob;
    TransferTestReference target;
    StreamingInfo streamData;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Narrow fields are followed by padding, through the meta flag here and through the Align
        // calls below: flag takes bytes 0 to 3, s8 begins at 4, u16 at 8 and i32 at 12.
        transfer.Transfer(flag, "flag", kMetaFlagAlignBytes);
        transfer.Transfer(s8, "s8");
        transfer.Align();
        transfer.Transfer(u16, "u16");
        transfer.Align();
        transfer.Transfer(i32, "i32");
        transfer.Transfer(u32, "u32");
        transfer.Transfer(i64, "i64");
        transfer.Transfer(u64, "u64");
        transfer.Transfer(f, "f");
        transfer.Transfer(d, "d");
        transfer.Transfer(mode, "mode");
        transfer.Transfer(name, "name");
        transfer.Transfer(numbers, "numbers");
        transfer.Transfer(words, "words");
        transfer.Transfer(points, "points");
        transfer.Transfer(table, "table");
        transfer.Transfer(ids, "ids");
        transfer.Transfer(pair, "pair");
        transfer.TransferTypelessData(blob, "blob");
        transfer.Transfer(target, "target");
        transfer.Transfer(streamData, "streamData");
    }
};

// Gives the fields values unlike the defaults declared in the record, so a field that the reader
// skips shows up in the comparison. The 5-byte blob and the strings of 1 and 5 characters also
// need padding, which puts the alignment to the test.
TransferStreamRecord MakeTransferStreamRecord()
{
    TransferStreamRecord record;
    record.flag = true;
    record.s8 = -5;
    record.u16 = 0xBEEF;
    record.i32 = -123456;
    record.u32 = 0xDEADBEEF;
    record.i64 = -1234567890123ll;
    record.u64 = 0xFEDCBA9876543210ull;
    record.f = 1.5f;
    record.d = -2.25;
    record.mode = TransferStreamMode::kRunning;
    record.name = "hello";
    record.numbers = {1, -2, 3};
    record.words = {"a", "", "three"};
    record.points = {{1, 2}, {3, 4}};
    record.table = {{"x", 1}, {"yy", 2}};
    record.ids = {9, 4, 7};
    record.pair = {5, 0.5f};
    record.blob = {1, 2, 3, 4, 5};
    record.target.instanceID = -12;
    record.streamData = {16, 32, "archive:/res"};
    return record;
}

// Compares field by field with EXPECT_EQ, which does not stop the test, so one run reports all
// fields that differ. Exact comparison of the floating-point fields works because 1.5, -2.25 and
// 0.5 have exact binary forms.
void ExpectSameTransferStreamRecord(const TransferStreamRecord& a, const TransferStreamRecord& b)
{
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.s8, b.s8);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.i64, b.i64);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.words, b.words);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.ids, b.ids);
    EXPECT_EQ(a.pair, b.pair);
    EXPECT_EQ(a.blob, b.blob);
    EXPECT_EQ(a.target.instanceID, b.target.instanceID);
    EXPECT_EQ(a.streamData.offset, b.streamData.offset);
    EXPECT_EQ(a.streamData.size, b.streamData.size);
    EXPECT_EQ(a.streamData.path, b.streamData.path);
}

struct TransferStreamByteAndString
{
    uint8_t byte = 0;
    std::string text;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(byte, "byte");
        transfer.Align();
        transfer.Transfer(text, "text");
    }
};

struct TransferStreamBlobThenInt
{
    std::vector<uint8_t> blob;
    int32_t after = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferTypelessData(blob, "blob");
        transfer.Transfer(after, "after");
    }
};

struct TransferStreamEngineBlob
{
    dynamic_array<uint8_t> blob{kMemTempAlloc};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferTypelessData(blob, "blob");
    }
};

struct TransferStreamSwapped
{
    int16_t s16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::vector<int16_t> shorts;
    std::vector<uint8_t> blob;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(s16, "s16");
        transfer.Transfer(u16, "u16");
        transfer.Transfer(i32, "i32");
        transfer.Transfer(i64, "i64");
        transfer.Transfer(f, "f");
        transfer.Transfer(d, "d");
        transfer.Transfer(text, "text");
        transfer.Transfer(shorts, "shorts");
        transfer.TransferTypelessData(blob, "blob");
    }
};

struct TransferStreamFlaggedByte
{
    uint8_t a = 1;
    uint8_t b = 2;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a", kMetaFlagAlignBytes);
        transfer.Transfer(b, "b");
    }
};

struct TransferStreamTwoFlags
{
    bool first = false;
    bool second = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

struct TransferStreamStrings
{
    std::vector<std::string> values;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(values, "values");
    }
};

struct TransferStreamText
{
    std::string value;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
    }
};

const char kTransferStreamCorruption[] =
    "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
}  // namespace

TEST(TransferStream, EveryFieldShapeRoundTrips)
{
    TransferStreamRecord written = MakeTransferStreamRecord();
    std::vector<uint8_t> bytes = WriteTransferBytes(written);
    EXPECT_EQ(bytes.size() % 4, 0u);

    TransferStreamRecord read;
    LogCapture log;
    // The end position must equal the size written; any other value would mean that reader and
    // writer disagree on the layout, even if the fields happen to match.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(read, bytes), bytes.size());
    ExpectSameTransferStreamRecord(written, read);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(TransferStream, AlignmentRulesGiveTheExpectedBytes)
{
    TransferStreamByteAndString data{7, "hello"};
    std::vector<uint8_t> bytes = WriteTransferBytes(data);
    // A byte and an align take 4 bytes; a 5-byte string takes 4 + 5 + 3.
    const std::vector<uint8_t> expected = {7, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    TransferStreamByteAndString read;
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(read, bytes), 16u);
    EXPECT_EQ(read.byte, 7);
    EXPECT_EQ(read.text, "hello");
}

TEST(TransferStream, AlignMetaFlagAlignsAfterTheField)
{
    TransferStreamFlaggedByte data;
    // The flag pads after a, which puts b at byte 4; nothing pads after b, so the result has 5
    // bytes and not 8.
    EXPECT_EQ(WriteTransferBytes(data), (std::vector<uint8_t>{1, 0, 0, 0, 2}));
}

TEST(TransferStream, StoredBoolBytesOtherThanZeroAndOneReadAsTrue)
{
    // A bool holds only 0 or 1; any other byte in the data would be undefined when loaded as is.
    const std::vector<uint8_t> bytes = {7, 0};
    TransferStreamTwoFlags plain;
    ReadTransferBytes<StreamReadTransfer>(plain, bytes);
    TransferStreamTwoFlags swapped;
    ReadTransferBytes<SwappedStreamReadTransfer>(swapped, bytes);
    for (const TransferStreamTwoFlags& read : {plain, swapped})
    {
        uint8_t stored = 0;
        // Copies out the raw byte, since a plain truth check could not show whether the stored 7
        // had been turned into 1.
        std::memcpy(&stored, &read.first, 1);
        EXPECT_EQ(stored, 1);
        EXPECT_FALSE(read.second);
    }
}

TEST(TransferStream, EmptyTypelessDataConsumesFourBytes)
{
    // A size of 0 in four bytes, directly followed by 0x2A, which is 42; with no payload there is
    // no padding either.
    const std::vector<uint8_t> bytes = {0, 0, 0, 0, 0x2A, 0, 0, 0};
    TransferStreamBlobThenInt read;
    // Filled beforehand, so the test shows that a size of 0 clears old content.
    read.blob = {9, 9};
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(read, bytes), 8u);
    EXPECT_TRUE(read.blob.empty());
    EXPECT_EQ(read.after, 42);

    // A non-empty blob is padded to 4 bytes.
    TransferStreamBlobThenInt written;
    written.blob = {1, 2, 3};
    written.after = 5;
    EXPECT_EQ(WriteTransferBytes(written), (std::vector<uint8_t>{3, 0, 0, 0, 1, 2, 3, 0, 5, 0, 0, 0}));
}

TEST(TransferStream, TypelessDataInTheEngineArray)
{
    TransferStreamEngineBlob written;
    const uint8_t payload[] = {9, 8, 7, 6, 5};
    written.blob.append(payload, payload + 5);
    std::vector<uint8_t> bytes = WriteTransferBytes(written);
    // Size, five bytes and three of padding make 12, the same layout as for std::vector.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0}));
    TransferStreamEngineBlob read;
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(read, bytes), bytes.size());
    EXPECT_EQ(TransferTestVector(read.blob), std::vector<uint8_t>(payload, payload + 5));
}

TEST(TransferStream, SwappedReaderReadsBigEndianData)
{
    // Lengths and counts are big-endian like the numbers, but characters and blob bytes keep their
    // order. Padding goes to four bytes and not to eight: d starts at byte 20. All fields together
    // take 52 bytes.
    const std::vector<uint8_t> bytes = {
        0xFF, 0xFE,                                      // s16 -2
        0x12, 0x34,                                      // u16 0x1234
        0x01, 0x02, 0x03, 0x04,                          // i32
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // i64, reversed as a whole
        0x3F, 0x80, 0x00, 0x00,                          // 1.0f
        0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // -2.25
        0x00, 0x00, 0x00, 0x02, 'a', 'b', 0, 0,          // "ab" and padding
        0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0xFF, 0xFF,  // {1, -1}
        0x00, 0x00, 0x00, 0x01, 0xAB, 0, 0, 0,           // blob {0xAB}
    };
    TransferStreamSwapped read;
    EXPECT_EQ(ReadTransferBytes<SwappedStreamReadTransfer>(read, bytes, kTransferOptionSwapEndianess), bytes.size());
    EXPECT_EQ(read.s16, -2);
    EXPECT_EQ(read.u16, 0x1234);
    EXPECT_EQ(read.i32, 0x01020304);
    EXPECT_EQ(read.i64, 0x0102030405060708ll);
    EXPECT_EQ(read.f, 1.0f);
    EXPECT_EQ(read.d, -2.25);
    EXPECT_EQ(read.text, "ab");
    EXPECT_EQ(read.shorts, (std::vector<int16_t>{1, -1}));
    EXPECT_EQ(read.blob, (std::vector<uint8_t>{0xAB}));
}

TEST(TransferStream, ReferencesUseTheirStoredForms)
{
    TransferTestReference reference{-12};
    // In memory: the instance ID as file ID, 0 as path ID.
    std::vector<uint8_t> bytes = WriteTransferBytes(reference);
    // -12 is 0xFFFFFFF4, stored low byte first in the 4-byte file ID; the 8-byte path ID follows.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Files without conversion hooks: file 0 with the ID as path ID.
    reference.instanceID = 40;
    bytes = WriteTransferBytes(reference, kTransferOptionFileReferences);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0}));
    TransferTestReference read;
    ReadTransferBytes<StreamReadTransfer>(read, bytes, kTransferOptionFileReferences);
    EXPECT_EQ(read.instanceID, 40);

    // A reference into another file cannot be resolved without the persistent manager.
    const std::vector<uint8_t> otherFile = {2, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0};
    ReadTransferBytes<StreamReadTransfer>(read, otherFile, kTransferOptionFileReferences);
    // The structure still held 40 from the read before, so 0 shows that the unresolved reference
    // replaced the old ID.
    EXPECT_EQ(read.instanceID, 0);
}

namespace
{
// The cast comes before the multiplication, so the product is formed in 64 bits and a large ID
// cannot overflow.
SerializedReference TransferStreamTestToReference(int32_t instanceID)
{
    return SerializedReference{3, static_cast<int64_t>(instanceID) * 1000};
}
// Adds the file ID, so it is not the inverse of the hook above: 7 becomes path ID 7000 in file 3
// and returns as 7000 / 1000 + 3 = 10. A result of 10 thus proves that both hooks ran.
int32_t TransferStreamTestToInstanceID(const SerializedReference& reference)
{
    return static_cast<int32_t>(reference.pathID / 1000) + reference.fileID;
}
}  // namespace

TEST(TransferStream, ReferencesGoThroughInstalledHooks)
{
    // The hooks stay installed until they are replaced. Without the reset at the end, tests that
    // expect the form without hooks would get this mapping.
    SetSerializedReferenceHooks(TransferStreamTestToReference, TransferStreamTestToInstanceID);
    TransferTestReference reference{7};
    std::vector<uint8_t> bytes = WriteTransferBytes(reference, kTransferOptionFileReferences);
    // 7000 is 0x1B58, so the path ID starts with 0x58, 0x1B.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 0x58, 0x1B, 0, 0, 0, 0, 0, 0}));
    TransferTestReference read;
    ReadTransferBytes<StreamReadTransfer>(read, bytes, kTransferOptionFileReferences);
    EXPECT_EQ(read.instanceID, 10);
    SetSerializedReferenceHooks(nullptr, nullptr);
}

TEST(TransferStream, CorruptLengthsAndCountsFailWithoutReadingPastTheData)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The first four bytes serve as a string length in one read and as an element count in the
    // other: -1, then 256 with two bytes left, then 2147483647, and last a value of which only two
    // bytes exist.
    const Case kCases[] = {
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"string longer than the object", {0x00, 0x01, 0x00, 0x00, 'a', 'b'}},
        {"huge array count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}},
        {"truncated count", {0x05, 0x00}},
    };
    for (const Case& c : kCases)
    {
        // A new capture per case keeps the messages of one case from satisfying the check of the
        // next.
        LogCapture log;
        TransferStreamStrings strings;
        TransferStreamText text;
        ReadTransferBytes<StreamReadTransfer>(text, c.bytes);
        ReadTransferBytes<StreamReadTransfer>(strings, c.bytes);
        // What text a failed read leaves is left open; it is only bounded by the size of the
        // input.
        EXPECT_LE(text.value.size(), c.bytes.size()) << c.what;
        EXPECT_TRUE(strings.values.empty()) << c.what;
        EXPECT_GE(log.CountOf(kTransferStreamCorruption), 1u) << c.what;
    }
}

TEST(TransferStream, CorruptTypelessSizeZeroFillsNothingAndLogs)
{
    // The size field holds 0xFFFFFFF0, -16 as a signed number, while only eight bytes follow it.
    const std::vector<uint8_t> bytes = {0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    TransferStreamBlobThenInt read;
    LogCapture log;
    size_t end = ReadTransferBytes<StreamReadTransfer>(read, bytes);
    EXPECT_TRUE(read.blob.empty());
    // An end equal to the data size would look like a complete read to a caller that compares the
    // two.
    EXPECT_NE(end, bytes.size());
    // Past the object and past the source: one message per failed test.
    EXPECT_EQ(log.CountOf(kTransferStreamCorruption), 2u);
}

/*
 * Checks the reader of compiled sub-program entries and of the blob directory that locates them.
 * Entries are built with SubProgramEntryWriter; FullEntry uses every section once and serves the
 * round trip, the truncation test and the directory test. The other tests write small entries with
 * one deliberate defect or limit, so that a failure points at a single check. A rejected entry
 * gives a null record, and a rejected directory lookup gives false.
 */
#include <gtest/gtest.h>

#include <lz4.h>

#include <memory>

#include "Runtime/GraphicsDevice/SubProgramData.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// A GLSL entry with two keywords, 6 bytes of code, a binding, the global block, one named
// constant buffer and three resources.
std::vector<uint8_t> FullEntry()
{
    SubProgramEntryWriter entry;
    entry.Header(4).U32(2).String("FOG_LINEAR").String("SHADOWS_SCREEN");
    entry.U32(6);
    for (char c : std::string("abcdef"))
        entry.Bytes().push_back(static_cast<uint8_t>(c));
    // Two zero bytes bring the 6 bytes of code to the next 4-byte boundary, where the used-channel
    // word is expected.
    entry.Bytes().push_back(0);
    entry.Bytes().push_back(0);
    entry.U32(0x81).U32(1).U32(2).U32(1);  // used channels, one binding: COLOR to slot 1
    entry.U32(2);
    entry.String("$Globals").U32(64).U32(1).Parameter("_Color", 0, 1, 4, false, 0);
    entry.String("PerDraw").U32(100).U32(2).Parameter("_Tint", 0, 1, 3, false, 16).Parameter("_Matrix", 0, 4, 4, true, 32);
    entry.U32(3);
    // The fields after the name are kind, bind index and one extra word. For this texture the low
    // byte of the extra word, 2, is the dimension and the upper 24 bits are the sampler.
    entry.String("_MainTex").U32(0).U32(3).U32(0xFFFFFF02u);
    entry.String("PerDraw").U32(1).U32(5).U32(0);
    entry.String("_Unknown").U32(3).U32(9).U32(0);
    return entry.Bytes();
}

// The caller of ReadSubProgramData owns the record, so it is wrapped at once; null passes through
// for rejected input.
std::unique_ptr<SubProgramRecord> Read(const std::vector<uint8_t>& entry)
{
    return std::unique_ptr<SubProgramRecord>(ReadSubProgramData(entry.data(), entry.size()));
}
}  // namespace

// The fixture crosses liblz4 as shader assets store it and is read from the decompressed bytes.
TEST(SubProgramData, AnEntryOfTheCurrentVersionReadsFromAnLZ4Blob)
{
    const std::vector<uint8_t> blob = MakeSubProgramBlob({FullEntry()});
    // A buffer of LZ4_compressBound bytes is large enough for any input of this size, so
    // compression cannot fail for lack of room.
    std::vector<char> compressed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(blob.size()))));
    const int compressedSize = LZ4_compress_default(reinterpret_cast<const char*>(blob.data()), compressed.data(),
                                                    static_cast<int>(blob.size()), static_cast<int>(compressed.size()));
    ASSERT_GT(compressedSize, 0);
    // The raw block does not carry its decompressed size, so the size comes from the original blob
    // and the result must match it exactly.
    std::vector<uint8_t> decompressed(blob.size());
    ASSERT_EQ(LZ4_decompress_safe(compressed.data(), reinterpret_cast<char*>(decompressed.data()), compressedSize,
                                  static_cast<int>(decompressed.size())),
              static_cast<int>(blob.size()));

    const uint8_t* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(GetSubProgramBlobEntry(decompressed.data(), decompressed.size(), 0, data, length));
    EXPECT_EQ(GetSubProgramDataType(data, length), 4);
    std::unique_ptr<SubProgramRecord> record(ReadSubProgramData(data, length));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->gpuProgramType, 4);
    EXPECT_EQ(std::string(record->source.begin(), record->source.end()), "abcdef");
    EXPECT_TRUE(record->keywords.IsEnabled(LookupOrAddShaderKeyword("FOG_LINEAR")));
    EXPECT_TRUE(record->keywords.IsEnabled(LookupOrAddShaderKeyword("SHADOWS_SCREEN")));
    EXPECT_EQ(record->keywords.Count(), 2);
    EXPECT_EQ(record->channelBindings.channelOfSlot[1], 2);
    EXPECT_EQ(record->channelBindings.boundSlots, 1u << 1);
    // The reader adds the bound channel to the stored mask: 0x81 with bit 2 set gives 0x85.
    EXPECT_EQ(record->channelBindings.usedChannels, 0x81u | (1u << 2));

    // The first buffer is the global block: its parameter is a global, and it adds no buffer.
    ASSERT_EQ(record->values.size(), 1u);
    EXPECT_EQ(record->values[0].name, "_Color");
    EXPECT_EQ(record->values[0].count, 4);
    ASSERT_EQ(record->constantBuffers.size(), 1u);
    EXPECT_EQ(record->constantBuffers[0].name, "PerDraw");
    EXPECT_EQ(record->constantBuffers[0].size, 100);
    // The is-matrix word decides the list: _Tint goes to the values and _Matrix to the matrices of
    // the same buffer.
    ASSERT_EQ(record->constantBuffers[0].values.size(), 1u);
    EXPECT_EQ(record->constantBuffers[0].values[0].index, 16);
    ASSERT_EQ(record->constantBuffers[0].matrices.size(), 1u);
    EXPECT_EQ(record->constantBuffers[0].matrices[0].rows, 4);

    // A texture whose sampler bits are all ones has no sampler; kind 3 is skipped.
    ASSERT_EQ(record->textures.size(), 1u);
    EXPECT_EQ(record->textures[0].dimension, 2);
    EXPECT_EQ(record->textures[0].samplerIndex, -1);
    EXPECT_EQ(record->textures[0].index, 3);
    ASSERT_EQ(record->constantBufferBindings.size(), 1u);
    EXPECT_EQ(record->constantBufferBindings[0].bindIndex, 5);
    EXPECT_TRUE(record->buffers.empty());
}

TEST(SubProgramData, ShortOrOtherVersionEntriesHaveTypeZeroAndNoRecord)
{
    // Three bytes cannot even hold the version word, which takes four.
    const std::vector<uint8_t> tiny = {0xA6, 0xC8, 0x02};
    EXPECT_EQ(GetSubProgramDataType(tiny.data(), tiny.size()), 0);
    EXPECT_EQ(Read(tiny), nullptr);
    SubProgramEntryWriter other;
    // The zero words make the entry long enough to be read, so the version is the only thing wrong
    // with it.
    other.Header(4, kSubProgramDataVersion + 1).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    EXPECT_EQ(GetSubProgramDataType(other.Bytes().data(), other.Bytes().size()), 0);
    EXPECT_EQ(Read(other.Bytes()), nullptr);
}

TEST(SubProgramData, EveryTruncationOfAValidEntryFailsCleanly)
{
    const std::vector<uint8_t> entry = FullEntry();
    // The last word of the entry is needed too, so even a cut of a single byte must give no
    // record.
    for (size_t length = 0; length < entry.size(); ++length)
    {
        std::unique_ptr<SubProgramRecord> record(ReadSubProgramData(entry.data(), length));
        EXPECT_EQ(record, nullptr) << length;
    }
}

TEST(SubProgramData, PaddedStringsMustFitEvenWhenTheTextWould)
{
    // Keyword "ABCDE": 5 bytes of text fit, the padded 8 do not.
    SubProgramEntryWriter entry;
    // The header, count and length take 28 bytes and the text ends at 33, while the padded string
    // would end at 36.
    entry.Header(4).U32(1).U32(5);
    for (char c : std::string("ABCDE"))
        entry.Bytes().push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(Read(entry.Bytes()), nullptr);
}

TEST(SubProgramData, CodeFillingTheRestOfTheEntryReads)
{
    // Everything after the code is zero counts; here the code is last and unpadded.
    SubProgramEntryWriter tail;
    // Four zero words: no used channels, bindings, constant buffers or resources.
    tail.U32(0).U32(0).U32(0).U32(0);
    SubProgramEntryWriter entry;
    entry.Header(5).U32(0).U32(3);
    // The zero after the three code bytes is padding, which must not show up in the source size
    // checked below.
    entry.Bytes().insert(entry.Bytes().end(), {'x', 'y', 'z', 0});
    entry.Bytes().insert(entry.Bytes().end(), tail.Bytes().begin(), tail.Bytes().end());
    std::unique_ptr<SubProgramRecord> record = Read(entry.Bytes());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->source.size(), 3u);

    SubProgramEntryWriter exact;
    exact.Header(5).U32(0).U32(3);
    // The entry ends at byte 31, straight after the code, with neither padding nor further words.
    exact.Bytes().insert(exact.Bytes().end(), {'x', 'y', 'z'});
    // The code reads, but the used-channel word after it is missing.
    EXPECT_EQ(Read(exact.Bytes()), nullptr);
}

TEST(SubProgramData, HugeCountsAndBadSlotsFailWithoutAllocating)
{
    SubProgramEntryWriter keywords;
    // At four bytes each, this many keywords come to 2 to the power 32, which wraps to 0 in 32
    // bits. A size check done in that width would let the count through.
    keywords.Header(4).U32(0x40000000u);
    EXPECT_EQ(Read(keywords.Bytes()), nullptr);

    SubProgramEntryWriter slot;
    // One binding sends channel 0 to slot 200. The slot is out of range, so the binding is
    // dropped, but the rest of the entry still reads and a record is returned.
    slot.Header(4).U32(0).U32(0).U32(0).U32(1).U32(0).U32(200).U32(0).U32(0);
    std::unique_ptr<SubProgramRecord> record = Read(slot.Bytes());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->channelBindings.boundSlots, 0u);
}

TEST(SubProgramData, TheDirectoryIsCheckedAgainstTheBlob)
{
    const std::vector<uint8_t> blob = MakeSubProgramBlob({FullEntry(), FullEntry()});
    const uint8_t* data = nullptr;
    size_t length = 0;
    EXPECT_TRUE(GetSubProgramBlobEntry(blob.data(), blob.size(), 1, data, length));
    EXPECT_FALSE(GetSubProgramBlobEntry(blob.data(), blob.size(), 2, data, length));

    struct Case
    {
        uint32_t count;
        uint32_t offset;
        uint32_t size;
    };
    // Each row breaks one rule. In the second, 0xFFFFFFF0 + 32 wraps to 16 in 32 bits, which would
    // look like an end inside the blob. In the third, bytes 13 to 17 do fit, so only the alignment
    // is wrong.
    const Case cases[] = {
        {1, 12, static_cast<uint32_t>(blob.size())},  // past the end
        {1, 0xFFFFFFF0u, 32},                         // offset beyond the blob
        {1, 13, 4},                                   // not 4-byte aligned
        {1000, 12, 4},                                // more entries than the directory holds
    };
    for (const Case& c : cases)
    {
        SubProgramEntryWriter bad;
        bad.U32(c.count).U32(c.offset).U32(c.size).U32(0).U32(0).U32(0).U32(0);
        // Entry 500 is below the claimed count of 1000, but its directory record would start at
        // byte 4004 of a 28-byte blob. The other rows fail on entry 0.
        EXPECT_FALSE(GetSubProgramBlobEntry(bad.Bytes().data(), bad.Bytes().size(), c.count == 1000 ? 500 : 0, data,
                                            length))
            << c.offset;
    }
}

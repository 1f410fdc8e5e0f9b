// Corrupt and truncated archives: every case ends with an error result or a failed read,
// never with a crash, a hang or an allocation driven by a corrupt size.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Tests/ArchiveTestBuilder.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Field positions of an "OrvexFS" archive with the versions "5.x.x" and "5.3.0f1" and an
// uncompressed block-info section right after the header.
const size_t kPositionArchiveSize = 26;
// The archive size before it is eight bytes wide, 26 to 33, so this field starts at 34.
const size_t kPositionCompressedInfoSize = 34;
const size_t kPositionUncompressedInfoSize = 38;
const size_t kPositionFlags = 42;
const size_t kHeaderLength = 46;
// Sixteen bytes come before the count within the section, which puts it at 46 + 16 = 62 and the
// first block record at 66.
const size_t kPositionBlockCount = kHeaderLength + 16;
const size_t kPositionFirstBlock = kPositionBlockCount + 4;

// A refused header leaves readSucceeded false, since no read is tried then.
struct CorruptArchiveReader
{
    int result = 0;
    bool readSucceeded = false;
};

// Parses the bytes and, when the header was accepted, reads the whole data stream.
CorruptArchiveReader ParseAndReadEverything(const std::vector<uint8_t>& archive)
{
    TemporaryFolder folder;
    std::string path = folder.Child("corrupt.orvex3d");
    WriteWholeHostFile(path, archive);
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    CorruptArchiveReader outcome;
    outcome.result = reader->ReadHeader(path.c_str(), 0);
    if (outcome.result == kArchiveReadOk)
    {
        // Capped at 16 MiB so that a corrupt stream size can't make the test itself allocate
        // gigabytes. A larger claim then fails the comparison with the full size below and counts
        // as a failed read.
        std::vector<uint8_t> stream(size_t(std::min<uint64_t>(reader->GetDataStreamSize(), 16u << 20)));
        uint64_t bytesRead = 0;
        // Both parts matter: a read that returns true but delivers fewer bytes than the stream
        // claims is a failure too.
        outcome.readSucceeded = reader->Read(0, stream.size(), stream.data(), &bytesRead) &&
                                bytesRead == reader->GetDataStreamSize();
        reader->Close();
    }
    reader->Release(kMemFile);
    return outcome;
}

TestArchiveContent SmallContent()
{
    TestArchiveContent content;
    content.AddFile("globalgamemanagers", MakeSampleBytes(3000, 51), 4);
    content.AddFile("level0", MakeSampleBytes(2000, 52), 4);
    return content;
}

std::vector<TestArchiveBlock> SmallBlocks()
{
    // The sizes add up to the 5000 bytes of the two files in SmallContent. The first block is LZ4,
    // the second a streamed LZMA block, so both decoders are exercised.
    return {{3000, 2, false, false}, {2000, 1, true, false}};
}

void PatchU32(std::vector<uint8_t>& bytes, size_t position, uint32_t value)
{
    // Highest byte first, the order of the archive's fields: 0x00100000 is stored as 00 10 00 00.
    // The position is not checked, so four bytes must exist there.
    for (int i = 0; i < 4; ++i)
        bytes[position + i] = uint8_t(value >> (24 - 8 * i));
}

void PatchU64(std::vector<uint8_t>& bytes, size_t position, uint64_t value)
{
    PatchU32(bytes, position, uint32_t(value >> 32));
    PatchU32(bytes, position + 4, uint32_t(value));
}

// The default 0x40 gives an uncompressed section right after the header, the only layout the
// position constants fit. In this file 0x42 makes that section LZ4 and 0xC0 moves it to the end.
std::vector<uint8_t> SmallArchive(uint32_t headerFlags = 0x40)
{
    TestStorageOptions options;
    options.headerFlags = headerFlags;
    return BuildStorageArchive(SmallContent(), SmallBlocks(), options);
}

size_t FirstNodePosition()
{
    // Ten bytes per block record, then the four-byte node count: 66 + 20 + 4 = 90. The count
    // itself is therefore at FirstNodePosition() - 4.
    return kPositionFirstBlock + 10 * SmallBlocks().size() + 4;
}
}

// The control for the tests below: were the fixture unreadable, their expected failures would
// prove nothing.
TEST(ArchiveCorruption, TheUncorruptedFixtureReads)
{
    // The flags are big-endian, so their low byte is the fourth one, at 45.
    EXPECT_EQ(SmallArchive()[kPositionFlags + 3], 0x40);
    CorruptArchiveReader outcome = ParseAndReadEverything(SmallArchive());
    EXPECT_EQ(outcome.result, kArchiveReadOk);
    EXPECT_TRUE(outcome.readSucceeded);
}

// Each case damages one aspect of a good archive and names the exact result. Invalid stands for
// fields that contradict each other or the format, incomplete for data that the file is too short
// to hold.
TEST(ArchiveCorruption, CorruptFieldsAreRejectedBeforeUse)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        int expected;
    };
    const Case kCases[] = {
        {"compressed info larger than uncompressed",
         [](std::vector<uint8_t>& a) { PatchU32(a, kPositionCompressedInfoSize, 0x7FFFFFFF); }, kArchiveReadInvalid},
        {"huge compressed section of an LZ4 header",
         [](std::vector<uint8_t>& a) {
             // The stored size stays at its small true value; only the decoded size is raised, to
             // 4 GiB less one byte.
             PatchU32(a, kPositionFlags, 0x42);
             PatchU32(a, kPositionUncompressedInfoSize, 0xFFFFFFFF);
         },
         kArchiveReadInvalid},
        {"section beyond the file", [](std::vector<uint8_t>& a) {
             // Both sizes rise together to 1 MiB. Raising only the compressed one would trip the
             // check of the first case instead of running off the end of the file.
             PatchU32(a, kPositionCompressedInfoSize, 0x100000);
             PatchU32(a, kPositionUncompressedInfoSize, 0x100000);
         },
         kArchiveReadIncomplete},
        {"block count beyond the section", [](std::vector<uint8_t>& a) { PatchU32(a, kPositionBlockCount, 0x7FFFFFFF); },
         kArchiveReadInvalid},
        {"node count beyond the section",
         [](std::vector<uint8_t>& a) { PatchU32(a, FirstNodePosition() - 4, 0x7FFFFFFF); }, kArchiveReadInvalid},
        {"node past the data stream", [](std::vector<uint8_t>& a) { PatchU64(a, FirstNodePosition(), 4500); },
         kArchiveReadInvalid},
        {"node range that wraps around",
         [](std::vector<uint8_t>& a) {
             // The offset is 2^64 - 1 and the size 2, so a plain sum wraps to 1 and would look as
             // if it lay inside the 5000-byte stream.
             PatchU64(a, FirstNodePosition(), ~uint64_t(0));
             PatchU64(a, FirstNodePosition() + 8, 2);
         },
         kArchiveReadInvalid},
        {"huge block decoded in one piece",
         [](std::vector<uint8_t>& a) { PatchU32(a, kPositionFirstBlock, 0xFFFFFFF0); }, kArchiveReadInvalid},
        {"LZ4 block claiming more than LZ4 can expand",
         [](std::vector<uint8_t>& a) { PatchU32(a, kPositionFirstBlock, 100u << 20); }, kArchiveReadInvalid},
        {"node path without its terminator", [](std::vector<uint8_t>& a) {
             // 46 for the header, 16 + 4 + 20 for the blocks, 4 for the node count, then two nodes
             // of 21 bytes plus the name length (18 and 6): 156. A node's 21 bytes are offset 8,
             // size 8, flags 4 and the terminator, so byte 155 ends "level0".
             size_t sectionEnd = kHeaderLength + 16 + 4 + 20 + 4 + 21 + 18 + 21 + 6;
             a[sectionEnd - 1] = 'x';
         },
         kArchiveReadInvalid},
        {"block-info section at the end of an unknown size", [](std::vector<uint8_t>& a) {
             // A section at the end is located from the archive size, and zero gives nothing to
             // count back from.
             PatchU32(a, kPositionFlags, 0xC0);
             PatchU64(a, kPositionArchiveSize, 0);
         },
         kArchiveReadIncomplete},
        {"archive size beyond the file", [](std::vector<uint8_t>& a) {
             // Claims 1 TiB, which puts the section far past the real end of the file.
             PatchU32(a, kPositionFlags, 0xC0);
             PatchU64(a, kPositionArchiveSize, 1ull << 40);
         },
         kArchiveReadIncomplete},
        {"unknown section compression", [](std::vector<uint8_t>& a) { PatchU32(a, kPositionFlags, 0x45); },
         kArchiveReadInvalid},
        {"not an archive", [](std::vector<uint8_t>& a) { a[0] = 'X'; }, kArchiveReadInvalid},
        {"empty file", [](std::vector<uint8_t>& a) { a.clear(); }, kArchiveReadIncomplete},
    };
    LogCapture capture;
    for (const Case& c : kCases)
    {
        // Built anew for each case, so no damage carries over to the next.
        std::vector<uint8_t> archive = SmallArchive();
        c.corrupt(archive);
        EXPECT_EQ(ParseAndReadEverything(archive).result, c.expected) << c.what;
    }
}

// Damage behind the directory can't show up while the header is parsed, so ReadHeader must still
// succeed and the error has to come from decoding.
TEST(ArchiveCorruption, CorruptBlockDataFailsTheRead)
{
    std::vector<uint8_t> archive = SmallArchive();
    size_t sectionLength = 16 + 4 + 20 + 4 + 21 + 18 + 21 + 6;
    size_t firstBlock = kHeaderLength + sectionLength;
    // The data starts at 46 + 110 = 156, so bytes 160, 163, 166 and so on change. XOR with a
    // nonzero value guarantees that each of them really differs.
    for (size_t i = firstBlock + 4; i < archive.size(); i += 3)
        archive[i] ^= 0xA5;
    CorruptArchiveReader outcome = ParseAndReadEverything(archive);
    EXPECT_EQ(outcome.result, kArchiveReadOk);
    EXPECT_FALSE(outcome.readSucceeded);
}

TEST(ArchiveCorruption, OversizedLzmaDictionaryOfAStreamedBlockIsCapped)
{
    std::vector<uint8_t> archive = SmallArchive();
    // The streamed LZMA block is the last one; its properties start where the LZ4 block ends.
    uint32_t lz4Stored = uint32_t(archive[kPositionFirstBlock + 4]) << 24 | uint32_t(archive[kPositionFirstBlock + 5]) << 16 |
                         uint32_t(archive[kPositionFirstBlock + 6]) << 8 | uint32_t(archive[kPositionFirstBlock + 7]);
    size_t sectionLength = 16 + 4 + 20 + 4 + 21 + 18 + 21 + 6;
    // The LZ4 size depends on the compressor, so it is taken from the block's record; the
    // section's 110 bytes can be counted by hand.
    size_t lzmaStart = kHeaderLength + sectionLength + lz4Stored;
    // LZMA properties are one byte of coding parameters followed by a four-byte dictionary size,
    // so this claims 4 GiB less one byte. The block decodes to only 2000 bytes and never refers
    // further back than that, so the read must still succeed.
    for (size_t i = 1; i <= 4; ++i)
        archive[lzmaStart + i] = 0xFF;
    CorruptArchiveReader outcome = ParseAndReadEverything(archive);
    EXPECT_EQ(outcome.result, kArchiveReadOk);
    EXPECT_TRUE(outcome.readSucceeded);
}

TEST(ArchiveCorruption, EveryTruncationIsAnErrorOrAFailedRead)
{
    LogCapture capture;
    // The three layouts put the cut in different places: an uncompressed section in front, one at
    // the end that any cut damages, and an LZ4 one in front.
    for (uint32_t flags : {0x40u, 0xC0u, 0x42u})
    {
        std::vector<uint8_t> archive = SmallArchive(flags);
        for (size_t length = 0; length < archive.size(); ++length)
        {
            std::vector<uint8_t> truncated(archive.begin(), archive.begin() + long(length));
            CorruptArchiveReader outcome = ParseAndReadEverything(truncated);
            // An accepted header is fine when the missing data is noticed by the read; only
            // success in both is wrong.
            EXPECT_FALSE(outcome.result == kArchiveReadOk && outcome.readSucceeded)
                << "flags " << flags << " length " << length;
            // Lengths up to 201 are tried one by one, which covers the 156 bytes of header and
            // section in the uncompressed layout. With the loop's own increment the step is then
            // 38: 239, 277 and so on.
            if (length > 200)
                length += 37;  // the data part needs fewer samples
        }
    }
}

TEST(ArchiveCorruption, EverySingleByteFlipInHeaderAndDirectoryIsSafe)
{
    LogCapture capture;
    std::vector<uint8_t> archive = SmallArchive();
    size_t sectionEnd = kHeaderLength + 16 + 4 + 20 + 4 + 21 + 18 + 21 + 6;
    for (size_t i = 0; i < sectionEnd; ++i)
    {
        // Starts from the intact archive each time, so exactly one byte is wrong per pass.
        std::vector<uint8_t> flipped = archive;
        flipped[i] ^= 0xFF;
        ParseAndReadEverything(flipped);  // any result; the sanitizers watch memory
    }
}

// A small streamed archive that claims a huge stream and a dictionary as large as the decoder
// accepts costs what it really decodes, not what it claims.
TEST(ArchiveCorruption, SmallWebArchiveClaimingAHugeDictionaryCostsWhatItDecodes)
{
    TestArchiveContent legacy = MakeLegacyContent({{"mainData", MakeSampleBytes(200, 4)}});
    std::vector<uint8_t> web = BuildStreamedArchive(legacy, true, 3);
    // Web version 3: signature 9, version 4, "2.x" 4, "2.6.1" 6, reserved 4, then the header
    // size, the two level counts and the one level's stored and uncompressed sizes.
    const size_t kHeaderSizePosition = 27;
    // Four bytes of header size at 27, two level counts at 31 and 35, the stored size at 39, then
    // this one at 43.
    const size_t kUncompressedSizePosition = 43;
    size_t dataStart = (size_t(web[kHeaderSizePosition]) << 24) | (size_t(web[kHeaderSizePosition + 1]) << 16) |
                       (size_t(web[kHeaderSizePosition + 2]) << 8) | web[kHeaderSizePosition + 3];
    // 0x60000000 is 1.5 GiB, claimed for a stream that holds little more than 200 bytes.
    PatchU32(web, kUncompressedSizePosition, 0x60000000);
    // The dictionary size follows the first property byte and is little-endian, so PatchU32
    // doesn't fit: the bytes become 00 00 00 60.
    for (int i = 0; i < 4; ++i)
        web[dataStart + 1 + size_t(i)] = uint8_t(0x60000000u >> (8 * i));
    // Confirms that the input is tiny, so the 8 MiB bound below can't be explained by its real
    // size.
    ASSERT_LT(web.size(), 400u);

    TemporaryFolder folder;
    std::string path = folder.Child("huge-dictionary.orvex3d");
    WriteWholeHostFile(path, web);
    BaseAllocator* fileAllocator = GetMemoryManager().GetAllocator(kMemFile);
    ASSERT_NE(fileAllocator, nullptr);
    // Taken before the reader exists, so the differences below include the reader object and its
    // buffers.
    size_t usedBefore = fileAllocator->GetUsedBytes();
    LogCapture capture;
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    // Refusing the archive is as good as reading it; the test only judges the memory used.
    if (reader->ReadHeader(path.c_str(), 0) == kArchiveReadOk)
    {
        std::vector<uint8_t> bytes(4096);
        uint64_t bytesRead = 0;
        reader->Read(0, bytes.size(), bytes.data(), &bytesRead);
        // Measured before Close, while the decoder's buffers can still be allocated.
        EXPECT_LT(fileAllocator->GetUsedBytes() - usedBefore, size_t(8) << 20);
        reader->Close();
    }
    EXPECT_LT(fileAllocator->GetUsedBytes() - usedBefore, size_t(8) << 20);
    reader->Release(kMemFile);
}

TEST(ArchiveCorruption, CorruptOlderLayoutsAreRejected)
{
    LogCapture capture;
    TestArchiveContent legacy = MakeLegacyContent({{"a.assets", MakeSampleBytes(500, 61)}});
    std::vector<uint8_t> raw = BuildStreamedArchive(legacy, false, 3);
    // Raw version 3: signature 9, version 4, "2.x" 4, "2.6.1" 6, reserved 4, header size at 27.
    const size_t kHeaderSizePosition = 27;
    const size_t kLevelCountPosition = 35;
    std::vector<uint8_t> hugeLevels = raw;
    // The two counts are neighbours at 31 and 35; the first is set to 1 so that only the second is
    // absurd.
    PatchU32(hugeLevels, kLevelCountPosition, 0xFFFFFFFF);
    PatchU32(hugeLevels, kLevelCountPosition - 4, 1);
    EXPECT_EQ(ParseAndReadEverything(hugeLevels).result, kArchiveReadInvalid);

    std::vector<uint8_t> smallHeader = raw;
    // Ten bytes would end the header before its own size field at 27.
    PatchU32(smallHeader, kHeaderSizePosition, 10);
    EXPECT_EQ(ParseAndReadEverything(smallHeader).result, kArchiveReadInvalid);

    std::vector<uint8_t> hugeDirectory = raw;
    // The two low bytes are enough because this header is far shorter than 64 KiB.
    size_t headerSize = size_t(raw[kHeaderSizePosition + 3]) | size_t(raw[kHeaderSizePosition + 2]) << 8;
    // In the raw layout the directory follows the header directly and opens with its entry count.
    PatchU32(hugeDirectory, headerSize, 0x10000000);
    EXPECT_EQ(ParseAndReadEverything(hugeDirectory).result, kArchiveReadInvalid);

    std::vector<uint8_t> pastStream = raw;
    // Skips the four-byte count and "a.assets" with its terminator, 8 + 1 = 9 bytes.
    PatchU32(pastStream, headerSize + 4 + 9, 0x7FFFFFF0);  // the node's offset
    EXPECT_EQ(ParseAndReadEverything(pastStream).result, kArchiveReadInvalid);

    TestArchiveContent content = SmallContent();
    std::vector<uint8_t> indexed = BuildIndexedArchive(content, SmallBlocks());
    std::vector<uint8_t> farHeader = indexed;
    PatchU64(farHeader, 13, 1ull << 50);
    EXPECT_EQ(ParseAndReadEverything(farHeader).result, kArchiveReadIncomplete);
    // Steps of 7 keep the number of parses down while still cutting at varied places.
    for (size_t length = 0; length < indexed.size(); length += 7)
    {
        std::vector<uint8_t> truncated(indexed.begin(), indexed.begin() + long(length));
        CorruptArchiveReader outcome = ParseAndReadEverything(truncated);
        EXPECT_FALSE(outcome.result == kArchiveReadOk && outcome.readSucceeded) << length;
    }
}

TEST(ArchiveCorruption, MountingACorruptArchiveLeavesTheTablesEmpty)
{
    TemporaryFolder folder;
    WriteWholeHostFile(folder.Child("bad.orvex3d"), std::string("this is no archive"));
    ArchiveFileSystem archives(folder.Path().c_str());
    LogCapture capture;
    EXPECT_FALSE(archives.MountArchive(folder.Child("bad.orvex3d").c_str(), nullptr));
    EXPECT_TRUE(capture.Contains("Unable to read header from archive file: " + folder.Child("bad.orvex3d"),
                                 kLogTypeError));
    EXPECT_FALSE(archives.HasMountedArchives());
    // A missing file fails earlier than a bad one and has its own message, so the two causes can
    // be told apart in the log.
    EXPECT_FALSE(archives.MountArchive(folder.Child("missing.orvex3d").c_str(), nullptr));
    EXPECT_TRUE(capture.Contains("Unable to open archive file: " + folder.Child("missing.orvex3d"), kLogTypeError));
}

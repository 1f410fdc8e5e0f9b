/*
 * Feeds archives built in memory to ArchiveStorageConverter the way a download would, with and
 * without a worker thread, and compares the written file with the input or reads it back through
 * ReadArchiveBack. OutputOpeningListener opens the output when the converter reports the header,
 * and can refuse the directory that is reported later. Feed answers with a negative number on
 * failure, and Finish tells whether the whole archive was converted. LZ4 input for an LZ4 target
 * is copied as it is with a CRC of 0; other conversions report the CRC of the uncompressed data.
 */
#include <algorithm>
#include <atomic>
#include <thread>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/IArchiveStorageConverterListener.h"
#include "Runtime/AssetLoading/Tests/ArchiveReadBack.h"
#include "Runtime/AssetLoading/Tests/ArchiveTestBuilder.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/AssetLoading/Tests/HangGuard.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Opens the output as the bundle download does and records what it was told.
class OutputOpeningListener : public IArchiveStorageConverterListener
{
public:
    OutputOpeningListener(std::string path, int compression) : m_Path(std::move(path)), m_Compression(compression) {}

    bool ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++headerCalls;
        // 0x20000 is the block size asked of the output, 131072 bytes; the rewriting test expects
        // every LZ4 block but the last to have it.
        bool opened = converter.OpenOutput(m_Path.c_str(), m_Compression, 0x20000);
        // Stored after OpenOutput, so a feeder that sees true knows the attempt to open the output
        // is over. It is set on failure too, or Deliver would spin forever.
        headerHandled.store(true);
        return opened;
    }
    bool ArchiveDirectoryReady(ArchiveStorageConverter&, ArchiveStorageReader& reader) override
    {
        ++directoryCalls;
        // Taken from the reader during the call, so that tests can compare it later with the
        // number of nodes in the output.
        directorySize = reader.GetNodes().size();
        return acceptDirectory;
    }

    // The counters are plain integers that a worker may write. Tests that use a worker read them
    // only after Finish; headerHandled is the one member watched while feeding.
    int headerCalls = 0;
    std::atomic<bool> headerHandled{false};  // set on the worker, watched by the feeding test
    int directoryCalls = 0;
    size_t directorySize = 0;
    // Set to false before feeding to make the converter fail when it reports the directory.
    bool acceptDirectory = true;

private:
    std::string m_Path;
    int m_Compression;
};

// Feeds the bytes in pieces of random size, as a download delivers them.
int FeedInRandomPieces(ArchiveStorageConverter& converter, const std::vector<uint8_t>& bytes, uint32_t seed)
{
    // A fixed seed gives the same piece sizes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    size_t at = 0;
    int last = 0;
    while (at < bytes.size())
    {
        // Pieces are 1 to 40000 bytes long and the last is cut to what remains. A piece is never
        // empty, so the loop always moves forward.
        size_t piece = std::min<size_t>(bytes.size() - at, 1 + random() % 40000);
        last = converter.Feed(bytes.data() + at, piece);
        // The first negative result ends the feeding and is handed on. Otherwise the caller gets
        // the result of the last piece, or 0 when there were no bytes to feed.
        if (last < 0)
            return last;
        at += piece;
    }
    return last;
}

// Two files of 300000 and 200001 bytes. The odd total keeps the data from ending on a block edge,
// so the last block is a short one.
TestArchiveContent SampleContent()
{
    TestArchiveContent content;
    content.AddFile("CAB-0123", MakeSampleBytes(300000, 11), 4);
    content.AddFile("CAB-0123.resS", MakeSampleBytes(200001, 12), 0);
    return content;
}

// Cuts the data into blocks of 0x20000 bytes, the size the listener asks for in the output. The
// compression number goes to the blocks, not to the block-info section.
std::vector<uint8_t> Lz4ChunkedArchive(const TestArchiveContent& content, int compression)
{
    return BuildStorageArchive(content, CutIntoTestBlocks(content.dataStream.size(), 0x20000, compression, false),
                               TestStorageOptions());
}

// How a test download delivers an archive.
enum class Delivery
{
    kRandomPieces,
    // The header alone first; the rest only once the converter has handled it, so that with a
    // worker the input already limits how far the feeder may run ahead.
    kHeaderFirstThenRandomPieces,
    kHeaderFirstThenRestAtOnce,
};

const char* DeliveryName(Delivery delivery)
{
    switch (delivery)
    {
        case Delivery::kRandomPieces: return "random pieces";
        case Delivery::kHeaderFirstThenRandomPieces: return "header first, then random pieces";
        case Delivery::kHeaderFirstThenRestAtOnce: return "header first, then the rest at once";
    }
    return "";
}

// Needs more than 1000 bytes of input for the two header-first deliveries, since the rest is
// copied from that offset on. The result is that of the last Feed, or the first negative one.
int Deliver(Delivery delivery, ArchiveStorageConverter& converter, const OutputOpeningListener& listener,
            const std::vector<uint8_t>& bytes, uint32_t seed)
{
    if (delivery == Delivery::kRandomPieces)
        return FeedInRandomPieces(converter, bytes, seed);
    // Covers the fixed header and a small block-info section.
    const size_t kHeaderBytes = 1000;
    int last = converter.Feed(bytes.data(), kHeaderBytes);
    if (last < 0)
        return last;
    // Without a worker the callback can only run inside Feed, so the flag is already set here.
    // With one, the loop waits for the worker; the tests that come this way hold a HangGuard in
    // case the callback stays out.
    while (!listener.headerHandled.load())
        std::this_thread::yield();
    std::vector<uint8_t> rest(bytes.begin() + long(kHeaderBytes), bytes.end());
    if (delivery == Delivery::kHeaderFirstThenRandomPieces)
        return FeedInRandomPieces(converter, rest, seed);
    // One Feed call larger than the input buffer: the feeder has to get through while the worker
    // is still taking bytes out.
    return converter.Feed(rest.data(), rest.size());
}

// Builds a web archive of two files and also hands out its uncompressed stream, which the caller
// needs as the expected result. dataStream must not be null.
std::vector<uint8_t> WebArchive(std::vector<uint8_t>* dataStream)
{
    TestArchiveContent legacy = MakeLegacyContent({{"CAB-web", MakeSampleBytes(400000, 21)}, {"CAB-web.resS", MakeSampleBytes(5000, 22)}});
    *dataStream = legacy.dataStream;
    return BuildStreamedArchive(legacy, true, 3);
}
}

TEST(ArchiveStorageConverter, Lz4InputForAnLz4TargetIsCopiedByteForByte)
{
    TestArchiveContent content = SampleContent();
    // Compressions 2 and 3 are both LZ4 to the converter: each is copied for target 2, although
    // the numbers differ.
    for (int compression : {2, 3})
        for (bool threaded : {false, true})
        {
            std::vector<uint8_t> archive = Lz4ChunkedArchive(content, compression);
            TemporaryFolder folder;
            std::string out = folder.Child("__data");
            // The converter is given the listener's address, so the listener is declared first and
            // destroyed last. The other tests keep this order.
            OutputOpeningListener listener(out, 2);
            ArchiveStorageConverter converter(&listener, threaded);
            ASSERT_GE(FeedInRandomPieces(converter, archive, 5), 0);
            // Starts at 1 so that the 0 expected below proves Finish wrote it. A copied archive
            // reports 0 rather than a checksum.
            uint32_t crc = 1;
            ASSERT_TRUE(converter.Finish(&crc));
            EXPECT_EQ(crc, 0u);
            EXPECT_EQ(ReadWholeHostFile(out), archive) << compression << threaded;
            EXPECT_EQ(listener.headerCalls, 1);
            EXPECT_EQ(listener.directoryCalls, 1);
            EXPECT_EQ(listener.directorySize, 2u);
            EXPECT_FLOAT_EQ(converter.GetProgress(), 1.0f);
        }
}

TEST(ArchiveStorageConverter, RewrittenArchivesHoldTheSameDataAndDirectory)
{
    std::vector<uint8_t> webStream;
    std::vector<uint8_t> web = WebArchive(&webStream);
    TestArchiveContent content = SampleContent();
    // Input blocks of 0x10000 bytes are half the output size, so two decoded blocks have to be
    // joined for each full LZ4 block written.
    std::vector<TestArchiveBlock> lzmaBlocks = CutIntoTestBlocks(content.dataStream.size(), 0x10000, 1, false);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> archive;
        std::vector<uint8_t> dataStream;
        int target;
    };
    const Case kCases[] = {
        {"web archive to stored", web, webStream, 0},
        {"web archive to LZ4", web, webStream, 2},
        {"LZ4 archive to stored", Lz4ChunkedArchive(content, 2), content.dataStream, 0},
        {"LZMA chunks to LZ4", BuildStorageArchive(content, lzmaBlocks, TestStorageOptions()), content.dataStream, 2},
    };
    for (const Case& c : kCases)
        for (bool threaded : {false, true})
        {
            TemporaryFolder folder;
            std::string out = folder.Child("__data");
            OutputOpeningListener listener(out, c.target);
            ArchiveStorageConverter converter(&listener, threaded);
            ASSERT_GE(FeedInRandomPieces(converter, c.archive, 9), 0) << c.name;
            uint32_t crc = 0;
            ASSERT_TRUE(converter.Finish(&crc)) << c.name << threaded;
            EXPECT_GT(converter.GetArchiveSize(), 0u) << c.name;
            // The CRC covers the uncompressed data stream, not the file, so one input gives the
            // same value for a stored and an LZ4 target.
            EXPECT_EQ(crc, ZlibCrc32(c.dataStream)) << c.name;

            ArchiveReadBack back = ReadArchiveBack(out);
            ASSERT_EQ(back.result, 0) << c.name;
            // 0xC0 is 0x40, the directory inside the block-info section, plus 0x80, the section at
            // the end of the file. The low bits are 0, so the section itself is not compressed.
            EXPECT_EQ(back.header.flags, 0xC0u);
            EXPECT_EQ(back.dataStream, c.dataStream) << c.name;
            EXPECT_EQ(back.nodes.size(), listener.directorySize) << c.name;
            EXPECT_EQ(listener.directoryCalls, 1) << c.name;
            if (c.target == 0)
            {
                // A stored target yields a single block, however many blocks the input had.
                ASSERT_EQ(back.blocks.size(), 1u) << c.name;
                EXPECT_EQ(back.blocks[0].flags, 0x40) << c.name;
            }
            else
            {
                // The last block holds the remainder and is left out. For the 500001 sample bytes
                // that means three blocks of 131072 and one of 106785. Writing i + 1 < size also
                // keeps the bound from wrapping when there are no blocks.
                for (size_t i = 0; i + 1 < back.blocks.size(); ++i)
                    EXPECT_EQ(back.blocks[i].uncompressedSize, 0x20000u) << c.name;
                EXPECT_EQ(back.blocks[0].CompressionType(), 2) << c.name;
            }
        }
}

TEST(ArchiveStorageConverter, IndexedArchiveFailsAtItsHeader)
{
    TestArchiveContent content = SampleContent();
    std::vector<uint8_t> indexed = BuildIndexedArchive(content, CutIntoTestBlocks(content.dataStream.size(), 0x10000, 2, false));
    TemporaryFolder folder;
    {
        OutputOpeningListener listener(folder.Child("a"), 2);
        ArchiveStorageConverter converter(&listener, false);
        // Without a worker the header is parsed inside Feed, so the refusal shows in its result.
        // The header callback has not run, and no output was opened.
        EXPECT_EQ(converter.Feed(indexed.data(), indexed.size()), -1);
        EXPECT_FALSE(converter.Finish(nullptr));
        EXPECT_EQ(listener.headerCalls, 0);
    }
    {
        OutputOpeningListener listener(folder.Child("b"), 2);
        ArchiveStorageConverter converter(&listener, true);
        // The result is ignored: with a worker the failure may be found only after a feed has
        // returned. Finish is the call that reports it for certain.
        FeedInRandomPieces(converter, indexed, 3);
        EXPECT_FALSE(converter.Finish(nullptr));
        EXPECT_EQ(listener.headerCalls, 0);
    }
}

TEST(ArchiveStorageConverter, InputShorterThanAnyHeaderWaitsAndCannotFinish)
{
    std::vector<uint8_t> archive = Lz4ChunkedArchive(SampleContent(), 2);
    for (bool threaded : {false, true})
    {
        TemporaryFolder folder;
        OutputOpeningListener listener(folder.Child("out"), 2);
        ArchiveStorageConverter converter(&listener, threaded);
        // Twelve bytes hold just the signature with its zero byte and the format version. Without
        // a worker Feed answers 1, more input needed; with one it answers 0, as the parsing
        // happens elsewhere.
        EXPECT_EQ(converter.Feed(archive.data(), 12), threaded ? 0 : 1);
        EXPECT_EQ(converter.GetArchiveSize(), 0u);
        EXPECT_EQ(converter.GetOutputSizeEstimate(), 0u);
        EXPECT_EQ(converter.GetProgress(), 0.0f);
        // Finish fails when the header is still incomplete, while the sizes and the progress stay
        // at zero until then.
        EXPECT_FALSE(converter.Finish(nullptr));
        EXPECT_EQ(listener.headerCalls, 0);
    }
}

TEST(ArchiveStorageConverter, TruncatedDownloadAndRefusedDirectoryFail)
{
    std::vector<uint8_t> archive = Lz4ChunkedArchive(SampleContent(), 2);
    TemporaryFolder folder;
    {
        OutputOpeningListener listener(folder.Child("cut"), 0);
        ArchiveStorageConverter converter(&listener, true);
        std::vector<uint8_t> half(archive.begin(), archive.begin() + long(archive.size() / 2));
        // Half the archive is no error while feeding, since more could still come. Only Finish,
        // which says that the input is over, turns it into a failure.
        FeedInRandomPieces(converter, half, 4);
        EXPECT_FALSE(converter.Finish(nullptr));
    }
    {
        OutputOpeningListener listener(folder.Child("refused"), 0);
        listener.acceptDirectory = false;
        ArchiveStorageConverter converter(&listener, false);
        EXPECT_EQ(converter.Feed(archive.data(), archive.size()), -1);
        // The failure sticks: one more byte after the refused directory is answered with -1 as
        // well.
        EXPECT_EQ(converter.Feed(archive.data(), 1), -1);
    }
}

TEST(ArchiveStorageConverter, OutputEstimateCountsDataHeaderBlocksAndDirectory)
{
    TestArchiveContent content = SampleContent();
    std::vector<TestArchiveBlock> blocks = CutIntoTestBlocks(content.dataStream.size(), 0x20000, 2, false);
    std::vector<uint8_t> archive = BuildStorageArchive(content, blocks, TestStorageOptions());
    TemporaryFolder folder;
    OutputOpeningListener listener(folder.Child("est"), 2);
    ArchiveStorageConverter converter(&listener, false);
    converter.Feed(archive.data(), archive.size());
    // The fixed header takes 46 bytes: signature 8, version 4, two version strings 6 and 8,
    // archive size 8, and 12 for the remaining fields.
    uint64_t header = 8 + 4 + 6 + 8 + 8 + 12;
    // 20 fixed bytes and 10 for each block, so 60 bytes for four blocks.
    uint64_t section = 20 + 10 * blocks.size();
    // A count of 4 bytes, then 21 bytes plus the path for each node. The paths are 8 and 13
    // characters long, which gives 4 + 29 + 34 = 67.
    uint64_t directory = 4 + (21 + 8) + (21 + 13);
    // With four blocks the estimate is 500001 + 46 + 60 + 67 = 500174 bytes. It counts the data
    // uncompressed, so it can lie well above the size of an LZ4 output.
    EXPECT_EQ(converter.GetOutputSizeEstimate(), content.dataStream.size() + header + section + directory);
    EXPECT_EQ(converter.GetArchiveSize(), archive.size());
    EXPECT_TRUE(converter.Finish(nullptr));
}

// Downloads are outside bytes: damaged headers, sections and blocks must end in a clean
// failure (or a conversion of what the bytes say), never a crash or a hang.
TEST(ArchiveStorageConverter, DamagedDownloadsFailCleanly)
{
    TestArchiveContent content = SampleContent();
    std::vector<uint8_t> storage = Lz4ChunkedArchive(content, 2);
    std::vector<uint8_t> webStream;
    std::vector<uint8_t> web = WebArchive(&webStream);
    LogCapture quiet;
    std::mt19937 random(77);
    // Two originals with 40 rounds each. The round number also picks the target and the threading,
    // and with the fixed seed every damaged archive can be built again.
    for (const std::vector<uint8_t>* original : {&storage, &web})
        for (int round = 0; round < 40; ++round)
        {
            std::vector<uint8_t> damaged = *original;
            // The first rounds damage the header and block-info section, where sizes and counts live.
            size_t span = round < 20 ? std::min<size_t>(damaged.size(), 200) : damaged.size();
            // One to four bytes are changed. The XOR value lies between 1 and 255, so each step
            // really alters its byte.
            for (int flip = 0; flip < 1 + round % 4; ++flip)
                damaged[random() % span] ^= uint8_t(1 + random() % 255);
            // Every fifth round also cuts the archive, to anything from no bytes at all up to one
            // less than its size.
            if (round % 5 == 0)
                damaged.resize(random() % damaged.size());
            TemporaryFolder folder;
            OutputOpeningListener listener(folder.Child("out"), round % 2 == 0 ? 0 : 2);
            ArchiveStorageConverter converter(&listener, round % 3 == 0);
            // No result is checked here or at Finish, since a changed byte may still leave an
            // archive that converts. The round passes when both calls return.
            FeedInRandomPieces(converter, damaged, uint32_t(round));
            uint32_t crc = 0;
            converter.Finish(&crc);
        }
}

// One compressed block larger than everything the input buffers ahead of the worker (about
// 7 x 64 KiB) cannot be decoded before all of it has arrived: the feeder must be let in
// rather than wait for room the worker cannot make.
TEST(ArchiveStorageConverter, BlockLargerThanTheInputBufferConvertsInEveryMode)
{
    TestArchiveContent content;
    // Noise, so that the compressed block stays as large as its data.
    content.AddFile("CAB-large", MakeNoiseBytes(700000, 31), 4);
    // 0x100000 is 1048576 bytes, more than the 700000 bytes of data, so all of it falls into one
    // block.
    const uint32_t kOneBlock = 0x100000;
    struct Case
    {
        const char* name;
        int compression;
        int target;
    };
    const Case kCases[] = {
        {"LZMA block to LZ4", 1, 2},
        {"LZMA block to stored", 1, 0},
        {"LZ4 block to stored", 2, 0},
        {"LZ4 block copied", 2, 2},
    };
    const Delivery kDeliveries[] = {Delivery::kRandomPieces, Delivery::kHeaderFirstThenRandomPieces,
                                     Delivery::kHeaderFirstThenRestAtOnce};
    for (const Case& c : kCases)
    {
        std::vector<TestArchiveBlock> blocks = CutIntoTestBlocks(content.dataStream.size(), kOneBlock, c.compression, false);
        std::vector<uint8_t> archive = BuildStorageArchive(content, blocks, TestStorageOptions());
        // Guards the test itself: if the noise did compress below 524288 bytes, the block could
        // fit the input buffer and the case would prove nothing.
        ASSERT_GT(archive.size(), 8u * 65536u) << c.name;
        for (Delivery delivery : kDeliveries)
            for (bool threaded : {false, true})
            {
                SCOPED_TRACE(testing::Message() << c.name << (threaded ? ", threaded, " : ", unthreaded, ")
                                                << DeliveryName(delivery));
                HangGuard guard(c.name);
                TemporaryFolder folder;
                std::string out = folder.Child("__data");
                OutputOpeningListener listener(out, c.target);
                ArchiveStorageConverter converter(&listener, threaded);
                ASSERT_GE(Deliver(delivery, converter, listener, archive, 17), 0);
                uint32_t crc = 1;
                ASSERT_TRUE(converter.Finish(&crc));
                // Holds only for the last case, LZ4 to LZ4, where the file is copied: the CRC is 0
                // and there is no need to read the output back.
                if (c.compression == c.target)
                {
                    EXPECT_EQ(crc, 0u);
                    EXPECT_EQ(ReadWholeHostFile(out), archive);
                    continue;
                }
                EXPECT_EQ(crc, ZlibCrc32(content.dataStream));
                ArchiveReadBack back = ReadArchiveBack(out);
                ASSERT_EQ(back.result, 0);
                EXPECT_EQ(back.dataStream, content.dataStream);
                EXPECT_EQ(back.nodes.size(), 1u);
            }
    }
}

// A download may deliver more than the archive it holds; once the archive is converted the
// rest is only kept, and the feeder never waits for a worker that needs nothing more.
TEST(ArchiveStorageConverter, BytesAfterTheArchiveNeitherStallTheFeederNorChangeTheOutput)
{
    TestArchiveContent content = SampleContent();
    std::vector<uint8_t> archive = Lz4ChunkedArchive(content, 2);
    std::vector<uint8_t> download = archive;
    // Many times what the input buffers ahead of the worker.
    download.resize(download.size() + 3000000, 0x5A);
    // Target 0 decodes the blocks and target 2 copies them. The copy has to stop at the end of the
    // archive too, so it is compared with the archive and not with the longer download.
    for (int target : {0, 2})
        for (bool threaded : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "target " << target << (threaded ? ", threaded" : ", unthreaded"));
            HangGuard guard("download with trailing bytes");
            TemporaryFolder folder;
            std::string out = folder.Child("__data");
            OutputOpeningListener listener(out, target);
            ArchiveStorageConverter converter(&listener, threaded);
            ASSERT_GE(Deliver(Delivery::kHeaderFirstThenRandomPieces, converter, listener, download, 23), 0);
            uint32_t crc = 1;
            ASSERT_TRUE(converter.Finish(&crc));
            if (target == 2)
            {
                EXPECT_EQ(ReadWholeHostFile(out), archive);
                continue;
            }
            EXPECT_EQ(crc, ZlibCrc32(content.dataStream));
            EXPECT_EQ(ReadArchiveBack(out).dataStream, content.dataStream);
        }
}

// A compressed block-info section whose bytes have all arrived but do not decode (it declares
// more bytes than it holds) is a damaged archive, not a short one: waiting for more input would
// only parse and decode the same bytes again on every feed.
TEST(ArchiveStorageConverter, CompleteBlockInfoThatDoesNotDecodeFailsAtOnce)
{
    TestArchiveContent content = SampleContent();
    TestStorageOptions options;
    options.headerFlags = 0x40 | 2;  // directory in the section, the section in LZ4
    std::vector<uint8_t> archive =
        BuildStorageArchive(content, CutIntoTestBlocks(content.dataStream.size(), 0x20000, 2, false), options);
    // "OrvexFS", version, two version strings and the archive size come first.
    const size_t kCompressedSizeAt = 8 + 4 + 6 + 8 + 8;
    const size_t kSectionAt = kCompressedSizeAt + 12;
    // Header numbers are big-endian, so the four bytes at offset 34 are put together with the
    // highest first.
    const uint32_t storedSection = uint32_t(archive[kCompressedSizeAt]) << 24 | uint32_t(archive[kCompressedSizeAt + 1]) << 16 |
                                   uint32_t(archive[kCompressedSizeAt + 2]) << 8 | archive[kCompressedSizeAt + 3];
    // The uncompressed size, four bytes further on, is set to twenty times the stored size. A
    // section of 100 stored bytes would then claim 2000, which its LZ4 data does not yield.
    const uint32_t declared = storedSection * 20;
    for (int i = 0; i < 4; ++i)
        archive[kCompressedSizeAt + 4 + size_t(i)] = uint8_t(declared >> (24 - 8 * i));
    // Ends the input exactly where the section ends, so the failure can only come from the section
    // and not from a block behind it.
    archive.resize(kSectionAt + storedSection);

    TemporaryFolder folder;
    LogCapture quiet;
    {
        OutputOpeningListener listener(folder.Child("whole"), 2);
        ArchiveStorageConverter converter(&listener, false);
        EXPECT_EQ(converter.Feed(archive.data(), archive.size()), -1);
        EXPECT_FALSE(converter.Finish(nullptr));
    }
    {
        OutputOpeningListener listener(folder.Child("bytewise"), 2);
        ArchiveStorageConverter converter(&listener, false);
        // Stops before the last byte. Each of these feeds leaves the section incomplete and must
        // answer 1, more input needed, even though the wrong size has long been readable.
        for (size_t at = 0; at + 1 < archive.size(); ++at)
            ASSERT_EQ(converter.Feed(&archive[at], 1), 1) << at;
        EXPECT_EQ(converter.Feed(&archive.back(), 1), -1) << "the byte that completes the section ends the conversion";
        // The header is reported only once the section decodes, so the listener was not called.
        EXPECT_EQ(listener.headerCalls, 0);
    }
}

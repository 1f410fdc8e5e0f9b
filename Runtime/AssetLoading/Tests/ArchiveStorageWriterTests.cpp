/*
 * Drives ArchiveStorageWriter against files in a temporary folder and checks the result by reading
 * the archive back, by its size, or by the return values and logged errors of refused calls. A
 * successful run goes Open, BeginBlock, AddData, AddNode, Finalize; the other tests break that
 * order or pass bad arguments and expect false. Files are read while the writer object still
 * exists, so Finalize itself has to leave them complete.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Tests/ArchiveReadBack.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
struct WriterCase
{
    const char* name;
    bool streamed;
    int compression;
    uint32_t chunkSize;
    std::vector<size_t> pieces;  // AddData calls, in bytes
};
}

TEST(ArchiveStorageWriter, ArchivesReadBackThroughTheReader)
{
    // Pieces are chosen against the chunk size. In the second case 161003 bytes must come out as
    // chunks of 65536, 65536 and 29931, so the first chunk starts in one AddData call and ends in
    // the next. In the third, one call brings exactly ten chunks and leaves no short tail.
    const WriterCase kCases[] = {
        {"one stored stream", true, 0, 0, {100000, 1, 54321}},
        {"LZ4 chunks fed in pieces smaller than a chunk", false, 2, 65536, {1000, 70000, 3, 90000}},
        {"LZ4 chunks fed whole from the caller's buffer", false, 2, 4096, {4096 * 10}},
        {"stored chunks", false, 0, 30000, {65000}},
    };
    for (const WriterCase& c : kCases)
    {
        TemporaryFolder folder;
        std::string path = folder.Child("out.orvex3d");
        size_t total = 0;
        for (size_t piece : c.pieces)
            total += piece;
        std::vector<uint8_t> data = MakeSampleBytes(total, 7);

        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Open(path.c_str())) << c.name;
        ASSERT_TRUE(writer.BeginBlock(c.streamed, c.compression, 1, c.chunkSize)) << c.name;
        size_t at = 0;
        for (size_t piece : c.pieces)
        {
            ASSERT_TRUE(writer.AddData(data.data() + at, piece)) << c.name;
            at += piece;
        }
        ASSERT_TRUE(writer.AddNode("CAB-first", 4, 0, 1000)) << c.name;
        // The two nodes split the stream at byte 1000 and leave no gap. The size is an unsigned
        // subtraction, so a new case needs at least 1000 bytes in total.
        ASSERT_TRUE(writer.AddNode("CAB-first.resS", 0, 1000, total - 1000)) << c.name;
        uint32_t crc = 0;
        ASSERT_TRUE(writer.Finalize(&crc)) << c.name;

        // The CRC covers the bytes passed to AddData, not their compressed form, so chunk size and
        // compression do not change it.
        EXPECT_EQ(crc, ZlibCrc32(data)) << c.name;
        ArchiveReadBack back = ReadArchiveBack(path);
        ASSERT_EQ(back.result, 0) << c.name;
        EXPECT_EQ(back.header.signature, "OrvexFS");
        EXPECT_EQ(back.header.formatVersion, 6u);
        // 0x40 says the node directory is in the section, 0x80 that the section follows the data;
        // the low bits are zero because the section is not compressed.
        EXPECT_EQ(back.header.flags, 0xC0u) << c.name;
        EXPECT_EQ(back.header.archiveSize, ReadWholeHostFile(path).size()) << c.name;
        EXPECT_EQ(back.dataStream, data) << c.name;
        ASSERT_EQ(back.nodes.size(), 2u);
        EXPECT_EQ(back.nodes[1].path, "CAB-first.resS");
        EXPECT_EQ(back.nodes[1].offset, 1000u);
        EXPECT_EQ(back.nodes[0].flags, 4u);
        if (c.streamed)
        {
            ASSERT_EQ(back.blocks.size(), 1u) << c.name;
            EXPECT_EQ(back.blocks[0].flags, 0x40) << c.name;
        }
        else
        {
            // Every chunk is a block of its own; only the last may be short.
            EXPECT_EQ(back.blocks.size(), (total + c.chunkSize - 1) / c.chunkSize) << c.name;
            // With the bound written as i + 1 the loop is empty for zero blocks, where size() - 1
            // would wrap around.
            for (size_t i = 0; i + 1 < back.blocks.size(); ++i)
                EXPECT_EQ(back.blocks[i].uncompressedSize, c.chunkSize) << c.name;
        }
    }
}

TEST(ArchiveStorageWriter, ChunkThatDoesNotShrinkIsStoredWithTypeZero)
{
    TemporaryFolder folder;
    std::string path = folder.Child("mixed.orvex3d");
    std::vector<uint8_t> data = MakeSampleBytes(8192, 3);
    std::vector<uint8_t> noise = MakeNoiseBytes(8192, 4);
    // The halves meet at byte 8192, the chunk size, so one chunk is all sample bytes and the other
    // all noise.
    data.insert(data.end(), noise.begin(), noise.end());

    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.BeginBlock(false, 2, 1, 8192));
    ASSERT_TRUE(writer.AddData(data.data(), data.size()));
    ASSERT_TRUE(writer.AddNode("CAB-x", 4, 0, data.size()));
    ASSERT_TRUE(writer.Finalize(nullptr));

    ArchiveReadBack back = ReadArchiveBack(path);
    ASSERT_EQ(back.blocks.size(), 2u);
    EXPECT_EQ(back.blocks[0].CompressionType(), 2);
    EXPECT_LT(back.blocks[0].compressedSize, 8192u);
    // The type belongs to the block: it is 0 here although BeginBlock asked for 2, and the stored
    // size equals the raw size.
    EXPECT_EQ(back.blocks[1].CompressionType(), 0);
    EXPECT_EQ(back.blocks[1].compressedSize, 8192u);
    EXPECT_EQ(back.dataStream, data);
}

TEST(ArchiveStorageWriter, DuplicateAndOverlappingNodesAreRefused)
{
    TemporaryFolder folder;
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(folder.Child("nodes.orvex3d").c_str()));
    LogCapture log;
    ASSERT_TRUE(writer.AddNode("a", 0, 0, 100));
    ASSERT_TRUE(writer.AddNode("empty", 0, 50, 0));  // an empty range overlaps nothing
    // Bytes 200 to 209 are free, so the name alone causes this refusal.
    EXPECT_FALSE(writer.AddNode("a", 0, 200, 10));
    EXPECT_TRUE(log.Contains("Node 'a' already exists in the archive", kLogTypeError));
    // 'a' covers bytes 0 to 99, so a start at 99 shares one byte with it, while 'c' below starts
    // at 100 and only touches it.
    EXPECT_FALSE(writer.AddNode("b", 0, 99, 10));
    EXPECT_TRUE(log.Contains("Node 'b' overlaps with existing node 'a' in the archive", kLogTypeError));
    // The refused path stays taken.
    EXPECT_FALSE(writer.AddNode("b", 0, 300, 10));
    EXPECT_TRUE(writer.AddNode("c", 0, 100, 10));
}

TEST(ArchiveStorageWriter, MisuseAndUnwritablePathsFailWithTheirMessages)
{
    TemporaryFolder folder;
    LogCapture log;
    {
        ArchiveStorageWriter writer;
        std::string path = folder.Child("missing/folder/out.orvex3d");
        EXPECT_FALSE(writer.Open(path.c_str()));
        EXPECT_TRUE(log.Contains("Unable to open archive file for writing: '" + path + "'", kLogTypeError));
    }
    {
        ArchiveStorageWriter writer;
        std::string path = folder.Child("early.orvex3d");
        ASSERT_TRUE(writer.Open(path.c_str()));
        uint8_t byte = 1;
        EXPECT_FALSE(writer.AddData(&byte, 1));
        EXPECT_TRUE(log.Contains("BeginBlock must be called before adding any data to the archive '" + path + "'!",
                                 kLogTypeError));
        // A successful Open is not enough for Finalize; without BeginBlock it fails as well.
        EXPECT_FALSE(writer.Finalize(nullptr));
        EXPECT_TRUE(log.Contains("Unable to process final block of to archive file: '" + path + "'", kLogTypeError));
    }
    {
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Open(folder.Child("kinds.orvex3d").c_str()));
        EXPECT_FALSE(writer.BeginBlock(true, 2, 1, 0)) << "LZ4 has no stream form";
        EXPECT_FALSE(writer.BeginBlock(false, 7, 1, 1024)) << "no compressor of that type";
        EXPECT_FALSE(writer.BeginBlock(false, 2, 1, 0)) << "a chunk must hold bytes";
    }
}

TEST(ArchiveStorageWriter, EmptyArchiveHasHeaderAndSectionOnly)
{
    TemporaryFolder folder;
    std::string path = folder.Child("empty.orvex3d");
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.BeginBlock(false, 2, 1, 1024));
    // Starts at 1 so that reading 0, the CRC of no bytes, proves that Finalize wrote the value.
    uint32_t crc = 1;
    ASSERT_TRUE(writer.Finalize(&crc));
    EXPECT_EQ(crc, 0u);
    // 46 header bytes ("OrvexFS", version, two version texts, sizes, flags), a 16-byte hash,
    // a block count and a node count.
    EXPECT_EQ(ReadWholeHostFile(path).size(), 46u + 16 + 4 + 4);
}

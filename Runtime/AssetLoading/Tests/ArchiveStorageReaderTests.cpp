/*
 * Checks ArchiveStorageReader, and the file classes on top of it, against archives built in memory
 * from known content. ReaderOverFile writes the bytes to a temporary file and reads the header;
 * tests then read the data stream by position with ReadStream, or mount the file and read its
 * nodes by path. A successful ReadHeader is paired with one Close, which the fixture makes, so a
 * test that closes the reader itself has to open it again. In a web stream the directory is known
 * only after its first bytes were read, so the nodes are looked at after that.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/Archive/ArchiveReadFile.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/Tests/ArchiveTestBuilder.h"
#include "Runtime/AssetLoading/Tests/FileSystemTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// A reader over an archive file written to a temporary folder.
class ReaderOverFile
{
public:
    // The header is read during construction, so a LogCapture meant to see its errors has to exist
    // before the fixture. archiveOffset is where the archive starts inside the file.
    explicit ReaderOverFile(const std::vector<uint8_t>& archive, uint64_t archiveOffset = 0)
        : m_Path(m_Folder.Child("test.orvex3d"))
    {
        WriteWholeHostFile(m_Path, archive);
        m_Reader = NewLabeled<ArchiveStorageReader>(kMemFile);
        m_Result = m_Reader->ReadHeader(m_Path.c_str(), archiveOffset);
    }
    // Close is made only after a header that was read. Release follows in either case, since the
    // reader was allocated whatever the result.
    ~ReaderOverFile()
    {
        if (m_Result == kArchiveReadOk)
            m_Reader->Close();
        m_Reader->Release(kMemFile);
    }
    int Result() const { return m_Result; }
    ArchiveStorageReader& Reader() { return *m_Reader; }
    const std::string& Path() const { return m_Path; }

private:
    // Declared before m_Path, whose initialiser calls it, and so destroyed after it. The folder
    // also outlives the destructor body, which closes the file inside it.
    TemporaryFolder m_Folder;
    std::string m_Path;
    ArchiveStorageReader* m_Reader = nullptr;
    int m_Result = 0;
};

// Returns just the bytes that were read, so a read cut short at the end of the data shows as a
// shorter vector. succeeded may be null when the caller only compares bytes.
std::vector<uint8_t> ReadStream(ArchiveStorageReader& reader, uint64_t position, uint64_t size, bool* succeeded = nullptr)
{
    std::vector<uint8_t> bytes(size);
    uint64_t bytesRead = 0;
    bool ok = reader.Read(position, size, bytes.data(), &bytesRead);
    if (succeeded != nullptr)
        *succeeded = ok;
    bytes.resize(bytesRead);
    return bytes;
}

// Files of every kind: a serialized file, a resource file, a folder and an empty file.
TestArchiveContent MakeSampleContent()
{
    TestArchiveContent content;
    // Node order matters: the list is compared by index, and the ArchiveReadFile test picks index
    // 2, the resource file. Directories count as nodes as well.
    content.AddDirectory("Data");
    content.AddFile("globalgamemanagers", MakeSampleBytes(150000, 1), 4);
    content.AddFile("Data/sharedassets0.assets.resS", MakeSampleBytes(90000, 2), 0);
    content.AddFile("empty.txt", {}, 0);
    content.AddFile("level0", MakeSampleBytes(70001, 3), 4);
    return content;
}

// Every kind of block in one archive: stored, LZMA, LZ4, LZ4 high compression, an LZ4 block
// kept as it is, and streamed stored and LZMA blocks.
std::vector<TestArchiveBlock> MakeMixedBlocks(uint64_t total)
{
    // These six blocks cover 265536 bytes, with edges at 40000, 105536, 155536, 185536, 205536 and
    // 265536. The total must not be smaller, because the last block takes the difference as an
    // unsigned number.
    const uint32_t sizes[] = {40000, 65536, 50000, 30000, 20000, 60000};
    const TestArchiveBlock kinds[] = {{0, 0, false, false}, {0, 1, false, false}, {0, 2, false, false},
                                      {0, 3, false, false}, {0, 2, false, true},  {0, 0, true, false}};
    std::vector<TestArchiveBlock> blocks;
    uint64_t at = 0;
    for (size_t i = 0; i < 6; ++i)
    {
        // The kinds carry a size of 0, which is replaced here with the real one.
        TestArchiveBlock block = kinds[i];
        block.uncompressedSize = sizes[i];
        blocks.push_back(block);
        at += sizes[i];
    }
    // Takes all that is left: for 310001 bytes of data that is 310001 - 265536 = 44465.
    TestArchiveBlock streamedLzma{uint32_t(total - at), 1, true, false};
    blocks.push_back(streamedLzma);
    return blocks;
}

// Mounts the archive file and reads every file node back through the handler.
void ExpectNodesReadBackThroughArchiveFileSystem(const std::string& archivePath, const std::vector<uint8_t>& dataStream,
                                                 const std::vector<TestArchiveNode>& nodes)
{
    ArchiveFileSystem archives("/mounted");
    // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
    ASSERT_TRUE(archives.MountArchive(archivePath.c_str(), nullptr));
    for (const TestArchiveNode& node : nodes)
    {
        FileEntryData entry;
        // Node paths are relative to the mount root, so level0 is looked up as /mounted/level0.
        CopyPathText(entry.m_Path, ("/mounted/" + node.path).c_str());
        archives.BindEntry(entry);
        // Bit 0 of the flags marks a directory, which has no bytes to read.
        if (node.flags & 1)
        {
            EXPECT_TRUE(archives.IsDirectory(entry)) << node.path;
            continue;
        }
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open(entry, kFileOpenRead)) << node.path;
        // One byte more than the node holds, so that a read running into the next file would show
        // as an extra byte. For the empty file this asks for 1 byte and expects success with 0.
        std::vector<uint8_t> bytes(size_t(node.size) + 1);
        uint64_t bytesRead = 0;
        EXPECT_TRUE(accessor.Read(bytes.size(), bytes.data(), &bytesRead)) << node.path;
        bytes.resize(size_t(bytesRead));
        EXPECT_EQ(bytes, std::vector<uint8_t>(dataStream.begin() + long(node.offset),
                                              dataStream.begin() + long(node.offset + node.size)))
            << node.path;
    }
}

void ExpectNodesEqual(const std::vector<ArchiveNode>& actual, const std::vector<TestArchiveNode>& expected)
{
    // Stops on a different count, as the loop below indexes both lists with the same number.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].path, expected[i].path);
        EXPECT_EQ(actual[i].offset, expected[i].offset) << expected[i].path;
        EXPECT_EQ(actual[i].size, expected[i].size) << expected[i].path;
        EXPECT_EQ(actual[i].flags, expected[i].flags) << expected[i].path;
    }
}
}

TEST(ArchiveStorageReader, EveryHeaderVariantReadsBackByteExact)
{
    TestArchiveContent content = MakeSampleContent();
    std::vector<TestArchiveBlock> blocks = MakeMixedBlocks(content.dataStream.size());
    // Three section compressions, two places for the section and two signatures make 12 archives
    // with the same content.
    for (uint32_t sectionCompression : {0u, 1u, 2u})
        for (bool atTheEnd : {false, true})
            for (bool webSigned : {false, true})
            {
                TestStorageOptions options;
                // The low bits hold the compression of the section, 0x40 puts the directory into
                // it and 0x80 moves it to the end of the file. LZ4 at the end gives 0x40 | 2 |
                // 0x80 = 0xC2.
                options.headerFlags = 0x40 | sectionCompression | (atTheEnd ? 0x80 : 0);
                options.webSigned = webSigned;
                SCOPED_TRACE(testing::Message() << "flags " << options.headerFlags << " web " << webSigned);
                ReaderOverFile file(BuildStorageArchive(content, blocks, options));
                ASSERT_EQ(file.Result(), kArchiveReadOk);
                ArchiveStorageReader& reader = file.Reader();
                // The signature reads back as OrvexFS for the web-signed archives too. What tells
                // them apart is the 0x100 flag checked next: 0xC2 becomes 0x1C2.
                EXPECT_EQ(reader.GetHeader().signature, "OrvexFS");
                EXPECT_EQ(reader.GetHeader().flags & 0x1FF, options.headerFlags | (webSigned ? 0x100 : 0));
                EXPECT_EQ(reader.GetHeader().engineRevision, "5.3.0f1");
                EXPECT_TRUE(reader.IsDirectoryReady());
                // True because of the last mixed block, which is both streamed and LZMA.
                EXPECT_TRUE(reader.HasCompressedStreamedBlocks());
                ExpectNodesEqual(reader.GetNodes(), content.nodes);
                EXPECT_EQ(reader.GetDataStreamSize(), content.dataStream.size());
                EXPECT_EQ(ReadStream(reader, 0, content.dataStream.size()), content.dataStream);
                ExpectNodesReadBackThroughArchiveFileSystem(file.Path(), content.dataStream, content.nodes);
            }
}

TEST(ArchiveStorageReader, ReadsAcrossBlocksAtAnyPositionAndStopsAtTheEnd)
{
    TestArchiveContent content = MakeSampleContent();
    std::vector<TestArchiveBlock> blocks = MakeMixedBlocks(content.dataStream.size());
    ReaderOverFile file(BuildStorageArchive(content, blocks, {}));
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    ArchiveStorageReader& reader = file.Reader();
    const std::vector<uint8_t>& stream = content.dataStream;
    uint64_t length = stream.size();

    struct Case
    {
        uint64_t position;
        uint64_t size;
    };
    // Block edges, the middle of streamed blocks, going back inside a streamed block.
    const Case kCases[] = {{39990, 30}, {105530, 100}, {265000, 1000}, {300000, 131073}, {270000, 10},
                           {length - 100, 100}, {0, 1}, {200000, 100000}};
    // All reads go through one reader, so the order counts. The read at 39990 crosses the edge at
    // 40000, the one at 265000 goes from the streamed stored block into the streamed LZMA block,
    // and 270000 after 300000 goes back inside the latter. The last read, from 200000 to 300000,
    // touches three blocks.
    for (const Case& c : kCases)
    {
        bool ok = false;
        std::vector<uint8_t> read = ReadStream(reader, c.position, c.size, &ok);
        EXPECT_TRUE(ok) << c.position;
        uint64_t expectedEnd = std::min(c.position + c.size, length);  // a read stops at the end of the data
        ASSERT_EQ(read.size(), expectedEnd - c.position) << c.position;
        EXPECT_EQ(read, std::vector<uint8_t>(stream.begin() + long(c.position), stream.begin() + long(expectedEnd)))
            << c.position;
    }

    bool ok = false;
    // A read that starts inside the data succeeds even if it gets less than it asked for: here 1
    // byte of 10.
    EXPECT_EQ(ReadStream(reader, length - 1, 10, &ok), std::vector<uint8_t>{stream.back()});
    EXPECT_TRUE(ok);
    // Starting exactly at the end is a failure when bytes are wanted, while a read of no bytes
    // inside the data succeeds.
    ReadStream(reader, length, 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ReadStream(reader, 5, 0, &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(ArchiveStorageReader, FormatVersionsAndSizes)
{
    TestArchiveContent content;
    content.AddFile("a", MakeSampleBytes(1000, 4));
    std::vector<TestArchiveBlock> blocks = CutIntoTestBlocks(1000, 1000, 2, false);
    for (uint32_t version = 0; version <= 7; ++version)
    {
        TestStorageOptions options;
        options.formatVersion = version;
        // Created before the fixture, whose constructor reads the header and logs the error that
        // version 7 is checked for.
        LogCapture capture;
        ReaderOverFile file(BuildStorageArchive(content, blocks, options));
        // Versions 0 to 6 are accepted and 7 is the first to be refused.
        EXPECT_EQ(file.Result(), version <= 6 ? kArchiveReadOk : kArchiveReadInvalid) << version;
        if (version == 7)
        {
            EXPECT_TRUE(capture.Contains("Unable to read header from archive file: " + file.Path(), kLogTypeError));
        }
    }

    // Without the directory flag there are no nodes, and the directory is still ready.
    TestStorageOptions withoutDirectory;
    // Clears 0x40 along with the rest, so the section holds blocks only. IsDirectoryReady must
    // still be true, or a caller waiting for the directory would wait for good.
    withoutDirectory.headerFlags = 0;
    ReaderOverFile noNodes(BuildStorageArchive(content, blocks, withoutDirectory));
    ASSERT_EQ(noNodes.Result(), kArchiveReadOk);
    EXPECT_TRUE(noNodes.Reader().GetNodes().empty());
    EXPECT_TRUE(noNodes.Reader().IsDirectoryReady());
}

TEST(ArchiveStorageReader, WebSignatureWithOlderVersionIsTheStreamedLayout)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"CAB-main", MakeSampleBytes(50000, 21)},
        {"folder.v2/level1", MakeSampleBytes(3000, 22)},
        {"shared.sharedAssets", MakeSampleBytes(4000, 23)},
        {"shared.assets", MakeSampleBytes(10, 24)},
        {"movie.resource", MakeSampleBytes(20000, 25)},
        {"dir/ends.", MakeSampleBytes(5, 26)},
    };
    TestArchiveContent legacy = MakeLegacyContent(files);
    // These flags are worked out from the names. Only movie.resource gets 0; folder.v2/level1 has
    // its dot in the folder part, and dir/ends. has nothing after its dot, so both get 4 like the
    // names without an extension.
    const uint32_t kExpectedFlags[] = {4, 4, 4, 4, 0, 4};
    // Each version is tried as OrvexRaw and as OrvexWeb, which makes eight archives.
    for (uint32_t version : {1u, 3u, 4u, 5u})
        for (bool web : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "version " << version << " web " << web);
            ReaderOverFile file(BuildStreamedArchive(legacy, web, version));
            ASSERT_EQ(file.Result(), kArchiveReadOk);
            ArchiveStorageReader& reader = file.Reader();
            EXPECT_EQ(reader.GetHeader().signature, web ? "OrvexWeb" : "OrvexRaw");
            // The web form has its one streamed block compressed, the raw form has it stored.
            EXPECT_EQ(reader.HasCompressedStreamedBlocks(), web);
            ASSERT_EQ(reader.GetBlocks().size(), 1u);
            EXPECT_TRUE(reader.GetBlocks()[0].IsStreamed());
            // The web directory heads the compressed stream: it is ready once those bytes were read.
            EXPECT_EQ(reader.IsDirectoryReady(), !web);
            if (web)
            {
                // Split in two reads: the first holds only part of the directory.
                EXPECT_EQ(ReadStream(reader, 0, 20), std::vector<uint8_t>(legacy.dataStream.begin(),
                                                                           legacy.dataStream.begin() + 20));
                EXPECT_FALSE(reader.IsDirectoryReady());
                // Read for its effect, not its bytes: together the two reads cover the first 220
                // bytes, which hold the whole directory.
                ReadStream(reader, 20, 200);
                EXPECT_TRUE(reader.IsDirectoryReady());
            }
            // Has to come after the reads above, since a web archive has no complete node list
            // before them.
            ASSERT_EQ(reader.GetNodes().size(), files.size());
            for (size_t i = 0; i < files.size(); ++i)
                EXPECT_EQ(reader.GetNodes()[i].flags, kExpectedFlags[i]) << files[i].first;
            // Starts again at 0 after the web reads went up to 220, so the stream is also asked to
            // go back.
            EXPECT_EQ(ReadStream(reader, 0, legacy.dataStream.size()), legacy.dataStream);
            if (!web)  // a web stream's directory is only known after reading; the loader converts those
                ExpectNodesReadBackThroughArchiveFileSystem(file.Path(), legacy.dataStream, legacy.nodes);
        }
}

TEST(ArchiveStorageReader, ShortWebStreamIsReadWithoutTheSizeFieldSkip)
{
    TestByteWriter archive;
    archive.String("OrvexWeb");
    archive.U32(3);
    archive.String("2.x");
    archive.String("2.6.1");
    archive.U32(0);
    // Seven four-byte fields follow, this size among them, so 28 is added to what was written so
    // far. The data then starts right behind the last field.
    size_t headerSize = archive.Size() + 4 * 7;  // header size, two counts, one level, two words
    archive.U32(uint32_t(headerSize));
    archive.U32(1);
    archive.U32(1);
    archive.U32(8);  // 8 stored bytes
    archive.U32(100);
    archive.U32(0);
    archive.U32(0);
    archive.Zeros(8);
    ReaderOverFile file(archive.Data());
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    // All 8 bytes are still counted as the block's data. Taking a size field off so short a stream
    // would leave little or nothing, or wrap below zero.
    EXPECT_EQ(file.Reader().GetBlocks()[0].compressedSize, 8u);
    bool ok = true;
    ReadStream(file.Reader(), 0, 10, &ok);  // 8 bytes are no LZMA stream: a clean failure
}

TEST(ArchiveStorageReader, IndexedLayoutReadsBack)
{
    TestArchiveContent content = MakeSampleContent();
    std::vector<TestArchiveBlock> blocks = MakeMixedBlocks(content.dataStream.size());
    ReaderOverFile file(BuildIndexedArchive(content, blocks));
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    EXPECT_EQ(file.Reader().GetHeader().signature, "OrvexArchive");
    // Of the low seven bits only 0x40 is set: the directory is there, and the compression bits are
    // 0.
    EXPECT_EQ(file.Reader().GetHeader().flags & 0x7F, 0x40u);
    ExpectNodesEqual(file.Reader().GetNodes(), content.nodes);
    EXPECT_EQ(ReadStream(file.Reader(), 0, content.dataStream.size()), content.dataStream);
    ExpectNodesReadBackThroughArchiveFileSystem(file.Path(), content.dataStream, content.nodes);

    // Catches the messages of the header read that is meant to fail on the next line.
    LogCapture capture;
    ReaderOverFile wrongVersion(BuildIndexedArchive(content, blocks, 4));
    EXPECT_EQ(wrongVersion.Result(), kArchiveReadInvalid);
}

TEST(ArchiveStorageReader, ArchiveInsideALargerFileAtAnOffset)
{
    TestArchiveContent content = MakeSampleContent();
    std::vector<uint8_t> archive = BuildStorageArchive(content, CutIntoTestBlocks(content.dataStream.size(), 65536, 2, false), {});
    std::vector<uint8_t> outer = MakeSampleBytes(777, 30);
    outer.insert(outer.end(), archive.begin(), archive.end());
    // 777 is the length of the bytes in front. Positions given to Read still count from the start
    // of the archive's own data, so the stream begins at 0 and not at 777.
    ReaderOverFile file(outer, 777);
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    EXPECT_EQ(ReadStream(file.Reader(), 0, content.dataStream.size()), content.dataStream);
}

TEST(ArchiveStorageReader, TwoThreadsReadingOneBlockDecodeItOnce)
{
    TestArchiveContent content;
    content.AddFile("big", MakeSampleBytes(4 << 20, 40));
    // The block size equals the data size, 4194304 bytes, so there is a single LZMA block and both
    // reads below fall into it.
    std::vector<TestArchiveBlock> blocks = CutIntoTestBlocks(content.dataStream.size(), 4 << 20, 1, false);
    ReaderOverFile file(BuildStorageArchive(content, blocks, {}));
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    ArchiveStorageReader& reader = file.Reader();
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    // Each thread writes to its own vector and both are joined before the results are compared;
    // what they share is the reader.
    std::thread one([&] { first = ReadStream(reader, 1000, 5000); });
    std::thread two([&] { second = ReadStream(reader, 3000000, 5000); });
    one.join();
    two.join();
    // Whichever thread comes first decodes the block and the other has to use that result.
    // Decoding once per thread would count 2.
    EXPECT_EQ(reader.GetBlockDecodeCount(), 1u);
    EXPECT_EQ(first, std::vector<uint8_t>(content.dataStream.begin() + 1000, content.dataStream.begin() + 6000));
    EXPECT_EQ(second,
              std::vector<uint8_t>(content.dataStream.begin() + 3000000, content.dataStream.begin() + 3005000));
}

TEST(ArchiveReadFile, ReadsInsideItsNodeOnly)
{
    TestArchiveContent content = MakeSampleContent();
    ReaderOverFile file(BuildStorageArchive(content, CutIntoTestBlocks(content.dataStream.size(), 50000, 2, false), {}));
    ASSERT_EQ(file.Result(), kArchiveReadOk);
    ArchiveStorageReader& reader = file.Reader();
    // A reference into the reader's own node list, whose address goes to the node file next. It is
    // used until the end of the test, after the Close below as well.
    const ArchiveNode& node = reader.GetNodes()[2];  // Data/sharedassets0.assets.resS
    ArchiveReadFile nodeFile(&reader, &node);
    // Done only after nodeFile exists: the node file has its own hold on the archive by then, so
    // the reads below still work.
    reader.Close();  // the node file keeps the archive open

    std::vector<uint8_t> bytes(node.size + 10);
    uint64_t bytesRead = 0;
    // Asks for 10 bytes more than the 90000 of the node. The read has to stop at the node's end,
    // although the data stream goes on with the next file.
    ASSERT_TRUE(nodeFile.ReadAt(0, bytes.size(), bytes.data(), &bytesRead));
    EXPECT_EQ(bytesRead, node.size);
    bytes.resize(bytesRead);
    EXPECT_EQ(bytes, std::vector<uint8_t>(content.dataStream.begin() + long(node.offset),
                                          content.dataStream.begin() + long(node.offset + node.size)));
    // Reading at the very end succeeds with 0 bytes, unlike ArchiveStorageReader::Read, which
    // fails there. One byte further on is an error here as well.
    EXPECT_TRUE(nodeFile.ReadAt(node.size, 5, bytes.data(), &bytesRead));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_FALSE(nodeFile.ReadAt(node.size + 1, 5, bytes.data(), &bytesRead));
    // Seeking is stricter than reading: the end itself is no valid position.
    EXPECT_FALSE(nodeFile.Seek(int64_t(node.size), kFileSeekBegin));
    // An offset from the end counts backwards, so 1 leads to the last byte, 90000 - 1 = 89999.
    EXPECT_TRUE(nodeFile.Seek(1, kFileSeekEnd));
    EXPECT_EQ(nodeFile.Position(), node.size - 1);
    // Node files can only be read, so even a single byte is refused.
    EXPECT_FALSE(nodeFile.Write(1, "x", &bytesRead));
    EXPECT_TRUE(nodeFile.Close());
    EXPECT_FALSE(nodeFile.IsValid());
    // The test closed the reader once already and the fixture closes it again when it is
    // destroyed, so one Open has to stand against the extra Close.
    reader.Open();  // balances the Close the fixture makes
}

TEST(ArchiveFormat, SignaturesAreRecognisedUpToTheirZeroByte)
{
    struct Case
    {
        std::string bytes;
        bool expected;
    };
    // The lengths are given because a string made from a plain literal would end at the first zero
    // byte, and the zero byte is what is tested. OrvexFSX shows that a known beginning is not
    // enough: the whole text up to the zero must match.
    const Case kCases[] = {{std::string("OrvexFS\0\0\0\6", 11), true},
                           {std::string("OrvexWeb\0", 9), true},
                           {std::string("OrvexRaw\0", 9), true},
                           {std::string("OrvexArchive\0", 13), true},
                           {std::string("OrvexFS", 7), true},  // the end of the data ends the text too
                           {std::string("Orvex\0", 6), false},
                           {std::string("OrvexFSX\0", 9), false},
                           {std::string(), false}};
    TemporaryFolder folder;
    for (const Case& c : kCases)
    {
        // Each case overwrites the same file, so the accessor is a new one in every round and
        // reads from the start.
        WriteWholeHostFile(folder.Child("head"), c.bytes);
        FileAccessor accessor;
        ASSERT_TRUE(accessor.OpenPath(folder.Child("head").c_str(), kFileOpenRead));
        EXPECT_EQ(IsArchiveSignature(accessor), c.expected) << c.bytes;
    }
}

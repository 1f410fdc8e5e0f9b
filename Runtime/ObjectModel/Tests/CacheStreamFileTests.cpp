#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"
#include "Runtime/ObjectModel/Serialize/DirectFileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ResourceImageBuffer.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::vector<uint8_t> CacheStreamFileBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 31) ^ (i >> 8));
    return bytes;
}

class CacheStreamFile : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallAsyncReadEngineFileOperations();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        SetAsyncReadFileOperations(nullptr);
    }

    std::string WriteFile(const char* name, const std::vector<uint8_t>& bytes)
    {
        std::string path = m_Folder.Child(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::string Corruption(const std::string& path) const
    {
        return "The file '" + path + "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    }

    TemporaryFolder m_Folder;
};
}  // namespace

TEST_F(CacheStreamFile, ReadsAFileAcrossBlocksWithReadAhead)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(3 * 64 + 10);
    std::string path = WriteFile("level0", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    EXPECT_EQ(cacher.GetLength(), bytes.size());
    EXPECT_EQ(std::string(cacher.GetPath()), path);

    LogCapture log;
    CacheStreamReader reader;
    reader.Init(cacher, 20, bytes.size() - 20);
    std::vector<uint8_t> out(bytes.size() - 20);
    for (size_t i = 0; i < out.size(); i += 5)
        reader.Read(out.data() + i, std::min<size_t>(5, out.size() - i));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 20));
    EXPECT_EQ(reader.End(), bytes.size());

    // Long runs go past the block buffers.
    reader.Init(cacher, 3, bytes.size() - 3);
    std::vector<uint8_t> large(bytes.size() - 3);
    reader.ReadLarge(large.data(), large.size());
    EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.begin() + 3));
    EXPECT_EQ(reader.End(), bytes.size());
    EXPECT_EQ(log.Count(), 0u);
}

// One reader after another over the same file, as a loader reads objects: later objects
// start in the block an earlier one left in memory, and revisiting an earlier block after its
// slot was reused must give that block's bytes again.
namespace
{
void ExpectObjectsReadTheirOwnBytes(CacheReaderBase& source, const std::vector<uint8_t>& bytes)
{
    struct Object
    {
        size_t start;
        size_t size;
    };
    const Object kObjects[] = {
        {0, 24},    // locks block 0
        {24, 56},   // starts in the block left in memory, ends in block 1
        {80, 8},    // inside block 1
        {8, 16},    // back to block 0 after its slot took block 2
        {60, 8},    // straddles blocks 0 and 1
        {150, 100}, // blocks 2 to 3, longer than a block
        {250, 80},  // blocks 3 to 5, ending at the end of the file
        {100, 4},   // block 1 again
    };
    LogCapture log;
    for (const Object& object : kObjects)
    {
        CacheStreamReader reader;
        reader.Init(source, object.start, object.size);
        std::vector<uint8_t> out(object.size);
        uint32_t first = 0;
        reader.ReadValue(first);
        std::memcpy(out.data(), &first, 4);
        reader.ReadLarge(out.data() + 4, object.size - 4);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + object.start)) << object.start;
        EXPECT_EQ(reader.End(), object.start + object.size) << object.start;
    }
    EXPECT_EQ(log.Count(), 0u);
}

// A source over a file that shrank after it was opened: the bytes still there read, and a
// position past the new end reads as zero, out of bounds, with one corruption report.
void ExpectShrunkFileReadsAsCorrupt(CacheReaderBase& source, const std::vector<uint8_t>& bytes,
                                    const std::string& corruption)
{
    LogCapture log;
    CacheStreamReader reader;
    reader.Init(source, 0, 256);
    std::vector<uint8_t> first(32);
    reader.ReadLarge(first.data(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));
    reader.SetPosition(130);
    uint32_t value = 0xFFFFFFFF;
    reader.ReadValue(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.IsOutOfBounds());
    reader.End();
    EXPECT_EQ(log.CountOf(corruption), 1u);
}
}  // namespace

TEST_F(CacheStreamFile, ObjectsReadOneAfterAnotherGetTheirOwnBytes)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(5 * 64 + 10);
    std::string path = WriteFile("objects.assets", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    ExpectObjectsReadTheirOwnBytes(cacher, bytes);
    // A reader beside the loading thread reads the same bytes on its own thread.
    DirectFileCacherRead direct(path.c_str(), 64, bytes.size());
    EXPECT_TRUE(direct.IsOpen());
    ExpectObjectsReadTheirOwnBytes(direct, bytes);
}

// A block the file no longer holds reads as corrupt, never as the bytes the buffer held before,
// and a range past the file's end is refused.
TEST_F(CacheStreamFile, ADirectReaderReportsBlocksItCannotReadAsCorrupt)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(256);
    std::string path = WriteFile("direct.assets", bytes);
    DirectFileCacherRead direct(path.c_str(), 64, bytes.size());
    std::filesystem::resize_file(path, 150);
    ExpectShrunkFileReadsAsCorrupt(direct, bytes, Corruption(path));
    std::vector<uint8_t> out(20);
    EXPECT_TRUE(direct.ReadRange(out.data(), 10, 20));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 10));
    EXPECT_FALSE(direct.ReadRange(out.data(), 140, 20));
    EXPECT_FALSE(direct.ReadRange(out.data(), 250, 20));
}

// A reader used again over another source must take that source's block size, also when it
// starts in bytes the source keeps in memory.
TEST_F(CacheStreamFile, AReaderUsedAgainTakesTheNewSourcesBlocks)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(200);
    std::string path = WriteFile("reused.assets", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    dynamic_array<uint8_t> memoryBytes(kMemTempAlloc);
    memoryBytes.append(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader memory(memoryBytes);

    LogCapture log;
    {
        CacheStreamReader first;
        first.Init(cacher, 0, 8);
        first.End();
    }
    CacheStreamReader reader;
    reader.Init(memory, 0, 200);
    reader.SetPosition(150);
    reader.End();
    reader.Init(cacher, 40, 60);
    std::vector<uint8_t> out(60);
    reader.ReadLarge(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 40));
    EXPECT_EQ(reader.End(), 100u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CacheStreamFile, AnObjectInTheBlockInMemoryNeverReadsItsNeighbour)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(128);
    std::string path = WriteFile("neighbours.assets", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    {
        CacheStreamReader first;
        first.Init(cacher, 0, 24);
        first.Skip(24);
        EXPECT_EQ(first.End(), 24u);
    }
    LogCapture log;
    CacheStreamReader reader;
    reader.Init(cacher, 24, 8);
    uint64_t inside = 0;
    reader.ReadValue(inside);
    uint64_t expected = 0;
    std::memcpy(&expected, bytes.data() + 24, 8);
    EXPECT_EQ(inside, expected);
    uint32_t neighbour = 0xFFFFFFFF;
    reader.ReadValue(neighbour);
    EXPECT_EQ(neighbour, 0u);
    EXPECT_TRUE(reader.IsOutOfBounds());
    EXPECT_EQ(log.CountOf(Corruption(path)), 1u);
}

TEST_F(CacheStreamFile, AFileShorterThanOneBlock)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(100);
    std::string path = WriteFile("small.assets", bytes);
    FileCacherRead cacher(path.c_str(), 7168);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockBlock(0, &begin, &end);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(end - begin, 100);
    EXPECT_TRUE(std::equal(begin, end, bytes.begin()));
    cacher.UnlockBlock(0);
    cacher.LockBlock(1, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);
}

TEST_F(CacheStreamFile, AFileThatShrankReadsAsCorruptNotStale)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(256);
    std::string path = WriteFile("shrinking.assets", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    std::filesystem::resize_file(path, 64);
    ExpectShrunkFileReadsAsCorrupt(cacher, bytes, Corruption(path));
}

// The failed read of block 2 lands partly in the slot that held block 0; a later object in
// block 0 must be read from the file again, not from that slot.
TEST_F(CacheStreamFile, ASlotOverwrittenByAFailedReadIsNotServedLater)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(256);
    std::string path = WriteFile("truncated.assets", bytes);
    FileCacherRead cacher(path.c_str(), 64);
    std::filesystem::resize_file(path, 150);

    LogCapture log;
    {
        CacheStreamReader reader;
        reader.Init(cacher, 0, 256);
        reader.SetPosition(130);
        uint32_t value = 0xFFFFFFFF;
        reader.ReadValue(value);
        EXPECT_EQ(value, 0u);
        reader.End();
    }
    EXPECT_EQ(log.CountOf(Corruption(path)), 1u);

    CacheStreamReader reader;
    reader.Init(cacher, 0, 32);
    std::vector<uint8_t> out(32);
    reader.ReadLarge(out.data(), out.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));
    EXPECT_EQ(reader.End(), 32u);
    EXPECT_EQ(log.CountOf(Corruption(path)), 1u);
}

TEST_F(CacheStreamFile, RangeReadsPastTheRecordedSizeAreReported)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(50);
    std::string path = WriteFile("range.assets", bytes);
    FileCacherRead cacher(path.c_str(), 16);
    std::vector<uint8_t> out(20);
    EXPECT_TRUE(cacher.ReadRange(out.data(), 10, 20));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + 10));
    LogCapture log;
    EXPECT_FALSE(cacher.ReadRange(out.data(), 40, 20));
    EXPECT_TRUE(log.Contains("m_FileSize - position < size", kLogTypeError));
}

TEST_F(CacheStreamFile, MissingFileHasNoDataAndReadsAsCorrupt)
{
    std::string path = m_Folder.Child("absent.assets");
    FileCacherRead cacher(path.c_str(), 64);
    EXPECT_EQ(cacher.GetLength(), 0u);
    DirectFileCacherRead direct(path.c_str(), 64, 256);
    EXPECT_FALSE(direct.IsOpen());
    uint8_t range[4];
    EXPECT_FALSE(direct.ReadRange(range, 0, sizeof(range)));
    for (CacheReaderBase* source : {static_cast<CacheReaderBase*>(&cacher), static_cast<CacheReaderBase*>(&direct)})
    {
        LogCapture log;
        CacheStreamReader reader;
        reader.Init(*source, 0, 16);
        uint32_t value = 0xFFFFFFFF;
        reader.ReadValue(value);
        EXPECT_EQ(value, 0u);
        EXPECT_GE(log.CountOf(Corruption(path)), 1u);
    }
}

TEST_F(CacheStreamFile, ResourceImageHoldsTheWholeFile)
{
    std::vector<uint8_t> bytes = CacheStreamFileBytes(1000);
    std::string path = WriteFile("sharedassets0.resource", bytes);
    ResourceImageBuffer image(path.c_str());
    ASSERT_EQ(image.GetSize(), 1000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.GetData()));

    ResourceImageBuffer absent(m_Folder.Child("none.resource").c_str());
    EXPECT_EQ(absent.GetSize(), 0u);
    EXPECT_EQ(absent.GetData(), nullptr);
}

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileSystem.h"
#include "Runtime/AssetLoading/MemoryFiles/MultiBlocksMemoryFileData.h"
#include "Runtime/AssetLoading/MemoryFiles/SingleBlockMemoryFileData.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Entries bound straight to one memory file system, without the process file system.
struct MemoryEntry : FileEntryData
{
    MemoryEntry(MemoryFileSystem& memory, const char* path)
    {
        CopyPathText(m_Path, path);
        memory.BindEntry(*this);
    }
};

std::set<std::string> ListedPaths(MemoryFileSystem& memory, const char* path, bool recursive, uint32_t filter = 0)
{
    MemoryEntry folder(memory, path);
    FileEntryInfoList list;
    EXPECT_TRUE(memory.Enumerate(folder, list, recursive, nullptr, filter));
    std::set<std::string> paths;
    for (const FileEntryInfo& item : list)
        paths.insert(item.path);
    return paths;
}

bool WriteMemoryFile(MemoryFileSystem& memory, const char* path, const std::string& text)
{
    MemoryEntry entry(memory, path);
    uint64_t written = 0;
    bool ok = memory.Open(entry, kFileOpenWrite, 0) && memory.Write(entry, text.size(), text.data(), &written);
    memory.Close(entry);
    return ok && written == text.size();
}
}

TEST(MemoryFileSystem, KeysIgnoreThePrefixSlashesAndCase)
{
    MemoryFileSystem memory("mem:/");
    EXPECT_EQ(memory.KeyOf("mem:/Bundles/Data/"), "bundles/data");
    EXPECT_EQ(memory.KeyOf("bundles/data"), "bundles/data");
    EXPECT_EQ(memory.KeyOf("/root/mem://X"), "x");

    MemoryEntry writer(memory, "mem:/A/B.bin");
    ASSERT_TRUE(memory.Open(writer, kFileOpenWrite, 0));
    uint64_t written = 0;
    ASSERT_TRUE(memory.Write(writer, 4, "data", &written));
    MemoryEntry reader(memory, "a/b.bin");
    EXPECT_FALSE(memory.Open(reader, kFileOpenRead, 0));  // refused while being written
    EXPECT_TRUE(memory.IsLocked(reader));
    ASSERT_TRUE(memory.Close(writer));
    ASSERT_TRUE(memory.Open(reader, kFileOpenRead, 0));
    char text[4];
    uint64_t bytesRead = 0;
    ASSERT_TRUE(memory.Read(reader, 4, text, &bytesRead));
    EXPECT_EQ(std::string(text, bytesRead), "data");

    // Writing is allowed while a reader has it open.
    MemoryEntry secondWriter(memory, "mem:/a/b.bin");
    EXPECT_TRUE(memory.Open(secondWriter, kFileOpenAppend, 0));
    EXPECT_TRUE(memory.Close(secondWriter));
    EXPECT_TRUE(memory.Close(reader));
    EXPECT_FALSE(memory.Close(reader));
}

TEST(MemoryFileSystem, OpenCreatesForWritingOnly)
{
    MemoryFileSystem memory("mem:/");
    MemoryEntry missing(memory, "mem:/missing.bin");
    EXPECT_FALSE(memory.Open(missing, kFileOpenRead, 0));
    EXPECT_EQ(missing.m_Error, kFileSystemErrorNone);
    EXPECT_FALSE(memory.Exists(missing));
    EXPECT_TRUE(memory.Open(missing, kFileOpenReadWrite, 0));
    EXPECT_TRUE(memory.Exists(missing));
    EXPECT_TRUE(memory.Close(missing));
    EXPECT_FALSE(memory.Open(missing, FileOpenMode(7), 0));

    MemoryEntry folder(memory, "mem:/folder");
    ASSERT_TRUE(memory.CreateDirectory(folder));
    EXPECT_FALSE(memory.CreateDirectory(folder));
    EXPECT_FALSE(memory.Open(folder, kFileOpenWrite, 0));
    EXPECT_TRUE(memory.IsDirectory(folder));
    EXPECT_FALSE(memory.CreateFile(missing));  // exists: not truncated
}

TEST(MemoryFileSystem, SparseWritesReadZerosAndSetLengthKeepsThePrefix)
{
    MemoryFileSystem memory("mem:/");
    MemoryEntry entry(memory, "mem:/sparse.bin");
    ASSERT_TRUE(memory.Open(entry, kFileOpenReadWrite, 0));
    uint64_t count = 0;
    ASSERT_TRUE(memory.WriteAt(entry, 20000, 3, "end", &count));
    EXPECT_EQ(memory.Size(entry), 20003u);
    std::vector<uint8_t> front(20000, 0xAA);
    ASSERT_TRUE(memory.ReadAt(entry, 0, front.size(), front.data(), &count));
    EXPECT_EQ(count, 20000u);
    EXPECT_EQ(front, std::vector<uint8_t>(20000, 0));

    std::vector<uint8_t> pattern(10000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = uint8_t(i * 7);
    ASSERT_TRUE(memory.WriteAt(entry, 0, pattern.size(), pattern.data(), &count));
    ASSERT_TRUE(memory.SetLength(entry, 100));
    EXPECT_EQ(memory.Size(entry), 100u);
    ASSERT_TRUE(memory.SetLength(entry, 9000));  // grown again: the cut bytes come back as zeros
    std::vector<uint8_t> back(9000);
    ASSERT_TRUE(memory.ReadAt(entry, 0, back.size(), back.data(), &count));
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 100, pattern.begin()));
    EXPECT_EQ(std::vector<uint8_t>(back.begin() + 100, back.end()), std::vector<uint8_t>(8900, 0));
    EXPECT_TRUE(memory.Close(entry));
}

TEST(MemoryFileSystem, DeleteAndListRespectFolderBoundaries)
{
    MemoryFileSystem memory("mem:/");
    for (const char* path : {"mem:/a", "mem:/a/sub"})
    {
        MemoryEntry folder(memory, path);
        ASSERT_TRUE(memory.CreateDirectory(folder));
    }
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/a/one.txt", "1"));
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/a/sub/two.tmp", "2"));
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/a-b/c", "sibling"));
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/ab", "sibling"));

    EXPECT_EQ(ListedPaths(memory, "mem:/a", false), (std::set<std::string>{"mem:/a/one.txt", "mem:/a/sub"}));
    EXPECT_EQ(ListedPaths(memory, "a", true), (std::set<std::string>{"a/one.txt", "a/sub", "a/sub/two.tmp"}));
    EXPECT_EQ(ListedPaths(memory, "a", true, 0x40 | 0x10), (std::set<std::string>{"a/one.txt"}));
    // "a-b" has no folder entry of its own, so the root lists only "a" and "ab".
    EXPECT_EQ(ListedPaths(memory, "mem:/", false), (std::set<std::string>{"mem:/a", "mem:/ab"}));

    MemoryEntry folder(memory, "mem:/a");
    EXPECT_FALSE(memory.Delete(folder, false));
    EXPECT_TRUE(memory.Delete(folder, true));
    EXPECT_FALSE(memory.Exists(folder));
    MemoryEntry sibling(memory, "mem:/ab");
    EXPECT_TRUE(memory.Exists(sibling));
    MemoryEntry dashed(memory, "mem:/a-b/c");
    EXPECT_TRUE(memory.Exists(dashed));
    MemoryEntry root(memory, "mem:/");
    EXPECT_FALSE(memory.Delete(root, true));
}

TEST(MemoryFileSystem, MoveHandsTheDataOver)
{
    MemoryFileSystem memory("mem:/");
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/from", "moved"));
    ASSERT_TRUE(WriteMemoryFile(memory, "mem:/to", "replaced"));
    MemoryEntry from(memory, "mem:/from");
    MemoryEntry to(memory, "mem:/to");
    EXPECT_TRUE(memory.Move(from, to));
    EXPECT_FALSE(memory.Exists(from));
    EXPECT_EQ(memory.Size(to), 5u);
    EXPECT_FALSE(memory.Move(from, to));  // missing source
    EXPECT_FALSE(memory.Move(to, to));    // onto itself
}

TEST(MemoryFile, SeekUpToTheSizeAndModeChecks)
{
    MemoryFile file(kMemFile, nullptr, kFileOpenReadWrite);
    uint64_t count = 0;
    ASSERT_TRUE(file.Write(10, "0123456789", &count));
    EXPECT_TRUE(file.Seek(10, kFileSeekBegin));
    EXPECT_FALSE(file.Seek(11, kFileSeekBegin));
    EXPECT_TRUE(file.Seek(4, kFileSeekEnd));
    EXPECT_EQ(file.Position(), 6u);
    EXPECT_TRUE(file.Seek(-2, kFileSeekCurrent));
    EXPECT_EQ(file.Position(), 4u);

    MemoryFile readOnly(kMemFile, file.GetData(), kFileOpenRead);
    EXPECT_FALSE(readOnly.Write(1, "x", &count));
    EXPECT_FALSE(readOnly.SetLength(0));
    char c = 0;
    EXPECT_TRUE(readOnly.ReadAt(9, 1, &c, &count));
    EXPECT_EQ(c, '9');
    EXPECT_TRUE(readOnly.ReadAt(10, 1, &c, &count));
    EXPECT_EQ(count, 0u);
    MemoryFile appendOnly(kMemFile, file.GetData(), kFileOpenAppend);
    EXPECT_FALSE(appendOnly.Read(1, &c, &count));
    EXPECT_TRUE(readOnly.Close());
    EXPECT_FALSE(readOnly.IsValid());
    EXPECT_FALSE(readOnly.Read(1, &c, &count));
}

TEST(SingleBlockMemoryFileData, BorrowedBufferTakesOnlyWhatFits)
{
    uint8_t buffer[16] = {};
    SingleBlockMemoryFileData* data = NewLabeled<SingleBlockMemoryFileData>(kMemFile, kMemFile, buffer, 16, false);
    std::vector<uint8_t> twenty(20, 0x5A);
    EXPECT_EQ(data->Write(0, 20, twenty.data()), 16u);
    EXPECT_EQ(data->Write(16, 4, twenty.data()), 0u);
    EXPECT_EQ(data->GetSize(), 16u);
    EXPECT_EQ(buffer[15], 0x5A);
    data->Release(kMemFile);  // borrowed: the buffer stays the caller's

    SingleBlockMemoryFileData* owned = NewLabeled<SingleBlockMemoryFileData>(kMemFile, kMemFile, nullptr, 4, false);
    EXPECT_EQ(owned->Write(6, 4, "grow"), 4u);
    EXPECT_EQ(owned->GetSize(), 10u);
    char text[10];
    EXPECT_EQ(owned->Read(0, 10, text), 10u);
    EXPECT_EQ(std::string(text, 10), std::string("\0\0\0\0\0\0grow", 10));
    void* view = nullptr;
    EXPECT_TRUE(owned->Lock(&view));
    EXPECT_EQ(memcmp(view, text, 10), 0);
    owned->Unlock(view);
    owned->Release(kMemFile);
}

TEST(MultiBlocksMemoryFileData, LockGivesOneContiguousView)
{
    MultiBlocksMemoryFileData* data = NewLabeled<MultiBlocksMemoryFileData>(kMemFile, kMemFile, kMemoryFileBlockSize);
    void* view = reinterpret_cast<void*>(1);
    EXPECT_TRUE(data->Lock(&view));
    EXPECT_EQ(view, nullptr);
    data->Unlock(view);
    std::vector<uint8_t> bytes(3 * kMemoryFileBlockSize + 5);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i ^ (i >> 8));
    EXPECT_EQ(data->Write(0, bytes.size(), bytes.data()), bytes.size());
    EXPECT_TRUE(data->Lock(&view));
    EXPECT_EQ(memcmp(view, bytes.data(), bytes.size()), 0);
    data->Unlock(view);
    data->Release(kMemFile);
}

// Blocks past the eighth are carved from shared chunks that may hold another file's bytes,
// and a chunk cut in the middle stays while its front blocks are kept. Whatever the cut, the
// kept bytes survive the file growing back over every chunk it gave up, and the bytes between
// the cut and the new data read as zeros.
TEST(MultiBlocksMemoryFileData, BytesCutAcrossChunksReadZerosWhenRegrown)
{
    const uint64_t block = kMemoryFileBlockSize;
    const uint64_t size = 32 * block;
    const uint64_t cuts[] = {3 * block + 10, 8 * block, 8 * block + 1, 11 * block + 100, 16 * block, 23 * block - 1};
    std::vector<uint8_t> first(static_cast<size_t>(size));
    std::vector<uint8_t> second(static_cast<size_t>(size));
    for (size_t i = 0; i < first.size(); ++i)
    {
        first[i] = uint8_t(1 + i % 251);
        second[i] = uint8_t(1 + i % 241);
    }
    for (uint64_t cut : cuts)
    {
        MultiBlocksMemoryFileData* data = NewLabeled<MultiBlocksMemoryFileData>(kMemFile, kMemFile, block);
        ASSERT_EQ(data->Write(0, size, first.data()), size);
        data->SetSize(cut);
        uint64_t regrowFrom = (cut / block + 1) * block + 5;
        ASSERT_EQ(data->Write(regrowFrom, size - regrowFrom, second.data() + regrowFrom), size - regrowFrom);

        std::vector<uint8_t> expected(first.begin(), first.begin() + cut);
        expected.resize(size_t(regrowFrom), 0);
        expected.insert(expected.end(), second.begin() + regrowFrom, second.end());
        std::vector<uint8_t> back(static_cast<size_t>(size), 0xEE);
        EXPECT_EQ(data->Read(0, size, back.data()), size);
        EXPECT_TRUE(back == expected) << "cut at " << cut;
        data->Release(kMemFile);
    }
}

TEST(MemoryFileSystem, AnEntryDestroyedWhileOpenClosesItsFile)
{
    MemoryFileSystem memory("mem:/");
    {
        MemoryEntry forgotten(memory, "mem:/forgotten.bin");
        ASSERT_TRUE(memory.Open(forgotten, kFileOpenWrite, 0));
    }
    MemoryEntry reader(memory, "mem:/forgotten.bin");
    EXPECT_FALSE(memory.IsLocked(reader));
    EXPECT_TRUE(memory.Open(reader, kFileOpenRead, 0));
    EXPECT_TRUE(memory.Close(reader));
}

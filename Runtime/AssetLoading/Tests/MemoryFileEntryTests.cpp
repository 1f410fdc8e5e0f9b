// A caller's buffer opened as a file through the file layer.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileEntry.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
TEST(MemoryFileEntryTest, AnAccessorReadsAndWritesTheBorrowedBufferInPlaceAndKeepsItsLength)
{
    char buffer[] = "borrowed bytes";
    FileEntryData entry;
    CreateMemoryFileEntry(entry, kMemTempAlloc, kFileOpenReadWrite, buffer, 8, false);
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, kFileOpenReadWrite));
    EXPECT_EQ(accessor.Size(), 8u);
    char read[8] = {};
    uint64_t count = 0;
    ASSERT_TRUE(accessor.Read(sizeof(read), read, &count));
    EXPECT_EQ(std::string(read, count), "borrowed");
    ASSERT_TRUE(accessor.Seek(0, kFileSeekBegin));
    ASSERT_TRUE(accessor.Write(4, "BORR", &count));
    EXPECT_EQ(count, 4u);
    ASSERT_TRUE(accessor.Seek(6, kFileSeekBegin));
    ASSERT_TRUE(accessor.Write(4, "EDxx", &count));
    EXPECT_EQ(count, 2u) << "a borrowed buffer never grows past its length";
    EXPECT_TRUE(accessor.Close());
    EXPECT_EQ(accessor.GetEntry().m_Adapter, nullptr) << "closing deletes the file";
    EXPECT_STREQ(buffer, "BORRowED bytes") << "the caller's buffer holds the writes and outlives the file";
}

TEST(MemoryFileEntryTest, AnOwnedBufferGoesWithTheFileAndTheModeLimitsWhatTheFileDoes)
{
    // The sanitizer tells a leak or a double free of the owned buffer.
    char* owned = static_cast<char*>(ORVEX_MALLOC(kMemTempAlloc, 4));
    std::memcpy(owned, "mine", 4);
    FileEntryData entry;
    CreateMemoryFileEntry(entry, kMemTempAlloc, kFileOpenRead, owned, 4, true);
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, kFileOpenRead));
    char read[4] = {};
    uint64_t count = 0;
    ASSERT_TRUE(accessor.Read(4, read, &count));
    EXPECT_EQ(std::string(read, count), "mine");
    EXPECT_FALSE(accessor.WriteAt(0, 1, "x", &count)) << "a file opened for reading refuses writes";
    EXPECT_TRUE(accessor.Close());
}
}  // namespace

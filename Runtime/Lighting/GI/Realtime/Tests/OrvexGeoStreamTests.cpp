#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CountingFileAdapter.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// A file whose byte i is i mod 251, so any read shows where it came from.
class PatternFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = m_Folder.Child("pattern.bin");
        std::ofstream file(m_Path, std::ios::binary);
        for (size_t i = 0; i < kFileBytes; ++i)
            file.put(char(i % 251));
        file.close();
        ASSERT_TRUE(m_File.OpenPath(m_Path.c_str(), kFileOpenRead, 0));
    }

    static uint8_t PatternAt(size_t position) { return uint8_t(position % 251); }

    static constexpr size_t kFileBytes = 10000;
    TemporaryFolder m_Folder;
    std::string m_Path;
    FileAccessor m_File;
};

void ExpectPattern(const std::vector<uint8_t>& bytes, size_t start)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], uint8_t((start + i) % 251)) << "byte " << start + i;
}
}  // namespace

// A read that does not fit in the block of its position goes straight to the file; one that
// starts the next block loads that block.
TEST_F(PatternFileTest, ReadsAcrossABlockEndGoToTheFileAndTheNextBlockIsCached)
{
    CountingFileAdapter counter(m_File);
    OrvexGeoStream stream(m_File);
    std::vector<uint8_t> bytes(4);

    ASSERT_TRUE(stream.Seek(4094));
    EXPECT_EQ(stream.Read(bytes.data(), 1, 4), 4u);
    ExpectPattern(bytes, 4094);
    ASSERT_EQ(counter.Reads().size(), 1u);
    EXPECT_EQ(counter.Reads()[0].position, 4094u);
    EXPECT_EQ(counter.Reads()[0].size, 4u);

    counter.ClearReads();
    ASSERT_TRUE(stream.Seek(4096));
    EXPECT_EQ(stream.Read(bytes.data(), 4, 1), 1u);
    ExpectPattern(bytes, 4096);
    ASSERT_EQ(counter.Reads().size(), 1u);
    EXPECT_EQ(counter.Reads()[0].position, 4096u);
    EXPECT_EQ(counter.Reads()[0].size, 4096u);

    // Small reads inside the block are copies.
    counter.ClearReads();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(stream.Read(bytes.data(), 2, 2), 2u);
    EXPECT_TRUE(counter.Reads().empty());
    EXPECT_EQ(stream.Tell(), 4100 + 400);
    EXPECT_TRUE(stream.IsOk());
}

TEST_F(PatternFileTest, AShortReadClearsOkAndReturnsTheWholeElementsRead)
{
    OrvexGeoStream stream(m_File);
    std::vector<uint8_t> bytes(5000);
    // Crosses a block end so it reads directly, and the file ends 6 bytes in.
    ASSERT_TRUE(stream.Seek(kFileBytes - 6));
    EXPECT_EQ(stream.Read(bytes.data(), 4, 10), 1u);
    EXPECT_FALSE(stream.IsOk());
    // The position stays; later reads keep trying.
    EXPECT_EQ(stream.Tell(), int64_t(kFileBytes - 6));
    ASSERT_TRUE(stream.Seek(0));
    EXPECT_EQ(stream.Read(bytes.data(), 1, 4096), 4096u);
    ExpectPattern(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4096), 0);
}

TEST_F(PatternFileTest, OversizedRequestsFailWithoutReading)
{
    CountingFileAdapter counter(m_File);
    OrvexGeoStream stream(m_File);
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, SIZE_MAX / 2, 3), 0u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.Read(&byte, 0, 3), 0u);
    EXPECT_EQ(stream.Read(&byte, 1, 0), 0u);
    EXPECT_TRUE(counter.Reads().empty());
}

TEST_F(PatternFileTest, SeeksStayInsideTheFile)
{
    OrvexGeoStream stream(m_File);
    EXPECT_TRUE(stream.Seek(int64_t(kFileBytes)));
    EXPECT_FALSE(stream.Seek(int64_t(kFileBytes) + 1));
    EXPECT_FALSE(stream.Seek(-1));
    EXPECT_EQ(stream.Tell(), int64_t(kFileBytes));
    EXPECT_TRUE(Geo::HasBytesLeft(stream, 0));
    ASSERT_TRUE(stream.Seek(10));
    EXPECT_TRUE(Geo::HasBytesLeft(stream, kFileBytes - 10));
    EXPECT_FALSE(Geo::HasBytesLeft(stream, kFileBytes - 9));
    EXPECT_EQ(stream.Tell(), 10);
}

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/ShadersMaterials/ShaderAssets/CompressedSubProgramBlob.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"

using ShaderAssetTest::CompressLZ4;

namespace
{
std::vector<uint8_t> TwoRecordBlob()
{
    return MakeSubProgramBlob({std::vector<uint8_t>(8, 0xAA), std::vector<uint8_t>(12, 0xBB)});
}
}  // namespace

TEST(CompressedSubProgramBlob, DecodesExactlyTheClaimedSizeAndHandsOutRecordsInside)
{
    const std::vector<uint8_t> blob = TwoRecordBlob();
    const std::vector<uint8_t> stored = CompressLZ4(blob);
    dynamic_array<uint8_t> decoded;
    ASSERT_TRUE(DecompressSubProgramBlob(stored.data(), stored.size(), static_cast<uint32_t>(blob.size()), decoded));
    ASSERT_EQ(std::vector<uint8_t>(decoded.begin(), decoded.end()), blob);

    const uint8_t* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(FindSubProgramRecord(decoded, 1, data, length));
    EXPECT_EQ(length, 12u);
    EXPECT_EQ(data[0], 0xBB);
    EXPECT_FALSE(FindSubProgramRecord(decoded, 2, data, length));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(CompressedSubProgramBlob, RejectsSizeClaimsTheBlockCannotMeet)
{
    const std::vector<uint8_t> blob = TwoRecordBlob();
    const std::vector<uint8_t> stored = CompressLZ4(blob);
    struct Case
    {
        const char* what;
        uint32_t claimed;
    };
    const Case cases[] = {
        {"one byte short", static_cast<uint32_t>(blob.size() - 1)},
        {"one byte over", static_cast<uint32_t>(blob.size() + 1)},
        {"beyond what LZ4 can make of the bytes", 0xFFFFFFF0u},
        {"zero", 0},
    };
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> decoded;
        EXPECT_FALSE(DecompressSubProgramBlob(stored.data(), stored.size(), c.claimed, decoded)) << c.what;
        EXPECT_TRUE(decoded.empty()) << c.what;
    }
    EXPECT_LT(LargestLZ4DecodedSize(stored.size()), 0xFFFFFFF0ull);
}

TEST(CompressedSubProgramBlob, RecordsOutsideTheBytesAreNeverHandedOut)
{
    SubProgramEntryWriter writer;
    writer.U32(2).U32(20).U32(4).U32(24).U32(4000);  // the second record runs past the end
    writer.U32(0).U32(0);
    dynamic_array<uint8_t> blob;
    blob.append(writer.Bytes().data(), writer.Bytes().data() + writer.Bytes().size());
    const uint8_t* data = nullptr;
    size_t length = 0;
    EXPECT_TRUE(FindSubProgramRecord(blob, 0, data, length));
    EXPECT_FALSE(FindSubProgramRecord(blob, 1, data, length));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    dynamic_array<uint8_t> empty;
    EXPECT_FALSE(FindSubProgramRecord(empty, 0, data, length));
}

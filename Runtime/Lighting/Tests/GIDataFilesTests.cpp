/*
 * Builds small GI files byte by byte, hands them to the readers through in-memory streams, and
 * checks which blocks, sizes and failures come back. File naming and opening are tested apart from
 * that, against a temporary folder and a mounted archive. One byte builder makes the images, and
 * its fill values differ from block to block so that a misplaced read shows up as a wrong byte.
 * The tests share a fixture that requires the Geo allocator to be empty at the end, so each object
 * a reader returns has to be destroyed within its own test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/Tests/MemoryGeoStream.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"
#include "Runtime/AssetLoading/Bundles/AssetBundleFileSystem.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/GIDataReaders.h"
#include "Runtime/Lighting/GI/GIFileNames.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Leads the images made with Head. The visibility, position, texture and data buffer images have
// no magic or version and start directly with their counts.
constexpr uint32_t kMagic = 0xAD105174u;

// GI files byte by byte, as the layouts give them.
class GIFileBytes
{
public:
    GIFileBytes& U16(uint16_t value) { return Raw(&value, sizeof(value)); }
    GIFileBytes& U32(uint32_t value) { return Raw(&value, sizeof(value)); }
    GIFileBytes& I32(int32_t value) { return Raw(&value, sizeof(value)); }
    // Also used to add payload after a count field that deliberately disagrees with it.
    GIFileBytes& Fill(size_t count, uint8_t value)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    // The header bytes follow the 8 bytes of magic and version, so the first block of a 48-byte
    // header starts at offset 56.
    GIFileBytes& Head(uint32_t version, size_t headerBytes) { return U32(kMagic).U32(version).Fill(headerBytes, 0x11); }
    // A block of `length` bytes of `value`, its fields a = b = index.
    GIFileBytes& Block(uint16_t index, int32_t length, uint8_t value)
    {
        U16(index).U16(index).I32(length);
        // A negative length is still written to the length field but adds no payload; without the
        // clamp, the cast to size_t would turn -4 into an enormous fill.
        return Fill(size_t(length > 0 ? length : 0), value);
    }
    std::vector<uint8_t> bytes;

private:
    // Appends the value's memory as it lies, so fields come out in the byte order of the machine
    // running the test, without padding between them.
    GIFileBytes& Raw(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};

// The default image is 132 bytes: 8 for magic and version, 48 of header, four 8-byte block heads
// and 44 bytes of payload. The four lengths differ, so skipping a block by the wrong amount
// misaligns the ones after it.
std::vector<uint8_t> RadSystemCoreFile(uint32_t version = 36)
{
    GIFileBytes file;
    file.Head(version, 48).Block(0, 8, 0xA0).Block(1, 12, 0xA1).Block(2, 4, 0xA2).Block(3, 20, 0xA3);
    return file.bytes;
}

// Bytes 2 to 15 hold 0x12 to 0x1F, so the tail of the hash text is the same in each test and only
// the leading digits vary.
Hash128 HashStartingWith(uint8_t first, uint8_t second)
{
    Hash128 hash;
    for (int i = 0; i < 16; ++i)
        hash.bytes[i] = uint8_t(0x10 + i);
    hash.bytes[0] = first;
    hash.bytes[1] = second;
    return hash;
}

class GIDataFilesTest : public testing::Test
{
protected:
    // Runs after the test body's locals are destroyed, so what is still listed here was leaked by
    // the test or by a reader.
    void TearDown() override { EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty()); }
};
}  // namespace

// The hash text's first two digits name the sub-folder; "iws", "rsc" and "rpc" carry the
// platform after the tag.
TEST_F(GIDataFilesTest, FileNamesFollowTheHashAndTag)
{
    const std::string text = "3fa0" + std::string("1213141516171819") + "1a1b1c1d1e1f";
    EXPECT_EQ(GetGIFileName(HashStartingWith(0x3F, 0xA0), "iws"), "3f/" + text + ".iws.neo");
    const std::string vis = GetGIFileName(HashStartingWith(0x0A, 0x00), "vis");
    // Both the folder and the text keep leading zeros and lower-case digits: 0x0A gives "0a", not
    // "a" or "0A".
    EXPECT_EQ(vis.substr(0, 7), "0a/0a00");
    EXPECT_EQ(vis.substr(vis.size() - 4), ".vis");
    // Offset 35 is where the suffix begins: two folder digits, the slash and 32 hash digits.
    EXPECT_EQ(GetGIFileName(HashStartingWith(0, 0), "rpc").substr(35), ".rpc.neo");
    EXPECT_EQ(GetGIFileName(HashStartingWith(0, 0), "ecm").substr(35), ".ecm");

    // Covers the named indices, the gaps between them and values outside the range. Both -1 and 5
    // give "neo"; unnamed indices give "nil" rather than a null pointer.
    const struct
    {
        int32_t index;
        const char* name;
    } kPlatforms[] = {{-1, "neo"}, {0, "ref"}, {1, "sse"}, {2, "nil"}, {3, "ps3"}, {4, "nil"}, {5, "neo"}, {6, "nil"}, {-7, "nil"}};
    for (const auto& platform : kPlatforms)
        EXPECT_STREQ(GetGIPlatformName(platform.index), platform.name) << platform.index;
    // With no object to ask, the platform falls back to "ref", the same name as index 0.
    EXPECT_STREQ(GetInputWorkspacePlatformName(nullptr), "ref");
    EXPECT_STREQ(GetRadSystemCorePlatformName(nullptr), "ref");
    EXPECT_STREQ(GetRadProbeSetCorePlatformName(nullptr), "ref");
}

// A file in its folder opens; a missing one is reported once with its relative name, and a quiet
// open reports nothing.
TEST_F(GIDataFilesTest, OpeningReportsAMissingFileByItsRelativeName)
{
    TemporaryFolder folder;
    const std::string name = GetGIFileName(HashStartingWith(0x0A, 0x01), "vis");
    {
        // Each capture lives in its own scope, so the message from the first open cannot be
        // counted against the quiet one.
        LogCapture log;
        FileAccessor file;
        EXPECT_FALSE(OpenGIFile(file, folder.Path(), name, 0));
        EXPECT_EQ(log.CountOf("Failed opening GI file: '" + name + "'.\n"), 1u);
        EXPECT_EQ(log.Count(), 1u);
    }
    {
        LogCapture log;
        FileAccessor file;
        EXPECT_FALSE(OpenGIFile(file, folder.Path(), name, kOpenGIFileQuiet));
        EXPECT_EQ(log.Count(), 0u);
    }
    // An ofstream does not create missing folders, so the hash sub-folder has to exist first. The
    // unnamed stream closes at the end of its statement, which puts the data on disk before the
    // open below.
    std::filesystem::create_directories(folder.Child("0a"));
    std::ofstream(folder.Child(name), std::ios::binary) << "data";
    FileAccessor file;
    EXPECT_TRUE(OpenGIFile(file, folder.Path(), name, 0));
}

// A scene from an archive keeps its GI files beside it under "Lightmaps": a file missing in
// archive:/CAB/GI/Level1 is found in archive:/CAB/Lightmaps; one missing in both is reported once.
TEST_F(GIDataFilesTest, ArchiveScenesFallBackToTheirLightmapsFolder)
{
    TemporaryFolder folder;
    const std::string name = GetGIFileName(HashStartingWith(0x0A, 0x02), "vis");
    const std::string bundlePath = folder.Child("scene.bundle");
    const std::string node = "Lightmaps/" + name;
    ArchiveStorageWriter writer;
    // The calls run in this order and stop at the first failure. The node covers the 4 data bytes
    // just added, under the path the fallback is expected to look up.
    ASSERT_TRUE(writer.Open(bundlePath.c_str()) && writer.BeginBlock(false, 2, 1, 0x10000) &&
                writer.AddData("data", 4) && writer.AddNode(node.c_str(), 4, 0, 4) && writer.Finalize(nullptr));
    auto* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    ASSERT_EQ(reader->ReadHeader(bundlePath.c_str(), 0), 0);
    // The mount point is set before mounting and must match the "archive:/CAB" part of the paths
    // opened below.
    reader->SetMountPoint(GetArchiveDirectoryName("CAB"));
    {
        AssetBundleFileSystem bundles("archive:/");
        ASSERT_TRUE(bundles.MountArchive(reader));
        LogCapture log;
        FileAccessor found;
        EXPECT_TRUE(OpenGIFile(found, "archive:/CAB/GI/Level1", name, 0));
        // The failed first attempt in the level's own folder must stay silent when the fallback
        // succeeds.
        EXPECT_EQ(log.Count(), 0u);
        FileAccessor missing;
        const std::string other = GetGIFileName(HashStartingWith(0x0B, 0x02), "vis");
        EXPECT_FALSE(OpenGIFile(missing, "archive:/CAB/GI/Level1", other, 0));
        EXPECT_EQ(log.CountOf("Failed opening GI file: '" + other + "'.\n"), 1u);
        // The reader is unmounted while the file system still exists, and closed and released only
        // after that scope ends, with the label it was allocated under.
        bundles.UnmountArchive(reader);
    }
    reader->Close();
    reader->Release(kMemFile);
}

// A wrong version is refused before the header is read; the loader's flags leave blocks 1 and 3
// unread and the stream at the end.
TEST_F(GIDataFilesTest, RadSystemCoreVersionAndOptionalBlocks)
{
    MemoryGeoStream old(RadSystemCoreFile(35));
    EXPECT_EQ(ReadRadSystemCore(old, kRadSystemCoreLoaderBlocks), nullptr);
    // The stream stops right after magic and version, 4 bytes each, which shows the header was
    // left untouched.
    EXPECT_EQ(old.Tell(), 8);

    const std::vector<uint8_t> bytes = RadSystemCoreFile();
    MemoryGeoStream stream(bytes);
    Enlighten::RadSystemCore* core = ReadRadSystemCore(stream, kRadSystemCoreLoaderBlocks);
    ASSERT_NE(core, nullptr);
    // Block 3 is skipped, yet its 20 bytes must still be passed over, leaving the position at 132.
    EXPECT_EQ(stream.Tell(), int64_t(bytes.size()));
    EXPECT_EQ(core->header[0], 0x11);
    EXPECT_EQ(core->blocks[0].length, 8);
    EXPECT_EQ(static_cast<const uint8_t*>(core->blocks[0].data)[7], 0xA0);
    EXPECT_EQ(core->blocks[1].data, nullptr);
    ASSERT_NE(core->blocks[2].data, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(core->blocks[2].data)[0], 0xA2);
    EXPECT_EQ(core->blocks[2].a, 2);
    EXPECT_EQ(core->blocks[3].data, nullptr);
    EXPECT_STREQ(GetRadSystemCorePlatformName(core), "neo");
    // Two loaded blocks plus the core object itself; the skipped blocks must not cost an
    // allocation.
    EXPECT_EQ(Geo::AnsiAllocator::LiveAllocations().size(), 3u);
    Enlighten::DestroyPrecomputedObject(core);
}

// Every kind with its blocks taken as its flags say.
TEST_F(GIDataFilesTest, EveryKindReadsItsBlocks)
{
    GIFileBytes iws;
    // Block 2 is empty, so its data stays null even though all blocks are asked for, and block 4
    // must still be found after it.
    iws.Head(16, 16).Block(0, 4, 1).Block(1, 4, 2).Block(2, 0, 0).Block(3, 4, 4).Block(4, 4, 5);
    MemoryGeoStream iwsStream(iws.bytes);
    Enlighten::InputWorkspace* workspace = ReadInputWorkspace(iwsStream, kInputWorkspaceAllBlocks);
    ASSERT_NE(workspace, nullptr);
    EXPECT_NE(workspace->blocks[4].data, nullptr);
    EXPECT_EQ(workspace->blocks[2].data, nullptr);
    Enlighten::DestroyPrecomputedObject(workspace);

    GIFileBytes caw;
    caw.Head(11, 16).Block(0, 6, 9).Block(1, 2, 7).Block(2, 3, 8);
    MemoryGeoStream cawStream(caw.bytes);
    Enlighten::ClusterAlbedoWorkspaceMaterialData* albedo = ReadClusterAlbedoWorkspaceMaterialData(cawStream);
    ASSERT_NE(albedo, nullptr);
    // This reader takes no flags and leaves block 0 unread by itself. Finding the 8 at the end of
    // block 2 shows that the 6 skipped bytes were passed over correctly.
    EXPECT_EQ(albedo->blocks[0].data, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(albedo->blocks[2].data)[2], 8);
    Enlighten::DestroyPrecomputedObject(albedo);

    GIFileBytes rpc;
    rpc.Head(29, 128).Block(0, 4, 1).Block(1, 4, 2).Block(2, 4, 3).Block(3, 4, 4).Block(4, 4, 5).Block(5, 4, 6);
    MemoryGeoStream rpcStream(rpc.bytes);
    Enlighten::RadProbeSetCore* probes = ReadRadProbeSetCore(rpcStream, kRadProbeSetCoreAllBlocks);
    ASSERT_NE(probes, nullptr);
    // Even the all-blocks flags leave block 1 of this kind unread.
    EXPECT_EQ(probes->blocks[1].data, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(probes->blocks[5].data)[0], 6);
    Enlighten::DestroyPrecomputedObject(probes);

    GIFileBytes vis;
    vis.U32(3).Fill(3, 0x42);
    MemoryGeoStream visStream(vis.bytes);
    Enlighten::VisibilityData* visibility = ReadVisibilityData(visStream);
    ASSERT_NE(visibility, nullptr);
    EXPECT_EQ(visibility->length, 3u);
    Enlighten::DestroyVisibilityData(visibility);

    GIFileBytes pos;
    // Two positions of four floats each, 16 bytes apiece, make up the 32 bytes.
    pos.U32(2).Fill(32, 0);
    MemoryGeoStream posStream(pos.bytes);
    dynamic_array<Vector4f> positions(kMemTempAlloc);
    EXPECT_TRUE(ReadProbeSetPositions(posStream, positions));
    EXPECT_EQ(positions.size(), 2u);

    GIFileBytes rgb;
    // Width 2 and height 1 at 4 bytes per pixel need 8 bytes, so index 7 is the last byte of the
    // image.
    rgb.U32(2).U32(1).Fill(8, 0x7F);
    MemoryGeoStream rgbStream(rgb.bytes);
    Geo::GeoRGBXTexture texture;
    EXPECT_TRUE(ReadGITexture(rgbStream, texture));
    EXPECT_EQ(texture.GetWidth(), 2u);
    EXPECT_EQ(texture.GetPixels()[7], 0x7F);
}

// Lengths and counts from the file are checked before anything is allocated: negative or beyond
// the bytes left, the read fails and leaves nothing allocated.
TEST_F(GIDataFilesTest, CorruptLengthsAndCountsFailWithoutAllocating)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*read)(Geo::IGeoStream&);
    };
    auto readCore = [](Geo::IGeoStream& s) {
        Enlighten::RadSystemCore* core = ReadRadSystemCore(s, kRadSystemCoreLoaderBlocks);
        // Runs on failure too, so the destroy call has to accept the null pointer a refused file
        // yields.
        Enlighten::DestroyPrecomputedObject(core);
        return core != nullptr;
    };
    auto readVisibility = [](Geo::IGeoStream& s) {
        Enlighten::VisibilityData* data = ReadVisibilityData(s);
        Enlighten::DestroyVisibilityData(data);
        return data != nullptr;
    };
    auto readPositions = [](Geo::IGeoStream& s) {
        dynamic_array<Vector4f> positions(kMemTempAlloc);
        return ReadProbeSetPositions(s, positions);
    };
    auto readTexture = [](Geo::IGeoStream& s) {
        Geo::GeoRGBXTexture texture;
        return ReadGITexture(s, texture);
    };
    std::vector<uint8_t> truncated = RadSystemCoreFile();
    // Block 3 declares 20 bytes but only 15 remain. The loader flags skip that block, so the
    // length check has to cover skipped blocks as well.
    truncated.resize(truncated.size() - 5);
    GIFileBytes negative, huge, skippedHuge, visHuge, posHuge, rgbHuge;
    negative.Head(36, 48).Block(0, -4, 0);
    // Block 1 starts its payload at offset 72; adding 0x7FFFFFF0 to that overflows a signed 32-bit
    // position, so a careless end check would see a negative number.
    huge.Head(36, 48).Block(0, 0, 0).U16(1).U16(1).I32(0x7FFFFFF0);
    skippedHuge.Head(36, 48).Block(0, 4, 0).U16(1).U16(1).I32(1000);
    visHuge.U32(0xFFFFFFF0u).Fill(4, 0);
    // At 16 bytes per position this count needs 0x100000000 bytes, which wraps to 0 in 32 bits and
    // would then seem to fit.
    posHuge.U32(0x10000000u).Fill(16, 0);
    // In 32 bits the two sides multiply to 1, giving 4 bytes, exactly what follows; only a check
    // that cannot wrap refuses it.
    rgbHuge.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).Fill(4, 0);
    const Case cases[] = {
        {"truncated core", truncated, readCore},
        {"negative block length", negative.bytes, readCore},
        {"block beyond the file", huge.bytes, readCore},
        {"skipped block beyond the file", skippedHuge.bytes, readCore},
        {"visibility beyond the file", visHuge.bytes, readVisibility},
        {"positions beyond the file", posHuge.bytes, readPositions},
        {"texture beyond the file", rgbHuge.bytes, readTexture},
        {"empty file", {}, readCore},
    };
    for (const Case& c : cases)
    {
        MemoryGeoStream stream(c.bytes);
        EXPECT_FALSE(c.read(stream)) << c.what;
        // Checked after each case, so a leak is reported under the name of the input that caused
        // it.
        EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty()) << c.what;
    }
}

// "ecm": an empty size loads with no values; negative sizes and sizes beyond the file fail; a
// whole image reads its values.
TEST_F(GIDataFilesTest, DataBuffersCheckTheirSize)
{
    // A zero-sized buffer is a valid object, and the same one is reused for the reads that follow.
    GIDataBuffer* buffer = GIDataBuffer::Create(0, 0);
    ASSERT_NE(buffer, nullptr);
    GIFileBytes empty;
    empty.I32(0).I32(7);
    MemoryGeoStream emptyStream(empty.bytes);
    EXPECT_TRUE(buffer->Read(emptyStream));
    EXPECT_EQ(buffer->values, nullptr);
    EXPECT_EQ(buffer->height, 7);

    GIFileBytes negative, tooBig, whole;
    // The product of -2 and -3 is a positive 6, so each side's sign matters, not just that of the
    // product.
    negative.I32(-2).I32(-3);
    // 0x10000 times 0x10000 wraps to 0 in 32 bits and would pass for an empty image.
    tooBig.I32(0x10000).I32(0x10000).Fill(16, 0);
    whole.I32(2).I32(2).U32(1).U32(2).U32(3).U32(4);
    MemoryGeoStream negativeStream(negative.bytes), tooBigStream(tooBig.bytes), wholeStream(whole.bytes);
    EXPECT_FALSE(buffer->Read(negativeStream));
    EXPECT_FALSE(buffer->Read(tooBigStream));
    EXPECT_EQ(buffer->values, nullptr);
    // A refused read must leave the buffer usable: this one succeeds after two failures.
    EXPECT_TRUE(buffer->Read(wholeStream));
    ASSERT_NE(buffer->values, nullptr);
    EXPECT_EQ(static_cast<const uint32_t*>(buffer->values)[3], 4u);
    GIDataBuffer::Destroy(buffer);
    EXPECT_EQ(GIDataBuffer::Create(-1, 4), nullptr);
}

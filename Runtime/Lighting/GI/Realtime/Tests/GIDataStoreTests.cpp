#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/Realtime/Tests/KitAllocations.h"
#include "Runtime/Lighting/GI/Realtime/GIDataStore.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GIDataFileBuilder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
class GIDataStoreTest : public testing::Test
{
protected:
    void TearDown() override
    {
        m_Store.reset();
        EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty());
    }

    GIDataStore& Store() { return *m_Store; }

    TemporaryFolder m_Folder;
    GIDataFileBuilder m_Files{m_Folder.Path()};
    std::unique_ptr<GIDataStore> m_Store = std::make_unique<GIDataStore>();
};

}  // namespace

TEST_F(GIDataStoreTest, ASystemLoadsItsCoreDirectionalityAndEmissionAsPending)
{
    const Hash128 hash = MakeTestHash(0x11);
    m_Files.WriteSystem(hash, 3, 2);
    LogCapture log;
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), hash));
    EXPECT_EQ(log.Count(), 0u);
    RadiosityData* data = Store().FindSystemData(hash);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->system, nullptr);
    ASSERT_NE(data->rgb, nullptr);
    EXPECT_EQ(data->rgb->GetWidth(), 3u);
    ASSERT_NE(data->ecm, nullptr);
    EXPECT_EQ(data->ecm->width, 4);
    EXPECT_NE(Store().GetPendingSystems().Find(hash), nullptr);
    EXPECT_EQ(Store().GetCommittedSystems().Size(), 0u);
}

// A system record is whole in its three files or absent.
TEST_F(GIDataStoreTest, ASystemWithoutItsDirectionalityLeavesNothing)
{
    const Hash128 hash = MakeTestHash(0x12);
    m_Files.WriteSystem(hash, 2, 2);
    m_Files.Delete(hash, "rgb");
    LogCapture log;
    EXPECT_FALSE(Store().LoadSystem(m_Folder.Path(), hash));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Store().FindSystemData(hash), nullptr);
    EXPECT_EQ(Store().GetPendingSystems().Size(), 0u);
    EXPECT_EQ(CountLiveKitAllocations("RadSystemCore"), 0u);
}

TEST_F(GIDataStoreTest, EmptyEmissionAndNoProbePositionsLoad)
{
    const Hash128 system = MakeTestHash(0x13);
    m_Files.WriteSystem(system, 2, 2);
    m_Files.Write(system, "ecm", m_Files.Emission(0, 7));
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), system));
    EXPECT_EQ(Store().FindSystemData(system)->ecm->values, nullptr);

    const Hash128 probes = MakeTestHash(0x14);
    m_Files.WriteProbeSet(probes, 0);
    ASSERT_TRUE(Store().LoadProbeSet(m_Folder.Path(), probes));
    ProbeSetData* data = Store().FindProbeSetData(probes);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->positions, nullptr);
    EXPECT_TRUE(data->positions->empty());
    EXPECT_EQ(CountLiveKitAllocations("ProbeSetPositions"), 1u);
}

TEST_F(GIDataStoreTest, TheSameHashLoadedTwiceKeepsOneRecord)
{
    const Hash128 hash = MakeTestHash(0x15);
    m_Files.WriteSystem(hash, 2, 2);
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), hash));
    const size_t liveAfterOneLoad = Geo::AnsiAllocator::LiveAllocations().size();
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), hash));
    EXPECT_EQ(Store().GetSystemRecordCount(), 1u);
    EXPECT_EQ(Store().GetPendingSystems().Size(), 1u);
    EXPECT_EQ(CountLiveKitAllocations("RadSystemCore"), 1u);
    EXPECT_EQ(Geo::AnsiAllocator::LiveAllocations().size(), liveAfterOneLoad);
}

// Missing files are quiet; a file that is there but unreadable names its path.
TEST_F(GIDataStoreTest, AnUnreadableFileIsLoggedWithItsPath)
{
    const Hash128 hash = MakeTestHash(0x16);
    m_Files.WriteSystem(hash, 2, 2);
    std::vector<uint8_t> truncated = m_Files.RadSystemCore(hash, 2, 2, 4, 4);
    truncated.resize(truncated.size() - 3);
    const std::string path = m_Files.Write(hash, "rsc", truncated);
    LogCapture log;
    EXPECT_FALSE(Store().LoadSystem(m_Folder.Path(), hash));
    EXPECT_EQ(log.CountOf("Failed reading from: '" + path + "'.\n"), 1u);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(Store().GetSystemRecordCount(), 0u);

    // An oversized emission image fails its read and takes the rest of the system with it.
    const Hash128 other = MakeTestHash(0x17);
    m_Files.WriteSystem(other, 2, 2);
    GIBytes oversized;
    oversized.Put<int32_t>(0x10000).Put<int32_t>(0x10000).Fill(64, 0);
    const std::string emission = m_Files.Write(other, "ecm", oversized.bytes);
    EXPECT_FALSE(Store().LoadSystem(m_Folder.Path(), other));
    EXPECT_EQ(log.CountOf("Failed reading from: '" + emission + "'.\n"), 1u);
    EXPECT_EQ(Store().FindSystemData(other), nullptr);
}

TEST_F(GIDataStoreTest, CommitThenDropRemovesWhatIsNoLongerWanted)
{
    const Hash128 kept = MakeTestHash(0x21);
    const Hash128 dropped = MakeTestHash(0x22);
    const Hash128 probes = MakeTestHash(0x23);
    m_Files.WriteSystem(kept, 2, 2);
    m_Files.WriteSystem(dropped, 2, 2);
    m_Files.WriteProbeSet(probes, 3);
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), kept));
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), dropped));
    ASSERT_TRUE(Store().LoadProbeSet(m_Folder.Path(), probes));
    EXPECT_EQ(Store().FindProbeSetData(probes)->positions->size(), 3u);
    Store().Commit();
    EXPECT_EQ(Store().GetPendingSystems().Size(), 0u);
    EXPECT_EQ(Store().GetCommittedSystems().Size(), 2u);
    EXPECT_EQ(Store().GetCommittedProbeSets().Size(), 1u);

    GIDataStore::HashSet wanted;
    wanted.Append({kept});
    Store().DropUnwantedSystems(wanted);
    Store().DropUnwantedProbeSets(wanted);
    EXPECT_NE(Store().FindSystemData(kept), nullptr);
    EXPECT_EQ(Store().FindSystemData(dropped), nullptr);
    EXPECT_EQ(Store().FindProbeSetData(probes), nullptr);
    EXPECT_EQ(Store().GetCommittedSystems().Size(), 1u);
    EXPECT_EQ(Store().GetCommittedProbeSets().Size(), 0u);
    EXPECT_EQ(CountLiveKitAllocations("RadSystemCore"), 1u);
    EXPECT_EQ(CountLiveKitAllocations("RadProbeSetCore"), 0u);
}

// The albedo resources need the input workspace, the core and the material data; without them
// the accessors make nothing.
TEST_F(GIDataStoreTest, AlbedoResourcesAreMadeOnFirstUseOnlyWithTheirInputs)
{
    const Hash128 hash = MakeTestHash(0x31);
    m_Files.WriteSystem(hash, 2, 2);
    ASSERT_TRUE(Store().LoadSystem(m_Folder.Path(), hash));
    RadiosityData* data = Store().FindSystemData(hash);
    EXPECT_EQ(data->GetAlbedoBuffer(), nullptr);
    EXPECT_EQ(CountLiveKitAllocations("albedoBuffer"), 0u);

    GIBytes workspace;
    workspace.Put<uint32_t>(0xAD105174u).Put<uint32_t>(16).Fill(16, 0);
    workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(28 * 3).Fill(28 * 3, 0);
    for (int block = 1; block < 5; ++block)
        workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
    m_Files.Write(hash, "iws", workspace.bytes);
    GIBytes material;
    material.Put<uint32_t>(0xAD105174u).Put<uint32_t>(11).Fill(16, 0);
    material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
    material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(12).Fill(12, 0);
    material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(32).Fill(32, 0);
    m_Files.Write(hash, "caw", material.bytes);
    ASSERT_TRUE(Store().LoadInputWorkspace(m_Folder.Path(), hash));
    ASSERT_TRUE(Store().LoadMaterialData(m_Folder.Path(), hash));

    EXPECT_EQ(data->PeekAlbedoTextureData(), nullptr);
    uint8_t* albedo = data->GetAlbedoTextureData();
    ASSERT_NE(albedo, nullptr);
    EXPECT_EQ(data->PeekAlbedoTextureData(), albedo);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(data->GetAlbedoTextureSize(width, height));
    EXPECT_EQ(width * height, 16);
    EXPECT_TRUE(std::all_of(albedo, albedo + width * height * 4, [](uint8_t b) { return b == 0; }));
    EXPECT_NE(data->GetEmissiveBuffer(), nullptr);
    EXPECT_NE(data->GetDynamicMaterialWorkspace(), nullptr);
    for (const char* description : {"dynamicMaterialWorkspace", "albedoBuffer", "emissiveBuffer",
                                    "albedoTextureData", "emissiveTextureData"})
        EXPECT_EQ(CountLiveKitAllocations(description), 1u) << description;

    Store().RemoveSystem(hash);
    EXPECT_EQ(CountLiveKitAllocations("albedoBuffer"), 0u);
    EXPECT_EQ(CountLiveKitAllocations("InputWorkspace"), 0u);
}

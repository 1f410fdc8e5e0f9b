/*
 * Drives EnlightenRuntimeManager::SyncSystems from files to kit. A test writes GI data into a
 * temporary folder, names what the scene wants through the scene mapping or the light probes, and
 * synchronises; the manager then loads, adds and removes until its live sets match. Results are
 * read from the manager's live sets and data store, from the kit after a flush, and from the
 * captured log. Tests often delete the files between two calls, so that any further read would
 * show up as a logged failure.
 */
#include <gtest/gtest.h>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GIDataFileBuilder.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// Differs from the -1 that the tests expect after an add or a removal, so the two outcomes cannot
// be confused.
constexpr int32_t kUntouchedCounters = 5;

// The lightmap settings of loaded scenes whose real-time systems share one 64-texel atlas, and
// the GI folder their data is read from.
class GISceneSyncTest : public testing::Test
{
protected:
    GISceneSyncTest()
    {
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = 64;
        atlas.atlasHash = MakeTestHash(0xA7);
        Mapping().m_SystemAtlases.push_back(atlas);
    }
    EnlightenSceneMapping& Mapping() { return m_Settings->GetEnlightenSceneMapping(); }

    // A system placed in the atlas whose input GUID is the GUID its "rsc" stores.
    Hash128 AddMappedSystem(uint64_t id, int32_t x)
    {
        EnlightenSystemInformation system;
        system.atlasOffsetX = x;
        system.inputSystemHash = MakeTestHash(id);
        system.radiositySystemHash = MakeTestHash(id);
        Mapping().m_Systems.push_back(system);
        // The one hash serves three ways: it names the data files, identifies the data in the
        // manager's store, and becomes the kit's GUID through ToGeoGuid.
        return system.radiositySystemHash;
    }

    // Adds the "iws", "vis" and "caw" files to what WriteSystem puts down, with zeroed contents of
    // plausible size. inputPoints sets only how many sample points "iws" holds.
    void WriteCompleteSystem(const Hash128& hash, int32_t inputPoints = 1)
    {
        m_Files.WriteSystem(hash, 8, 8);
        GIBytes workspace;
        workspace.Put<uint32_t>(0xAD105174u).Put<uint32_t>(16).Fill(16, 0);
        // A block is two 16-bit values, a byte count and that many bytes. One point takes 28 bytes
        // (six floats and two 16-bit coordinates), so 10 points make a block of 280.
        workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(28 * inputPoints).Fill(size_t(28 * inputPoints), 0);
        // The four blocks after the points are empty, but their headers still have to be there.
        for (int block = 1; block < 5; ++block)
            workspace.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
        m_Files.Write(hash, "iws", workspace.bytes);
        GIBytes visibility;
        // The leading number counts bytes, not factors: 4 bytes are one float, here a form factor
        // of 0.
        visibility.Put<uint32_t>(4).Put<float>(0.0f);
        m_Files.Write(hash, "vis", visibility.bytes);
        GIBytes material;
        material.Put<uint32_t>(0xAD105174u).Put<uint32_t>(11).Fill(16, 0);
        // Three blocks follow the header, with 0, 4 and 16 bytes: nothing, one 32-bit instance
        // index, and one 16-byte instance hash.
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(0);
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(4).Fill(4, 0);
        material.Put<uint16_t>(0).Put<uint16_t>(0).Put<int32_t>(16).Fill(16, 0);
        m_Files.Write(hash, "caw", material.bytes);
    }

    // Called after a synchronisation, so that loading the system a second time would fail and be
    // logged.
    void DeleteSystemFiles(const Hash128& hash)
    {
        for (const char* tag : {"rsc", "rgb", "ecm", "iws", "vis", "caw"})
            m_Files.Delete(hash, tag);
    }

    // The kit runs its commands from a queue, so the count is only meaningful once the queue has
    // been flushed.
    size_t KitSystemCount()
    {
        m_Manager.GetUpdateManager()->FlushAndWait();
        return m_Manager.GetUpdateManager()->GetSystemCount();
    }

    void MarkCounters() { m_Manager.GetUpdateManager()->SetUpdateCounters(kUntouchedCounters); }
    int32_t Counters()
    {
        m_Manager.GetUpdateManager()->FlushAndWait();
        return m_Manager.GetUpdateManager()->GetUpdateCounters();
    }

    // The order of these members matters. m_Files needs the path of m_Folder and m_Settings needs
    // m_Current, so each follows its source; m_Manager comes last and is therefore destroyed
    // first, while the settings and the log still exist.
    ScopedProcessorCount m_Processors{8};
    LogCapture m_Log;
    TemporaryFolder m_Folder;
    GIDataFileBuilder m_Files{m_Folder.Path()};
    CurrentLightmapSettings m_Current;
    LightmapSettings* m_Settings = m_Current.Get();
    EnlightenRuntimeManager m_Manager;
};
}  // namespace

TEST_F(GISceneSyncTest, EachWantedSystemIsLoadedAndAddedOnceAndItsAtlasPublished)
{
    const Hash128 first = AddMappedSystem(1, 0);
    const Hash128 second = AddMappedSystem(2, 8);
    // The first system is listed twice, giving three entries in the mapping but only two different
    // hashes; the live set and the kit must both end at 2.
    Mapping().m_Systems.push_back(Mapping().m_Systems[0]);
    WriteCompleteSystem(first);
    WriteCompleteSystem(second);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    // The streamed message is evaluated only when the check fails, which means there is at least
    // one entry, so indexing the first one is valid.
    EXPECT_EQ(m_Log.Count(), 0u) << m_Log.Entries()[0].message;
    EXPECT_EQ(m_Manager.GetLiveSystems().Size(), 2u);
    EXPECT_EQ(KitSystemCount(), 2u);
    EXPECT_EQ(Counters(), -1);
    // The kit knows systems by GUID and the data store by hash; this lookup leads from the first
    // back to the second.
    EXPECT_EQ(m_Manager.FindDataHash(ToGeoGuid(first)), first);
    ASSERT_EQ(m_Manager.GetAtlases().size(), 1u);
    EXPECT_EQ(m_Manager.GetAtlases().begin()->second->useCount.load(), 4);
    const AtlasTextures& atlas = *m_Manager.GetAtlases().begin()->second;
    const RealtimeAtlasTextureIDs triple = m_Settings->GetRealtimeAtlasTextureIDs(0);
    for (int slot = 0; slot < 3; ++slot)
    {
        // The atlas stores object instance IDs while the settings hand out texture IDs, so each
        // slot is resolved to its texture before the two are compared.
        Texture2D* texture = PPtr<Texture2D>(atlas.texture[slot]).Dereference();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(triple.textures[slot], texture->GetTextureID());
    }
}

TEST_F(GISceneSyncTest, EqualWantedAndLiveSetsQueueNothing)
{
    const Hash128 hash = AddMappedSystem(1, 0);
    WriteCompleteSystem(hash);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    MarkCounters();
    // Wanted and live sets both hold just this hash, so the second call finds no difference to act
    // on. An add or a removal would turn the marker into -1.
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(Counters(), kUntouchedCounters);
    EXPECT_EQ(KitSystemCount(), 1u);
}

// A wanted system without data is tried again, and reported again, at every synchronisation;
// the failed add still makes every object update.
TEST_F(GISceneSyncTest, ASystemWithoutDataIsReportedAtEverySynchronisation)
{
    const Hash128 hash = AddMappedSystem(3, 0);
    const std::string hex = Hash128ToHexString(hash.bytes);
    // The two messages spell the hash differently: the load failure puts "0x" before the digits
    // and the add failure does not.
    const std::string failedLoad = "Failed loading Enlighten system data for hash: 0x" + hex;
    const std::string missing = "Error adding Enlighten system data: " + hex + ". RadiosityData is missing.";
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    MarkCounters();
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(m_Log.CountOf(failedLoad), 2u);
    EXPECT_EQ(m_Log.CountOf(missing), 2u);
    // Each synchronisation: the load, the add, and the atlas left without output.
    ASSERT_EQ(m_Log.Entries().size(), 6u);
    EXPECT_EQ(m_Log.Entries()[0].message, failedLoad);
    EXPECT_EQ(m_Log.Entries()[1].message, missing);
    EXPECT_EQ(Counters(), -1);
    // A failed add never enters the live set. The system therefore still counts as wanted but not
    // live, which is why the next call tries it again.
    EXPECT_TRUE(m_Manager.GetLiveSystems().Empty());
    EXPECT_TRUE(m_Log.ContainsSubstring("GI output for inputsystem: " + hex));
}

// Unloading the scene empties the mapping: its systems leave the kit, their data is freed, and
// with the files gone nothing is reported, since nothing is read.
TEST_F(GISceneSyncTest, AnUnloadRemovesTheScenesSystemsAndFreesTheirData)
{
    const Hash128 hash = AddMappedSystem(1, 0);
    WriteCompleteSystem(hash);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    // The ID is taken while the atlas still exists; afterwards it is the only way left to ask
    // whether the texture object was destroyed.
    const int32_t texture = m_Manager.GetAtlases().begin()->second->texture[0];
    DeleteSystemFiles(hash);
    Mapping().m_Systems.clear();
    Mapping().m_SystemAtlases.clear();
    MarkCounters();
    // With both lists cleared nothing is wanted, so the live system is the whole difference and
    // this call has only removals to make.
    m_Manager.SyncSystems("");
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_TRUE(m_Manager.GetLiveSystems().Empty());
    EXPECT_EQ(m_Manager.GetDataStore().GetSystemRecordCount(), 0u);
    EXPECT_EQ(KitSystemCount(), 0u);
    EXPECT_EQ(Counters(), -1);
    // The synchronisation has already taken the system out of the kit and the store; the atlas and
    // its textures are expected to be gone only after this Update.
    m_Manager.Update();
    EXPECT_TRUE(m_Manager.GetAtlases().empty());
    EXPECT_EQ(PPtr<Texture2D>(texture).Dereference(), nullptr);
}

// A new worker count replaces the update manager, and the systems come back from the data held,
// not from the files.
TEST_F(GISceneSyncTest, ARecreatedUpdateManagerGetsEverySystemAgainWithoutReading)
{
    const Hash128 hash = AddMappedSystem(1, 0);
    WriteCompleteSystem(hash);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    DeleteSystemFiles(hash);
    // The fixture pins the processor count to 8, so 2 workers are a quarter of them, and the usage
    // of 50 percent set next gives 8 x 50 / 100 = 4.
    EXPECT_EQ(m_Manager.GetWorkerCount(), 2);
    m_Settings->SetRuntimeCPUUsage(50);
    // Update alone notices the changed worker count; no synchronisation is called. KitSystemCount
    // asks for the update manager afresh, so what it counts is the replacement's systems.
    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetWorkerCount(), 4);
    EXPECT_EQ(KitSystemCount(), 1u);
    EXPECT_EQ(m_Manager.GetLiveSystems().Size(), 1u);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(GISceneSyncTest, DestroyingTheManagerWithLiveSystemsFreesEverything)
{
    int32_t texture = 0;
    {
        // A second manager beside the fixture's one, so that its destructor runs at the closing
        // brace with a system still live. No Update or emptying synchronisation comes first, so
        // the destructor has to free the atlas textures by itself.
        EnlightenRuntimeManager manager;
        const Hash128 hash = AddMappedSystem(1, 0);
        WriteCompleteSystem(hash);
        manager.SyncSystems(m_Folder.Path().c_str());
        texture = manager.GetAtlases().begin()->second->texture[0];
    }
    // The ID was copied out of the scope above; resolving it to null shows that the texture died
    // with the manager.
    EXPECT_EQ(PPtr<Texture2D>(texture).Dereference(), nullptr);
    EXPECT_EQ(m_Log.Count(), 0u);
}

namespace
{
// Light probes listing probe sets of the given sizes one after another.
LightProbes* MakeLightProbes(const std::vector<std::pair<Hash128, int32_t>>& sets)
{
    // The caller owns the returned object and has to detach it from the lightmap settings before
    // deleting it.
    auto* probes =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    LightProbeData data;
    int32_t offset = 0;
    for (const auto& set : sets)
    {
        ProbeSetIndex index;
        index.m_Hash = set.first;
        index.m_Offset = offset;
        index.m_Size = set.second;
        data.m_ProbeSets.push_back(index);
        // Each set starts where the previous one ends: sizes 300 and 2 get offsets 0 and 300, and
        // the final offset of 302 is the total probe count.
        offset += set.second;
    }
    // Positions and coefficients are sized to the same total, so every probe named by a set has an
    // entry in both.
    data.m_Positions.resize(size_t(offset));
    LabeledVector<SphericalHarmonicsL2> coefficients{LabeledStlAllocator<SphericalHarmonicsL2>(kMemGI)};
    coefficients.resize(size_t(offset));
    probes->SetData(data, coefficients);
    return probes;
}

bool ProbesHoldTheMean(const RealtimeProbeRecord* records, size_t first, size_t count, const float mean[3])
{
    for (size_t probe = first; probe < first + count; ++probe)
        for (int channel = 0; channel < 3; ++channel)
        {
            // A record holds four coefficients per channel, so red starts at 0, green at 4 and
            // blue at 8. The first is the constant term and must equal the mean exactly; a flat
            // environment leaves the other three at 0.
            const float* coefficients = records[probe].coefficients + channel * 4;
            if (coefficients[0] != mean[channel] || coefficients[1] != 0.0f || coefficients[2] != 0.0f ||
                coefficients[3] != 0.0f)
                return false;
        }
    return true;
}
}  // namespace

TEST_F(GISceneSyncTest, ProbeSetsWriteTheEnvironmentMeanIntoTheLightProbesOutputs)
{
    const Hash128 hash = MakeTestHash(0x51);
    m_Files.WriteProbeSet(hash, 3);
    LightProbes* probes = MakeLightProbes({{hash, 3}});
    m_Settings->SetLightProbes(probes);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(m_Log.Count(), 0u);
    ASSERT_EQ(m_Manager.GetProbeOutputs().size(), 3u);
    // The light probes point straight at the manager's own array, so what the kit writes is
    // visible through them without a copy.
    EXPECT_EQ(probes->GetRealtimeProbeOutput(), m_Manager.GetProbeOutputs().data());
    EXPECT_EQ(m_Manager.GetLiveProbeSets().Size(), 1u);

    // The first update takes away the environment there is none of; then the kit gets one.
    m_Manager.Update();
    const float mean[3] = {0.25f, 0.5f, 0.75f};
    m_Manager.GetUpdateManager()->EnqueueSetEnvironmentMean(mean[0], mean[1], mean[2]);
    // The mean has to be in the kit before the next Update, whose pass writes it into the outputs;
    // the second flush lets that pass finish before the records are read.
    m_Manager.GetUpdateManager()->FlushAndWait();
    m_Manager.Update();
    m_Manager.GetUpdateManager()->FlushAndWait();
    EXPECT_TRUE(ProbesHoldTheMean(probes->GetRealtimeProbeOutput(), 0, 3, mean));
    // Detaching comes before the deletion, and the synchronisation after it drops the probe set,
    // its data and the output array.
    m_Settings->SetLightProbes(nullptr);
    m_Manager.SyncSystems("");
    EXPECT_TRUE(m_Manager.GetProbeOutputs().empty());
    EXPECT_EQ(m_Manager.GetDataStore().GetProbeSetRecordCount(), 0u);
    DeleteObject(probes);
}

// Growing the probe outputs moves them: the live probe set is added again over the new memory,
// so the passes that follow never write into the old (checked under AddressSanitizer).
TEST_F(GISceneSyncTest, GrowingTheProbeOutputsPointsLiveProbeSetsAtTheirNewMemory)
{
    const Hash128 first = MakeTestHash(0x51);
    const Hash128 second = MakeTestHash(0x52);
    m_Files.WriteProbeSet(first, 2);
    m_Files.WriteProbeSet(second, 300);
    LightProbes* small = MakeLightProbes({{first, 2}});
    m_Settings->SetLightProbes(small);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    const RealtimeProbeRecord* before = m_Manager.GetProbeOutputs().data();

    // The new table lists the 300-probe set first, so the small set moves from offset 0 to offset
    // 300: both its base address and its place within the array change.
    LightProbes* large = MakeLightProbes({{second, 300}, {first, 2}});
    m_Settings->SetLightProbes(large);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    ASSERT_EQ(m_Manager.GetProbeOutputs().size(), 302u);
    EXPECT_NE(m_Manager.GetProbeOutputs().data(), before);
    EXPECT_EQ(m_Manager.GetLiveProbeSets().Size(), 2u);
    m_Manager.Update();
    const float mean[3] = {1.0f, 2.0f, 3.0f};
    m_Manager.GetUpdateManager()->EnqueueSetEnvironmentMean(mean[0], mean[1], mean[2]);
    // Several passes run in turn, so a kit still holding the old address would keep writing to it,
    // and probes 300 and 301 would miss the mean.
    for (int pass = 0; pass < 3; ++pass)
    {
        m_Manager.GetUpdateManager()->FlushAndWait();
        m_Manager.Update();
    }
    m_Manager.GetUpdateManager()->FlushAndWait();
    EXPECT_TRUE(ProbesHoldTheMean(large->GetRealtimeProbeOutput(), 0, 302, mean));
    EXPECT_EQ(m_Log.Count(), 0u);
    m_Settings->SetLightProbes(nullptr);
    m_Manager.SyncSystems("");
    DeleteObject(small);
    DeleteObject(large);
}

TEST_F(GISceneSyncTest, DebugTexturesTakeTheirSizeFromTheSystemsData)
{
    const Hash128 hash = AddMappedSystem(1, 0);
    WriteCompleteSystem(hash, 10);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    const Geo::GeoGuid guid = ToGeoGuid(hash);
    // Ten points do not fit 3 x 3 = 9 texels, so input lighting takes 3 x 4 = 12. The output types
    // take the system's 8 x 8 output, and so does kGIDebugNone; albedo and the out-of-list type 5
    // are refused.
    struct Case
    {
        int32_t textype;
        bool made;
        int32_t width;
        int32_t height;
    } const kCases[] = {{kGIDebugInputLighting, true, 3, 4}, {kGIDebugIrradiance, true, 8, 8},
                        {kGIDebugNone, true, 8, 8},          {kGIDebugAlbedo, false, 0, 0},
                        {5, false, 0, 0}};
    for (const Case& c : kCases)
    {
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(GetGIDebugTextureSize(m_Manager, guid, c.textype, width, height), c.made) << c.textype;
        if (c.made)
        {
            EXPECT_EQ(width, c.width) << c.textype;
            EXPECT_EQ(height, c.height) << c.textype;
        }
    }
    int32_t width = 0;
    int32_t height = 0;
    // A system the manager does not hold is refused even for a type that works for a loaded one.
    EXPECT_FALSE(GetGIDebugTextureSize(m_Manager, ToGeoGuid(MakeTestHash(99)), kGIDebugIrradiance, width, height));
}

// A debug texture is kept until its hash changes: after uploaded output for the output types,
// never for another system's or another type's texture.
TEST_F(GISceneSyncTest, TheDebugTextureHashChangesWithUploadedOutputAndDiffersByTypeAndSystem)
{
    const Hash128 hash = AddMappedSystem(1, 0);
    WriteCompleteSystem(hash);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    const Geo::GeoGuid guid = ToGeoGuid(hash);
    const Hash128 irradiance = GetGIDebugTextureHash(m_Manager, guid, kGIDebugIrradiance);
    const Hash128 albedo = GetGIDebugTextureHash(m_Manager, guid, kGIDebugAlbedo);
    EXPECT_FALSE(irradiance == albedo);
    EXPECT_FALSE(irradiance == GetGIDebugTextureHash(m_Manager, guid, kGIDebugDirectionality));
    // System 2 was never mapped or loaded, yet asking for its hash is valid and gives a different
    // one.
    EXPECT_FALSE(irradiance == GetGIDebugTextureHash(m_Manager, ToGeoGuid(MakeTestHash(2)), kGIDebugIrradiance));
    EXPECT_TRUE(irradiance == GetGIDebugTextureHash(m_Manager, guid, kGIDebugIrradiance));
    // The new atlas textures are uploaded by the first update.
    m_Manager.Update();
    EXPECT_FALSE(irradiance == GetGIDebugTextureHash(m_Manager, guid, kGIDebugIrradiance));
    // Albedo is not an output type, so the upload that changed the irradiance hash leaves this one
    // alone.
    EXPECT_TRUE(albedo == GetGIDebugTextureHash(m_Manager, guid, kGIDebugAlbedo));
}

// Every system of the atlas brings its directionality into the shared texture at its own
// offset; the rest of the atlas stays clear.
TEST_F(GISceneSyncTest, EachSystemsDirectionalityIsCopiedAtItsAtlasOffset)
{
    const Hash128 first = AddMappedSystem(1, 0);
    const Hash128 second = AddMappedSystem(2, 16);
    // AddMappedSystem sets only x, so y is written here. The second 8 x 8 system then covers
    // columns 16 to 23 and rows 24 to 31.
    Mapping().m_Systems[1].atlasOffsetY = 24;
    WriteCompleteSystem(first);
    WriteCompleteSystem(second);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    ASSERT_EQ(m_Manager.GetAtlases().size(), 1u);
    Texture2D* directionality = PPtr<Texture2D>(m_Manager.GetAtlases().begin()->second->texture[2]).Dereference();
    ASSERT_NE(directionality, nullptr);
    ImageReference image;
    ASSERT_TRUE(directionality->GetImageReference(0, 0, image));
    // Rows are stepped by rowBytes, not by width, and a texel takes four bytes: the first byte of
    // (23, 31) lies at 31 x rowBytes + 92.
    auto texel = [&](int x, int y) { return image.data[size_t(y) * size_t(image.rowBytes) + size_t(x) * 4]; };
    // First and last texels of each system are checked along with neighbours just outside: column
    // 8 beside the first, row 23 and column 24 beside the second. No Update comes before, so the
    // copy is part of the synchronisation.
    EXPECT_EQ(texel(0, 0), 0x80);
    EXPECT_EQ(texel(7, 7), 0x80);
    EXPECT_EQ(texel(8, 0), 0);
    EXPECT_EQ(texel(16, 24), 0x80);
    EXPECT_EQ(texel(23, 31), 0x80);
    EXPECT_EQ(texel(16, 23), 0);
    EXPECT_EQ(texel(24, 24), 0);
}

// Light probes whose table cannot hold the probe set (it lists fewer probes than the set has)
// leave it out of the kit without a word; its data stays wanted, and once the table fits the
// set is added from the data held, reading nothing.
TEST_F(GISceneSyncTest, AProbeSetTheLightProbesTableCannotHoldIsSkippedSilentlyAndStaysWanted)
{
    const Hash128 hash = MakeTestHash(0x53);
    m_Files.WriteProbeSet(hash, 4);
    LightProbes* tooSmall = MakeLightProbes({{hash, 2}});
    m_Settings->SetLightProbes(tooSmall);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_TRUE(m_Manager.GetLiveProbeSets().Empty());
    // The data is loaded and committed although the set is not live. Keeping these two states
    // apart is what lets the later call add the set with its files gone.
    EXPECT_NE(m_Manager.GetDataStore().GetCommittedProbeSets().Find(hash), nullptr);
    m_Manager.GetUpdateManager()->FlushAndWait();
    EXPECT_EQ(m_Manager.GetUpdateManager()->GetProbeSetCount(), 0u);

    m_Files.Delete(hash, "rpc");
    m_Files.Delete(hash, "pos");
    // The table now has room for all 4 probes, and since the files were deleted above, only the
    // committed data can supply the set.
    LightProbes* fitting = MakeLightProbes({{hash, 4}});
    m_Settings->SetLightProbes(fitting);
    m_Manager.SyncSystems(m_Folder.Path().c_str());
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_EQ(m_Manager.GetLiveProbeSets().Size(), 1u);
    m_Settings->SetLightProbes(nullptr);
    m_Manager.SyncSystems("");
    DeleteObject(tooSmall);
    DeleteObject(fitting);
}

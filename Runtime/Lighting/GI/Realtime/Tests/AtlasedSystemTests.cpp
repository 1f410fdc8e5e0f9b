/*
 * Checks how systems that share an atlas hold, fill and let go of its textures. The fixture puts
 * one atlas with two systems into the current scene mapping. Tests create systems against that
 * mapping, and each output made for a mapped system takes a use on the shared atlas record.
 * Updates, releases and texture assignment then run on the manager, and the tests watch use
 * counts, dirty flags and whether textures still resolve. A system tracked by the manager is
 * forgotten before it is released.
 */
#include <gtest/gtest.h>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTexture.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
constexpr int32_t kAtlasSize = 32;
constexpr int32_t kOutputFormat = 3;

// Different first bytes give different hashes, so a small id is enough to name a system, an atlas
// or a radiosity hash.
Hash128 HashOf(uint8_t first)
{
    Hash128 hash;
    hash.bytes[0] = first;
    hash.bytes[15] = 0xA5;
    return hash;
}

// One atlas holding systems 1 and 2 side by side; system 9 is in no scene mapping.
class AtlasedSystemTest : public testing::Test
{
protected:
    AtlasedSystemTest()
    {
        EnlightenSceneMapping& mapping = m_Settings->GetEnlightenSceneMapping();
        mapping.m_Systems.push_back(SystemAt(1, 0, 0));
        // The offset differs in x and y, so a mix-up of the two shows in the rectangle test.
        mapping.m_Systems.push_back(SystemAt(2, 16, 8));
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = kAtlasSize;
        atlas.atlasHash = HashOf(0x77);
        // Index into m_Systems: entry 0 is system 1, the one whose hashes the missing-output
        // warning names.
        atlas.firstSystemId = 0;
        mapping.m_SystemAtlases.push_back(atlas);
    }
    static EnlightenSystemInformation SystemAt(uint8_t id, int32_t x, int32_t y)
    {
        EnlightenSystemInformation system;
        system.atlasIndex = 0;
        system.atlasOffsetX = x;
        system.atlasOffsetY = y;
        system.inputSystemHash = HashOf(id);
        // The 0x40 step keeps the two hashes of a system apart: system 1 has input hash 0x01 and
        // radiosity hash 0x41.
        system.radiositySystemHash = HashOf(uint8_t(id + 0x40));
        return system;
    }

    // The guid comes from the input hash, which is what ties the system to its mapping entry; id 9
    // matches none. Outputs are made in list order, so a repeated index replaces the earlier
    // output. The caller has to release the system.
    AtlasedSystem* MakeSystem(uint8_t id, std::initializer_list<int32_t> outputIndices)
    {
        AtlasedSystem* system = CreateAtlasedSystem(m_Manager, ToGeoGuid(HashOf(id)), 8, 8);
        for (int32_t index : outputIndices)
            system->CreateOutputTexture(nullptr, index, kOutputFormat);
        return system;
    }

    // Puts a system where the manager finds it as live, as the synchronisation does.
    void MakeLive(AtlasedSystem* system, uint8_t id)
    {
        // Live systems are keyed by radiosity hash but carry the guid made from the input hash.
        // For id 1 the key is 0x41, and removal must use that same key.
        m_Manager.GetLiveSystems().Append(GILiveObject{HashOf(uint8_t(id + 0x40)), system->guid});
        m_Manager.TrackSystem(system);
    }

    // A wrong count fails the test but does not stop it, so an empty map gives null, which the
    // caller can assert on.
    AtlasTextures* OnlyAtlas()
    {
        EXPECT_EQ(m_Manager.GetAtlases().size(), 1u);
        return m_Manager.GetAtlases().empty() ? nullptr : m_Manager.GetAtlases().begin()->second;
    }

    // Looks the texture up by instance ID, so the question can still be asked after the texture
    // was destroyed, when a kept pointer would dangle.
    static bool TextureAlive(int32_t instanceID) { return PPtr<Texture2D>(instanceID).Dereference() != nullptr; }

    // Declaration order matters: m_Settings is read from m_Current, and m_Manager comes last so
    // that it is destroyed first, while the settings are still current.
    ScopedProcessorCount m_Processors{8};
    LogCapture m_Log;
    CurrentLightmapSettings m_Current;
    LightmapSettings* m_Settings = m_Current.Get();
    EnlightenRuntimeManager m_Manager;
};
}  // namespace

TEST_F(AtlasedSystemTest, TwoSystemsOfOneAtlasShareOneRecordAndOneTexture)
{
    AtlasedSystem* first = MakeSystem(1, {0});
    ASSERT_NE(OnlyAtlas(), nullptr);
    // Taken before the second system exists, so the later comparison shows that its output reused
    // the texture instead of making a new one.
    const int32_t texture = OnlyAtlas()->texture[0];
    AtlasedSystem* second = MakeSystem(2, {0});
    AtlasTextures* atlas = OnlyAtlas();
    EXPECT_EQ(atlas->useCount.load(), 2);
    EXPECT_EQ(atlas->texture[0], texture);
    EXPECT_TRUE(TextureAlive(texture));
    // Only output 0 was made, so the slot of output 1 holds no texture ID.
    EXPECT_EQ(atlas->texture[1], 0);
    EXPECT_EQ(first->atlas, atlas);
    EXPECT_EQ(second->atlas, atlas);
    first->Release();
    second->Release();
    // The record can still be read at zero uses, because releasing a system does not remove it
    // from the manager; an update does that.
    EXPECT_EQ(atlas->useCount.load(), 0);
}

// The solver writes each system at its own rectangle of the shared atlas, with the atlas pitch.
TEST_F(AtlasedSystemTest, OutputsPointAtTheSystemsRectangleWithTheAtlasPitch)
{
    AtlasedSystem* system = MakeSystem(2, {0});
    Texture2D* texture = PPtr<Texture2D>(OnlyAtlas()->texture[0]).Dereference();
    ASSERT_NE(texture, nullptr);
    ImageReference image;
    ASSERT_TRUE(texture->GetImageReference(0, 0, image));
    auto* updater = static_cast<OrvexGPUTextureUpdater*>(system->outputs[0]->GetTextureUpdater());
    // The pitch is in bytes and spans the whole atlas row: 32 texels of 4 bytes are 128, not the
    // 32 bytes of an 8 texel wide system.
    EXPECT_EQ(updater->GetPitch(), kAtlasSize * 4);
    // System 2 sits at (16, 8): 8 full rows down, then 16 texels of 4 bytes, which is 64 bytes
    // into the row.
    EXPECT_EQ(updater->GetTexels(), image.data + 8 * image.rowBytes + 16 * 4);
    EXPECT_EQ(updater->GetWidth(), 8);
    EXPECT_EQ(updater->GetHeight(), 8);
    EXPECT_TRUE(updater->IsOutputType(kOutputFormat));
    system->Release();
}

TEST_F(AtlasedSystemTest, ASystemOutsideTheSceneMappingGetsNoMemoryAndNoAtlas)
{
    AtlasedSystem* system = MakeSystem(9, {0, 1});
    EXPECT_EQ(system->atlas, nullptr);
    EXPECT_TRUE(m_Manager.GetAtlases().empty());
    // The output and its updater are still made; only the texel memory behind them is absent,
    // shown by a null pointer and a zero pitch.
    ASSERT_NE(system->outputs[0], nullptr);
    EXPECT_EQ(system->outputs[0]->GetTextureUpdater()->GetTexels(), nullptr);
    EXPECT_EQ(system->outputs[0]->GetTextureUpdater()->GetPitch(), 0);
    system->Release();
}

// Each output of a live system holds one use; the atlas goes with the first update that finds
// it unused, together with its textures.
TEST_F(AtlasedSystemTest, AnAtlasGoesWithTheNextUpdateOnceUnused)
{
    // Needed because an update does nothing without an update manager, and the unused atlas would
    // then stay.
    m_Manager.RecreateUpdateManager();
    AtlasedSystem* first = MakeSystem(1, {0, 1});
    AtlasedSystem* second = MakeSystem(2, {0});
    AtlasTextures* atlas = OnlyAtlas();
    // Uses count outputs, not systems: two from the first system and one from the second.
    EXPECT_EQ(atlas->useCount.load(), 3);
    // The IDs are copied out because the record itself is gone by the time they are checked again.
    const int32_t textures[3] = {atlas->texture[0], atlas->texture[1], atlas->texture[2]};
    for (int32_t texture : textures)
        EXPECT_TRUE(TextureAlive(texture));
    first->Release();
    EXPECT_EQ(atlas->useCount.load(), 1);
    m_Manager.Update();
    ASSERT_EQ(m_Manager.GetAtlases().size(), 1u);
    second->Release();
    // Dropping the last use removes nothing yet; the next update does.
    EXPECT_EQ(m_Manager.GetAtlases().size(), 1u);
    m_Manager.Update();
    EXPECT_TRUE(m_Manager.GetAtlases().empty());
    for (int32_t texture : textures)
        EXPECT_FALSE(TextureAlive(texture));
}

// Slots are uploaded only when something new is in them: creation marks them, and a tick
// without solver output uploads nothing.
TEST_F(AtlasedSystemTest, OnlyDirtySlotsAreUploaded)
{
    m_Manager.RecreateUpdateManager();
    AtlasedSystem* system = MakeSystem(1, {0, 1});
    MakeLive(system, 1);
    AtlasTextures* atlas = OnlyAtlas();
    EXPECT_TRUE(atlas->dirty[0] && atlas->dirty[1] && atlas->dirty[2]);
    m_Manager.Update();
    // Three dirty slots went up in one update, and the counter rises by one, so it counts updates
    // that uploaded and not slots.
    EXPECT_EQ(m_Manager.GetOutputUpdateCount(), 1);
    EXPECT_FALSE(atlas->dirty[0] || atlas->dirty[1] || atlas->dirty[2]);
    // Without this wait the next update could be skipped for a busy worker, and the unchanged
    // counter would prove nothing.
    m_Manager.GetUpdateManager()->FlushAndWait();
    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetOutputUpdateCount(), 1);
    // The kit reports new texels of output 1: only the directional slot is marked.
    system->outputUpdated[1] = true;
    // Turns the per-output flags into dirty slots and clears them, so one report leads to one
    // upload.
    system->OnOutputsUpdated();
    EXPECT_FALSE(system->outputUpdated[1]);
    EXPECT_FALSE(atlas->dirty[0]);
    EXPECT_TRUE(atlas->dirty[1]);
    // A worker still busy with the earlier passes would skip the frame.
    m_Manager.GetUpdateManager()->FlushAndWait();
    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetOutputUpdateCount(), 2);
    // The manager still tracks the system, so it has to forget it before the release.
    m_Manager.ForgetSystem(system->guid);
    system->Release();
}

TEST_F(AtlasedSystemTest, AssignedTexturesAreOneTriplePerAtlasAndWarnWhenTheFirstSystemIsGone)
{
    AtlasedSystem* system = MakeSystem(1, {0, 1});
    MakeLive(system, 1);
    AssignOutputTextures(m_Manager);
    AtlasTextures* atlas = OnlyAtlas();
    const RealtimeAtlasTextureIDs triple = m_Settings->GetRealtimeAtlasTextureIDs(0);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(triple.textures[slot], PPtr<Texture2D>(atlas->texture[slot]).Dereference()->GetTextureID());
    EXPECT_EQ(m_Log.Count(), 0u);

    // From here the first system of the atlas is no longer live, which is what the assignment
    // looks at.
    m_Manager.GetLiveSystems().Remove(HashOf(0x41));
    m_Manager.ForgetSystem(system->guid);
    system->Release();
    AssignOutputTextures(m_Manager);
    const std::string expected = "GI output for inputsystem: " + Hash128ToHexString(HashOf(1).bytes) + " (" +
                                 Hash128ToHexString(HashOf(0x41).bytes) + ") is missing.";
    EXPECT_TRUE(m_Log.Contains(expected, kLogTypeWarning));
    // With the first system missing, all three slots fall back to the built-in black texture.
    const RealtimeAtlasTextureIDs black = m_Settings->GetRealtimeAtlasTextureIDs(0);
    for (int32_t texture : black.textures)
        EXPECT_EQ(texture, GetBuiltinBlackTextureID());
}

// A record still in use when the manager lets go of every atlas stays, textures and all, until
// its last system is destroyed: no system is left pointing at freed memory.
TEST_F(AtlasedSystemTest, ReleasingAllAtlasesKeepsARecordInUseUntilItsLastSystemIsGone)
{
    AtlasedSystem* system = MakeSystem(1, {0});
    // A system without an atlas holds no use, so its release must leave the shared count alone.
    MakeSystem(9, {0})->Release();
    const int32_t texture = OnlyAtlas()->texture[0];
    ReleaseAllAtlases(m_Manager);
    EXPECT_TRUE(m_Log.Contains("Attempting to release atlas texture that is in use. Cannot release texture.",
                               kLogTypeError));
    // The map is emptied even though the record lives on; from now on only the system points at
    // it.
    EXPECT_TRUE(m_Manager.GetAtlases().empty());
    EXPECT_TRUE(TextureAlive(texture));
    ASSERT_NE(system->atlas, nullptr);
    EXPECT_EQ(system->atlas->useCount.load(), 1);
    system->Release();
    // No manager update is needed here: the last release itself frees the detached record and its
    // textures.
    EXPECT_FALSE(TextureAlive(texture));
}

TEST_F(AtlasedSystemTest, DestroyingTheManagerReleasesEveryUnusedAtlas)
{
    int32_t texture = 0;
    {
        // A manager of its own, so that its destruction can be observed inside the test.
        EnlightenRuntimeManager manager;
        AtlasedSystem* system = CreateAtlasedSystem(manager, ToGeoGuid(HashOf(1)), 8, 8);
        system->CreateOutputTexture(nullptr, 0, kOutputFormat);
        texture = manager.GetAtlases().begin()->second->texture[0];
        // The count is now zero but no update follows, so the record is left for the manager's
        // destructor.
        system->Release();
    }
    EXPECT_FALSE(TextureAlive(texture));
    // Holds for the whole process, so it also relies on the fixture's idle manager having
    // allocated nothing.
    EXPECT_TRUE(Geo::AnsiAllocator::LiveAllocations().empty());
}

// An output made again gives back the use of the one it replaces.
TEST_F(AtlasedSystemTest, AnOutputMadeAgainHoldsOneUse)
{
    AtlasedSystem* system = MakeSystem(1, {0, 0});
    // One use rather than two, although the output was created twice.
    EXPECT_EQ(OnlyAtlas()->useCount.load(), 1);
    system->Release();
    EXPECT_EQ(OnlyAtlas()->useCount.load(), 0);
}

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/Tests/LightProbeFixture.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Scenes/AwakeQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Holds plain pointers; the fixture's objects list is what deletes the renderers. It outlives each
// test, so it has to be emptied before they go.
std::vector<TestRenderer*> gSceneRenderers;

bool GetIndices(Object& renderer, uint16_t& staticIndex, uint16_t& dynamicIndex)
{
    // The cast is unchecked, so a test may queue or list only TestRenderer objects as renderers.
    auto& stand = static_cast<TestRenderer&>(renderer);
    staticIndex = stand.StaticIndex();
    dynamicIndex = stand.DynamicIndex();
    return true;
}

void SetIndices(Object& renderer, uint16_t staticIndex, uint16_t dynamicIndex)
{
    static_cast<TestRenderer&>(renderer).SetIndices(staticIndex, dynamicIndex);
}

void ForEachSceneRenderer(void (*visit)(Object& renderer, void* context), void* context)
{
    for (TestRenderer* renderer : gSceneRenderers)
        visit(*renderer, context);
}

int32_t BlackTextureID()
{
    // Differs from 0, which the settings answer for an index out of range, so the tests can tell a
    // missing texture from a missing lightmap.
    return 4242;
}

class LightmapSettingsTest : public LightingTest
{
protected:
    LightmapSettingsTest()
    {
        LightmapSettingsHooks hooks;
        hooks.getRendererLightmapIndices = &GetIndices;
        hooks.setRendererLightmapIndices = &SetIndices;
        hooks.forEachSceneRenderer = &ForEachSceneRenderer;
        hooks.blackTextureID = &BlackTextureID;
        SetLightmapSettingsHooks(hooks);
        // Comes from New, so the base fixture deletes it; the manager slot only points to it.
        active = New<LightmapSettings>();
        active->Reset();
        SetManagerInContext(kLightmapSettings, active);
    }
    // Runs before the base destructor deletes the objects, so the manager slot and the renderer
    // list let go of their pointers while these are still valid.
    ~LightmapSettingsTest() override
    {
        SetManagerInContext(kLightmapSettings, nullptr);
        SetLightmapSettingsHooks(LightmapSettingsHooks());
        gSceneRenderers.clear();
    }

    // Entries without textures are enough where a test looks at counts and offsets.
    static std::vector<LightmapData> Lightmaps(size_t count) { return std::vector<LightmapData>(count); }

    TestRenderer* NewRenderer(uint16_t staticIndex, uint16_t dynamicIndex)
    {
        TestRenderer* renderer = New<TestRenderer>();
        renderer->SetIndices(staticIndex, dynamicIndex);
        return renderer;
    }

    // A loaded scene's objects: its lightmap settings first, then its renderers.
    LightmapSettings* NewLoadedScene(size_t lightmaps, int systems, int32_t mode, AwakeQueue& objects,
                                     const std::vector<TestRenderer*>& renderers)
    {
        LightmapSettings* loaded = New<LightmapSettings>();
        loaded->Reset();
        loaded->SetLightmaps(Lightmaps(lightmaps));
        loaded->SetLightmapsMode(mode);
        EnlightenSceneMapping& mapping = loaded->GetEnlightenSceneMapping();
        for (int s = 0; s < systems; ++s)
        {
            // Every system points at atlas 0, so the single atlas added below serves them all.
            // With no systems the mapping stays empty.
            EnlightenSystemInformation system;
            system.atlasIndex = 0;
            mapping.m_Systems.push_back(system);
        }
        if (systems > 0)
            mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation());
        // The queue receives the renderers first and the settings object last.
        for (TestRenderer* renderer : renderers)
            objects.Add(renderer);
        objects.Add(loaded);
        return loaded;
    }

    LightmapSettings* active = nullptr;
};

// The limit is 65533 entries, which keeps the indices 65534 and 65535 free as reserved values.
// 65523 + 10 = 65533 just fits, while 65523 + 11 = 65534 is refused as a whole: no part of the
// block is added.
TEST_F(LightmapSettingsTest, AppendingStopsAtTheLightmapLimit)
{
    active->SetLightmaps(Lightmaps(65523));
    {
        LogCapture log;
        active->AppendLightmaps(3, Lightmaps(10));
        EXPECT_EQ(0u, log.Count());
    }
    EXPECT_EQ(65533u, active->GetLightmaps().size());
    // One range, not two: SetLightmaps records none, and the appended block starts behind the
    // 65523 entries already there.
    ASSERT_EQ(1u, active->GetLightmapSceneRanges().size());
    EXPECT_EQ(65523, active->GetLightmapSceneRanges()[0].first);

    LightmapSettings* other = New<LightmapSettings>();
    other->SetLightmaps(Lightmaps(65523));
    LogCapture log;
    other->AppendLightmaps(3, Lightmaps(11));
    EXPECT_TRUE(log.Contains("Can't append 11 lightmaps, since that would exceed the 65533 lightmaps limit. ",
                             kLogTypeError));
    EXPECT_EQ(65523u, other->GetLightmaps().size());
    EXPECT_TRUE(other->GetLightmapSceneRanges().empty()) << "no range for refused lightmaps";
    other->AppendLightmaps(4, Lightmaps(0));
    EXPECT_TRUE(other->GetLightmapSceneRanges().empty()) << "nothing to append records nothing";

    // Scene 3 was refused above and so has no range. A first of -1 means that no index has to
    // move.
    const SceneDataShift shift = other->RemoveSceneLightmaps(3);
    EXPECT_EQ(-1, shift.first);
    EXPECT_EQ(65523u, other->GetLightmaps().size()) << "a refused scene removes nothing";
}

// The blocks start at 0, 3 and 5. Removing scene 2 takes out entries 3 and 4, so indices from 5 on
// move by -2, 9 lightmaps become 7, and the block of scene 3 now starts at 3.
TEST_F(LightmapSettingsTest, RemovingABlockReportsTheShiftOfTheBlocksBehindIt)
{
    active->AppendLightmaps(1, Lightmaps(3));
    active->AppendLightmaps(2, Lightmaps(2));
    active->AppendLightmaps(3, Lightmaps(4));

    const SceneDataShift middle = active->RemoveSceneLightmaps(2);
    EXPECT_EQ(5, middle.first);
    EXPECT_EQ(-2, middle.shift);
    EXPECT_EQ(7u, active->GetLightmaps().size());
    ASSERT_EQ(2u, active->GetLightmapSceneRanges().size());
    EXPECT_EQ(3, active->GetLightmapSceneRanges()[1].first);

    // Nothing lies behind the last block, so the answer is {-1, 0}, although lightmaps were
    // removed. An unknown scene also gives a first of -1, so this result alone does not tell the
    // two apart.
    const SceneDataShift last = active->RemoveSceneLightmaps(3);
    EXPECT_EQ(-1, last.first);
    EXPECT_EQ(0, last.shift);
    const SceneDataShift absent = active->RemoveSceneLightmaps(99);
    EXPECT_EQ(-1, absent.first);
}

// A moved index must end between 0 and 65533; a result outside that becomes 65535 instead of
// pointing at another scene's lightmap. In the first case 5 lies behind 3 and moves to 5 - 2 = 3.
// In the sixth, 100 + 65500 = 65600 would be 64 in 16 bits.
TEST(LightmapIndexShift, ReservedValuesNeverMoveAndNoIndexWraps)
{
    struct Case
    {
        uint16_t index;
        int32_t first;
        int32_t shift;
        uint16_t expected;
    };
    const Case kCases[] = {
        {5, 3, -2, 3},
        {2, 3, -2, 2},          // before the removed block
        {65534, 0, -2, 65534},
        {65535, 0, -2, 65535},
        {10, -1, 0, 10},        // {-1, 0} moves nothing
        {100, 0, 65500, 65535},   // 65600 would wrap into another block
        {40, 0, 65494, 65535},    // exactly 65534 is reserved
        {40, 0, 65493, 65533},
        {1, 0, -5, 65535},        // never below 0
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.expected, ShiftLightmapIndex(c.index, SceneDataShift{c.first, c.shift})) << c.index << " " << c.shift;

    EXPECT_EQ(7, OffsetLightmapIndex(3, 4));
    EXPECT_EQ(65534, OffsetLightmapIndex(65534, 4));
    EXPECT_EQ(65535, OffsetLightmapIndex(65535, 4));
    // The same limits hold when offsetting: 65530 + 10 = 65540 does not fit in 16 bits and becomes
    // 65535, while 65530 + 3 = 65533 is the highest index that is still kept.
    EXPECT_EQ(65535, OffsetLightmapIndex(65530, 10));
    EXPECT_EQ(65533, OffsetLightmapIndex(65530, 3));
}

TEST_F(LightmapSettingsTest, AnAdditiveSceneIsMergedAndItsRenderersOffset)
{
    active->SetLightmapsMode(1);
    active->SetLightmaps(Lightmaps(2));
    // Gives the two lightmaps to scene 1. Without a range for that handle, the unload further down
    // would have no block to remove.
    active->ResetSceneRanges(1);
    EnlightenSystemInformation system;
    active->GetEnlightenSceneMapping().m_Systems.push_back(system);
    active->GetEnlightenSceneMapping().m_SystemAtlases.push_back(EnlightenSystemAtlasInformation());
    active->GetEnlightenSceneMapping().ResetSceneRanges(1);

    // The three renderers cover both indices ordinary, both reserved, and one of each, which shows
    // that the two halves are treated separately.
    TestRenderer* plain = NewRenderer(0, 0);
    TestRenderer* reserved = NewRenderer(65534, 65535);
    TestRenderer* mixed = NewRenderer(1, 65534);
    AwakeQueue objects(kMemTempAlloc);
    NewLoadedScene(3, 2, 2, objects, {plain, reserved, mixed});
    LogCapture log;
    // Static indices move by the 2 lightmaps already active. Dynamic indices move by 1, as the
    // active mapping holds one system and one atlas. So plain goes from (0, 0) to (2, 1), and
    // mixed from (1, 65534) to (3, 65534).
    LightmapSettings::OnSceneIntegrated(2, objects, 1);
    EXPECT_TRUE(log.Contains(
        "The loaded level has a different lightmaps mode than the current one. Current: 1. Loaded: 2. Will use: 1.",
        kLogTypeWarning));
    // When the modes differ, the active one wins and the scene is merged all the same.
    EXPECT_EQ(1, active->GetLightmapsMode());
    EXPECT_EQ(2, plain->StaticIndex());
    EXPECT_EQ(1, plain->DynamicIndex());
    EXPECT_EQ(65534, reserved->StaticIndex());
    EXPECT_EQ(65535, reserved->DynamicIndex());
    EXPECT_EQ(3, mixed->StaticIndex());
    EXPECT_EQ(65534, mixed->DynamicIndex());
    EXPECT_EQ(5u, active->GetLightmaps().size());
    EXPECT_EQ(3, active->GetEnlightenSceneMapping().GetSystemCount());
    ASSERT_EQ(2u, active->GetLightmapSceneRanges().size());
    EXPECT_EQ(2, active->GetLightmapSceneRanges()[1].first);

    // Unloading the first scene moves the second scene's renderers down; reserved values stay.
    gSceneRenderers = {plain, reserved, mixed};
    // The block of scene 1 held entries 0 and 1, so static indices from 2 on drop by 2: plain goes
    // from 2 to 0 and mixed from 3 to 1. The dynamic index of plain drops from 1 to 0 with the
    // removed system.
    LightmapSettings::OnSceneUnloaded(1);
    EXPECT_EQ(0, plain->StaticIndex());
    EXPECT_EQ(0, plain->DynamicIndex());
    EXPECT_EQ(65534, reserved->StaticIndex());
    EXPECT_EQ(65535, reserved->DynamicIndex());
    EXPECT_EQ(1, mixed->StaticIndex());
    EXPECT_EQ(65534, mixed->DynamicIndex());
    EXPECT_EQ(3u, active->GetLightmaps().size());

    // The last block shifts nobody.
    LightmapSettings::OnSceneUnloaded(2);
    // plain belongs to the scene just removed and keeps its 0, although no lightmap is left.
    // Unloading does not reset the indices of the removed scene's own renderers.
    EXPECT_EQ(0, plain->StaticIndex());
    EXPECT_EQ(0u, active->GetLightmaps().size());
}

TEST_F(LightmapSettingsTest, AnEmptyActiveSetLeavesTheNewRenderersAlone)
{
    TestRenderer* renderer = NewRenderer(1, 2);
    AwakeQueue objects(kMemTempAlloc);
    NewLoadedScene(3, 0, 1, objects, {renderer});
    // The offset is the number of entries already active, here 0, so (1, 2) stays as it is. The
    // last argument is 5 rather than 1 and the scene is still merged, as the 3 lightmaps show.
    LightmapSettings::OnSceneIntegrated(2, objects, 5);
    EXPECT_EQ(1, renderer->StaticIndex());
    EXPECT_EQ(2, renderer->DynamicIndex());
    EXPECT_EQ(3u, active->GetLightmaps().size());
}

TEST_F(LightmapSettingsTest, AdditiveProbesReplaceTheActiveOnesEvenWithoutLightmaps)
{
    LightProbeFixture fixture;
    LightProbes* before = New<LightProbes>();
    before->SetData(fixture.data, fixture.coefficients);
    LightProbes* after = New<LightProbes>();
    after->SetData(fixture.data, fixture.coefficients);
    // Never gets any data, so it is a valid object with no probes in it.
    LightProbes* empty = New<LightProbes>();
    active->SetLightProbes(before);

    // Neither loaded scene has lightmaps or systems, so probes are the only thing it can bring.
    // The first brings the empty object and the active probes stay; the second brings real ones
    // and replaces them.
    AwakeQueue withoutProbes(kMemTempAlloc);
    NewLoadedScene(0, 0, 1, withoutProbes, {})->SetLightProbes(empty);
    LightmapSettings::OnSceneIntegrated(2, withoutProbes, 1);
    EXPECT_EQ(before, active->GetLightProbes()) << "probe data without probes is not taken";

    AwakeQueue withProbes(kMemTempAlloc);
    NewLoadedScene(0, 0, 1, withProbes, {})->SetLightProbes(after);
    LightmapSettings::OnSceneIntegrated(3, withProbes, 1);
    EXPECT_EQ(after, active->GetLightProbes());
    EXPECT_TRUE(active->GetLightmaps().empty());
    EXPECT_TRUE(active->HasLightProbes());
    EXPECT_TRUE(active->HasLightProbeTetrahedra());
    EXPECT_EQ(after, GetLightProbes());

    // Setting the probes directly does accept an empty object, unlike the merge above. Both
    // queries then look at the content, not at whether the pointer is set.
    active->SetLightProbes(empty);
    EXPECT_FALSE(active->HasLightProbes());
    EXPECT_FALSE(active->HasLightProbeTetrahedra());
}

TEST_F(LightmapSettingsTest, ANonAdditiveLoadResetsTheRangesToTheNewScene)
{
    active->SetLightmaps(Lightmaps(4));
    active->GetEnlightenSceneMapping().m_Systems.resize(2);
    active->GetEnlightenSceneMapping().m_SystemAtlases.resize(1);
    AwakeQueue objects(kMemTempAlloc);
    // The last argument 0 marks a load that is not additive. The queue is empty because the active
    // settings already hold the data, and one range per list then covers all of it for scene 6.
    LightmapSettings::OnSceneIntegrated(6, objects, 0);
    ASSERT_EQ(1u, active->GetLightmapSceneRanges().size());
    EXPECT_EQ(6, active->GetLightmapSceneRanges()[0].sceneHandle);
    EXPECT_EQ(4, active->GetLightmapSceneRanges()[0].count);
    ASSERT_EQ(1u, active->GetEnlightenSceneMapping().m_SceneRanges.size());
    // The range counts the 2 systems, not the 1 atlas.
    EXPECT_EQ(2, active->GetEnlightenSceneMapping().m_SceneRanges[0].count);
}

TEST_F(LightmapSettingsTest, TheSceneCallbacksAreRegisteredAtStartUp)
{
    const auto& integration = GetGlobalCallbacks().afterSceneIntegration;
    const auto& removal = GetGlobalCallbacks().sceneRemoved;
    bool integrated = false;
    bool removed = false;
    // Other code may register callbacks too, so the whole filled part of each list is searched and
    // no fixed position is expected.
    for (uint32_t i = 0; i < integration.count; ++i)
        integrated |= integration.items[i] == &LightmapSettings::OnSceneIntegrated;
    for (uint32_t i = 0; i < removal.count; ++i)
        removed |= removal.items[i] == &LightmapSettings::OnSceneUnloaded;
    EXPECT_TRUE(integrated);
    EXPECT_TRUE(removed);
}

TEST_F(LightmapSettingsTest, TextureIDCachesAndDecodeValues)
{
    // Three answers have to stay apart: a set texture gives its own ID, an entry without one gives
    // the black texture's 4242, and an index outside the list, negative ones included, gives 0.
    TestTexture2D* lightmap = NewTexture2D(8, 8);
    std::vector<LightmapData> lightmaps(2);
    lightmaps[0].m_Lightmap = lightmap;
    active->SetLightmaps(lightmaps);
    EXPECT_EQ(lightmap->GetTextureID(), active->GetLightmapTextureIDs(0).lightmap);
    EXPECT_EQ(4242, active->GetLightmapTextureIDs(0).indirect) << "a missing texture binds black";
    EXPECT_EQ(4242, active->GetLightmapTextureIDs(1).lightmap);
    EXPECT_EQ(0, active->GetLightmapTextureIDs(2).lightmap) << "past the end";
    EXPECT_EQ(0, active->GetLightmapTextureIDs(-1).indirect);

    RealtimeAtlasTextureIDs atlases[2];
    atlases[1].textures[2] = 17;
    active->SetRealtimeAtlasTextureIDs(atlases, 2);
    EXPECT_EQ(17, active->GetRealtimeAtlasTextureIDs(1).textures[2]);
    EXPECT_EQ(0, active->GetRealtimeAtlasTextureIDs(2).textures[0]);
    // A null array with count 0 clears the list, so index 1, which held 17 just before, reads as 0
    // again.
    active->SetRealtimeAtlasTextureIDs(nullptr, 0);
    EXPECT_EQ(0, active->GetRealtimeAtlasTextureIDs(1).textures[2]);

    Vector4f dynamic = GetDynamicLightmapDecodeValues();
    EXPECT_EQ(5.0f, dynamic.x);
    EXPECT_FLOAT_EQ(1.0f / 2.2f, dynamic.y);
    // The decode values follow the colour space at the time of the call, so they must be fetched
    // again after the switch: y goes from 1 / 2.2 in gamma to 1 in linear.
    UseLinearColorSpace(true);
    dynamic = GetDynamicLightmapDecodeValues();
    EXPECT_EQ(1.0f, dynamic.y);
}

TEST_F(LightmapSettingsTest, ProbeQueriesScaleTheRealtimeOutputByTheIndirectScale)
{
    LightProbeFixture fixture;
    LightProbes* probes = New<LightProbes>();
    probes->SetData(fixture.data, fixture.coefficients);
    std::vector<RealtimeProbeRecord> output(4);
    for (RealtimeProbeRecord& record : output)
        record.coefficients[0] = 1.0f;
    probes->SetRealtimeProbeOutput(output.data(), 4);
    active->SetLightProbes(probes);
    active->GetGISettings().m_IndirectOutputScale = 3.0f;
    SphericalHarmonicsL2 result;
    active->GetLightProbeCoefficients(2, result);
    // The real-time part is added to the stored coefficient, not put in its place: 1.0 from the
    // record times the scale 3.0 adds 3.0.
    EXPECT_EQ(fixture.coefficients[2].sh[0] + 3.0f, result.sh[0]);
    // The hint is read and written: -1 goes in as no known position, and the query stores where it
    // found the point, here 0.
    int hint = -1;
    active->GetInterpolatedLightProbe(Vector3f(0.4f, 0.5f, 0.3f), hint, result);
    EXPECT_EQ(0, hint);
    // The records die with the test body, while the probes live until the fixture's destructor, so
    // the link is cut first.
    probes->SetRealtimeProbeOutput(nullptr, 0);
}

// The stored layouts of older builds.
struct StoredVersion3LightmapSettings
{
    // These are only defaults. The test overwrites both version numbers and the flags for each
    // case, so despite its name the struct also writes versions other than 3; the mode stays 2
    // throughout.
    int version = 3;
    int32_t mode = 2;
    bool dynamicEnvironment = false;
    bool storeDynamicEnvironment = true;
    int giVersion = 1;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The settings and the nested GI block carry separate version numbers, which lets a test
        // combine any two of them.
        transfer.SetVersion(version);
        transfer.Transfer(mode, "m_LightmapsMode");
        StoredGISettings gi{giVersion, dynamicEnvironment, storeDynamicEnvironment};
        transfer.Transfer(gi, "m_GISettings");
    }
    struct StoredGISettings
    {
        int version;
        bool dynamicEnvironment;
        bool store;
        // Gives the nested block the stored type name GISettings instead of the name of this
        // helper struct.
        static const char* GetTypeString() { return "GISettings"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.SetVersion(version);
            // Skipping the transfer leaves the field out of the stored data altogether, which is
            // not the same as storing false.
            if (store)
                transfer.Transfer(dynamicEnvironment, "m_DynamicEnv");
            transfer.Align();
        }
    };
};

TEST_F(LightmapSettingsTest, OlderSettingsAreConvertedOnRead)
{
    struct Case
    {
        int version;
        int giVersion;
        bool storeDynamicEnvironment;
        bool dynamicEnvironment;
        int32_t expectedMode;
        bool expectedRealtime;
        uint32_t expectedEnvironment;
    };
    // Each case stores mode 2: versions 1 and 3 read it back as 1, versions 4 and 5 keep it. With
    // GI version 1, a stored flag of false gives environment mode 1, while true or a missing flag
    // gives 0.
    const Case kCases[] = {
        {3, 2, false, false, 1, true, 0},
        {4, 2, false, false, 2, true, 0},
        {1, 1, true, false, 1, false, 1},
        {5, 1, true, true, 2, true, 0},
        {5, 1, false, false, 2, true, 0},   // no stored flag: real-time environment
    };
    for (const Case& c : kCases)
    {
        StoredVersion3LightmapSettings stored;
        stored.version = c.version;
        stored.giVersion = c.giVersion;
        stored.storeDynamicEnvironment = c.storeDynamicEnvironment;
        stored.dynamicEnvironment = c.dynamicEnvironment;
        LightmapSettings* read = New<LightmapSettings>();
        read->Reset();
        // 7 is not a value any case expects, so a 0 or 1 found afterwards must come from the
        // conversion and not from Reset.
        read->GetGISettings().m_EnvironmentLightingMode = 7;
        CheckedReadTransferBytes(stored, *read, 0, "LightmapSettings");
        EXPECT_EQ(c.expectedMode, read->GetLightmapsMode()) << c.version;
        EXPECT_TRUE(read->GetGISettings().m_EnableBakedLightmaps) << c.version;
        EXPECT_EQ(c.expectedRealtime, read->GetGISettings().m_EnableRealtimeLightmaps) << c.version;
        // Rows with GI version 2 are not compared here; their last column is only a filler.
        if (c.giVersion <= 1)
            EXPECT_EQ(c.expectedEnvironment, read->GetGISettings().m_EnvironmentLightingMode) << c.version;
    }
}

TEST_F(LightmapSettingsTest, TheStoredFormRoundTripsWithItsMapping)
{
    LightmapSettings* source = New<LightmapSettings>();
    source->Reset();
    source->SetLightmapsMode(2);
    source->GetGISettings().m_AlbedoBoost = 1.5f;
    source->SetLightmaps(Lightmaps(3));
    EnlightenSystemInformation system;
    // The system covers the one renderer entry added below, so the mapping agrees with itself when
    // it is written.
    system.rendererSize = 1;
    EnlightenRendererInformation renderer;
    // The test makes no object with the ID 77. The lookup at the end goes by this ID, so it only
    // shows that the reference survived being stored.
    renderer.renderer = PPtr<Object>(77);
    source->GetEnlightenSceneMapping().m_Renderers.push_back(renderer);
    source->GetEnlightenSceneMapping().m_Systems.push_back(system);
    source->GetEnlightenSceneMapping().m_SystemAtlases.push_back(EnlightenSystemAtlasInformation());
    const std::vector<uint8_t> bytes = WriteTransferBytes(*source);
    // Unlike the source, this one is not Reset before reading, and the test sets none of its
    // values itself.
    LightmapSettings* read = New<LightmapSettings>();
    ReadTransferBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(2, read->GetLightmapsMode());
    EXPECT_EQ(1.5f, read->GetGISettings().m_AlbedoBoost);
    EXPECT_EQ(3u, read->GetLightmaps().size());
    EXPECT_EQ(25, read->GetRuntimeCPUUsage());
    EXPECT_NE(nullptr, read->GetEnlightenSceneMapping().FindRendererInformation(77));
}
}  // namespace

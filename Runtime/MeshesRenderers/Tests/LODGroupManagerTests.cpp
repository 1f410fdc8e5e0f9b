/*
 * Checks how a level is chosen from a camera's distance and how the fades between levels run, then
 * the bookkeeping of groups, cameras and renderers. The manager turns distance, field of view and
 * bias into a metric, compares it with each group's thresholds, and answers one mask and one fade
 * per group index. Index 0 is a sentinel that selects nothing, so the first real group gets index
 * 1. Animated fades depend on what the same camera saw before, which makes the order of the Frame
 * calls part of those tests. Time comes from a clock the tests move by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/MeshesRenderers/LODGroup.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The manager's clock, advanced by hand.
double gNow = 100.0;
double TestClock() { return gNow; }

// Cameras serve here only as keys that tell results apart. No object lies behind these addresses,
// so nothing may read through them.
const Camera* const kCameraA = reinterpret_cast<const Camera*>(0x1000);
const Camera* const kCameraB = reinterpret_cast<const Camera*>(0x2000);

// A fade mode is a 32-bit field holding either a named mode or the bits of a float band width;
// this gives the bits for the second kind.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Levels ending at the given thresholds, no fades, at the origin, culled beyond 1000.
LODGroupRecord MakeRecord(std::initializer_list<float> thresholds)
{
    LODGroupRecord record;
    record.cullLimit = 1000.0f;
    // Nothing here checks the count, so callers must pass no more than the 8 thresholds a record
    // holds.
    for (float t : thresholds)
        record.thresholds[record.levelCount++] = t;
    return record;
}

class LODGroupManagerTest : public testing::Test
{
protected:
    LODGroupManager manager{0, &TestClock};

    // A perspective camera on the z axis, with a 60 degree field of view and bias 1, sees a
    // group at the origin with metric 2 tan(30°) * distance = 1.1547 * distance.
    static LODCameraParameters CameraAt(float distance)
    {
        LODCameraParameters p;
        p.position = Vector3f(0, 0, distance);
        p.fieldOfView = 60.0f;
        return p;
    }
    // The inverse of the metric above for the same 60 degree camera at bias 1: metric 11.547 gives
    // distance 10. With another bias or field of view the numbers no longer match.
    static float DistanceForMetric(double metric) { return float(metric / (2.0 * std::tan(M_PI / 6.0))); }

    // One update a frame: the clock moves on by the frame time.
    LODCameraResults Frame(const LODCameraParameters& p, float deltaTime, const Camera* camera = kCameraA)
    {
        // Without this step the manager would take the call for a second culling at the same
        // moment and repeat its last answer. The clock is separate from deltaTime, which alone
        // drives the animated fades.
        gNow += 0.02;
        return manager.UpdateCamera(p, camera, deltaTime);
    }
};
}

TEST_F(LODGroupManagerTest, MetricFollowsFieldOfViewDistanceAndBias)
{
    // Level 0 fades by its position between the fade base 0 and threshold 100, so the fade is
    // the metric / 100.
    LODGroupRecord record = MakeRecord({100.0f});
    record.fadeModes[0] = kLODFadePositionWithinLevel;
    const uint32_t group = manager.AddLODGroup(record);

    LODCameraResults r = Frame(CameraAt(10.0f), 0.02f);
    // The sentinel and the one group.
    ASSERT_EQ(r.count, 2u);
    EXPECT_EQ(r.masks[group], 1);
    EXPECT_NEAR(r.fades[group] * 100.0, 20.0 * std::tan(M_PI / 6.0), 1e-4) << "about 11.547";

    // Dividing by 2 brings 11.547 down to 5.774, a fade of 0.0577.
    manager.SetLODBias(2.0f);
    r = Frame(CameraAt(10.0f), 0.02f);
    EXPECT_NEAR(r.fades[group] * 100.0, 10.0 * std::tan(M_PI / 6.0), 1e-4) << "the bias divides the metric";

    // The size of 8 gives 2 * 8 / 2 = 8, with the bias of 2 still set. The distance of 500 would
    // show at once if it entered the result.
    LODCameraParameters ortho = CameraAt(500.0f);
    ortho.orthographic = true;
    ortho.orthographicSize = 8.0f;
    r = Frame(ortho, 0.02f);
    EXPECT_NEAR(r.fades[group] * 100.0, 8.0, 1e-4) << "orthographic: twice the size over the bias, at any distance";
    // Negative zero is 0x80000000, so this mode shares its bits with a float that is no useful
    // band width.
    EXPECT_EQ(Bits(-0.0f), kLODFadePositionWithinLevel);
}

TEST_F(LODGroupManagerTest, SelectsTheFirstLevelWhoseThresholdExceedsTheMetric)
{
    // Bit n of a mask stands for level n: metric 10.5 is past threshold 10 but below 20, so level
    // 1 and mask 0b010.
    const uint32_t group = manager.AddLODGroup(MakeRecord({10.0f, 20.0f, 30.0f}));
    struct Case { double metric; int maximumLevel; uint8_t mask; };
    const Case cases[] = {
        {5.0, 0, 0b001}, {10.5, 0, 0b010}, {25.0, 0, 0b100}, {35.0, 0, 0},
        {1.0, 1, 0b010},   // maximum level 1 never selects level 0: the walk starts at bit 2
        {1.0, 2, 0b100}, {1.0, 3, 0}, {1.0, 9, 0},
    };
    for (const Case& c : cases)
    {
        manager.SetMaximumLODLevel(c.maximumLevel);
        const LODCameraResults r = Frame(CameraAt(DistanceForMetric(c.metric)), 0.02f);
        EXPECT_EQ(r.masks[group], c.mask) << "metric " << c.metric << " maximum level " << c.maximumLevel;
        EXPECT_EQ(r.fades[group], 0.0f);
    }

    // Metric 5 is below the first threshold and would select level 0, so the empty mask can come
    // only from the cull limit.
    LODGroupRecord culled = MakeRecord({10.0f, 20.0f});
    culled.cullLimit = 4.0f;
    manager.SetMaximumLODLevel(0);
    manager.SetLODGroup(group, culled);
    EXPECT_EQ(Frame(CameraAt(DistanceForMetric(5.0)), 0.02f).masks[group], 0) << "beyond the cull limit";

    // Same limit and same camera as the culled case, so the mask shows that forcing overrides
    // culling too.
    LODGroupRecord forced = culled;
    forced.forcedLevelMask = 0b10;
    manager.SetLODGroup(group, forced);
    EXPECT_EQ(Frame(CameraAt(DistanceForMetric(5.0)), 0.02f).masks[group], 0b10) << "a forced mask skips selection";
}

TEST_F(LODGroupManagerTest, BandWidthCrossFadesIntoTheNextLevel)
{
    LODGroupRecord record = MakeRecord({10.0f, 20.0f});
    // A width of 2 puts the band just before the threshold, from 8 to 10. Metric 9 is halfway, (10
    // - 9) / 2 = 0.5, and metric 7 has not reached it.
    record.fadeModes[0] = Bits(2.0f);
    const uint32_t group = manager.AddLODGroup(record);

    LODCameraResults r = Frame(CameraAt(DistanceForMetric(9.0)), 0.02f);
    EXPECT_EQ(r.masks[group], 0b11);
    EXPECT_NEAR(r.fades[group], 0.5f, 1e-4f) << "(threshold - metric) / width";
    r = Frame(CameraAt(DistanceForMetric(7.0)), 0.02f);
    EXPECT_EQ(r.masks[group], 0b01);
    EXPECT_EQ(r.fades[group], 0.0f);
}

// Moves from level 2 to level 1, whose mode animates the change. The fade is the finer level's
// share: it starts at 0 when both levels appear and rises until the coarser one is dropped.
TEST_F(LODGroupManagerTest, AnimatedCrossFadeFromTheCoarserLevel)
{
    LODGroupRecord record = MakeRecord({5.0f, 10.0f, 15.0f});
    record.fadeModes[1] = kLODFadeAnimatedFromCoarser;
    const uint32_t group = manager.AddLODGroup(record);
    const LODCameraParameters far = CameraAt(DistanceForMetric(12.0));
    const LODCameraParameters middle = CameraAt(DistanceForMetric(7.0));

    // This frame gives the camera a previous level; a fade needs one to start from.
    EXPECT_EQ(Frame(far, 0.125f).masks[group], 0b100);
    LODCameraResults r = Frame(middle, 0.125f);
    EXPECT_EQ(r.masks[group], 0b110) << "both levels show as the fade starts";
    EXPECT_EQ(r.fades[group], 0.0f);

    // A second culling in the same millisecond answers the same result without advancing.
    r = manager.UpdateCamera(middle, kCameraA, 0.125f);
    EXPECT_EQ(r.fades[group], 0.0f);

    // Each frame adds deltaTime / 0.5.
    for (float expected : {0.25f, 0.5f, 0.75f})
    {
        // 0.125 / 0.5 is 0.25, which a float holds exactly, so the steps can be compared for
        // equality.
        r = Frame(middle, 0.125f);
        EXPECT_EQ(r.masks[group], 0b110);
        EXPECT_EQ(r.fades[group], expected);
    }
    r = Frame(middle, 0.125f);
    EXPECT_EQ(r.masks[group], 0b010) << "at 1 only the finer level remains";
    EXPECT_EQ(r.fades[group], 0.0f);

    // A paused frame (no time step) does not animate.
    Frame(far, 0.125f);
    // The camera has just gone back to level 2, so a frame with a time step would start a new fade
    // with mask 0b110. With none the change is immediate.
    r = Frame(middle, 0.0f);
    EXPECT_EQ(r.masks[group], 0b010);
}

// Going to a coarser level runs the fade the other way. The value still belongs to the finer
// level, so it starts at 1 and loses 0.25 / 0.5 = 0.5 a frame.
TEST_F(LODGroupManagerTest, AnimatedCrossFadeBothWaysAndFadeOutWhenCulled)
{
    LODGroupRecord record = MakeRecord({5.0f, 10.0f});
    record.fadeModes[1] = kLODFadeAnimatedBothWays;
    record.cullLimit = 10.0f;
    const uint32_t group = manager.AddLODGroup(record);

    EXPECT_EQ(Frame(CameraAt(DistanceForMetric(3.0)), 0.25f).masks[group], 0b01);
    LODCameraResults r = Frame(CameraAt(DistanceForMetric(7.0)), 0.25f);
    EXPECT_EQ(r.masks[group], 0b11) << "arriving from the finer level";
    EXPECT_EQ(r.fades[group], 1.0f);
    r = Frame(CameraAt(DistanceForMetric(7.0)), 0.25f);
    EXPECT_EQ(r.fades[group], 0.5f);
    r = Frame(CameraAt(DistanceForMetric(7.0)), 0.25f);
    EXPECT_EQ(r.masks[group], 0b10);
    EXPECT_EQ(r.fades[group], 0.0f);

    // Past the cull limit, an animated last level fades out with the bit beyond it.
    r = Frame(CameraAt(DistanceForMetric(11.0)), 0.25f);
    EXPECT_EQ(r.masks[group], 0b110);
    EXPECT_EQ(r.fades[group], 1.0f);
    r = Frame(CameraAt(DistanceForMetric(11.0)), 0.25f);
    EXPECT_EQ(r.masks[group], 0b110);
    EXPECT_EQ(r.fades[group], 0.5f);
    r = Frame(CameraAt(DistanceForMetric(11.0)), 0.25f);
    EXPECT_EQ(r.masks[group], 0b100) << "faded out: only the level beyond the last, which no renderer lists";
    EXPECT_EQ(r.fades[group], 0.0f);
}

// Groups created after a camera was first culled must get entries in that camera's arrays;
// reading masks[group] past them would run off the arrays.
TEST_F(LODGroupManagerTest, CameraArraysGrowWithGroupsAddedLater)
{
    const uint32_t first = manager.AddLODGroup(MakeRecord({10.0f, 20.0f}));
    LODCameraResults r = Frame(CameraAt(DistanceForMetric(15.0)), 0.02f);
    // This first culling sizes the camera's arrays for two entries; the groups added next lie
    // beyond them.
    ASSERT_EQ(r.count, 2u);

    const uint32_t second = manager.AddLODGroup(MakeRecord({10.0f, 20.0f}));
    const uint32_t third = manager.AddLODGroup(MakeRecord({1.0f, 2.0f, 3.0f, 16.0f}));
    r = Frame(CameraAt(DistanceForMetric(15.0)), 0.02f);
    ASSERT_EQ(r.count, 4u);
    EXPECT_EQ(r.masks[first], 0b10);
    EXPECT_EQ(r.masks[second], 0b10);
    // Metric 15 is past 1, 2 and 3 but below 16, which leaves the fourth level.
    EXPECT_EQ(r.masks[third], 0b1000);
    EXPECT_EQ(r.masks[0], 0) << "the sentinel never selects";

    // A reused index starts afresh: the old group's level 1 must not read as the coarser level
    // the new group's animated level 0 fades in from.
    manager.RemoveLODGroup(second);
    LODGroupRecord animated = MakeRecord({10.0f, 20.0f});
    animated.fadeModes[0] = kLODFadeAnimatedFromCoarser;
    // The freed index is handed out again, which is what makes leftover camera state a concern.
    EXPECT_EQ(manager.AddLODGroup(animated), second);
    r = Frame(CameraAt(DistanceForMetric(5.0)), 0.02f);
    // Had the old level 1 been remembered, the mask would be 0b11, a fade between two levels.
    EXPECT_EQ(r.masks[second], 0b01);

    // A removed group selects nothing.
    manager.RemoveLODGroup(third);
    r = Frame(CameraAt(DistanceForMetric(15.0)), 0.02f);
    EXPECT_EQ(r.masks[third], 0);

    // A level count past the 8 thresholds a record holds would read beyond them.
    LODGroupRecord tooMany = MakeRecord({1.0f});
    tooMany.levelCount = 20;
    const uint32_t clamped = manager.AddLODGroup(tooMany);
    EXPECT_EQ(manager.GetLODGroupRecord(clamped).levelCount, 8);
    manager.SetMaximumLODLevel(-3);
    EXPECT_EQ(manager.GetMaximumLODLevel(), 0) << "a negative level would shift by a negative count";

    LogCapture log;
    // Index 0 is refused because it is the sentinel, 99 because no group has it; each refusal logs
    // one message.
    EXPECT_FALSE(manager.SetLODGroup(0, animated));
    EXPECT_FALSE(manager.SetLODGroup(99, animated));
    EXPECT_EQ(log.CountOf("Invalid LOD group index"), 2u);
}

TEST_F(LODGroupManagerTest, CameraResultsAreKeptPerCameraAndPurgedWhenStale)
{
    const uint32_t group = manager.AddLODGroup(MakeRecord({10.0f, 20.0f}));
    // The two cameras get different metrics for one group, so a shared result would fail one of
    // these checks.
    EXPECT_EQ(Frame(CameraAt(DistanceForMetric(5.0)), 0.02f, kCameraA).masks[group], 0b01);
    EXPECT_EQ(Frame(CameraAt(DistanceForMetric(15.0)), 0.02f, kCameraB).masks[group], 0b10);
    EXPECT_EQ(manager.GetCameraCount(), 2u);

    gNow += 0.4;
    // Computes A again so that only B grows old. The test shows that 0.62 s is stale and 0.2 s is
    // not, but does not fix the limit between them.
    Frame(CameraAt(DistanceForMetric(5.0)), 0.02f, kCameraA);
    gNow += 0.2;   // B last computed 0.62 s ago, A 0.2 s ago
    manager.PurgeStaleCameras();
    EXPECT_EQ(manager.GetCameraCount(), 1u);
    manager.RemoveCamera(kCameraB);
    EXPECT_EQ(manager.GetCameraCount(), 1u) << "a camera without a result changes nothing";
    manager.RemoveCamera(kCameraA);
    EXPECT_EQ(manager.GetCameraCount(), 0u);
}

// Checks what a renderer gets from its group's mask and fade. When two levels are active, the
// finer one takes the fade and the coarser one takes 1 - fade, 0.3 and 0.7 for group 1. A single
// level gives the fade negated, and combinations that have no fade give 0.
TEST(LODFade, ComputeLODFadeTellsWhichLevelOfACrossFade)
{
    // Both arrays are indexed by group, with entry 0 for renderers that belong to none.
    const uint8_t masks[] = {0, 0b0110, 0b0001, 0b0001, 0b0111, 0b0110, 0b0110};
    // Group 5 has a fade of exactly 0 while two levels are active. The result is kept at 0.0001,
    // because 0 is also the answer for no fade at all.
    const float fades[] = {0, 0.3f, 0.25f, -0.5f, 0.3f, 0.0f, 0.9f};
    struct Case { uint32_t group, rendererMask; float expected; const char* what; };
    const Case cases[] = {
        {1, 0, 0.0f, "not in a group"},
        {1, 0b0010, 0.3f, "finer level of a two-level fade"},
        {1, 0b0100, 0.7f, "coarser level gets the other half"},
        {1, 0b0110, 0.0f, "in every active level"},
        {2, 0b0001, -0.25f, "single level: position-within-level fade"},
        {3, 0b0001, 0.0f, "single level with a negative fade"},
        {4, 0b0001, 0.0f, "three levels active"},
        {5, 0b0010, 0.0001f, "kept off 0"},
        {5, 0b0100, 0.9999f, "kept off 1"},
        {6, 0b0010, 0.9f, "upper half for the finer level"},
        {6, 0b0100, 0.1f, "lower half for the coarser level"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputeLODFade(c.group, c.rendererMask, masks, fades), c.expected, 1e-6f) << c.what;
}

TEST(LODGroupManagerSingleton, ExistsFromStartUpInSlotZero)
{
    LODGroupManager* manager = GetLODGroupManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetManagerIndex(), 0);
    EXPECT_EQ(manager->GetLODBias(), 1.0f);
    EXPECT_EQ(manager->GetMaximumLODLevel(), 0);
    EXPECT_EQ(manager->GetCrossFadeDuration(), 0.5f);
    EXPECT_EQ(manager->GetLODGroupRecordCount(), 1u) << "the sentinel only";

    dynamic_array<LODGroupManager*> managers(kMemTempAlloc);
    // A made-up entry put in beforehand: the list must be emptied before it is filled, or the size
    // below would be 2.
    managers.push_back(reinterpret_cast<LODGroupManager*>(0x1));
    manager->CollectManagers(nullptr, managers, 0);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], manager);

    // Only the sentinel: nothing is selected.
    const LODCameraResults r = manager->UpdateCamera(LODCameraParameters(), nullptr, 0.02f);
    EXPECT_EQ(r.count, 1u);
    EXPECT_EQ(r.masks[0], 0);
    // The update above used the null camera as its key. The manager is shared by the whole
    // process, so its result is removed again.
    manager->RemoveCamera(nullptr);
}

TEST(LODGroup, RendererInfoAndRendererList)
{
    LODGroup group;
    group.SetLODGroupIndex(7);
    ASSERT_TRUE(group.SetLevelCount(3));
    // Renderers are listed by ID, and one may appear in several levels: 11 is in levels 0 and 2,
    // which gives mask 0b101.
    const int32_t level0[] = {11, 12};
    const int32_t level1[] = {12};
    const int32_t level2[] = {13, 11};
    group.SetLevelRenderers(0, level0, 2);
    group.SetLevelRenderers(1, level1, 1);
    group.SetLevelRenderers(2, level2, 2);

    struct Case { int32_t id; int32_t mask; };
    for (const Case& c : {Case{11, 0b101}, Case{12, 0b011}, Case{13, 0b100}, Case{14, 0}})
    {
        // Both start at values no case expects, so an output left unwritten fails. ID 14 is in no
        // level and still gets the group's index, with mask 0.
        uint16_t index = 99;
        int32_t mask = -1;
        group.GetRendererLODInfo(c.id, index, mask);
        EXPECT_EQ(index, 7) << c.id;
        EXPECT_EQ(mask, c.mask) << c.id;
    }

    LogCapture log;
    // Nine is over the limit of 8 levels and leaves the count at 3. The next line relies on that:
    // level 3 is refused only while the count has not grown.
    EXPECT_FALSE(group.SetLevelCount(9));
    EXPECT_FALSE(group.SetLevelRenderers(3, level1, 1));
    EXPECT_EQ(log.Count(), 2u);

    Renderer* a = reinterpret_cast<Renderer*>(0x10);
    Renderer* b = reinterpret_cast<Renderer*>(0x20);
    Renderer* c = reinterpret_cast<Renderer*>(0x30);
    group.AddRenderer(a);
    group.AddRenderer(b);
    group.AddRenderer(c);
    // A renderer that is already listed is not added twice, so the size stays 3.
    group.AddRenderer(a);
    ASSERT_EQ(group.GetRenderers().size(), 3u);
    // Removal does not keep the order: a, b, c becomes c, b, so a position in this list must not
    // be held on to across a removal.
    group.RemoveRenderer(a);
    ASSERT_EQ(group.GetRenderers().size(), 2u);
    EXPECT_EQ(group.GetRenderers()[0], c) << "the last entry moves into the freed place";
    EXPECT_EQ(group.GetRenderers()[1], b);
    // Removing a renderer that is no longer listed changes nothing.
    group.RemoveRenderer(a);
    EXPECT_EQ(group.GetRenderers().size(), 2u);
}

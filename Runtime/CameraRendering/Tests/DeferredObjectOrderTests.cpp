/*
 * Checks the order in which deferred objects are drawn and the rules that end a batch between two
 * of them. A table test fixes the direction of each level of DeferredObjectLess; the sort test
 * then uses that same comparison with std::sort as its reference for SortDeferredObjects, so it
 * would not notice a wrong direction itself. PrePassObjectLess is checked as the same order with
 * one more tie-break. The DeferredStateKey tests stand apart and need no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"

namespace
{
// The parameters follow the order in which the levels are compared, except that distance counts
// twice: as a bucket after the queue, and in full after the material. The secondary sort value and
// the node index keep their defaults.
RenderObjectData DeferredObject(uint32_t sortingKey, int16_t queue, float distance, uint32_t lightmap,
                                int32_t staticBatch, Material* material)
{
    RenderObjectData object;
    object.sortingKey = sortingKey;
    object.queue = queue;
    object.sortDistance = distance;
    object.lightmapWord = lightmap;
    object.staticBatchKey = staticBatch;
    object.material = material;
    return object;
}

// Gives the tests two materials of one shader, ordered so that materials[0] has the lower instance
// ID.
class DeferredObjectOrderTest : public testing::Test
{
protected:
    DeferredObjectOrderTest()
    {
        Shader* shader = scope.NewShader("Test/Deferred", 1);
        for (Material*& material : materials)
            material = scope.NewMaterial(shader);
        // Instance IDs grow with creation; the order below relies on it.
        if (materials[1]->GetInstanceID() < materials[0]->GetInstanceID())
            std::swap(materials[0], materials[1]);
    }
    ImageEffectScope scope;
    Material* materials[2] = {};
};
}  // namespace

// Each row differs from its pair at one level only; the level's direction decides.
TEST_F(DeferredObjectOrderTest, TheFirstDifferingFieldDecidesInItsDirection)
{
    Material* low = materials[0];
    Material* high = materials[1];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the rows for the earlier levels, the later fields favour the second object, so a level
    // that is skipped or compared too late fails the row. The key 0x80000000 would be negative,
    // and so come first, if compared as signed. Buckets run upwards, 1.0 before 300.0, while the
    // last tie-break puts the larger sortDistance first, 5.5 before 5.0; those two share a bucket,
    // which lets the material row be decided by the material.
    const struct
    {
        const char* what;
        RenderObjectData first;
        RenderObjectData second;
        bool buckets;
    } kCases[] = {
        {"sorting key unsigned", DeferredObject(1, 2000, 5, 0, 0, high), DeferredObject(0x80000000u, 1000, 1, 0, 0, low), true},
        {"queue", DeferredObject(0, 1000, 5, 9, 0, high), DeferredObject(0, 2000, 1, 0, 0, low), true},
        {"distance bucket", DeferredObject(0, 2000, 1.0f, 9, 0, high), DeferredObject(0, 2000, 300.0f, 0, 0, low), true},
        {"no buckets: lightmap first", DeferredObject(0, 2000, 300.0f, 0, 0, high), DeferredObject(0, 2000, 1.0f, 9, 0, low), false},
        {"lightmap word", DeferredObject(0, 2000, 5, 1, 0, high), DeferredObject(0, 2000, 5, 0xFFFF0000u, 7, low), true},
        {"static batch descending", DeferredObject(0, 2000, 5, 0, 7, high), DeferredObject(0, 2000, 5, 0, 3, low), true},
        {"material", DeferredObject(0, 2000, 5.5f, 0, 0, low), DeferredObject(0, 2000, 5.0f, 0, 0, high), true},
        {"nearer first within a material", DeferredObject(0, 2000, 5.5f, 0, 0, low), DeferredObject(0, 2000, 5.0f, 0, 0, low), true},
        {"NaN distance last", DeferredObject(0, 2000, -1.0f, 0, 0, low), DeferredObject(0, 2000, nan, 0, 0, low), false},
    };
    for (const auto& c : kCases)
    {
        const DeferredObjectLess less{c.buckets};
        EXPECT_TRUE(less(c.first, c.second)) << c.what;
        // The reverse must be false as well: std::sort needs a strict order, and a comparison true
        // both ways makes its behaviour undefined.
        EXPECT_FALSE(less(c.second, c.first)) << c.what;
    }
    const RenderObjectData withNaN = DeferredObject(0, 2000, nan, 0, 0, low);
    // An object must not sort before itself, even when its distance is NaN.
    EXPECT_FALSE(DeferredObjectLess{true}(withNaN, withNaN));
}

TEST(DeferredObjectOrder, DistanceBucketsFollowTheSortMode)
{
    // Modes 1 and 2 decide alone, here each against what the flag would give; under mode 0 the
    // result is the opposite of the flag.
    EXPECT_TRUE(DeferredSortsByDistance(1, true));
    EXPECT_FALSE(DeferredSortsByDistance(2, false));
    EXPECT_TRUE(DeferredSortsByDistance(0, false));
    EXPECT_FALSE(DeferredSortsByDistance(0, true));
}

// The parallel sort gives the order std::sort gives under the same comparison, whatever the
// worker count; NaN distances included.
TEST_F(DeferredObjectOrderTest, TheSortEqualsTheStandardSortForEveryWorkerCount)
{
    // Covers the empty and single-element inputs, neighbouring sizes around 32 and 64, and one
    // large array.
    const size_t kCounts[] = {0, 1, 31, 32, 64, 65, 513, 5000};
    for (int workers : kCullingWorkerCounts)
    {
        ScopedCullingWorkers scope(workers);
        // A fixed seed for each worker count makes a failing run repeatable.
        std::mt19937 random(uint32_t(workers) + 11u);
        for (size_t count : kCounts)
            for (bool buckets : {true, false})
            {
                std::vector<RenderObjectData> input(count);
                for (size_t i = 0; i < count; ++i)
                {
                    // About one distance in fifty is NaN; the rest run from -100 to 1999 * 0.37 -
                    // 100 = 639.63.
                    const float distance = random() % 50 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                              : float(random() % 2000) * 0.37f - 100.0f;
                    // The small ranges force ties: there are only 3 * 3 * 4 * 3 * 2 = 216
                    // combinations apart from distance, so with 5000 objects the late levels
                    // decide often.
                    input[i] = DeferredObject(random() % 3, int16_t(2000 + random() % 3), distance, random() % 4,
                                              int32_t(random() % 3), materials[random() % 2]);
                    // Tags each object with its starting place, which the check for lost or
                    // doubled objects reads after the sort.
                    input[i].visibleNodeIndex = int32_t(i);
                }
                std::vector<RenderObjectData> expected = input;
                std::sort(expected.begin(), expected.end(), DeferredObjectLess{buckets});
                JobWaitHandle sorted;
                SortDeferredObjects(input.data(), input.size(), buckets, sorted);
                // The sort works in place through jobs, so input may not be read until the handle
                // is done.
                WaitForJobWaitHandle(sorted);
                const std::string what = "workers " + std::to_string(workers) + " count " + std::to_string(count);
                for (size_t i = 0; i < count; ++i)
                {
                    // Equal objects may trade places; none may sort differently from its match.
                    ASSERT_FALSE(DeferredObjectLess{buckets}(input[i], expected[i])) << what << " at " << i;
                    ASSERT_FALSE(DeferredObjectLess{buckets}(expected[i], input[i])) << what << " at " << i;
                }
                // Comparing by order alone would miss an object overwritten by a copy of its
                // equal. With count objects and no index seen twice, each one is still there
                // exactly once.
                std::vector<bool> seen(count, false);
                for (const RenderObjectData& object : input)
                {
                    ASSERT_FALSE(seen[size_t(object.visibleNodeIndex)]) << what;
                    seen[size_t(object.visibleNodeIndex)] = true;
                }
            }
    }
}

TEST(DeferredStateKey, LodFadesBreakTheBatchBySignClassSixteenthOrTolerance)
{
    // Positive fades are compared by whole sixteenths: 0.30, 0.31 and 0.32 times 16 are 4.8, 4.96
    // and 5.12, so only the last reaches a new step. Negative fades must agree within a small
    // tolerance. Zero is a class of its own, so 0.01 breaks from it although both lie in the first
    // sixteenth, and NaN breaks even from itself.
    const struct
    {
        float from;
        float to;
        bool breaks;
    } kCases[] = {
        {0.30f, 0.31f, false},
        {0.30f, 0.32f, true},
        {-0.5f, -0.5000005f, false},
        {-0.5f, -0.5001f, true},
        {0.0f, -0.0f, false},
        {0.0f, 0.01f, true},
        {-0.01f, 0.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), true},
    };
    for (const auto& c : kCases)
    {
        DeferredStateKey a;
        a.lodFade = c.from;
        a.customProperties = 0;
        // Copying a leaves lodFade as the only field that can decide.
        DeferredStateKey b = a;
        b.lodFade = c.to;
        EXPECT_EQ(DeferredStateKeyDiffers(a, b), c.breaks) << c.from << " to " << c.to;
    }
}

TEST(DeferredStateKey, AnyOtherFieldBreaksTheBatchAndNoneDiffersFromEveryKey)
{
    DeferredStateKey base;
    base.customProperties = 0;
    base.subShaderWithMirror = 0;
    base.lightmapIndices = 0xFFFFu;
    base.lodFade = 0.0f;
    EXPECT_FALSE(DeferredStateKeyDiffers(base, base));
    // A default key differs from a filled one, so comparing against it starts a new batch.
    EXPECT_TRUE(DeferredStateKeyDiffers(DeferredStateKey{}, base));
    // The copy goes back to base before each change, so one field at a time is tested.
    DeferredStateKey changed = base;
    changed.customProperties = 77;
    EXPECT_TRUE(DeferredStateKeyDiffers(base, changed));
    changed = base;
    changed.subShaderWithMirror = 0x8000;
    EXPECT_TRUE(DeferredStateKeyDiffers(base, changed));
    changed = base;
    changed.lightmapIndices = 3;
    EXPECT_TRUE(DeferredStateKeyDiffers(base, changed));
}

// The light pre-pass orders like the deferred pass and breaks its ties by the secondary sort
// value, larger first; the deferred order leaves such objects tied.
TEST_F(DeferredObjectOrderTest, ThePrePassOrderBreaksDeferredTiesByTheSecondarySortValue)
{
    RenderObjectData first = DeferredObject(0, 2000, 5.0f, 0, 0, materials[0]);
    RenderObjectData second = first;
    first.secondarySortValue = 9;
    second.secondarySortValue = 3;
    EXPECT_TRUE(PrePassObjectLess{true}(first, second));
    EXPECT_FALSE(PrePassObjectLess{true}(second, first));
    EXPECT_FALSE(DeferredObjectLess{true}(first, second));
    EXPECT_FALSE(DeferredObjectLess{true}(second, first));
    // An earlier difference still decides.
    second.sortDistance = 6.0f;
    // The distance tie-break comes before the secondary value: 6.0 goes ahead of 5.0 although its
    // secondary value is 3 against 9.
    EXPECT_TRUE(PrePassObjectLess{true}(second, first));
    first.secondarySortValue = 3;
    EXPECT_FALSE(PrePassObjectLess{true}(first, first));
}

/*
 * Checks several separate support routines: the time left in a download, the conversion of
 * triangle strips to lists, objects created on demand for reference fields, and a cache of
 * collision planes keyed by cell and face. The download tests run on a manual clock and the
 * reference-field tests on fake scripting functions, so both are independent of real time and of a
 * scripting runtime. Each override is undone when its scope or test ends, and the cache tests
 * build a fresh cache each time.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Support/DownloadTimeEstimate.h"
#include "Runtime/CoreServices/Support/ReferenceFieldObject.h"
#include "Runtime/CoreServices/Support/TriangleStrip.h"
#include "Runtime/CoreServices/Support/WorldCollisionCache.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;

// The 1:1 timebase makes one tick a nanosecond, so the advance is exactly the elapsed time. The
// start must be read before the clock advances, and the overrides end on return, so calls do not
// affect each other.
double EstimateAfter(uint64_t elapsedNanoseconds, int32_t received, int32_t total)
{
    ScopedManualClock ticks(1000);
    ScopedTimebase timebase(1, 1);
    const double start = GetMonotonicSeconds();
    ticks.Advance(elapsedNanoseconds);
    return EstimateDownloadTimeRemaining(received, total, start);
}
}  // namespace

TEST(DownloadTimeEstimate, RateSoFarWithAFloorOnTheElapsedTime)
{
    // The estimate is the bytes left divided by the rate so far: 500 left at 500 per 0.1 s takes
    // 0.1 s. Two lines on, 1000 left at 250 per second takes 4 s.
    EXPECT_NEAR(EstimateAfter(kNanosecondsPerSecond / 10, 500, 1000), 0.1, 1e-9);
    EXPECT_NEAR(EstimateAfter(kNanosecondsPerSecond / 50, 500, 1000), 0.1, 1e-9);  // 0.02 s counts as 0.1 s
    EXPECT_NEAR(EstimateAfter(2 * kNanosecondsPerSecond, 500, 1500), 4.0, 1e-9);
    // More received than the total gives zero, not a negative time. On the next line no bytes have
    // arrived, so the rate is 0 and the time infinite.
    EXPECT_EQ(EstimateAfter(kNanosecondsPerSecond, 1200, 1000), 0.0);
    EXPECT_EQ(EstimateAfter(kNanosecondsPerSecond, 0, 1000), std::numeric_limits<double>::infinity());
}

TEST(DownloadTimeEstimate, NothingLeftIsZeroEvenBeforeTheFirstByte)
{
    // Dividing nothing left by a rate of zero would be 0 / 0, which is NaN, so this case has to be
    // settled before the division.
    const double estimate = EstimateAfter(kNanosecondsPerSecond, 0, 0);
    EXPECT_FALSE(std::isnan(estimate));
    EXPECT_EQ(estimate, 0.0);
}

TEST(TriangleStrip, DegenerateTrianglesAreDroppedWithoutChangingTheWinding)
{
    // The windows are 0 1 2, 1 2 2, 2 2 3 and 2 3 4. The middle two repeat an index and are
    // dropped. The last one sits at odd position 3, so its first two indices are swapped to 3 2 4:
    // the swap follows the position in the strip, not the number of triangles written.
    const uint16_t strip[] = {0, 1, 2, 2, 3, 4};
    dynamic_array<int32_t> indices(kMemGeometry);
    // The 99 already present must survive, since the triangles are appended.
    indices.push_back(99);
    AppendStripTriangles(strip, 6, indices);
    const int32_t expected[] = {99, 0, 1, 2, 3, 2, 4};
    ASSERT_EQ(indices.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(indices[i], expected[i]) << i;

    // Fewer than three indices make no triangle, so the array stays as it was.
    AppendStripTriangles(strip, 2, indices);
    AppendStripTriangles(strip, 0, indices);
    EXPECT_EQ(indices.size(), 7u);

    const uint16_t plain[] = {0, 1, 2, 3, 4};
    dynamic_array<int32_t> fan(kMemGeometry);
    AppendStripTriangles(plain, 5, fan);
    const int32_t windings[] = {0, 1, 2, 2, 1, 3, 2, 3, 4};
    ASSERT_EQ(fan.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(fan[i], windings[i]) << i;

    EXPECT_EQ(CountTrianglesInStrip(strip, 6), 2);
    // Sized from the count just checked: 2 triangles of 3 indices.
    uint16_t narrow[6] = {};
    StripToTriangles16(strip, 6, narrow);
    const uint16_t narrowExpected[] = {0, 1, 2, 3, 2, 4};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(narrow[i], narrowExpected[i]) << i;
    const uint16_t twice[] = {5, 5};
    EXPECT_EQ(CountTrianglesInStrip(twice, 2), 0);
}

namespace
{
// The two-pointer header stands in front of the field, and FieldOffset reports an offset that
// includes it.
struct FakeManagedObject
{
    void* header[2];
    void* referenceField;
};
struct FakeInline
{
    void* referenceField;
};

int gConstructorRuns = 0;
FakeManagedObject gCreated[4];
int gCreatedCount = 0;
int gFieldClass = 0;

int32_t FieldOffset(void*) { return int32_t(offsetof(FakeManagedObject, referenceField)); }
void* FieldClass(void*) { return &gFieldClass; }
// Hands out a different address on each call, at most four per test; SetUp resets the index.
void* NewObject(void*) { return &gCreated[gCreatedCount++]; }
void RunConstructor(void*) { ++gConstructorRuns; }

class ReferenceFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gConstructorRuns = 0;
        gCreatedCount = 0;
        SetReferenceFieldScripting({&FieldOffset, &FieldClass, &NewObject, &RunConstructor});
    }
    void TearDown() override { SetReferenceFieldScripting({}); }
};
}  // namespace

TEST_F(ReferenceFieldTest, NullTargetLooksNothingUp)
{
    // The first member, 1 for an object and 0 for inline data, is passed through even though the
    // target is null. The class stays null although FieldClass could supply one.
    ReferenceFieldObject result = GetOrCreateReferenceFieldObject(nullptr, {1, nullptr}, true);
    EXPECT_EQ(result.isObject, 1);
    EXPECT_EQ(result.object, nullptr);
    EXPECT_EQ(result.klass, nullptr);
}

TEST_F(ReferenceFieldTest, AnExistingObjectIsReturnedWithTheDeclaredClass)
{
    int existing = 0;
    FakeManagedObject holder = {{nullptr, nullptr}, &existing};
    ReferenceFieldObject result = GetOrCreateReferenceFieldObject(nullptr, {1, &holder}, true);
    EXPECT_EQ(result.object, &existing);
    EXPECT_EQ(result.klass, &gFieldClass);
    EXPECT_EQ(gConstructorRuns, 0);
}

TEST_F(ReferenceFieldTest, NullFieldGetsANewObjectStoredOnlyWhenAsked)
{
    FakeManagedObject holder = {};
    // With false the new object is returned but the field stays null, so the second call creates
    // another. The third call stores its object, and all three run the constructor.
    ReferenceFieldObject first = GetOrCreateReferenceFieldObject(nullptr, {1, &holder}, false);
    ReferenceFieldObject second = GetOrCreateReferenceFieldObject(nullptr, {1, &holder}, false);
    EXPECT_NE(first.object, second.object);
    EXPECT_EQ(holder.referenceField, nullptr);
    ReferenceFieldObject stored = GetOrCreateReferenceFieldObject(nullptr, {1, &holder}, true);
    EXPECT_EQ(holder.referenceField, stored.object);
    EXPECT_EQ(gConstructorRuns, 3);
}

TEST_F(ReferenceFieldTest, InlineValueDataHasNoObjectHeader)
{
    int existing = 0;
    FakeInline inlineData = {&existing};
    // The data begins at the field itself, so the header size has to be taken off the reported
    // offset. Using the offset unchanged would read beyond inlineData.
    ReferenceFieldObject result = GetOrCreateReferenceFieldObject(nullptr, {0, &inlineData}, true);
    EXPECT_EQ(result.object, &existing);
}

namespace
{
// The three cell numbers are hashed as 12 bytes in x, y, z order. The face is XORed in afterwards,
// so the six faces of one cell get six different keys.
uint64_t ExpectedKey(int32_t x, int32_t y, int32_t z, uint64_t face)
{
    const int32_t cell[3] = {x, y, z};
    return MurmurHash64A(cell, sizeof(cell), 0xdeadbeef186726feull) ^ face;
}

// The distance d serves as a label that shows which stored entry came back.
WorldCollisionCache::Value Plane(float d)
{
    return {{0.0f, 1.0f, 0.0f, d}};
}
}  // namespace

// A cell number is the coordinate divided by the cell size and rounded down, with y divided by
// four times the size. In the first case 1.2 / 0.5 gives 2, 2.5 / 2 gives 1 and 0.7 / 0.5 gives 1.
TEST(WorldCollisionCache, CellsAreFourTimesAsHighAsWide)
{
    // y cells are 2 high for a cell size of 0.5.
    EXPECT_EQ(WorldCollisionCache::CellKey(Vector3f(1.2f, 2.5f, 0.7f), Vector3f(1, 1, 0), 0.5f),
              ExpectedKey(2, 1, 1, 0));
    // Same cell as above, but the upward direction selects face 2 and so another key.
    EXPECT_EQ(WorldCollisionCache::CellKey(Vector3f(1.4f, 3.9f, 0.9f), Vector3f(0, 1, 0), 0.5f),
              ExpectedKey(2, 1, 1, 2));
    // Rounding down gives -1. Truncation would give 0 and merge the cells on both sides of the
    // origin.
    EXPECT_EQ(WorldCollisionCache::CellKey(Vector3f(-0.1f, -0.1f, -0.1f), Vector3f(0, 0, -1), 1.0f),
              ExpectedKey(-1, -1, -1, 5));
}

TEST(WorldCollisionCache, FaceCodesPreferXThenY)
{
    struct Case
    {
        Vector3f d;
        int32_t face;
    };
    // The component with the largest magnitude decides, and its sign picks the even code when
    // positive and the odd one otherwise. Ties go to x, then y: {0, 1, 1} gives 2, while {0.1, 0,
    // -1} gives 5. For the zero vector all tie, so x wins and, not being positive, gives 1.
    const Case cases[] = {{{1, 1, 0}, 0}, {{-1, 1, 1}, 1}, {{0, 1, 1}, 2}, {{0, -2, 1}, 3},
                          {{0, 0, 1}, 4}, {{0.1f, 0, -1}, 5}, {{0, 0, 0}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(WorldCollisionCache::FaceCode(c.d), c.face) << c.d.x << " " << c.d.y << " " << c.d.z;
}

TEST(WorldCollisionCache, StoreReplacesAndFindLeavesOutputsOnAMiss)
{
    WorldCollisionCache cache;
    WorldCollisionCache::Value value = Plane(0);
    int32_t first = -1;
    int32_t second = -1;
    EXPECT_FALSE(cache.Find(Vector3f(1, 1, 1), Vector3f(1, 0, 0), value, first, second, 1.0f));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(value.plane[3], 0.0f);

    EXPECT_TRUE(cache.Store(Vector3f(1, 1, 1), Vector3f(1, 0, 0), Plane(5), 1, 2, 1.0f));
    // With size 1 both positions fall in cell 1, 0, 1, since y is divided by 4, and both face +x.
    // The second store therefore replaces the first and the count stays at 1.
    EXPECT_TRUE(cache.Store(Vector3f(1.5f, 1.5f, 1.5f), Vector3f(1, 0, 0), Plane(6), 3, 4, 1.0f));
    EXPECT_EQ(cache.GetCount(), 1u);
    ASSERT_TRUE(cache.Find(Vector3f(1.2f, 1, 1), Vector3f(2, 1, 0), value, first, second, 1.0f));
    EXPECT_EQ(value.plane[3], 6.0f);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    // The same cell with an upward normal has another key, so it is a miss.
    EXPECT_FALSE(cache.Find(Vector3f(1.2f, 1, 1), Vector3f(0, 1, 0), value, first, second, 1.0f));
}

TEST(WorldCollisionCache, EveryCellKeyCanBeStoredIncludingTheCommonestAndTheFarthest)
{
    // The origin cell facing +x and the cell where every coordinate saturates must behave like
    // any other cell.
    WorldCollisionCache cache;
    const float inf = std::numeric_limits<float>::infinity();
    // Converting a float beyond the range of int32_t is undefined in C++, so such coordinates must
    // be clamped first. Negative infinity clamps at the opposite end and gets a cell of its own.
    const Vector3f positions[] = {Vector3f(0.25f, 0.25f, 0.25f), Vector3f(inf, inf, inf), Vector3f(3e30f, 3e30f, 3e30f),
                                  Vector3f(-inf, -inf, -inf)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(cache.Store(positions[i], Vector3f(1, 0, 0), Plane(float(i)), i, -i, 1.0f)) << i;
    // inf and 3e30 share the saturated cell.
    EXPECT_EQ(cache.GetCount(), 3u);
    // Entry 1 is left out because entry 2 replaced it under the same key.
    for (int i : {0, 2, 3})
    {
        WorldCollisionCache::Value value = Plane(-1);
        int32_t first = 0;
        int32_t second = 0;
        ASSERT_TRUE(cache.Find(positions[i], Vector3f(1, 0, 0), value, first, second, 1.0f)) << i;
        EXPECT_EQ(value.plane[3], float(i)) << i;
        EXPECT_EQ(first, i);
    }
}

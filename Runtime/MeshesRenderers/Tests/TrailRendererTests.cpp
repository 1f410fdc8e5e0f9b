/*
 * Drives a trail renderer with a hand-set clock and checks which points it records, when they
 * expire and what it hands to a line strip job. The fixture replaces the clock with one that
 * returns gNow and the delayed-destroy scheduler with one that only writes to gDestroys. A test
 * moves the object, then calls Frame or MoveTo, which set the time before running the scene-update
 * pass, and reads the points afterwards. The last test compares the stored bytes and reads them
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
double gNow = 0.0;
double TestClock() { return gNow; }

struct ScheduledDestroy
{
    int instanceID;
    float delay;
};
// The scheduler set in SetUp appends here and drops the callback, so a requested destroy never
// happens and the object is still there for TearDown.
std::vector<ScheduledDestroy> gDestroys;

class TrailRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 100.0;
        gDestroys.clear();
        SetTrailClock(&TestClock);
        SetDelayedDestroyScheduler([](int instanceID, float delay, DestroyCallback) {
            gDestroys.push_back({instanceID, delay});
        });
        gameObject = CreateGameObjectWithHideFlags("Trail", true, 0, {"Transform"});
        transform = static_cast<Transform*>(gameObject->GetTransform());
        trail = static_cast<TrailRenderer*>(ProduceComponent(*gameObject, TrailRenderer::kClassID, nullptr));
        ASSERT_NE(trail, nullptr);
    }
    void TearDown() override
    {
        // The object goes while the test clock and scheduler are still installed. Both hooks are
        // reset last, so that no later test runs on them.
        DestroyObjectImmediate(gameObject, true);
        Renderer::ProcessPendingSceneUpdates(true);
        SetDelayedDestroyScheduler(nullptr);
        SetTrailClock(nullptr);
    }

    // One frame's scene-update pass, which runs the trail's point update once.
    void Frame(double now)
    {
        gNow = now;
        Renderer::ProcessPendingSceneUpdates(true);
    }
    void MoveTo(const Vector3f& position, double now)
    {
        // The position has to be set before the pass, because the point update that runs inside it
        // compares the position at that moment.
        transform->SetPosition(position);
        Frame(now);
    }
    // GetPoint(k) counts from the oldest point and not from slot 0 of the ring, so the result
    // stays the same when the ring wraps or is laid out anew.
    std::vector<Vector3f> AgeOrder() const
    {
        std::vector<Vector3f> points;
        for (int32_t k = 0; k < trail->GetPointCount(); ++k)
            points.push_back(trail->GetPoint(k).position);
        return points;
    }

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    TrailRenderer* trail = nullptr;
};
}  // namespace

TEST_F(TrailRendererTest, AStillObjectRecordsOnePointThatExpiresAndNeverDraws)
{
    EXPECT_FLOAT_EQ(trail->GetTime(), 5.0f);
    EXPECT_FLOAT_EQ(trail->GetMinVertexDistance(), 0.1f);
    EXPECT_EQ(trail->GetColors().keys[4], ColorRGBA32(255, 255, 255, 0));
    Frame(100.0);
    EXPECT_EQ(trail->GetPointCount(), 1);
    Frame(105.0);
    EXPECT_EQ(trail->GetPointCount(), 1) << "a point lives while now <= its time + m_Time";
    // The point of time 100 with a life of 5 lasts up to and including 105. At 105.5 it goes, and
    // as the object has not moved no new point replaces it.
    Frame(105.5);
    EXPECT_EQ(trail->GetPointCount(), 0);
    EXPECT_EQ(trail->GetStripPointCount(), 0u);
    EXPECT_FALSE(trail->HasHadTwoPoints());
}

TEST_F(TrailRendererTest, OnlyMovesBeyondTheMinimumDistanceRecordPoints)
{
    trail->SetMinVertexDistance(0.5f);
    Frame(100.0);
    MoveTo(Vector3f(0.5f, 0, 0), 100.1);
    EXPECT_EQ(trail->GetPointCount(), 1) << "exactly the minimum distance records nothing";
    // The distance is measured from the last recorded point, still the origin because the move to
    // 0.5 left no point: 0.5001 > 0.5. Measured from the previous position it would be only
    // 0.0001.
    MoveTo(Vector3f(0.5001f, 0, 0), 100.2);
    EXPECT_EQ(trail->GetPointCount(), 2);
    // Without a transform change nothing is recorded, however far the last point lies.
    Frame(100.3);
    EXPECT_EQ(trail->GetPointCount(), 2);

    trail->SetMinVertexDistance(0.0f);
    MoveTo(Vector3f(0.5001f, 0, 0), 100.4);
    EXPECT_EQ(trail->GetPointCount(), 2) << "no movement records nothing even at distance 0";
}

TEST_F(TrailRendererTest, ZeroLifetimeKeepsAPointForTheUpdateThatRecordedIt)
{
    trail->SetTime(0.0f);
    Frame(100.0);
    EXPECT_EQ(trail->GetPointCount(), 1);
    // With a life of 0 the limit equals the recording time, and 100 <= 100 + 0 still holds. The
    // first later instant, 100.01, ends it.
    Frame(100.0);
    EXPECT_EQ(trail->GetPointCount(), 1) << "game time standing still expires nothing";
    Frame(100.01);
    EXPECT_EQ(trail->GetPointCount(), 0);
}

TEST_F(TrailRendererTest, TheRingKeepsAgeOrderAcrossWrapAndGrowth)
{
    trail->SetTime(1.0f);
    Frame(100.0);                            // (0, 0, 0) at 100
    MoveTo(Vector3f(1, 0, 0), 100.5);        // ring of 2, full
    MoveTo(Vector3f(2, 0, 0), 100.75);       // grows to 3
    // With a life of 1 the three points end at 101, 101.5 and 101.75, so at 101.6 only (2, 0, 0)
    // is left, in slot 2.
    MoveTo(Vector3f(3, 0, 0), 101.6);        // the first two expire; the new point wraps to slot 0
    EXPECT_EQ(AgeOrder(), (std::vector<Vector3f>{Vector3f(2, 0, 0), Vector3f(3, 0, 0)}));
    MoveTo(Vector3f(4, 0, 0), 101.65);       // slot 1
    // The point of 100.75 has 0.05 left, so all three slots are live: (3, 0, 0) in slot 0, (4, 0,
    // 0) in slot 1 and (2, 0, 0) in slot 2. Adding a slot without laying them out again would
    // break the age order.
    MoveTo(Vector3f(5, 0, 0), 101.7);        // full again: relaid oldest first, then grows
    EXPECT_EQ(AgeOrder(), (std::vector<Vector3f>{Vector3f(2, 0, 0), Vector3f(3, 0, 0), Vector3f(4, 0, 0),
                                                  Vector3f(5, 0, 0)}));

    // The strip starts at the object, then runs from the newest point back to the oldest.
    transform->SetPosition(Vector3f(5.5f, 0, 0));
    // Four recorded points plus the object's current position. No pass has run since the move to
    // 5.5, so that position is not a recorded point yet.
    ASSERT_EQ(trail->GetStripPointCount(), 5u);
    // The job header and its points share one block, with the points at a fixed offset, so the
    // size must cover as many points as GetStripPointCount returned.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, kLineStripJobPointsOffset + 5 * sizeof(Vector3f), 16);
    auto* job = new (memory) LineStripJob();
    Vector3f* points = GetLineStripJobPoints(*job);
    trail->FillStripJob(*job, points);
    EXPECT_EQ(points[0], Vector3f(5.5f, 0, 0));
    EXPECT_EQ(points[1], Vector3f(5, 0, 0));
    EXPECT_EQ(points[4], Vector3f(2, 0, 0));
    EXPECT_EQ(job->parameters.gradient, 1);
    EXPECT_EQ(job->parameters.colorKeys[4], ColorRGBA32(255, 255, 255, 0));
    ORVEX_FREE(kMemTempJobAlloc, memory);
}

TEST_F(TrailRendererTest, BoundsGrowByHalfTheWiderWidthAndKeepTheOrigin)
{
    trail->SetStartWidth(1.0f);
    trail->SetEndWidth(3.0f);
    MoveTo(Vector3f(10, 20, 0), 100.0);
    const AABB& world = trail->GetWorldAABB();
    // Half the wider width is 3 / 2 = 1.5, which takes the point (10, 20, 0) to x 8.5..11.5 and y
    // 18.5..21.5. The origin joins after that growth, so the minimum is 0 in x and y and not -1.5.
    EXPECT_EQ(world.GetMin(), Vector3f(0, 0, -1.5f));
    EXPECT_EQ(world.GetMax(), Vector3f(11.5f, 21.5f, 1.5f));
    // Locally, the same box seen from the object's position (no rotation here).
    EXPECT_EQ(trail->GetLocalAABB().m_Center, world.m_Center - Vector3f(10, 20, 0));
}

TEST_F(TrailRendererTest, AutodestructWaitsForATrailThatHeldTwoPoints)
{
    trail->SetAutodestruct(true);
    trail->SetTime(1.0f);
    Frame(100.0);
    Frame(102.0);
    EXPECT_EQ(trail->GetPointCount(), 0);
    EXPECT_TRUE(gDestroys.empty()) << "never reached 2 points";

    MoveTo(Vector3f(1, 0, 0), 103.0);
    MoveTo(Vector3f(2, 0, 0), 103.1);
    EXPECT_TRUE(trail->HasHadTwoPoints());
    EXPECT_TRUE(gDestroys.empty());
    // The points end at 104 and 104.1, so at 104.05 one is left. The destroy is asked for as soon
    // as fewer than two remain, not when the trail is empty, and it names the game object and not
    // the trail.
    Frame(104.05);
    EXPECT_EQ(trail->GetPointCount(), 1);
    ASSERT_EQ(gDestroys.size(), 1u);
    EXPECT_EQ(gDestroys[0].instanceID, gameObject->GetInstanceID());
    EXPECT_FLOAT_EQ(gDestroys[0].delay, -100.0f);
}

namespace
{
// Appends the value's bytes in the host's order and adds no padding, so the caller's sequence of
// calls is exactly the expected layout.
template <class T>
void Put(std::vector<uint8_t>& out, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
}
}  // namespace

TEST_F(TrailRendererTest, StoredLayoutAndTheReadThatForgetsTwoPoints)
{
    trail->SetStartWidth(2.0f);
    trail->SetEndWidth(0.25f);
    trail->SetMinVertexDistance(0.5f);
    trail->GetColors().keys[2] = ColorRGBA32(1, 2, 3, 4);
    // Only the end of the written bytes is rebuilt: time, both widths, five colour keys, minimum
    // distance and the autodestruct byte. Whatever is written before them is not compared.
    std::vector<uint8_t> tail;
    Put<float>(tail, 5.0f);
    Put<float>(tail, 2.0f);
    Put<float>(tail, 0.25f);
    // Red is in the lowest byte, so the key (1, 2, 3, 4) becomes 0x04030201 and white with alpha 0
    // becomes 0x00FFFFFF.
    for (uint32_t key : {0xFFFFFFFFu, 0xFFFFFFFFu, 0x04030201u, 0xFFFFFFFFu, 0x00FFFFFFu})
        Put<uint32_t>(tail, key);
    Put<float>(tail, 0.5f);
    Put<uint8_t>(tail, 0);
    const std::vector<uint8_t> written = WriteTransferBytes(*trail);
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(written.end() - long(tail.size()), written.end()), tail);

    // A trail that held two points forgets that on a read without autodestruct.
    Frame(100.0);
    MoveTo(Vector3f(1, 0, 0), 100.1);
    ASSERT_TRUE(trail->HasHadTwoPoints());
    ReadTransferBytes<StreamReadTransfer>(*trail, written);
    EXPECT_FALSE(trail->HasHadTwoPoints());
    EXPECT_EQ(trail->GetColors().keys[2], ColorRGBA32(1, 2, 3, 4));
}

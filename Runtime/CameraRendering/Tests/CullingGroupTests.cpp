/*
 * Tests culling groups, which track the visibility and distance band of bounding spheres for one
 * camera and send out the changes. RecordEvents is installed as the sender, so each list sent by
 * CullAndSendEvents lands in gSent in order, and a test can set gOnSend to act in the middle of
 * that loop. A sphere's state is its band number, with the visible bit added when it can be seen.
 * TearDown disposes the groups still listed in the fixture, so a test that disposes one itself
 * must take it off that list.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/CameraRendering/CullingGroup.h"
#include "Runtime/RendererScene/CullingParameters.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Only equality with a group's target camera matters; kCamera + 1 serves as a different camera.
constexpr int32_t kCamera = 77;

// x and y within [-10, 10], z within [1, 100].
SceneCullingParameters BoxView()
{
    SceneCullingParameters parameters;
    // A point is inside a plane when its dot product with the normal, plus the distance, is not
    // negative. (1, 0, 0, 10) thus means x >= -10, and (0, 0, 1, -1) means z >= 1.
    const Plane planes[6] = {Plane(1, 0, 0, 10), Plane(-1, 0, 0, 10), Plane(0, 1, 0, 10),
                             Plane(0, -1, 0, 10), Plane(0, 0, 1, -1), Plane(0, 0, -1, 100)};
    parameters.SetCullingPlanes(planes, 6);
    return parameters;
}

struct SentList
{
    CullingGroup* group;
    std::vector<CullingGroupEvent> events;
};
// The sender is a plain function without user data, so its record has to be global. SetUp empties
// it for each test.
std::vector<SentList> gSent;
void (*gOnSend)(CullingGroup&) = nullptr;

void RecordEvents(CullingGroup& group, const CullingGroupEvent* events, int32_t count)
{
    // Copies the events so that tests can read them after the loop. A count of zero still adds an
    // entry, with an empty list.
    gSent.push_back({&group, std::vector<CullingGroupEvent>(events, events + count)});
    // Called after the list is stored, so a handler that disposes the group does not lose it.
    if (gOnSend != nullptr)
        gOnSend(group);
}

class CullingGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gSent.clear();
        gOnSend = nullptr;
        SetCullingGroupEventSender(&RecordEvents);
    }
    void TearDown() override
    {
        SetCullingGroupEventSender(nullptr);
        gOnSend = nullptr;
        for (CullingGroup* group : groups)
            DisposeCullingGroup(group);
        // The manager is shared by all tests, so a group left behind here would also be evaluated
        // in the next one.
        EXPECT_EQ(GetCullingGroupManager().GetGroupCount(), 0u);
    }
    // Sets no distances, so a test that needs bands must call SetBoundingDistances itself.
    CullingGroup* NewGroup(std::vector<Vector4f>& spheres)
    {
        CullingGroup* group = NewLabeled<CullingGroup>(kMemCulling);
        group->SetTargetCamera(kCamera);
        group->SetBoundingSpheres(spheres.data(), int32_t(spheres.size()));
        groups.push_back(group);
        return group;
    }
    std::vector<CullingGroup*> groups;
};

TEST_F(CullingGroupTest, VisibleChangesComeFirstAndEachSphereOnce)
{
    std::vector<Vector4f> spheres = {
        Vector4f(0, 0, 5, 1),      // visible, band 1 (distance 5 - radius)
        Vector4f(0, 0, -5, 1),     // behind: invisible, band 1
        Vector4f(0, 0, 50, 1),     // visible, band 2
        Vector4f(10.9f, 0, 5, 1),  // just touches x = 10 from outside: visible
    };
    CullingGroup* group = NewGroup(spheres);
    // Two distances make three bands: 0 up to 2, 1 up to 10 and 2 beyond. The true leaves the last
    // band open, so the sphere at z 50 can be visible in it.
    const float distances[] = {2.0f, 10.0f};
    group->SetBoundingDistances(distances, 2, true);
    group->SetReferencePoint(Vector3f(0, 0, 0));

    GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera);
    // One group sends two lists per pass: first the changed spheres that are visible, then the
    // changed ones that are not.
    ASSERT_EQ(gSent.size(), 2u);
    ASSERT_EQ(gSent[0].events.size(), 3u);
    EXPECT_EQ(gSent[0].events[0].index, 0);
    // States start at 0, so a first evaluation reports each sphere whose new state is not 0.
    EXPECT_EQ(gSent[0].events[0].previousState, 0);
    EXPECT_EQ(gSent[0].events[0].currentState, kCullingGroupVisibleBit | 1);
    EXPECT_EQ(gSent[0].events[1].index, 2);
    EXPECT_EQ(gSent[0].events[1].currentState, kCullingGroupVisibleBit | 2);
    // Its near edge is at 10.9 - 1 = 9.9, just within the x limit of 10.
    EXPECT_EQ(gSent[0].events[2].index, 3);
    ASSERT_EQ(gSent[1].events.size(), 1u);
    EXPECT_EQ(gSent[1].events[0].index, 1);
    EXPECT_EQ(gSent[1].events[0].currentState, 1);

    // Nothing changed: both lists still go out, empty.
    gSent.clear();
    GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera);
    ASSERT_EQ(gSent.size(), 2u);
    EXPECT_TRUE(gSent[0].events.empty() && gSent[1].events.empty());

    // Another camera: not evaluated for visibility and nothing is sent.
    gSent.clear();
    GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera + 1);
    EXPECT_TRUE(gSent.empty());
}

TEST_F(CullingGroupTest, FiniteLastBandHidesFarSpheres)
{
    std::vector<Vector4f> spheres = {Vector4f(0, 0, 5, 1), Vector4f(0, 0, 50, 1)};
    CullingGroup* group = NewGroup(spheres);
    const float distances[] = {10.0f};
    // The false closes the last band at 10. The sphere at z 50 gets band 1, one past the end, and
    // loses the visible bit although the box contains it.
    group->SetBoundingDistances(distances, 1, false);
    GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera);
    EXPECT_EQ(group->GetState(0), kCullingGroupVisibleBit | 0);
    EXPECT_EQ(group->GetState(1), 1);  // beyond the last band: in view but not visible
}

TEST_F(CullingGroupTest, DisposalFromAnEventHandlerWaitsForTheLoop)
{
    std::vector<Vector4f> spheres = {Vector4f(0, 0, 5, 1)};
    CullingGroup* first = NewGroup(spheres);
    CullingGroup* second = NewGroup(spheres);
    CullingGroup* third = NewGroup(spheres);
    // Static because the handler is a plain function pointer: a lambda that captured locals would
    // not convert to it.
    static CullingGroup* s_Disposed[2];
    s_Disposed[0] = second;
    s_Disposed[1] = first;
    // The first group's handler disposes a later group and itself, and finalizes the third.
    static CullingGroup* s_Finalized;
    s_Finalized = third;
    static CullingGroup* s_Trigger;
    s_Trigger = first;
    gOnSend = [](CullingGroup& group) {
        if (&group != s_Trigger)
            return;
        // Cleared at once, so the disposals run a single time even if the first group sends again.
        s_Trigger = nullptr;
        DisposeCullingGroup(s_Disposed[0]);
        DisposeCullingGroup(s_Disposed[1]);
        DisposeCullingGroup(s_Disposed[1]);  // twice: still one disposal
        // Finalizing also takes the group out of the manager, but logs the error that is counted
        // below.
        FinalizeCullingGroup(s_Finalized);
    };
    LogCapture log;
    GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera);
    // All three groups are gone by now, so the list is emptied to keep TearDown from disposing
    // them again.
    groups.clear();
    // Only the first group's first list went out; the disposed groups sent nothing more.
    ASSERT_EQ(gSent.size(), 1u);
    // Compares addresses only; the group itself no longer exists.
    EXPECT_EQ(gSent[0].group, first);
    EXPECT_EQ(GetCullingGroupManager().GetGroupCount(), 0u);
    EXPECT_EQ(log.CountOf("Culling group was not disposed. You have to call Dispose explicitly from the main thread. "
                          "This will likely result in a crash."),
              1u);
}

TEST_F(CullingGroupTest, RemovalSwapsTheLastGroupIn)
{
    std::vector<Vector4f> spheres = {Vector4f(0, 0, 5, 1)};
    CullingGroup* a = NewGroup(spheres);
    CullingGroup* b = NewGroup(spheres);
    CullingGroup* c = NewGroup(spheres);
    // The groups sit at 0, 1 and 2. Removing the first moves c from 2 to 0, while b keeps index 1.
    DisposeCullingGroup(a);
    groups.erase(groups.begin());
    EXPECT_EQ(c->GetManagerIndex(), 0);
    EXPECT_EQ(b->GetManagerIndex(), 1);
    EXPECT_EQ(GetCullingGroupManager().GetGroup(0), c);
}

TEST_F(CullingGroupTest, StatesMatchForEveryWorkerCount)
{
    // The fixed seed gives the same spheres on each run, and the ranges reach past the box on
    // every side, so some fall inside and some outside.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xy(-15, 15), z(-10, 120), r(0.1f, 3);
    std::vector<Vector4f> spheres;
    for (int i = 0; i < 3000; ++i)
        spheres.push_back(Vector4f(xy(random), xy(random), z(random), r(random)));
    const float distances[] = {5.0f, 20.0f, 60.0f};
    std::vector<std::vector<uint8_t>> results;
    for (int workers : kCullingWorkerCounts)
    {
        ScopedCullingWorkers scheduler(workers);
        CullingGroup* group = NewGroup(spheres);
        group->SetBoundingDistances(distances, 3, false);
        GetCullingGroupManager().CullAndSendEvents(BoxView(), kCamera);
        std::vector<uint8_t> states;
        for (int i = 0; i < group->GetSphereCount(); ++i)
            states.push_back(group->GetState(i));
        results.push_back(states);
        // Disposed within the round, so each worker count evaluates one group alone.
        DisposeCullingGroup(group);
        groups.clear();
    }
    // Independent check of a few spheres against the box view.
    for (size_t i = 0; i < spheres.size(); i += 97)
    {
        const Vector4f& s = spheres[i];
        // A sphere is out only when it lies wholly beyond one of the six planes; touching counts
        // as in.
        const bool inView = s.x + s.w >= -10 && s.x - s.w <= 10 && s.y + s.w >= -10 && s.y - s.w <= 10 &&
                            s.z + s.w >= 1 && s.z - s.w <= 100;
        // Works in squares: center distance squared less radius squared, against 25, 400 and 3600,
        // the squares of 5, 20 and 60. A sphere at (0, 0, 50) with radius 1 gives 2499, which is
        // band 2.
        const float d = s.x * s.x + s.y * s.y + s.z * s.z - s.w * s.w;
        const int band = (d > 25.0f) + (d > 400.0f) + (d > 3600.0f);
        // Band 3 lies beyond the last distance, so it never carries the visible bit.
        const uint8_t expected = uint8_t(band | (inView && band < 3 ? kCullingGroupVisibleBit : 0));
        EXPECT_EQ(results[0][i], expected) << i;
    }
    // Only the first run is checked against the formula; the other two must equal it for all 3000
    // spheres.
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}
}  // namespace

// The targetable's switch, its colliders and its destination metric.
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Collider2D.h"

namespace
{
using OrvexEngine::Vector3;

// The metric is the path length from the own position through the waypoints in order.
TEST_F(TargetingTest, TheDestinationMetricIsThePathLengthThroughEveryWaypoint)
{
    struct Case
    {
        std::vector<Vector3> waypoints;
        float expected;
    };
    // The distances start at the origin, where the targetable stands: to (3, 4) is 5, up to (3,
    // 10) adds 6 for 11, and across to (0, 14) adds another 5 for 16. With no waypoints the metric
    // is 0.
    const Case cases[] = {
        {{}, 0.0f},
        {{{3.0f, 4.0f, 0.0f}}, 5.0f},
        {{{3.0f, 4.0f, 0.0f}, {3.0f, 10.0f, 0.0f}}, 11.0f},
        {{{3.0f, 4.0f, 0.0f}, {3.0f, 10.0f, 0.0f}, {0.0f, 14.0f, 0.0f}}, 16.0f},
    };
    Quillomar::Targetable* targetable = MakeTargetable("walker", Vector3{});
    for (const Case& c : cases)
    {
        // One targetable serves all cases, so the points of the case before have to go first or
        // the lengths would add up.
        targetable->waypoints->Clear();
        for (const Vector3& point : c.waypoints)
            targetable->waypoints->Add(point);
        EXPECT_FLOAT_EQ(targetable->GetDestinationMetric(), c.expected) << c.waypoints.size();
    }
}

TEST_F(TargetingTest, TheTargetableSwitchTogglesCollidersOnlyOnAChangeWhileEnabled)
{
    Quillomar::Targetable* targetable = MakeSolidTargetable("a", Vector3{}, TestPhysics::TwoD);
    OrvexEngine::Collider2D* collider = targetable->collider2D;
    ASSERT_NE(collider, nullptr);

    targetable->set_isTargetable(true);
    EXPECT_TRUE(targetable->get_isTargetable());

    targetable->set_enabled(false);
    targetable->set_isTargetable(false);
    // Reads the field itself, so the check on the disabled component does not go through the
    // getter.
    EXPECT_FALSE(targetable->isTargetableFlag);
    targetable->set_enabled(true);

    // Switched off by hand, so that a setter that turned the collider on would show below.
    collider->set_enabled(false);
    targetable->set_isTargetable(true);
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_TRUE(targetable->get_isTargetable());
}
}

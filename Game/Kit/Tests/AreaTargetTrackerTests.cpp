// The area tracker over both physics modules: the area it builds, its shapes and sizes, and
// the targetables its trigger contacts add and remove.
#include <cmath>
#include <limits>

#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::AreaShape;
using Quillomar::AreaTargetTracker;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

// Reaches the native object behind a managed wrapper. The casts check nothing, so T must be the
// object's real native type and the wrapper must still have its native object.
template <typename T>
T* NativeOf(OrvexEngine::Object* managed)
{
    return static_cast<T*>(reinterpret_cast<::Object*>(managed->GetCachedPtr()));
}

// Runs its tests once for each physics module; GetParam selects the tracker's area and the
// targetables' colliders alike.
class AreaTargetTrackerTest : public TargetingTest, public testing::WithParamInterface<TestPhysics>
{
protected:
    // Builds a tracker whose area already belongs to the module under test, with a size of 2 in
    // each direction. Targetables at a distance of 1 then lie inside and one at 20 lies outside.
    AreaTargetTracker* MakeTrackerForParam(const char* name, Vector3 position = {0.0f, 0.0f, 0.0f})
    {
        AreaTargetTracker* tracker = MakeAreaTracker(name, position);
        tracker->targetLayers.m_Mask = 1 << kTargetLayer;
        // With -1 the tracker keeps both targets in the disabling test below, so truncation does
        // not disturb the counts.
        tracker->numberOfTargets = -1;
        // A new tracker starts with a 3D sphere, so only the 2D case has to switch. The old parts
        // must be destroyed and a frame must pass before the 2D body exists.
        if (GetParam() == TestPhysics::TwoD)
        {
            tracker->set_AreaShape(AreaShape::Circle2D);
            FinishDestruction();
        }
        RunFrame();
        // The size comes last, so that it is applied to the final collider.
        tracker->set_AreaSize(Vector3{2.0f, 2.0f, 2.0f});
        return tracker;
    }
};

TEST_F(TargetingTest, TheDefaultAreaIsAnEnabledSphereTriggerOfRadiusOneOnAKinematicBody)
{
    AreaTargetTracker* tracker = MakeAreaTracker("Turret", Vector3{4.0f, 0.0f, 0.0f});
    Quillomar::DetectionArea* area = tracker->area;
    ASSERT_NE(area, nullptr);
    auto* sphere = xelcor::IsInstance<OrvexEngine::SphereCollider>(reinterpret_cast<XelcorObject*>(area->collider));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->get_radius(), 1.0f);
    EXPECT_TRUE(sphere->get_isTrigger());
    EXPECT_TRUE(sphere->get_enabled());
    EXPECT_TRUE(tracker->get_areaColliderEnabled());
    EXPECT_NE(area->rigidbody, nullptr);
    EXPECT_TRUE(NativeOf<::Rigidbody>(area->rigidbody)->GetIsKinematic());
    EXPECT_EQ(System::String::ToUtf8(area->get_name()), "Turret_DetectionArea");
    // The tracker stands at x = 4, so this would fail for an area left at the origin.
    EXPECT_FLOAT_EQ(area->get_transform()->get_position().x, 4.0f);
    EXPECT_EQ(area->get_transform()->get_parent(), tracker->get_transform());
}

TEST_F(TargetingTest, EachShapeReadsTheSizeItsOwnWay)
{
    AreaTargetTracker* tracker = MakeAreaTracker("Tracker");
    // Three different numbers show which component each shape reads and whether it is doubled.
    tracker->set_AreaSize(Vector3{1.0f, 2.0f, 3.0f});

    tracker->set_AreaShape(AreaShape::Box);
    FinishDestruction();
    auto* box = NativeOf<::BoxCollider>(tracker->area->collider);
    // The box doubles x and z but takes y as it is: (1, 2, 3) gives (2, 2, 6).
    EXPECT_EQ(box->GetSize(), Vector3f(2.0f, 2.0f, 6.0f));

    tracker->set_AreaShape(AreaShape::Capsule);
    FinishDestruction();
    auto* capsule = NativeOf<::CapsuleCollider>(tracker->area->collider);
    // The capsule's radius is x = 1, and its height is twice y, 2 * 2 = 4.
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 4.0f);

    tracker->set_AreaShape(AreaShape::Box2D);
    FinishDestruction();
    // The step from a 3D to a 2D shape needs one more frame than the steps between 3D shapes.
    RunFrame();
    auto* box2D = NativeOf<::BoxCollider2D>(tracker->area->collider2D);
    // Unlike the 3D box, the 2D box doubles y as well: (1, 2) gives (2, 4).
    EXPECT_EQ(box2D->GetSize(), Vector2f(2.0f, 4.0f));
}

TEST_F(TargetingTest, ASwitchFrom3DTo2DSwapsTheBodyOneFrameLater)
{
    AreaTargetTracker* tracker = MakeAreaTracker("Tracker");
    OrvexEngine::GameObject* areaObject = tracker->area->get_gameObject();
    tracker->set_AreaShape(AreaShape::Circle2D);
    FinishDestruction();
    // Even with the destruction finished there is no 2D body yet; it arrives with the next frame.
    EXPECT_EQ(areaObject->GetComponent<OrvexEngine::Rigidbody2D>(), nullptr);
    RunFrame();
    auto* body2D = areaObject->GetComponent<OrvexEngine::Rigidbody2D>();
    ASSERT_NE(body2D, nullptr);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(areaObject->GetComponent<OrvexEngine::Rigidbody>()));
    auto* circle = xelcor::IsInstance<OrvexEngine::CircleCollider2D>(reinterpret_cast<XelcorObject*>(tracker->area->collider2D));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->get_isTrigger());
    EXPECT_FLOAT_EQ(circle->get_radius(), 1.0f);

    // The same shape again rebuilds nothing.
    tracker->set_AreaShape(AreaShape::Circle2D);
    RunFrame();
    // The same collider object as before shows that it was kept and not replaced by an equal one.
    EXPECT_EQ(tracker->area->collider2D, static_cast<OrvexEngine::Collider2D*>(circle));
}

TEST_F(TargetingTest, AnUndefinedShapeRaisesAndKeepsTheAreaAsItWas)
{
    AreaTargetTracker* tracker = MakeAreaTracker("Tracker");
    OrvexEngine::Collider* sphere = tracker->area->collider;
    LogCapture log;
    // The exception is looked for in the log, since the call itself returns to the test.
    tracker->set_AreaShape(AreaShape(9));
    EXPECT_TRUE(log.ContainsSubstring("NotImplementedException"));
    FinishDestruction();
    RunFrame();
    // Checked only after destruction and a frame have run, so a sphere queued for removal would be
    // gone by now.
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(sphere));
    EXPECT_EQ(tracker->ShapeSizeVector().x, 0.0f);
}

TEST_F(TargetingTest, AnAreaSizeThatIsNotFiniteIsRefusedWithAWarning)
{
    AreaTargetTracker* tracker = MakeAreaTracker("Tracker");
    const float kInvalid[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float invalid : kInvalid)
    {
        // A new capture for each value, so the warning about NaN cannot pass for the one about
        // infinity.
        LogCapture log;
        tracker->set_AreaSize(Vector3{invalid, 1.0f, 1.0f});
        EXPECT_TRUE(log.ContainsSubstring("Tracker")) << invalid;
        // Both the stored size and the native radius are checked, because a refused value must
        // reach neither.
        EXPECT_FLOAT_EQ(tracker->areaSize.x, 1.0f);
        EXPECT_FLOAT_EQ(NativeOf<::SphereCollider>(tracker->area->collider)->GetRadius(), 1.0f);
    }
}

TEST_P(AreaTargetTrackerTest, TargetablesOnTheTrackersLayersAreDetectedOnce)
{
    AreaTargetTracker* tracker = MakeTrackerForParam("Tracker");
    tracker->AddOnTargetsChangedDelegate(Listener<&TargetingListeners::TargetsChanged, Quillomar::OnTargetsChangedDelegate>());
    Quillomar::Targetable* inside = MakeSolidTargetable("inside", Vector3{1.0f, 0.0f, 0.0f}, GetParam());
    inside->AddOnDetectedDelegate(Listener<&TargetingListeners::Detected, Quillomar::Targetable::OnDetectedDelegate>());
    // Nearer than the detected one, so only its layer can keep it out.
    MakeSolidTargetable("otherLayer", Vector3{0.5f, 0.0f, 0.0f}, GetParam(), kTargetLayer + 1);
    MakeSolidTargetable("outside", Vector3{20.0f, 0.0f, 0.0f}, GetParam());
    // Discards the events of the set-up, leaving only those of the two frames below.
    TakeEvents();
    RunFrames(2);
    // The targetable hears of its detection before the tracker announces the changed list.
    EXPECT_EQ(TakeEvents(), (Events{"detected by Tracker", "changed inside"}));

    // A second entry of the same one changes nothing.
    tracker->area->Add(inside);
    // No event and a count of 1 show that the area ignores a targetable it already holds.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(tracker->area->get_Count(), 1);
}

TEST_P(AreaTargetTrackerTest, DisablingTheTrackerTellsEachTargetAndEmptiesIt)
{
    AreaTargetTracker* tracker = MakeTrackerForParam("Tracker");
    Quillomar::Targetable* a = MakeSolidTargetable("a", Vector3{1.0f, 0.0f, 0.0f}, GetParam());
    Quillomar::Targetable* b = MakeSolidTargetable("b", Vector3{-1.0f, 0.0f, 0.0f}, GetParam());
    for (Quillomar::Targetable* targetable : {a, b})
        targetable->AddOnNotDetectedDelegate(Listener<&TargetingListeners::NotDetected, Quillomar::Targetable::OnNotDetectedDelegate>());
    RunFrames(2);
    ASSERT_EQ(tracker->targets->get_Count(), 2);
    TakeEvents();
    tracker->set_enabled(false);
    // The two texts are equal, so the test does not depend on which target is told first.
    EXPECT_EQ(TakeEvents(), (Events{"not detected by Tracker", "not detected by Tracker"}));
    EXPECT_EQ(tracker->targets->get_Count(), 0);
    EXPECT_FALSE(tracker->area->get_gameObject()->get_activeSelf());
    // The link is cleared on the targetable's side too, not only in the tracker's list.
    EXPECT_EQ(a->trackers->get_Count(), 0);
}

TEST_P(AreaTargetTrackerTest, ASwitchedOffTargetableLeavesAndComesBackWhenSwitchedOn)
{
    AreaTargetTracker* tracker = MakeTrackerForParam("Tracker");
    Quillomar::Targetable* a = MakeSolidTargetable("a", Vector3{1.0f, 0.0f, 0.0f}, GetParam());
    RunFrames(2);
    ASSERT_EQ(tracker->targets->get_Count(), 1);
    a->set_isTargetable(false);
    // No frame runs in between: switching off removes the targetable from the area directly, while
    // the return below waits for physics contacts.
    EXPECT_EQ(tracker->targets->get_Count(), 0);
    a->set_isTargetable(true);
    RunFrames(2);
    EXPECT_EQ(tracker->targets->get_Count(), 1);
}

// A size of zero is not refused: each module keeps its own least size for the shape it builds. The
// point-sized area finds a targetable lying over it, except a box of the 2D module, which welds
// corners closer than its slop and so builds no shape for it at all.
TEST_P(AreaTargetTrackerTest, AZeroSizeReachesTheModulesAsTheirClampsSay)
{
    const bool twoD = GetParam() == TestPhysics::TwoD;
    const std::vector<AreaShape> shapes =
        twoD ? std::vector<AreaShape>{AreaShape::Circle2D, AreaShape::Box2D} : std::vector<AreaShape>{AreaShape::Sphere, AreaShape::Box, AreaShape::Capsule};
    // Earlier trackers and targetables stay in the scene, so each shape gets its own place, 50
    // units on: 50, 100 and for the 3D module also 150.
    float x = 0.0f;
    for (AreaShape shape : shapes)
    {
        SCOPED_TRACE(int(shape));
        x += 50.0f;
        AreaTargetTracker* tracker = MakeTrackerForParam("Point", Vector3{x, 0.0f, 0.0f});
        // For the first shape of each module this sets what the tracker already has; the later
        // ones replace the collider.
        tracker->set_AreaShape(shape);
        FinishDestruction();
        RunFrame();
        // Starts after the set-up, so only messages from the zero size onwards count.
        LogCapture log;
        tracker->set_AreaSize(Vector3{0.0f, 0.0f, 0.0f});
        EXPECT_FALSE(log.ContainsSubstring("Point")) << "no warning";
        EXPECT_EQ(tracker->areaSize.x, 0.0f);
        MakeSolidTargetable("over", Vector3{x, 0.0f, 0.0f}, GetParam());
        RunFrames(2);
        // The targetable lies exactly on the area's centre, so a miss can only come from a missing
        // shape, as with the 2D box.
        EXPECT_EQ(tracker->targets->get_Count(), shape == AreaShape::Box2D ? 0 : 1);
        switch (shape)
        {
        // The 2D module clamps the stored value itself, so the getter returns the least size and
        // not 0.
        case AreaShape::Circle2D: EXPECT_FLOAT_EQ(NativeOf<::CircleCollider2D>(tracker->area->collider2D)->GetRadius(), 1e-4f); break;
        case AreaShape::Box2D: EXPECT_EQ(NativeOf<::BoxCollider2D>(tracker->area->collider2D)->GetSize(), Vector2f(1e-4f, 1e-4f)); break;
        case AreaShape::Sphere:
        {
            auto* sphere = NativeOf<::SphereCollider>(tracker->area->collider);
            // The 3D collider keeps the 0 it was given, and the minimum appears only in the scaled
            // radius.
            EXPECT_EQ(sphere->GetRadius(), 0.0f) << "kept as given";
            EXPECT_GT(sphere->GetScaledRadius(), 0.0f) << "the shape built is the module's least";
            break;
        }
        case AreaShape::Box:
        {
            auto* box = NativeOf<::BoxCollider>(tracker->area->collider);
            EXPECT_EQ(box->GetSize(), Vector3f(0.0f, 0.0f, 0.0f));
            // The extents are those of the built shape, so they are above zero although the stored
            // size is 0.
            EXPECT_GT(box->GetGlobalExtents().x, 0.0f);
            break;
        }
        case AreaShape::Capsule:
        {
            auto* capsule = NativeOf<::CapsuleCollider>(tracker->area->collider);
            EXPECT_EQ(capsule->GetRadius(), 0.0f);
            EXPECT_GT(capsule->GetGlobalExtents().x, 0.0f);
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPhysicsModules, AreaTargetTrackerTest, testing::Values(TestPhysics::TwoD, TestPhysics::ThreeD),
                         [](const testing::TestParamInfo<TestPhysics>& info) {
                             // Names each case after its physics library. Box2D here means the 2D
                             // module, not the area shape of that name.
                             return info.param == TestPhysics::TwoD ? std::string("Box2D") : std::string("Bullet");
                         });
}

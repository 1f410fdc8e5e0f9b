// The utilities between targeting and the rest of the kit: a constraint aimed at what a fire
// controller or an event trigger aims at, and copies of a prefab made on every fire.
#include "Game/Kit/Constraints/ConstraintTargetSetter.h"
#include "Game/Kit/Constraints/LookAtConstraint.h"
#include "Game/Kit/Constraints/SmoothLookAtConstraint.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/SpawnOnFire.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Quillomar::ConstraintTargetSetter;
using Quillomar::EventFireController;
using Quillomar::SpawnOnFire;
using OrvexEngine::Vector3;

int ListenerCount(System::MulticastDelegate* slot)
{
    if (slot == nullptr)
        return 0;
    return slot->m_invocationList == nullptr ? 1 : slot->m_invocationList->Length();
}

class TurretUtilityTest : public TurretTest
{
protected:
    void SetUp() override
    {
        TurretTest::SetUp();
        controller->fireInterval = 0.5f;
    }
    void Wake()
    {
        turret->SetActive(true);
        RunFrame();
    }

};

TEST_F(TurretUtilityTest, TheSetterAimsTheConstraintAtTheFirstTargetAndClearsItInTheFrameTheyAreGone)
{
    auto* barrel = Add<Quillomar::LookAtConstraint>(*turret);
    auto* setter = Add<ConstraintTargetSetter>(*turret);
    Wake();
    EXPECT_EQ(setter->sourceFireController, controller);
    Quillomar::Targetable* first = MakeTargetable("first", Vector3{0.0f, 0.0f, 2.0f});
    tracker->SetTargetsVirtual(ListOf(tracker, {first, MakeTargetable("second", Vector3{0.0f, 0.0f, 5.0f})}));
    RunFrame();
    EXPECT_EQ(barrel->target, first->get_transform());
    tracker->SetTargetsVirtual(Quillomar::TargetList::New());
    RunFrame();
    EXPECT_EQ(barrel->target, nullptr);
}

TEST_F(TurretUtilityTest, SettingTheSameSourceTwiceKeepsOneSubscriptionAndOtherSourcesAreRefused)
{
    Add<Quillomar::LookAtConstraint>(*turret);
    auto* setter = Add<ConstraintTargetSetter>(*turret);
    Wake();
    setter->set_EventSource(controller);
    setter->set_EventSource(controller);
    EXPECT_EQ(ListenerCount(controller->OnTargetUpdate), 1);
    EXPECT_EQ(ListenerCount(controller->OnIdleUpdate), 1);

    const RaisedException raised = RaisedBy([&] { setter->set_EventSource(tracker); });
    EXPECT_EQ(raised.className, "InvalidCastException");
    EXPECT_EQ(setter->eventSource, nullptr);
    EXPECT_EQ(ListenerCount(controller->OnTargetUpdate), 0);

    // An event trigger's listening frames aim at its target while it is active.
    Quillomar::EventTrigger* trigger = SpawnTrigger(MakeTriggerPrefab("Seeker"));
    Quillomar::Targetable* prey = MakeTargetable("prey", Vector3{});
    trigger->target = Quillomar::Target::Of(prey, nullptr);
    setter->set_EventSource(trigger);
    setter->set_EventSource(trigger);
    EXPECT_EQ(ListenerCount(trigger->OnListenUpdate), 1);
    RunFrames(2);
    EXPECT_EQ(setter->constraint->target, prey->get_transform());
    prey->get_gameObject()->SetActive(false);
    RunFrame();
    EXPECT_EQ(setter->constraint->target, nullptr);
}

// A turret's barrel: a smooth look-at on a child object, aimed by the setter on the turret. The
// rotation's Linear and Spherical easings move by the frame time times the speed, so a speed meant
// as a share per frame (0.15) turns a barrel by a quarter of a percent a frame and it seems not to
// turn at all; a constant angle a frame turns it round within a second whatever the frame time.
TEST_F(TurretUtilityTest, ABarrelOnAChildTurnsItsXAxisOntoTheTargetByAConstantAngleAFrame)
{
    GameObject& barrelObject = MakeGameObject("Barrel", turret);
    KitTest::ManagedTransform(barrelObject)->set_localPosition(Vector3{0.0f, 0.3f, 0.0f});
    auto* barrel = Add<Quillomar::SmoothLookAtConstraint>(barrelObject);
    barrel->pointAxis = Vector3{1.0f, 0.0f, 0.0f};
    barrel->upAxis = Vector3{0.0f, 1.0f, 0.0f};
    barrel->rotationInterpolation = Quillomar::RotationInterpolation::ConstantAngle;
    barrel->rotationSpeed = 4.0f;
    auto* setter = Add<ConstraintTargetSetter>(*turret);
    setter->constraint = barrel;
    Wake();
    // Up and to the right of the barrel, an eighth of a turn from its rest about the view's axis.
    Quillomar::Targetable* creature = MakeTargetable("creature", Vector3{10.0f, 10.3f, 0.0f});
    tracker->SetTargetsVirtual(ListOf(tracker, {creature}));
    RunFrame();
    ASSERT_EQ(barrel->target, creature->get_transform());
    const auto pointing = [&] {
        return Vector3::Angle(barrel->get_transform()->TransformDirection(Vector3{1.0f, 0.0f, 0.0f}), Vector3{1.0f, 1.0f, 0.0f});
    };
    const float start = pointing();
    RunFrames(5);
    EXPECT_NEAR(start - pointing(), 20.0f, 0.1f) << "4 degrees a frame";
    RunFrames(10);
    EXPECT_LT(pointing(), 0.1f);
    EXPECT_NEAR(barrel->get_transform()->get_eulerAngles().z, 45.0f, 0.1f) << "turned in the view's plane";
}

TEST_F(TargetingTest, ASetterWithoutAConstraintRaisesAtStart)
{
    GameObject& object = MakeGameObject("Bare");
    LogCapture log;
    Add<ConstraintTargetSetter>(object);
    RunFrame();
    EXPECT_TRUE(log.ContainsSubstring("ComponentRequiredException"));
    EXPECT_TRUE(log.ContainsSubstring("Bare"));
}

TEST_F(TurretUtilityTest, SpawnOnFireCopiesThePrefabAtItsPlaceOnEveryFire)
{
    auto* spawner = Add<SpawnOnFire>(*turret);
    GameObject& muzzle = MakeGameObject("Muzzle");
    KitTest::ManagedTransform(muzzle)->set_position(Vector3{0.0f, 3.0f, 0.0f});
    controller->spawnEventTriggerAt = KitTest::ManagedTransform(muzzle);
    Wake();
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeTargetable("a", Vector3{})}));
    // Without a prefab it keeps listening and makes nothing.
    RunFrames(6);
    EXPECT_EQ(CountGameObjectsNamed("Flash(Clone)"), 0);

    GameObject& shelf = MakeGameObject("Shelf");
    shelf.SetActive(false);
    spawner->prefab = KitTest::ManagedTransform(MakeGameObject("Flash", &shelf));
    spawner->spawnAt = 0;
    controller->FireImmediately(true);
    const std::vector<OrvexEngine::GameObject*> flashes = GameObjectsNamed("Flash(Clone)");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_FLOAT_EQ(flashes[0]->get_transform()->get_position().y, 3.0f);

    struct Case
    {
        int32_t spawnAt;
        OrvexEngine::Transform* expected;
    };
    const Case cases[] = {
        {1, tracker->get_transform()}, {2, tracker->area->get_transform()}, {3, spawner->get_transform()}, {9, spawner->get_transform()},
        {4, nullptr},
    };
    for (const Case& c : cases)
    {
        spawner->spawnAt = c.spawnAt;
        EXPECT_EQ(spawner->GetSpawnTransform(), c.expected) << c.spawnAt;
    }
    // Choice 4 without a place refuses the spawn.
    controller->FireImmediately(true);
    EXPECT_EQ(CountGameObjectsNamed("Flash(Clone)"), 1);
}

TEST_F(TargetingTest, SpawnOnFireNeedsAFireControllerOrAnEventTrigger)
{
    GameObject& object = MakeGameObject("Bare");
    LogCapture log;
    Add<SpawnOnFire>(object);
    RunFrame();
    EXPECT_TRUE(log.ContainsSubstring("ComponentRequiredException"));
    EXPECT_TRUE(log.ContainsSubstring("Bare"));
}
}

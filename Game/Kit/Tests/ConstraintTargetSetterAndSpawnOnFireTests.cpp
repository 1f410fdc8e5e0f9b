// The utilities between targeting and the rest of the kit: a constraint aimed at what a fire
// controller or an event trigger aims at, and copies of a prefab made on every fire.
#include "Game/Kit/Constraints/ConstraintTargetSetter.h"
#include "Game/Kit/Constraints/LookAtConstraint.h"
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

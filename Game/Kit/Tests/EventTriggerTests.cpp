// The event trigger, spawned from a prefab as a fire controller spawns it: firing at once or
// after listening, hitting its area's content on both physics modules or only its target,
// growing its area, the triggers it spawns, and its removal.
#include <algorithm>

#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::AreaShape;
using Quillomar::EventTrigger;
using Quillomar::Targetable;
using Quillomar::TriggerNotifyMode;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

class EventTriggerTest : public TargetingTest
{
protected:
    static void ListenToFire(EventTrigger* trigger)
    {
        trigger->AddOnFireDelegate(Listener<&TargetingListeners::TriggerFire, EventTrigger::OnFireDelegate>());
    }
    static void ListenToProgress(EventTrigger* trigger)
    {
        trigger->AddOnFireUpdateDelegate(Listener<&TargetingListeners::FireUpdate, EventTrigger::OnFireUpdateDelegate>());
    }
    static void ListenToHits(std::initializer_list<Targetable*> targetables)
    {
        // Detections are recorded next to hits, so a trigger that also raised a detection would
        // show up as an extra line in the expected events.
        for (Targetable* targetable : targetables)
        {
            targetable->AddOnHitDelegate(Listener<&TargetingListeners::Hit, Targetable::OnHitDelegate>());
            targetable->AddOnDetectedDelegate(Listener<&TargetingListeners::Detected, Targetable::OnDetectedDelegate>());
        }
    }
};

class EventTriggerAreaTest : public EventTriggerTest, public testing::WithParamInterface<TestPhysics>
{
protected:
    EventTrigger* MakeBlastPrefab(const std::function<void(EventTrigger*)>& configure = {})
    {
        // The shared settings are applied before configure runs, so a test can override them. In
        // the 3D run the prefab keeps its default shape, a sphere.
        return MakeTriggerPrefab("Blast", [&](EventTrigger* trigger) {
            trigger->fireOnSpawn = true;
            trigger->areaSize = Vector3{2.0f, 2.0f, 2.0f};
            if (GetParam() == TestPhysics::TwoD)
                trigger->areaShape = AreaShape::Circle2D;
            if (configure)
                configure(trigger);
        });
    }
};

TEST_P(EventTriggerAreaTest, AnAreaHitOnSpawnHitsEveryTargetableInTheAreaOnceAndRemovesItself)
{
    EventTrigger* prefab = MakeBlastPrefab();
    Targetable* a = MakeSolidTargetable("a", Vector3{1.0f, 0.0f, 0.0f}, GetParam());
    Targetable* b = MakeSolidTargetable("b", Vector3{-1.0f, 0.0f, 0.0f}, GetParam());
    Targetable* away = MakeSolidTargetable("away", Vector3{10.0f, 0.0f, 0.0f}, GetParam());
    // This one stands as near as the targets that are hit, so its layer alone keeps it out. The
    // object called away has the right layer and is kept out by distance alone.
    Targetable* otherLayer = MakeSolidTargetable("otherLayer", Vector3{0.0f, 1.0f, 0.0f}, GetParam(), kTargetLayer + 1);
    ListenToHits({a, b, away, otherLayer});
    EventTrigger* trigger = SpawnTrigger(prefab);
    // Spawning does not fire yet, even with fireOnSpawn: the fire comes in the next frame, so a
    // listener added now still hears it.
    ListenToFire(trigger);
    RunFrame();
    const Events events = TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    // The order in which overlapping objects are found is up to the physics module, so both orders
    // are accepted. The hits must then follow the order of the fire event.
    EXPECT_TRUE(events[0] == "trigger fire a b" || events[0] == "trigger fire b a") << events[0];
    EXPECT_EQ(Events(events.begin() + 1, events.end()), events[0] == "trigger fire a b" ? (Events{"hit a", "hit b"}) : (Events{"hit b", "hit a"}));
    EXPECT_EQ(trigger->targets->get_Count(), 0);
    RunFrames(2);
    EXPECT_EQ(CountGameObjectsNamed("Blast(Clone)"), 0);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_P(EventTriggerAreaTest, OneSpawnedTriggerOrOnePerTargetEachAtThisTriggersPlace)
{
    struct Case
    {
        TriggerNotifyMode mode;
        int expected;
        bool passesArea;
    };
    // The first mode spawns one trigger however many targets there are, the per-target modes spawn
    // one for each of the three targets below, and an unknown mode spawns none. The flag
    // passesArea marks the modes in which spawned triggers take over this trigger's shape, size
    // and information; with SpawnTriggerPerTarget they keep their prefab's own.
    const Case cases[] = {
        {TriggerNotifyMode::SpawnOneTrigger, 1, true},
        {TriggerNotifyMode::SpawnTriggerPerTargetWithInfo, 3, true},
        {TriggerNotifyMode::SpawnTriggerPerTarget, 3, false},
        {TriggerNotifyMode(4), 0, false},
    };
    for (float x : {1.0f, -1.0f, 0.0f})
        MakeSolidTargetable("t", Vector3{x, 0.5f, 0.0f}, GetParam());
    GameObject& turret = MakeGameObject("Controller");
    Add<Quillomar::AreaTargetTracker>(turret);
    auto* controller = Add<Quillomar::EventFireController>(turret);
    // Sparks given another shape are destroyed below while their areas are being rebuilt.
    LogCapture log;
    EventTrigger* spark = MakeTriggerPrefab("Spark");
    for (const Case& c : cases)
    {
        EventTrigger* prefab = MakeBlastPrefab([&](EventTrigger* trigger) {
            trigger->notifyTargets = c.mode;
            trigger->eventTriggerPrefab = spark;
            // A box differs from the sphere of the spark prefab, so the check on the shape can
            // tell a passed shape from a kept one.
            trigger->areaShape = GetParam() == TestPhysics::TwoD ? AreaShape::Box2D : AreaShape::Box;
            auto* entry = xelcor::New<Quillomar::EventInfoEntry>();
            entry->_ctor();
            trigger->eventInfoEntries->Add(entry);
        });
        EventTrigger* trigger = SpawnTrigger(prefab, Vector3{0.0f, 0.5f, 0.0f});
        // Set between the spawn and the first frame, because the trigger fires in that frame and
        // hands the controller on to its sparks.
        trigger->fireController = controller;
        RunFrame();
        const std::vector<OrvexEngine::GameObject*> sparks = GameObjectsNamed("Spark(Clone)");
        ASSERT_EQ(int(sparks.size()), c.expected) << int(c.mode);
        for (OrvexEngine::GameObject* made : sparks)
        {
            auto* spawned = made->GetComponent<EventTrigger>();
            EXPECT_FLOAT_EQ(made->get_transform()->get_position().y, 0.5f);
            EXPECT_EQ(spawned->fireController, controller);
            // Even with one trigger per target, the target is not passed on: the spawned trigger's
            // own target stays empty.
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(spawned->target.gameObject));
            EXPECT_EQ(spawned->areaShape, c.passesArea ? prefab->areaShape : AreaShape::Sphere) << int(c.mode);
            EXPECT_EQ(spawned->eventInfoEntries->get_Count(), c.passesArea ? 1 : 0) << int(c.mode);
            EXPECT_FLOAT_EQ(spawned->areaSize.x, c.passesArea ? 2.0f : 1.0f) << int(c.mode);
            // The sparks go at once, so the next case counts its own from zero.
            OrvexEngine::Object::DestroyImmediate(made);
        }
        RunFrame();
        OrvexEngine::Object::DestroyImmediate(prefab->get_gameObject());
    }
    EXPECT_FALSE(log.ContainsSubstring("Exception")) << log.ConsoleText();
}

INSTANTIATE_TEST_SUITE_P(BothPhysics, EventTriggerAreaTest, testing::Values(TestPhysics::TwoD, TestPhysics::ThreeD),
                         [](const testing::TestParamInfo<TestPhysics>& info) {
                             return info.param == TestPhysics::TwoD ? std::string("Box2D") : std::string("Bullet");
                         });

// Progress is reported before each frame's growth: 0 first, then what the last frame reached.
TEST_F(EventTriggerTest, AGrowingHitReportsItsProgressAndRemovesItselfAtTheEnd)
{
    EventTrigger* prefab = MakeTriggerPrefab("Wave", [](EventTrigger* trigger) {
        trigger->fireOnSpawn = true;
        trigger->areaHitDuration = 2.0f;
        trigger->areaSize = Vector3{4.0f, 4.0f, 4.0f};
    });
    Targetable* near = MakeSolidTargetable("near", Vector3{2.0f, 0.0f, 0.0f}, TestPhysics::ThreeD);
    ListenToHits({near});
    EventTrigger* trigger = SpawnTrigger(prefab);
    ListenToProgress(trigger);
    // Spawning has already set the area to zero, before the first frame. The 4 configured on the
    // prefab is the size to reach.
    EXPECT_FLOAT_EQ(trigger->areaSize.x, 0.0f);
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"progress 0.00"}));
    // Each frame adds 0.1 s of the 2 s, or 0.05 of the progress. The eleventh frame reports before
    // it grows, so its line says 10 x 0.05 = 0.50, while the area has already reached 11 x 0.05 =
    // 0.55 of 4, which is 2.2.
    RunFrames(10);
    Events events = TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "progress 0.50");
    EXPECT_NEAR(trigger->areaSize.x, 4.0f * 0.55f, 1e-3f);
    // The growing area met the target once, with the growth already past it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "hit near"), 1);
    // Nineteen frames in all bring the progress to 0.95, so the trigger is still there, and four
    // more take it past the end. No line for 1.00 follows: the last report stays 0.95.
    RunFrames(8);
    EXPECT_EQ(CountGameObjectsNamed("Wave(Clone)"), 1);
    RunFrames(4);
    EXPECT_EQ(CountGameObjectsNamed("Wave(Clone)"), 0);
    events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "hit near"), 0);
    EXPECT_EQ(events.back(), "progress 0.95");
}

TEST_F(EventTriggerTest, ANegativeDurationKeepsTheTriggerForEver)
{
    EventTrigger* prefab = MakeTriggerPrefab("Field", [](EventTrigger* trigger) {
        trigger->fireOnSpawn = true;
        trigger->areaHitDuration = -1.0f;
    });
    EventTrigger* trigger = SpawnTrigger(prefab);
    ListenToProgress(trigger);
    // The negative duration itself is reported, one line a frame, instead of a fraction. Thirty
    // frames are 3 s, and the clone is still there after them.
    RunFrames(30);
    const Events events = TakeEvents();
    EXPECT_EQ(events, Events(30, "progress -1.00"));
    EXPECT_EQ(CountGameObjectsNamed("Field(Clone)"), 1);
}

TEST_F(EventTriggerTest, ATimeoutFiresAfterThatLongOfListening)
{
    EventTrigger* prefab = MakeTriggerPrefab("Mine", [](EventTrigger* trigger) {
        trigger->listenTimeout = 3.0f;
        trigger->areaHit = false;
    });
    EventTrigger* trigger = SpawnTrigger(prefab);
    trigger->AddOnListenStartDelegate(Listener<&TargetingListeners::ListenStart, EventTrigger::OnListenStartDelegate>());
    // Unlike the rest of the kit, the trigger's add appends: the same listener runs twice.
    ListenToFire(trigger);
    ListenToFire(trigger);
    // 29 frames are 2.9 s of the 3 s timeout, and four more reach 3.3 s. With the area hit off and
    // no target assigned, the fire event carries an empty list, hence no name after it.
    RunFrames(29);
    EXPECT_EQ(TakeEvents(), (Events{"listen start"}));
    RunFrames(4);
    EXPECT_EQ(TakeEvents(), (Events{"trigger fire ", "trigger fire "}));
    RunFrame();
    EXPECT_EQ(CountGameObjectsNamed("Mine(Clone)"), 0);
}

// The 2D body's rest fires whatever fireOnRigidbodySleep says.
TEST_F(EventTriggerTest, ASleeping2DBodyFiresEvenWithoutTheSleepSwitch)
{
    EventTrigger* prefab = MakeTriggerPrefab("Grenade", [](EventTrigger* trigger) {
        trigger->fireOnRigidbodySleep = false;
        trigger->areaHit = false;
        // Without gravity the body does not fall while the test waits.
        trigger->get_gameObject()->AddComponent<OrvexEngine::Rigidbody2D>()->set_gravityScale(0.0f);
    });
    EventTrigger* trigger = SpawnTrigger(prefab);
    ListenToFire(trigger);
    // The body is awake in these frames, so nothing fires. By their end the trigger holds its own
    // body, which the next step needs.
    RunFrames(3);
    EXPECT_TRUE(TakeEvents().empty());
    ASSERT_NE(trigger->ownRigidbody2D, nullptr);
    // Sleep is forced on the native body behind the managed component, so the test need not wait
    // for the simulation to bring it to rest. The cached pointer is read as the engine's base
    // object first and only then cast down to the body.
    static_cast<::Rigidbody2D*>(reinterpret_cast<::Object*>(trigger->ownRigidbody2D->GetCachedPtr()))->SetSleeping(true);
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"trigger fire "}));
}

TEST_F(EventTriggerTest, ContactsFireByTheHitMode)
{
    Targetable* chosen = MakeTargetable("chosen", Vector3{});
    Targetable* other = MakeTargetable("other", Vector3{});
    GameObject& plain = MakeGameObject("plain");
    KitTest::ManagedGameObject(plain)->set_layer(kTargetLayer);
    ListenToHits({chosen, other});
    EventTrigger* prefab = MakeTriggerPrefab("Dart", [](EventTrigger* trigger) {
        trigger->areaHit = false;
        trigger->hitMode = 0;
    });
    EventTrigger* trigger = SpawnTrigger(prefab);
    ListenToFire(trigger);
    // OnContact is called directly from here on, with no physics and no frame in between. The
    // triggers are therefore not removed between the checks, and one trigger can fire several
    // times.
    trigger->target = Quillomar::Target::Of(chosen, nullptr);

    // Mode 0: only the assigned target's object fires, and exactly it is hit.
    trigger->OnContact(other->get_gameObject());
    EXPECT_TRUE(TakeEvents().empty());
    trigger->OnContact(chosen->get_gameObject());
    EXPECT_EQ(TakeEvents(), (Events{"trigger fire chosen", "hit chosen"}));

    // Mode 1: an object on the layers fires with the previous target when it has no targetable.
    EventTrigger* second = SpawnTrigger(MakeTriggerPrefab("Needle", [](EventTrigger* t) { t->areaHit = false; }));
    ListenToFire(second);
    second->target = Quillomar::Target::Of(chosen, nullptr);
    second->OnContact(KitTest::ManagedGameObject(plain));
    EXPECT_EQ(TakeEvents(), (Events{"trigger fire chosen", "hit chosen"}));
    // This object has a targetable of its own, which takes the place of the previous target for
    // both the fire event and the hit.
    second->OnContact(other->get_gameObject());
    EXPECT_EQ(TakeEvents(), (Events{"trigger fire other", "hit other"}));
    // Other layers, or any other mode, are ignored.
    KitTest::ManagedGameObject(plain)->set_layer(kTargetLayer + 1);
    // Each refusal changes one thing: first the layer with the mode kept, then the mode with an
    // object that fired just before. The layer of the second object is left as it was.
    second->OnContact(KitTest::ManagedGameObject(plain));
    second->hitMode = 2;
    second->OnContact(other->get_gameObject());
    EXPECT_TRUE(TakeEvents().empty());
}
}

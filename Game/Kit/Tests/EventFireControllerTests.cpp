// The fire controller over an area tracker whose targets the tests assign: its countdown, what
// OnPreFire listeners decide, the notification modes and the order of its events.
#include <cstdio>

#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::EventFireController;
using Quillomar::FireNotifyMode;
using Quillomar::Targetable;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

// The recording listeners append strings to one log. TakeEvents returns them and empties the log,
// so each check sees only what happened since the one before.
class EventFireControllerTest : public TurretTest
{
protected:
    void SetUp() override
    {
        TurretTest::SetUp();
        a = MakeTargetable("a", Vector3{1.0f, 0.0f, 0.0f});
        b = MakeTargetable("b", Vector3{2.0f, 0.0f, 0.0f});
    }
    // Wakes the turret: its loop's first step finds no targets yet.
    void Start()
    {
        // Activation runs the loop's first step at once, before any frame. A test that wants those
        // first events must therefore activate the turret itself, and its listeners have to be
        // added beforehand.
        turret->SetActive(true);
        TakeEvents();
    }
    // Replaces the whole target list. The controller picks it up in the next frame, and its events
    // name the targets in the order given here.
    void Aim(std::initializer_list<Targetable*> targetables) { tracker->SetTargetsVirtual(ListOf(tracker, targetables)); }
    void ListenToFire() { controller->AddOnFireDelegate(Listener<&TargetingListeners::Fire, EventFireController::OnFireDelegate>()); }
    void ListenToHits()
    {
        for (Targetable* targetable : {a, b})
            targetable->AddOnHitDelegate(Listener<&TargetingListeners::Hit, Targetable::OnHitDelegate>());
    }
    static int CountOf(const Events& events, const std::string& line) { return int(std::count(events.begin(), events.end(), line)); }

    Targetable* a = nullptr;
    Targetable* b = nullptr;
};

TEST_F(EventFireControllerTest, AnIntervalOfZeroFiresEveryFrameWhileThereAreTargets)
{
    ListenToFire();
    Start();
    Aim({a, b});
    RunFrames(3);
    EXPECT_EQ(TakeEvents(), (Events{"fire a b", "fire a b", "fire a b"}));
    Aim({});
    RunFrames(2);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(EventFireControllerTest, ACountdownNotStartedAtZeroFiresOneIntervalAfterTheStart)
{
    controller->initIntervalCountdownAtZero = false;
    controller->fireInterval = 2.0f;
    ListenToFire();
    Start();
    Aim({a});
    // A frame is 0.1 s, so 19 frames reach 1.9 s of the 2 s interval. Three more reach 2.2 s,
    // which leaves room for rounding and stays far below a second fire at about 4 s.
    RunFrames(19);
    EXPECT_TRUE(TakeEvents().empty());
    RunFrames(3);
    EXPECT_EQ(TakeEvents(), (Events{"fire a"}));
}

TEST_F(EventFireControllerTest, TheStepsOfAFireComeInTheirOrder)
{
    controller->AddOnPreFireDelegate(Listener<&TargetingListeners::PreFire, EventFireController::OnPreFireDelegate>());
    ListenToFire();
    controller->AddOnTargetUpdateDelegate(Listener<&TargetingListeners::TargetUpdate, EventFireController::OnTargetUpdateDelegate>());
    controller->AddOnUpdateDelegate(Listener<&TargetingListeners::Update, EventFireController::OnUpdateDelegate>());
    controller->AddOnIdleUpdateDelegate(Listener<&TargetingListeners::IdleUpdate, EventFireController::OnIdleUpdateDelegate>());
    controller->AddOnStartDelegate(Listener<&TargetingListeners::Start, EventFireController::OnStartDelegate>());
    ListenToHits();
    controller->fireInterval = 10.0f;
    turret->SetActive(true);
    EXPECT_EQ(TakeEvents(), (Events{"start", "idle", "update"}));
    // The countdown begins at zero here, so the first frame with targets fires and then updates,
    // while the 10 s interval leaves the second frame with its updates alone. The listeners were
    // added in a different order, so the sequence comes from the controller.
    Aim({a, b});
    RunFrames(2);
    EXPECT_EQ(TakeEvents(), (Events{"prefire a b", "hit a", "hit b", "fire a b", "target update a b", "update", "target update a b", "update"}));
}

// The listeners decide whether a fire happens at all; the fire then addresses every target.
TEST_F(EventFireControllerTest, OnPreFireListenersDecideWhetherToFireNotAtWhom)
{
    controller->fireInterval = 5.0f;
    ListenToFire();
    ListenToHits();
    auto* remover = Listener<&TargetingListeners::RemoveFromPreFire, EventFireController::OnPreFireDelegate>();
    controller->AddOnPreFireDelegate(remover);
    Start();
    Aim({a, b});

    // Taking out both entries leaves the listeners' list empty, which stops the fire. The
    // countdown is not restarted then but goes on falling below zero, so the fire stays due and
    // happens in the first frame the listeners allow it.
    TargetingListeners::s_EntriesToRemove = 2;
    RunFrames(3);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_LT(controller->fireIntervalCountdown, 0.0f);

    // One entry left is enough for the fire, yet both targets are hit, so the list the listeners
    // edit is not the one that is hit. Firing restarts the countdown at 5 s.
    TargetingListeners::s_EntriesToRemove = 1;
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"hit a", "hit b", "fire a b"}));
    EXPECT_GT(controller->fireIntervalCountdown, 4.0f);
}

TEST_F(EventFireControllerTest, FireImmediatelyHitsWhatOnPreFireListenersLeave)
{
    controller->fireInterval = 5.0f;
    // With the countdown starting at the full interval, the frame below gives the controller its
    // targets without firing by itself.
    controller->initIntervalCountdownAtZero = false;
    ListenToHits();
    controller->AddOnPreFireDelegate(Listener<&TargetingListeners::RemoveFromPreFire, EventFireController::OnPreFireDelegate>());
    Start();
    Aim({a, b});
    RunFrame();
    TakeEvents();
    // A value other than the interval shows what the argument does: false leaves the countdown at
    // 1, true restarts it at 5. In this call the edited list is the one that is hit, so of a and b
    // only a remains.
    controller->fireIntervalCountdown = 1.0f;
    controller->FireImmediately(false);
    EXPECT_EQ(TakeEvents(), (Events{"hit a"}));
    EXPECT_FLOAT_EQ(controller->fireIntervalCountdown, 1.0f);
    controller->FireImmediately(true);
    EXPECT_FLOAT_EQ(controller->fireIntervalCountdown, 5.0f);
}

// The countdown keeps falling while idle, so a target seen again after an interval is fired at
// in the frame it appears.
TEST_F(EventFireControllerTest, ATargetSeenAgainAfterAnIdleIntervalIsFiredAtAtOnce)
{
    controller->fireInterval = 1.0f;
    ListenToFire();
    controller->AddOnIdleUpdateDelegate(Listener<&TargetingListeners::IdleUpdate, EventFireController::OnIdleUpdateDelegate>());
    Start();
    Aim({a});
    RunFrame();
    Aim({});
    // The fire in the first frame sets the countdown to 1 s. Eleven idle frames take off 1.1 s,
    // one frame more than needed, so rounding cannot leave a remainder.
    RunFrames(11);
    EXPECT_EQ(TakeEvents(), (Events{"fire a", "idle", "idle", "idle", "idle", "idle", "idle", "idle", "idle", "idle", "idle", "idle"}));
    Aim({a});
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"fire a"}));
}

TEST_F(EventFireControllerTest, DirectHitsGiveEachTargetItsOwnStampedCopyAndMarkTheController)
{
    auto* entry = xelcor::New<Quillomar::EventInfoEntry>();
    entry->_ctor();
    entry->name = System::String::FromUtf8("Damage");
    controller->eventInfoEntries->Add(entry);
    controller->fireInterval = 100.0f;
    ListenToHits();
    Start();
    Aim({a, b});
    RunFrame();
    char stamp[48];
    // The stamp must be built before more frames run, because the hits carry the time of the
    // firing frame and get_time moves on.
    std::snprintf(stamp, sizeof stamp, " Damage@%g", OrvexEngine::Time::get_time());
    // At time zero a stamped entry would look like an unstamped one, and the check on the
    // controller's own entry would prove nothing.
    ASSERT_NE(OrvexEngine::Time::get_time(), 0.0f);
    Quillomar::TargetList* fired = controller->targets;
    RunFrames(2);
    EXPECT_EQ(TakeEvents(), (Events{"hit a" + std::string(stamp), "hit b" + std::string(stamp)}));
    ASSERT_EQ(TargetingListeners::s_HitLists.size(), 2u);
    EXPECT_NE(TargetingListeners::s_HitLists[0], TargetingListeners::s_HitLists[1]);
    // The controller's own entries stay as they were.
    EXPECT_EQ(controller->get_eventInfoList()->get_Item(0).hitTime, 0.0f);
    // Targets are values, so the mark shows here only if it was written back into the list and not
    // just to a copy.
    for (const Quillomar::Target& target : *fired)
        EXPECT_EQ(target.fireController, controller);
}

TEST_F(EventFireControllerTest, TheSpawningModesSpawnATriggerPerTargetAtTheEmitter)
{
    Quillomar::EventTrigger* prefab = MakeTriggerPrefab("Shot");
    GameObject& muzzle = MakeGameObject("Muzzle");
    KitTest::ManagedTransform(muzzle)->set_position(Vector3{0.0f, 5.0f, 0.0f});
    controller->eventTriggerPrefab = prefab;
    controller->spawnEventTriggerAt = KitTest::ManagedTransform(muzzle);
    controller->notifyTargets = FireNotifyMode::SpawnTriggerWithInfo;
    controller->fireInterval = 100.0f;
    auto* entry = xelcor::New<Quillomar::EventInfoEntry>();
    entry->_ctor();
    controller->eventInfoEntries->Add(entry);
    controller->AddOnEventTriggerSpawnedDelegate(
        Listener<&TargetingListeners::TriggerSpawned, EventFireController::OnEventTriggerSpawnedDelegate>());
    ListenToFire();
    ListenToHits();
    Start();
    Aim({a, b});
    RunFrame();
    // No hit is logged although both targets have listeners: in this mode the controller spawns
    // triggers instead of hitting.
    EXPECT_EQ(TakeEvents(), (Events{"trigger spawned", "trigger spawned", "fire a b"}));
    const std::vector<OrvexEngine::GameObject*> shots = GameObjectsNamed("Shot(Clone)");
    ASSERT_EQ(shots.size(), 2u);
    for (OrvexEngine::GameObject* shot : shots)
        EXPECT_FLOAT_EQ(shot->get_transform()->get_position().y, 5.0f);

    // A mode outside the named ones neither spawns nor hits, and a spawning mode without a prefab
    // does the same. The fire event is raised in both cases, and the number of clones stays at
    // two.
    controller->notifyTargets = FireNotifyMode(7);
    controller->FireImmediately(true);
    EXPECT_EQ(TakeEvents(), (Events{"fire a b"}));
    controller->notifyTargets = FireNotifyMode::SpawnTrigger;
    controller->eventTriggerPrefab = nullptr;
    controller->FireImmediately(true);
    EXPECT_EQ(TakeEvents(), (Events{"fire a b"}));
    EXPECT_EQ(CountGameObjectsNamed("Shot(Clone)"), 2);
}

TEST_F(EventFireControllerTest, ASpawnedTriggerCarriesTheControllerTheTargetAndTheInformation)
{
    controller->eventTriggerPrefab = MakeTriggerPrefab("Shot");
    auto* entry = xelcor::New<Quillomar::EventInfoEntry>();
    entry->_ctor();
    entry->name = System::String::FromUtf8("Burn");
    controller->eventInfoEntries->Add(entry);
    Start();
    const Quillomar::Target target = Quillomar::Target::Of(a, tracker);
    for (const bool withInfo : {false, true})
    {
        controller->SpawnEventTrigger(target, withInfo);
        const std::vector<OrvexEngine::GameObject*> clones = GameObjectsNamed("Shot(Clone)");
        ASSERT_EQ(clones.size(), 1u);
        Quillomar::EventTrigger* spawned = clones[0]->GetComponent<Quillomar::EventTrigger>();
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->fireController, controller);
        EXPECT_EQ(KitTest::NameOfTarget(spawned->target), "a");
        EXPECT_EQ(spawned->eventInfoEntries->get_Count(), withInfo ? 1 : 0);
        // Destroyed at once and not at the end of the frame, so that the second pass finds just
        // its own clone by that name.
        OrvexEngine::Object::DestroyImmediate(spawned->get_gameObject());
    }
}

TEST_F(EventFireControllerTest, DisablingRaisesOnStopOnceAndTheLoopClearsItsTargets)
{
    controller->AddOnStopDelegate(Listener<&TargetingListeners::Stop, EventFireController::OnStopDelegate>());
    controller->fireInterval = 100.0f;
    Start();
    Aim({a});
    RunFrame();
    ASSERT_EQ(controller->targets->get_Count(), 1);
    // The stop event comes within this call, but the target list is emptied by the loop, which has
    // to run again before it does so.
    controller->set_enabled(false);
    EXPECT_EQ(TakeEvents(), (Events{"stop"}));
    EXPECT_FALSE(controller->keepFiring);
    RunFrames(2);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(controller->targets->get_Count(), 0);
}

TEST_F(TargetingTest, AFireControllerWithoutATrackerRaisesOneFrameLater)
{
    GameObject& object = MakeGameObject("Lonely");
    LogCapture log;
    // The capture has to exist before the component is added. The missing tracker is reported to
    // the log from a later frame, not thrown at this call.
    Add<EventFireController>(object);
    EXPECT_FALSE(log.ContainsSubstring("ComponentRequiredException"));
    RunFrame();
    EXPECT_TRUE(log.ContainsSubstring("ComponentRequiredException"));
    EXPECT_TRUE(log.ContainsSubstring("Lonely"));
}
}

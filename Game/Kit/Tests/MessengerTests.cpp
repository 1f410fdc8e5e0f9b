// The messenger: the targeting events of its object relayed by name to receiver scripts.
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/Messenger.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::MessageReceiver;
using KitTest::TargetingListeners;
using Quillomar::EventFireController;
using Quillomar::Messenger;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

// Tests set the switches and the message target first and then call Wake, so the messenger is
// configured by the time the turret becomes active.
class MessengerTest : public TurretTest
{
protected:
    void SetUp() override
    {
        TurretTest::SetUp();
        // With one target allowed, a list of two has to be cut, which makes the point of
        // truncation visible.
        tracker->numberOfTargets = 1;
        messenger = Add<Messenger>(*turret);
        Add<MessageReceiver>(*turret);
    }
    // Throws away what activation recorded, so later checks see only the events the test itself
    // causes.
    void Wake()
    {
        turret->SetActive(true);
        TakeEvents();
    }

    Messenger* messenger = nullptr;
};

TEST_F(MessengerTest, WithEverySwitchOffNothingIsSentAndTargetsAreStillAccepted)
{
    Wake();
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeTargetable("a", Vector3{})}));
    RunFrames(2);
    controller->set_enabled(false);
    EXPECT_TRUE(TakeEvents().empty());
    // A messenger that relays nothing must not veto either: target "b" has to pass the tracker's
    // rejection check.
    EXPECT_FALSE(tracker->IsTargetRejected(Quillomar::Target::Of(MakeTargetable("b", Vector3{}), tracker)));
}

TEST_F(MessengerTest, RelaysGoToTheMessageTargetWhileItLivesElseToTheOwnObject)
{
    messenger->relayFireControllerStart = true;
    messenger->relayFireControllerFire = true;
    GameObject& light = MakeGameObject("Light");
    Add<MessageReceiver>(light);
    messenger->messageTarget = KitTest::ManagedGameObject(light);
    Wake();
    messenger->RelayFireControllerStart();
    EXPECT_EQ(TakeEvents(), (Events{"Light got OnFireControllerStart"}));
    // The field still refers to the destroyed object, so the messenger has to notice that its
    // target is dead and fall back to the turret, which carries a receiver of its own.
    OrvexEngine::Object::DestroyImmediate(KitTest::ManagedGameObject(light));
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeTargetable("a", Vector3{})}));
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"Turret got OnFireControllerFire a"}));
}

TEST_F(MessengerTest, BroadcastingReachesChildrenAndSendingDoesNotWithoutError)
{
    messenger->relayFireControllerStart = true;
    GameObject& holder = MakeGameObject("Holder");
    // The receiver sits on the child alone. A plain send to the holder therefore finds nobody, and
    // only mode 1, the broadcast, reaches it.
    Add<MessageReceiver>(MakeGameObject("Child", &holder));
    messenger->messageTarget = KitTest::ManagedGameObject(holder);
    Wake();
    // Opened before the first relay, so the check for "Exception" also covers the send that nobody
    // received.
    LogCapture log;
    messenger->RelayFireControllerStart();
    EXPECT_TRUE(TakeEvents().empty());
    messenger->messageMode = 1;
    messenger->debugLevel = 1;
    messenger->RelayFireControllerStart();
    EXPECT_EQ(TakeEvents(), (Events{"Child got OnFireControllerStart"}));
    EXPECT_FALSE(log.ContainsSubstring("Exception")) << log.ConsoleText();
    EXPECT_TRUE(log.ContainsSubstring("OnFireControllerStart")) << log.ConsoleText();
}

TEST_F(MessengerTest, ThePostSortRelayHandsOnTheTrackersOwnListBeforeTruncation)
{
    messenger->relayTrackerPostSort = true;
    Wake();
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeTargetable("far", Vector3{5.0f, 0.0f, 0.0f}), MakeTargetable("near", Vector3{1.0f, 0.0f, 0.0f})}));
    EXPECT_EQ(TakeEvents(), (Events{"Turret got OnTargetTrackerPostSort near far"}));
    // The event named both targets, near (x = 1) before far (x = 5), yet the same list object now
    // holds one entry. So the relay ran after sorting and before the list was cut in place.
    EXPECT_EQ(TargetingListeners::s_LastList, tracker->targets);
    EXPECT_EQ(tracker->targets->get_Count(), 1);
}

TEST_F(TargetingTest, AMessengerBesideOnlyATargetableSubscribesOnlyItsThreeRelays)
{
    GameObject& creature = MakeGameObject("Creature");
    auto* targetable = Add<Quillomar::Targetable>(creature);
    auto* messenger = Add<Messenger>(creature);
    Add<MessageReceiver>(creature);
    // All three delegates are set while the switches are still off: subscribing does not depend on
    // the switches, which are consulted when an event arrives. That is why turning one on
    // afterwards is enough.
    EXPECT_NE(targetable->OnHit, nullptr);
    EXPECT_NE(targetable->OnDetected, nullptr);
    EXPECT_NE(targetable->OnNotDetected, nullptr);
    messenger->relayTargetableDetected = true;
    // Switched on although the creature has no fire controller; this must neither fail nor add an
    // event.
    messenger->relayFireControllerStart = true;
    targetable->OnDetectedBy(MakeAreaTracker("Tracker"));
    EXPECT_EQ(TakeEvents(), (Events{"Creature got OnTargetableDetected"}));
}
}

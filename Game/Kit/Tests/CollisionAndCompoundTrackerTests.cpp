// The collision tracker, computing its targets from its contacts on every read, and the compound
// tracker over other trackers' targets.
#include "Game/Kit/Targeting/CollisionTargetTracker.h"
#include "Game/Kit/Targeting/CompoundTargetTracker.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::CollisionTargetTracker;
using Quillomar::CompoundTargetTracker;
using Quillomar::OnPostSortDelegate;
using Quillomar::Targetable;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

// Feeds contacts and targets to two kinds of tracker, then compares the names they list and the
// events their listeners record. The collision tests call the contact handlers by hand and read
// TargetsVirtual, which works the list out on the spot; one parameterised test leaves the contact
// to the physics engine. The compound tests assign targets to two child trackers and run a frame,
// since the combining waits for its end. TakeEvents also empties the record, so a call to it marks
// where the next expectation starts.
class CollisionTrackerTest : public TargetingTest
{
protected:
    // The object stays inactive until its collider, tracker and layer mask are in place, because a
    // tracker that wakes without a solid collider raises an exception. The limit on the number of
    // targets is left to the caller.
    CollisionTargetTracker* MakeCollisionTracker(TestPhysics physics)
    {
        GameObject& object = MakeGameObject("Bumper");
        object.SetActive(false);
        OrvexEngine::GameObject* managed = KitTest::ManagedGameObject(object);
        if (physics == TestPhysics::TwoD)
            managed->AddComponent<OrvexEngine::BoxCollider2D>();
        else
            managed->AddComponent<OrvexEngine::BoxCollider>();
        auto* tracker = Add<CollisionTargetTracker>(object);
        tracker->targetLayers.m_Mask = 1 << kTargetLayer;
        object.SetActive(true);
        return tracker;
    }
    // Calls the contact handler directly in list order, with no physics step, so a test decides
    // the order of contacts and can repeat one.
    void Touch(CollisionTargetTracker* tracker, std::initializer_list<Targetable*> targetables)
    {
        for (Targetable* targetable : targetables)
            tracker->OnContactBegin(targetable->get_gameObject());
    }
};

TEST_F(CollisionTrackerTest, ReadingTheTargetsKeepsContactOrderAndTruncatesBeforeOnPostSort)
{
    struct Case
    {
        int32_t numberOfTargets;
        Events expected;
    };
    // The contacts listed are far, near and middle. A limit of 2 keeps the first two by contact,
    // not by distance; -2 empties the list yet still calls the post-sort listener, while 0 ends
    // the read without that call.
    const Case cases[] = {
        {-1, {"postsort far near middle"}},
        {2, {"postsort far near"}},
        {-2, {"postsort "}},
        {0, {}},
    };
    CollisionTargetTracker* tracker = MakeCollisionTracker(TestPhysics::ThreeD);
    Targetable* far = MakeTargetable("far", Vector3{9.0f, 0.0f, 0.0f});
    Targetable* near = MakeTargetable("near", Vector3{1.0f, 0.0f, 0.0f});
    Targetable* middle = MakeTargetable("middle", Vector3{5.0f, 0.0f, 0.0f});
    Targetable* otherLayer = MakeTargetable("otherLayer", Vector3{}, kTargetLayer + 1);
    // Two of these five contacts add nothing: otherLayer is outside the mask, and near is already
    // listed when it comes again.
    Touch(tracker, {far, near, middle, otherLayer, near});
    tracker->AddOnPostSortDelegate(Listener<&TargetingListeners::PostSort, OnPostSortDelegate>());
    tracker->AddOnTargetsChangedDelegate(Listener<&TargetingListeners::TargetsChanged, Quillomar::OnTargetsChangedDelegate>());
    TakeEvents();
    for (const Case& c : cases)
    {
        tracker->numberOfTargets = c.numberOfTargets;
        Quillomar::TargetList* read = tracker->TargetsVirtual();
        EXPECT_EQ(TakeEvents(), c.expected) << c.numberOfTargets;
        EXPECT_EQ(read, tracker->targets);
    }
    // Inactive entries are skipped, not dropped.
    tracker->numberOfTargets = -1;
    near->get_gameObject()->SetActive(false);
    EXPECT_EQ(KitTest::NamesOf(tracker->TargetsVirtual()), "far middle");
    // The contact list still holds far, near and middle, though the read has just left near out.
    EXPECT_EQ(tracker->collisionTargets->get_Count(), 3);
}

TEST_F(CollisionTrackerTest, AnEndedContactLeavesOneFrameLaterUnlessItBeginsAgain)
{
    CollisionTargetTracker* tracker = MakeCollisionTracker(TestPhysics::TwoD);
    tracker->numberOfTargets = -1;
    Targetable* bouncing = MakeTargetable("bouncing", Vector3{});
    Targetable* leaving = MakeTargetable("leaving", Vector3{});
    Touch(tracker, {bouncing, leaving});
    tracker->OnContactEnd(bouncing->get_gameObject());
    tracker->OnContactEnd(leaving->get_gameObject());
    // No frame has run since the end, so this contact cancels the pending removal; bouncing keeps
    // its place and is not listed twice.
    tracker->OnContactBegin(bouncing->get_gameObject());
    EXPECT_EQ(KitTest::NamesOf(tracker->TargetsVirtual()), "bouncing leaving");
    RunFrames(2);
    EXPECT_EQ(KitTest::NamesOf(tracker->TargetsVirtual()), "bouncing");
    // An end of something never listed does nothing.
    tracker->OnContactEnd(leaving->get_gameObject());
    // A removal would take a frame to show, so checking without one would prove nothing.
    RunFrame();
    EXPECT_EQ(KitTest::NamesOf(tracker->TargetsVirtual()), "bouncing");
}

TEST_F(CollisionTrackerTest, AcceptListenersAndTheTargetableSwitchKeepContactsOut)
{
    CollisionTargetTracker* tracker = MakeCollisionTracker(TestPhysics::ThreeD);
    tracker->numberOfTargets = -1;
    Targetable* off = MakeTargetable("off", Vector3{});
    off->set_isTargetable(false);
    GameObject& plain = MakeGameObject("plain");
    KitTest::ManagedGameObject(plain)->set_layer(kTargetLayer);
    // This object is on the right layer but has no Targetable, so the missing component is what
    // keeps it out.
    tracker->OnContactBegin(KitTest::ManagedGameObject(plain));
    Touch(tracker, {off});
    Targetable* refused = MakeTargetable("refused", Vector3{});
    // Added after the first two contacts, so those were turned away by their own state and not by
    // this listener.
    tracker->AddOnAcceptTargetDelegate(Listener<&TargetingListeners::Reject, Quillomar::OnAcceptTargetDelegate>());
    Touch(tracker, {refused});
    // Counts the stored contacts, not a read, to show that the three were refused on entry and not
    // merely skipped later.
    EXPECT_EQ(tracker->collisionTargets->get_Count(), 0);
}

// The objects are active, so the tracker checks for its collider as it is added. The exception
// ends up in the log and does not reach the caller, which is why the log is searched.
TEST_F(TargetingTest, ACollisionTrackerNeedsASolidCollider)
{
    struct Case
    {
        const char* name;
        bool collider;
        bool trigger;
    };
    const Case cases[] = {{"NoCollider", false, false}, {"TriggerCollider", true, true}};
    for (const Case& c : cases)
    {
        GameObject& object = MakeGameObject(c.name);
        if (c.collider)
            KitTest::ManagedGameObject(object)->AddComponent<OrvexEngine::SphereCollider>()->set_isTrigger(c.trigger);
        LogCapture log;
        Add<CollisionTargetTracker>(object);
        EXPECT_TRUE(log.ContainsSubstring("ComponentRequiredException")) << c.name;
        EXPECT_TRUE(log.ContainsSubstring(c.name)) << log.ConsoleText();
    }
}

class CollisionTrackerPhysicsTest : public CollisionTrackerTest, public testing::WithParamInterface<TestPhysics>
{
};

TEST_P(CollisionTrackerPhysicsTest, ABodyThatHitsTheColliderBecomesATarget)
{
    CollisionTargetTracker* tracker = MakeCollisionTracker(GetParam());
    tracker->numberOfTargets = -1;
    GameObject& ball = MakeGameObject("ball");
    OrvexEngine::GameObject* managed = KitTest::ManagedGameObject(ball);
    managed->set_layer(kTargetLayer);
    // With a radius of 0.5 the ball's lowest point starts at 0.7, and 30 frames of 0.02 s give it
    // 0.6 s to fall onto the collider.
    KitTest::ManagedTransform(ball)->set_position(Vector3{0.0f, 1.2f, 0.0f});
    if (GetParam() == TestPhysics::TwoD)
    {
        managed->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.5f);
        managed->AddComponent<OrvexEngine::Rigidbody2D>();
    }
    else
    {
        managed->AddComponent<OrvexEngine::SphereCollider>()->set_radius(0.5f);
        managed->AddComponent<OrvexEngine::Rigidbody>();
    }
    Add<Targetable>(ball);
    RunFrames(30, 0.02);
    EXPECT_EQ(KitTest::NamesOf(tracker->TargetsVirtual()), "ball");
}

// The 3D module reports no collision to a script on a static or kinematic collider in this world
// (its triggers it does report), so only the 2D module's contacts are shown here.
INSTANTIATE_TEST_SUITE_P(Box2D, CollisionTrackerPhysicsTest, testing::Values(TestPhysics::TwoD),
                         [](const testing::TestParamInfo<TestPhysics>& info) {
                             return info.param == TestPhysics::TwoD ? std::string("Box2D") : std::string("Bullet");
                         });

class CompoundTrackerTest : public TargetingTest
{
protected:
    // Puts two area trackers under a compound that is activated last, when its children are
    // already listed. Left is added before right, and that order shows in the combined list.
    void SetUp() override
    {
        TargetingTest::SetUp();
        left = MakeChild("Left");
        right = MakeChild("Right");
        a = MakeTargetable("a", Vector3{1.0f, 0.0f, 0.0f});
        b = MakeTargetable("b", Vector3{2.0f, 0.0f, 0.0f});
        GameObject& object = MakeGameObject("Compound");
        object.SetActive(false);
        compound = Add<CompoundTargetTracker>(object);
        // With no limit and no sorting, the combined list keeps the children's own order and is
        // not cut.
        compound->numberOfTargets = -1;
        compound->sortingStyle = Quillomar::SortingStyle::None;
        compound->targetTrackers->Add(left);
        compound->targetTrackers->Add(right);
        object.SetActive(true);
    }
    Quillomar::AreaTargetTracker* MakeChild(const char* name)
    {
        Quillomar::AreaTargetTracker* child = MakeAreaTracker(name);
        child->numberOfTargets = -1;
        return child;
    }

    Quillomar::AreaTargetTracker* left = nullptr;
    Quillomar::AreaTargetTracker* right = nullptr;
    Targetable* a = nullptr;
    Targetable* b = nullptr;
    CompoundTargetTracker* compound = nullptr;
};

TEST_F(CompoundTrackerTest, ChildrenChangesCombineOnceAtTheEndOfTheFrameInChildOrder)
{
    compound->AddOnPostSortDelegate(Listener<&TargetingListeners::PostSort, OnPostSortDelegate>());
    left->SetTargetsVirtual(ListOf(left, {a, b}));
    right->SetTargetsVirtual(ListOf(right, {a}));
    // Both children have changed, but the compound waits for the end of the frame and then
    // combines once: a b from left and a from right give a b a. The shared target is not merged.
    EXPECT_TRUE(TakeEvents().empty());
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"postsort a b a"}));
    EXPECT_EQ(KitTest::NamesOf(compound->targets), "a b a");

    // Whatever list is assigned, the children's targets are.
    compound->SetTargetsVirtual(Quillomar::TargetList::New());
    // The assigned list is empty and no frame has run, so the assignment itself gathers the
    // children's targets again.
    EXPECT_EQ(KitTest::NamesOf(compound->targets), "a b a");

    // A disabled compound no longer answers to its children: left changes, a frame passes and no
    // event follows.
    compound->set_enabled(false);
    TakeEvents();
    left->SetTargetsVirtual(Quillomar::TargetList::New());
    RunFrame();
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(CompoundTrackerTest, TheCompoundsAcceptListenersAnswerForItsChildrenTheLastAnswerCounting)
{
    const Quillomar::Target target = Quillomar::Target::Of(a, left);
    EXPECT_FALSE(left->IsTargetRejected(target));
    compound->AddOnAcceptTargetDelegate(Listener<&TargetingListeners::Reject, Quillomar::OnAcceptTargetDelegate>());
    EXPECT_TRUE(left->IsTargetRejected(target));
    compound->AddOnAcceptTargetDelegate(Listener<&TargetingListeners::Accept, Quillomar::OnAcceptTargetDelegate>());
    TakeEvents();
    EXPECT_FALSE(left->IsTargetRejected(target));
    EXPECT_EQ(TakeEvents(), (Events{"reject a", "accept a"}));
    // Every re-assignment subscribes again, and the kit's add keeps one subscription.
    compound->SetDirtyVirtual(true);
    compound->SetDirtyVirtual(true);
    EXPECT_FALSE(left->IsTargetRejected(target));
    // One reject and one accept. A second subscription on left would run the pair again and give
    // 4.
    EXPECT_EQ(TakeEvents().size(), 2u);
}

TEST_F(CompoundTrackerTest, ACompoundHasNoArea)
{
    EXPECT_EQ(RaisedBy([&] { compound->AreaVirtual(); }).className, "NotImplementedException");
    EXPECT_EQ(RaisedBy([&] { xelcor::CallVirtual<&Quillomar::TargetTracker::set_Area>(compound, nullptr); }).className,
              "NotImplementedException");
}
}

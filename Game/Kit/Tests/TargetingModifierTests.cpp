// The modifiers beside a tracker and a fire controller: the angle limit, the fire distance, the
// ignore lists and the line of sight.
#include <cmath>

#include "Game/Kit/Targeting/AngleLimitModifier.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/FireControllerAngleLimit.h"
#include "Game/Kit/Targeting/FireDistanceModifier.h"
#include "Game/Kit/Targeting/IgnoreTagsModifier.h"
#include "Game/Kit/Targeting/IgnoreTargetablesModifier.h"
#include "Game/Kit/Targeting/LineOfSightModifier.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::EventFireController;
using Quillomar::Targetable;
using Quillomar::TargetList;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;

// Radians per degree, for std::sin and std::cos: 30 degrees becomes about 0.5236.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Keeps the tracker and controller of the latest turret as members, so that helpers such as
// LineOfSightTest::Filtered can reach them. A second MakeTurret call replaces both pointers.
class ModifierTest : public TargetingTest
{
protected:
    // Hides the base's MakeTurret, hence the qualified call inside. The object comes back
    // inactive: a test adds its modifier first and then activates it. A part that is left out
    // leaves its member null.
    GameObject& MakeTurret(bool withTracker = true, bool withController = true)
    {
        const Turret made = TargetingTest::MakeTurret(withTracker, withController);
        tracker = made.tracker;
        controller = made.controller;
        // The long interval keeps repeat shots out of the events a test reads.
        if (controller != nullptr)
            controller->fireInterval = 100.0f;
        return *made.object;
    }
    // On the ground plane, `degrees` off the forward axis of an unturned turret at the origin.
    Targetable* MakeAtAngle(const char* name, float degrees)
    {
        // Targets lie 10 units out whatever the angle: 0 degrees gives (0, 0, 10), 30 gives about
        // (5, 0, 8.66) and 180 gives about (0, 0, -10).
        return MakeTargetable(name, Vector3{10.0f * std::sin(degrees * kDegrees), 0.0f, 10.0f * std::cos(degrees * kDegrees)});
    }

    Quillomar::AreaTargetTracker* tracker = nullptr;
    EventFireController* controller = nullptr;
};

TEST_F(ModifierTest, TheAngleLimitKeepsWhatLiesStrictlyWithinItsAngle)
{
    GameObject& turret = MakeTurret();
    auto* modifier = Add<Quillomar::AngleLimitModifier>(turret);
    turret.SetActive(true);
    Targetable* inside = MakeAtAngle("inside", 4.9f);
    Targetable* edge = MakeAtAngle("edge", 5.0f);
    // The limit is the angle the engine measures at the edge target, exactly.
    modifier->angle = OrvexEngine::Vector3::Angle(edge->get_transform()->get_position(), Vector3{0.0f, 0.0f, 1.0f});
    // Guards the setup: the limit has to stay near 5 for the target at 4.9 degrees to count as
    // inside. The filter then keeps 4.9, drops the edge target, whose angle equals the limit, and
    // drops 180.
    ASSERT_NEAR(modifier->angle, 5.0f, 1e-4f);
    Targetable* behind = MakeAtAngle("behind", 180.0f);
    TargetList* offered = ListOf(tracker, {inside, edge, behind});
    modifier->FilterPreFire(offered);
    EXPECT_EQ(KitTest::NamesOf(offered), "inside");

    // Flattening y: a target straight above the forward axis lies at angle 0.
    Targetable* above = MakeTargetable("above", Vector3{0.0f, 50.0f, 1.0f});
    // Without flattening, (0, 50, 1) lies about 88.9 degrees off the forward axis, far beyond the
    // limit of 5.
    offered = ListOf(tracker, {above});
    modifier->FilterPreFire(offered);
    EXPECT_EQ(KitTest::NamesOf(offered), "");
    modifier->flattenEnabled = true;
    modifier->flatAxis = 1;
    // Offered in a new list, because the filter removes entries in place and the earlier list is
    // already empty.
    offered = ListOf(tracker, {above});
    modifier->FilterPreFire(offered);
    EXPECT_EQ(KitTest::NamesOf(offered), "above");
    // The tracker's sorted list is left alone while the filter is the fire controller's.
    offered = ListOf(tracker, {behind});
    // At 180 degrees this target would be dropped if the filter ran, so its survival shows that
    // the post-sort side did nothing.
    modifier->FilterPostSort(tracker, offered);
    EXPECT_EQ(KitTest::NamesOf(offered), "behind");
}

TEST_F(ModifierTest, TheAngleLimitsPartnersDecideWhatItFilters)
{
    {
        // With no fire controller on the object the filter type ends up 0, and the modifier works
        // on the lists handed to the tracker instead.
        GameObject& trackerOnly = MakeTurret(true, false);
        auto* modifier = Add<Quillomar::AngleLimitModifier>(trackerOnly);
        trackerOnly.SetActive(true);
        EXPECT_EQ(modifier->filterType, 0);
        Targetable* behind = MakeAtAngle("behind", 90.0f);
        Targetable* ahead = MakeAtAngle("ahead", 0.0f);
        tracker->SetTargetsVirtual(ListOf(tracker, {behind, ahead}));
        EXPECT_EQ(KitTest::NamesOf(tracker->targets), "ahead");
        // The same two targets are offered again, so the count of 2 can only come from the
        // modifier being off.
        modifier->set_enabled(false);
        tracker->SetTargetsVirtual(ListOf(tracker, {behind, ahead}));
        EXPECT_EQ(tracker->targets->get_Count(), 2);
    }
    GameObject& bare = MakeGameObject("Bare");
    // Opened before the component is added, because the exception is logged during Add and no
    // later call would repeat it.
    LogCapture log;
    Add<Quillomar::AngleLimitModifier>(bare);
    EXPECT_TRUE(log.ContainsSubstring("ComponentRequiredException"));
    EXPECT_TRUE(log.ContainsSubstring("Bare"));
}

TEST_F(ModifierTest, TheOlderAngleLimitWarnsAndFiltersOnlyTheFireControllersOffer)
{
    GameObject& turret = MakeTurret();
    LogCapture log;
    auto* modifier = Add<Quillomar::FireControllerAngleLimit>(turret);
    // Set to the tracker's side on purpose: activating the turret has to put it back to 1, the
    // fire controller's side.
    modifier->filterType = 0;
    turret.SetActive(true);
    EXPECT_TRUE(log.ContainsSubstring("Turret"));
    EXPECT_EQ(modifier->filterType, 1);
    controller->AddOnFireDelegate(Listener<&TargetingListeners::Fire, EventFireController::OnFireDelegate>());
    // The modifier's angle is left at its default, so the test relies on that lying between 1 and
    // 30 degrees. The wide target stays in the tracker's list but is filtered from the offer, and
    // nothing fires.
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeAtAngle("wide", 30.0f)}));
    RunFrame();
    EXPECT_TRUE(TakeEvents().empty());
    tracker->SetTargetsVirtual(ListOf(tracker, {MakeAtAngle("ahead", 1.0f)}));
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"fire ahead"}));
}

TEST_F(ModifierTest, TheFireDistanceKeepsWhatLiesStrictlyBetweenItsBounds)
{
    GameObject& turret = MakeTurret();
    auto* modifier = Add<Quillomar::FireDistanceModifier>(turret);
    // Only the upper bound is set. The targets lie at distances 0, 3 and 5, and both ends drop out
    // because a distance equal to a bound does not pass.
    modifier->maxDistance = 5.0f;
    turret.SetActive(true);
    TargetList* offered = ListOf(tracker, {MakeTargetable("atZero", Vector3{}), MakeTargetable("inside", Vector3{0.0f, 3.0f, 0.0f}),
                                           MakeTargetable("atMax", Vector3{5.0f, 0.0f, 0.0f})});
    modifier->FilterPreFire(offered);
    EXPECT_EQ(KitTest::NamesOf(offered), "inside");

    // The emitter origin without an emitter raises, naming the controller's object.
    modifier->originMode = 3;
    const RaisedException raised = RaisedBy([&] { modifier->GetOrigin(); });
    EXPECT_EQ(raised.className, "ReferenceRequiredException");
    EXPECT_NE(raised.message.find("Turret"), std::string::npos) << raised.message;
    modifier->originMode = 1;
    EXPECT_EQ(modifier->GetOrigin(), tracker->area->get_transform());
    // A mode with no origin of its own falls back to the modifier's own transform.
    modifier->originMode = 9;
    EXPECT_EQ(modifier->GetOrigin(), modifier->get_transform());
}

TEST_F(ModifierTest, IgnoreTagsRejectsOnlyTheListedTags)
{
    GameObject& turret = MakeTurret();
    auto* modifier = Add<Quillomar::IgnoreTagsModifier>(turret);
    turret.SetActive(true);
    // The object is given no tag, so it carries the engine's default, "Untagged". That is why
    // listing "Player" changes nothing and listing "Untagged" rejects it.
    const Quillomar::Target target = Quillomar::Target::Of(MakeTargetable("plain", Vector3{}), tracker);
    EXPECT_FALSE(tracker->IsTargetRejected(target));
    modifier->ignoreTags->Add(System::String::FromUtf8("Player"));
    EXPECT_FALSE(tracker->IsTargetRejected(target));
    modifier->ignoreTags->Add(System::String::FromUtf8("Untagged"));
    EXPECT_TRUE(tracker->IsTargetRejected(target));
    // The list still holds the matching tag; disabling alone ends the rejection.
    modifier->set_enabled(false);
    EXPECT_FALSE(tracker->IsTargetRejected(target));
}

// Starts each test with three solid targetables already inside the tracker's area and an empty
// event log. Both detection delegates are attached, so entering and leaving the area each add a
// line.
class IgnoreTargetablesTest : public ModifierTest
{
protected:
    void SetUp() override
    {
        ModifierTest::SetUp();
        GameObject& turret = MakeTurret(true, false);
        modifier = Add<Quillomar::IgnoreTargetablesModifier>(turret);
        turret.SetActive(true);
        tracker->set_AreaSize(Vector3{3.0f, 3.0f, 3.0f});
        for (float x : {-1.0f, 0.0f, 1.0f})
        {
            Targetable* made = MakeSolidTargetable("near", Vector3{x, 0.0f, 0.0f}, TestPhysics::ThreeD);
            made->AddOnNotDetectedDelegate(Listener<&TargetingListeners::NotDetected, Targetable::OnNotDetectedDelegate>());
            made->AddOnDetectedDelegate(Listener<&TargetingListeners::Detected, Targetable::OnDetectedDelegate>());
            nearby.push_back(made);
        }
        // The frames let the area pick the targetables up; the detections noted meanwhile are then
        // thrown away, so a test reads only what it causes itself.
        RunFrames(2);
        TakeEvents();
    }

    Quillomar::IgnoreTargetablesModifier* modifier = nullptr;
    std::vector<Targetable*> nearby;
};

TEST_F(IgnoreTargetablesTest, AListedTargetableLeavesTheAreaAtOnceAndComesBackWhenUnlisted)
{
    ASSERT_EQ(tracker->area->get_Count(), 3);
    modifier->Add(nearby[0]);
    EXPECT_EQ(TakeEvents(), (Events{"not detected by Turret"}));
    EXPECT_EQ(tracker->area->get_Count(), 2);
    // Adding a listed targetable again must not make a second entry, so the count stays 1.
    modifier->Add(nearby[0]);
    EXPECT_EQ(modifier->ignoreTargetables->get_Count(), 1);

    // Taken off the list, it is offered back wherever it is.
    nearby[0]->get_transform()->set_position(Vector3{100.0f, 0.0f, 0.0f});
    // No frame runs before the checks, so the count of 3 comes from Remove itself and not from the
    // physics finding the targetable, which now stands 100 units away.
    modifier->Remove(nearby[0]);
    EXPECT_EQ(TakeEvents(), (Events{"detected by Turret"}));
    EXPECT_EQ(tracker->area->get_Count(), 3);
}

TEST_F(IgnoreTargetablesTest, ClearOffersEveryEntryBackAndEmptiesTheList)
{
    for (Targetable* targetable : nearby)
        modifier->Add(targetable);
    // A null entry has to be stepped over: the list holds four entries, yet Clear brings only
    // three detections.
    modifier->ignoreTargetables->Add(nullptr);
    ASSERT_EQ(tracker->area->get_Count(), 0);
    // Drops the three "not detected" lines that the Add calls caused.
    TakeEvents();
    modifier->Clear();
    EXPECT_EQ(TakeEvents(), Events(3, "detected by Turret"));
    EXPECT_EQ(modifier->ignoreTargetables->get_Count(), 0);
    EXPECT_EQ(tracker->area->get_Count(), 3);
}

TEST_F(IgnoreTargetablesTest, EnablingTakesListedTargetablesOutAndTheAcceptListenerRefusesThem)
{
    modifier->set_enabled(false);
    // Goes straight into the list, past the modifier's own Add, so that only the enabling below
    // can take the targetable out of the area.
    modifier->ignoreTargetables->Add(nearby[1]);
    modifier->set_enabled(true);
    EXPECT_EQ(TakeEvents(), (Events{"not detected by Turret"}));
    EXPECT_TRUE(tracker->IsTargetRejected(Quillomar::Target::Of(nearby[1], tracker)));
    EXPECT_FALSE(tracker->IsTargetRejected(Quillomar::Target::Of(nearby[2], tracker)));
    // Offering the listed targetable to the area directly is refused as well: the count stays at
    // the 2 that are left.
    tracker->area->Add(nearby[1]);
    EXPECT_EQ(tracker->area->get_Count(), 2);
}

class LineOfSightTest : public ModifierTest
{
protected:
    // Differs from the target layer, so a mask of this layer alone lets walls block the line and
    // never the crate itself.
    static constexpr int32_t kSolidLayer = 20;

    void SetUp() override
    {
        ModifierTest::SetUp();
        GameObject& turret = MakeTurret();
        modifier = Add<Quillomar::LineOfSightModifier>(turret);
        turret.SetActive(true);
        // A wall across the straight line, leaving the right-hand corners of a big target clear.
        MakeWall(Vector3{-0.5f, 0.0f, 5.0f}, Vector3{2.0f, 4.0f, 0.2f});
        // The crate spans -4 to 4 in x and y and 6 to 14 in z. The wall at z = 5 covers x from
        // -1.5 to 0.5, so it cuts the line from the origin to the centre (0, 0, 10), while the
        // line to the far corner (4, 4, 14) passes it at x = 1.43.
        GameObject& crate = MakeGameObject("crate");
        KitTest::ManagedGameObject(crate)->set_layer(kTargetLayer);
        KitTest::ManagedTransform(crate)->set_position(Vector3{0.0f, 0.0f, 10.0f});
        KitTest::ManagedGameObject(crate)->AddComponent<OrvexEngine::BoxCollider>()->set_size(Vector3{8.0f, 8.0f, 8.0f});
        target = Add<Targetable>(crate);
        // A frame runs once the boxes are in place and before any line is tested; the wall added
        // later in the corner test is followed by one too.
        RunFrame();
    }
    void MakeWall(Vector3 position, Vector3 size)
    {
        GameObject& wall = MakeGameObject("wall");
        KitTest::ManagedGameObject(wall)->set_layer(kSolidLayer);
        KitTest::ManagedTransform(wall)->set_position(position);
        KitTest::ManagedGameObject(wall)->AddComponent<OrvexEngine::BoxCollider>()->set_size(size);
    }
    // Offers the crate in a new list, as the filters edit what they are given, and returns "crate"
    // if it was kept or "" if it was dropped. The flag picks the fire controller's side or the
    // tracker's.
    std::string Filtered(bool preFire)
    {
        TargetList* list = ListOf(tracker, {target});
        if (preFire)
            modifier->FilterPreFire(list);
        else
            modifier->FilterPostSort(tracker, list);
        return KitTest::NamesOf(list);
    }

    Quillomar::LineOfSightModifier* modifier = nullptr;
    Targetable* target = nullptr;
};

TEST_F(LineOfSightTest, AnEmptyMaskFiltersNothingOnItsSide)
{
    // The tracker's mask stays empty, so the post-sort side keeps the crate although the wall
    // stands in the way, while the pre-fire side drops it.
    modifier->fireControllerLayerMask.m_Mask = 1 << kSolidLayer;
    EXPECT_EQ(Filtered(false), "crate");
    EXPECT_EQ(Filtered(true), "");
}

TEST_F(LineOfSightTest, OneVisibleCornerKeepsTheTargetInCornerMode)
{
    modifier->trackerLayerMask.m_Mask = 1 << kSolidLayer;
    EXPECT_EQ(Filtered(false), "");
    // Before this the single line to the target decides, and the wall blocks it. Mode 1 tests the
    // corners, where one clear line is enough.
    modifier->testMode = 1;
    EXPECT_EQ(Filtered(false), "crate");
    // Covers -10 to 10 in x and y. Even the line to the near corner (4, 4, 6) crosses z = 5 at
    // about 3.33, so no corner stays visible.
    MakeWall(Vector3{0.0f, 0.0f, 5.0f}, Vector3{20.0f, 20.0f, 0.2f});
    RunFrame();
    EXPECT_EQ(Filtered(false), "");
}
}

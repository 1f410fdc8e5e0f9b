// The tracker base's assignment, sorting and refreshes, driven through an area tracker whose
// targets the tests assign directly.
#include <cmath>
#include <limits>

#include "Game/Kit/Tests/TargetingFixture.h"

namespace
{
using KitTest::TargetingListeners;
using Quillomar::OnPostSortDelegate;
using Quillomar::OnTargetsChangedDelegate;
using Quillomar::SortingStyle;
using Quillomar::Targetable;
using OrvexEngine::Vector3;
using Events = std::vector<std::string>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The targets stand at x = 3, 1 and 2 and are assigned in that order, so a sorted result cannot be
// mistaken for the assigned one. As set up, the tracker sorts nearest first and keeps one target.
class TargetTrackerTest : public TargetingTest
{
protected:
    void SetUp() override
    {
        TargetingTest::SetUp();
        tracker = MakeAreaTracker("Tracker");
        far = MakeTargetable("far", Vector3{3.0f, 0.0f, 0.0f});
        near = MakeTargetable("near", Vector3{1.0f, 0.0f, 0.0f});
        middle = MakeTargetable("middle", Vector3{2.0f, 0.0f, 0.0f});
    }
    // Events already recorded are thrown away, so a test that assigns before calling this sees
    // only what follows.
    void Listen()
    {
        tracker->AddOnPostSortDelegate(Listener<&TargetingListeners::PostSort, OnPostSortDelegate>());
        tracker->AddOnTargetsChangedDelegate(Listener<&TargetingListeners::TargetsChanged, OnTargetsChangedDelegate>());
        TakeEvents();
    }
    void AssignAll() { tracker->SetTargetsVirtual(ListOf(tracker, {far, near, middle})); }

    Quillomar::AreaTargetTracker* tracker = nullptr;
    Targetable* far = nullptr;
    Targetable* near = nullptr;
    Targetable* middle = nullptr;
};

TEST_F(TargetTrackerTest, NumberOfTargetsKeepsThatManyOfTheSortedTargets)
{
    struct Case
    {
        int32_t numberOfTargets;
        Events expected;
    };
    // Zero skips the sort and empties both lists. A negative number keeps all three, and so does
    // 7, being above the count. With 2, post-sort listeners still see three targets while the
    // change reports only near and middle.
    const Case cases[] = {
        {0, {"changed "}},
        {-1, {"postsort near middle far", "changed near middle far"}},
        {-5, {"postsort near middle far", "changed near middle far"}},
        {2, {"postsort near middle far", "changed near middle"}},
        {7, {"postsort near middle far", "changed near middle far"}},
    };
    Listen();
    for (const Case& c : cases)
    {
        tracker->numberOfTargets = c.numberOfTargets;
        AssignAll();
        EXPECT_EQ(TakeEvents(), c.expected) << c.numberOfTargets;
        EXPECT_EQ(tracker->unfilteredTargets->get_Count(), c.numberOfTargets == 0 ? 0 : 3) << c.numberOfTargets;
    }
}

TEST_F(TargetTrackerTest, AnEmptyAssignmentEmptiesBothListsAndRaisesOnlyTheChange)
{
    tracker->numberOfTargets = -1;
    AssignAll();
    Listen();
    tracker->SetTargetsVirtual(Quillomar::TargetList::New());
    EXPECT_EQ(TakeEvents(), (Events{"changed "}));
    EXPECT_EQ(tracker->targets->get_Count(), 0);
    EXPECT_EQ(tracker->unfilteredTargets->get_Count(), 0);
}

TEST_F(TargetTrackerTest, TheAssignedListIsCopiedNotKept)
{
    tracker->numberOfTargets = -1;
    Quillomar::TargetList* given = ListOf(tracker, {far, near});
    tracker->SetTargetsVirtual(given);
    // Had the tracker kept the caller's list, this would empty its targets too.
    given->Clear();
    EXPECT_EQ(KitTest::NamesOf(tracker->targets), "near far");
}

// A style outside the defined ones raises at its first comparison: one target makes none.
TEST_F(TargetTrackerTest, ASingleTargetIsNotComparedButReSortedEveryInterval)
{
    tracker->sortingStyle = SortingStyle(99);
    tracker->updateInterval = 0.25f;
    Listen();
    tracker->SetTargetsVirtual(ListOf(tracker, {near}));
    EXPECT_TRUE(tracker->sortingRunning);
    TakeEvents();
    // Each wait is counted from the previous pass: at 0.1 s a frame, 0.25 s is first exceeded on
    // the third frame, so ten frames give passes at 3, 6 and 9, with two events each.
    RunFrames(10, 0.1);
    EXPECT_EQ(TakeEvents(), (Events{"postsort near", "changed near", "postsort near", "changed near", "postsort near", "changed near"}));

    tracker->SetTargetsVirtual(Quillomar::TargetList::New());
    RunFrames(4, 0.1);
    EXPECT_FALSE(tracker->sortingRunning);
}

TEST_F(TargetTrackerTest, AnIntervalOfZeroReSortsEveryFrame)
{
    tracker->updateInterval = 0.0f;
    tracker->SetTargetsVirtual(ListOf(tracker, {near, far}));
    Listen();
    RunFrames(5, 0.1);
    EXPECT_EQ(TakeEvents().size(), 10u);
}

TEST_F(TargetTrackerTest, TheSortingStyleReAssignsOnlyWhenItChanges)
{
    AssignAll();
    Listen();
    tracker->set_SortingStyle(SortingStyle::NearestFirst);
    EXPECT_TRUE(TakeEvents().empty());
    // `targets` held only near at this point, so the new order has to be sorted from the
    // unfiltered list; far then replaces near as the one target kept.
    tracker->set_SortingStyle(SortingStyle::FarthestFirst);
    EXPECT_EQ(TakeEvents(), (Events{"postsort far middle near", "changed far"}));
}

TEST_F(TargetTrackerTest, BatchDirtyRequestsOfOneFrameRefreshOnceAtItsEnd)
{
    AssignAll();
    Listen();
    tracker->set_batchDirty(true);
    // Passing false does not cancel the pending request.
    tracker->set_batchDirty(false);
    EXPECT_TRUE(tracker->get_batchDirty());
    EXPECT_TRUE(TakeEvents().empty());
    // A wait this long keeps the periodic re-sort from adding events of its own to the frame, so
    // the single pair below belongs to the batched refresh.
    tracker->updateInterval = 100.0f;
    RunFrame();
    EXPECT_EQ(TakeEvents(), (Events{"postsort near middle far", "changed near"}));
    EXPECT_FALSE(tracker->get_batchDirty());
}

TEST_F(TargetTrackerTest, TruncationAppliesToWhatPostSortListenersLeave)
{
    tracker->numberOfTargets = 2;
    // Three sorted targets less two leaves near alone. The limit of 2 is applied after the
    // listener, so it meets a list shorter than itself.
    TargetingListeners::s_EntriesToRemove = 2;
    tracker->AddOnPostSortDelegate(Listener<&TargetingListeners::RemoveFromPostSort, OnPostSortDelegate>());
    AssignAll();
    EXPECT_EQ(KitTest::NamesOf(tracker->targets), "near");
}

TEST_F(TargetTrackerTest, AListenerAddedTwiceRunsOnceAndSetAndRemoveReplaceIt)
{
    auto* listener = Listener<&TargetingListeners::PostSort, OnPostSortDelegate>();
    tracker->AddOnPostSortDelegate(listener);
    // A second request for the same method matches the first, so one postsort event is recorded
    // for the assignment.
    tracker->AddOnPostSortDelegate(Listener<&TargetingListeners::PostSort, OnPostSortDelegate>());
    AssignAll();
    EXPECT_EQ(TakeEvents(), (Events{"postsort near middle far"}));

    tracker->SetOnPostSortDelegate(nullptr);
    AssignAll();
    EXPECT_TRUE(TakeEvents().empty());
    tracker->AddOnPostSortDelegate(listener);
    tracker->RemoveOnPostSortDelegate(listener);
    AssignAll();
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TargetTrackerTest, StrengthStylesSortByStrength)
{
    tracker->numberOfTargets = -1;
    // The three stand at the origin, so distance cannot decide the order.
    Targetable* one = MakeTargetable("one", Vector3{});
    Targetable* three = MakeTargetable("three", Vector3{});
    Targetable* two = MakeTargetable("two", Vector3{});
    one->set_Strength(1.0f);
    three->set_Strength(3.0f);
    two->set_Strength(2.0f);
    // Writing the field changes the style without re-sorting, which the assignment on the next
    // line does; set_SortingStyle further down re-sorts by itself.
    tracker->sortingStyle = SortingStyle::StrongestFirst;
    tracker->SetTargetsVirtual(ListOf(tracker, {one, three, two}));
    EXPECT_EQ(KitTest::NamesOf(tracker->targets), "three two one");
    tracker->set_SortingStyle(SortingStyle::WeakestFirst);
    EXPECT_EQ(KitTest::NamesOf(tracker->targets), "one two three");
}

// NaN sorts before every number, so it leads the ascending styles and ends the descending ones.
TEST_F(TargetTrackerTest, EveryStyleSortsANaNValueToOneEnd)
{
    struct Case
    {
        SortingStyle style;
        const char* expected;
    };
    // The values are a = 1, b = NaN and c = 2. Ascending gives NaN, 1, 2, or b a c, and descending
    // the exact reverse, c a b. A plain less-than could not place b, since a comparison with NaN
    // is false either way round.
    const Case cases[] = {
        {SortingStyle::NearestFirst, "b a c"},
        {SortingStyle::FarthestFirst, "c a b"},
        {SortingStyle::NearestToDestination, "b a c"},
        {SortingStyle::FarthestFromDestination, "c a b"},
        {SortingStyle::StrongestFirst, "c a b"},
        {SortingStyle::WeakestFirst, "b a c"},
    };
    tracker->numberOfTargets = -1;
    const float values[] = {1.0f, kNaN, 2.0f};
    const char* names[] = {"a", "b", "c"};
    for (const Case& c : cases)
    {
        Targetable* made[3];
        for (int i = 0; i < 3; ++i)
        {
            // Only the distance styles put the value into the position. For the others the
            // targetables share the origin, where the distance to the single waypoint (value, 0,
            // 0) is the value itself.
            const bool byDistance = c.style == SortingStyle::NearestFirst || c.style == SortingStyle::FarthestFirst;
            made[i] = MakeTargetable(names[i], byDistance ? Vector3{values[i], 0.0f, 0.0f} : Vector3{});
            made[i]->set_Strength(values[i]);
            made[i]->waypoints->Add(Vector3{values[i], 0.0f, 0.0f});
        }
        tracker->sortingStyle = c.style;
        tracker->SetTargetsVirtual(ListOf(tracker, {made[0], made[1], made[2]}));
        EXPECT_EQ(KitTest::NamesOf(tracker->targets), c.expected) << int(c.style);
        for (Targetable* targetable : made)
            OrvexEngine::Object::DestroyImmediate(targetable->get_gameObject());
    }
}

TEST_F(TargetTrackerTest, AStyleOutsideTheDefinedOnesRaisesNotImplemented)
{
    tracker->sortingStyle = SortingStyle(7);
    // Three targets force at least one comparison, and that is where the unknown style raises; the
    // message carries its number.
    const RaisedException raised = RaisedBy([&] { AssignAll(); });
    EXPECT_EQ(raised.className, "NotImplementedException");
    EXPECT_NE(raised.message.find('7'), std::string::npos) << raised.message;
}

TEST_F(TargetTrackerTest, IsTargetRejectedStopsAtTheFirstRefusal)
{
    tracker->AddOnAcceptTargetDelegate(Listener<&TargetingListeners::Accept, Quillomar::OnAcceptTargetDelegate>());
    // Added after Accept, so the events show that an acceptance lets the check go on and the
    // refusal decides the result.
    tracker->AddOnAcceptTargetDelegate(Listener<&TargetingListeners::Reject, Quillomar::OnAcceptTargetDelegate>());
    EXPECT_TRUE(tracker->IsTargetRejected(Quillomar::Target::Of(near, tracker)));
    EXPECT_EQ(TakeEvents(), (Events{"accept near", "reject near"}));
    // A tracker without listeners rejects nothing here, even for a target made for another
    // tracker.
    EXPECT_FALSE(MakeAreaTracker("Other")->IsTargetRejected(Quillomar::Target::Of(near, tracker)));
}
}

// Auto-layout: the size vote of LayoutUtility, which layout root MarkLayoutForRebuild queues,
// and the order of the four passes a rebuilder runs in the frame's Layout phase.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutPassCache.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutUtility.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::RecordingLayoutGroup;
using GraphicsLayoutFixtures::RecordingSelfController;
using GraphicsLayoutFixtures::ReportingElement;
using OrvexEngine::RectTransform;
using OrvexEngine::UI::CanvasUpdateRegistry;
using OrvexEngine::UI::LayoutElement;
using OrvexEngine::UI::LayoutRebuilder;
using OrvexEngine::UI::LayoutUtility;
using Calls = std::vector<std::string>;

// Positions in ReportingElement::sizes, in the order its getters read them. Each height lies three
// places after the matching width, which the test of the three sizes uses when it writes to size +
// 3.
enum SizeIndex
{
    kMinWidth = 0,
    kPreferredWidth = 1,
    kFlexibleWidth = 2,
    kMinHeight = 3,
    kPreferredHeight = 4,
    kFlexibleHeight = 5,
};

class LayoutTest : public UIWorldTest
{
protected:
    // Runs once for the suite rather than for each test, so the world's managed classes are shared
    // by all the tests below.
    static void SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(); }

    void SetUp() override
    {
        UIWorldTest::SetUp();
        // The log is a static that outlives a test, so entries from the previous one have to go.
        CallLog().clear();
        // The result is dropped on purpose: the call makes sure the registry exists before a test
        // queues anything or sends the frame's event.
        CanvasUpdateRegistry::get_instance();
    }

    void TearDown() override
    {
        // Ids are kept rather than pointers because a test may have destroyed an object itself,
        // and destroying a parent takes its children along. An id whose object is gone gives null
        // and is skipped.
        for (int id : m_RectObjects)
            if (::Object* gameObject = ::Object::IDToPointer(id))
                DestroyObjectImmediate(gameObject, true);
        UIWorldTest::TearDown();
    }

    GameObject& MakeRect(const char* name, GameObject* parent = nullptr)
    {
        GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
        // Noted before parenting, so every object made here is cleaned up in TearDown whether it
        // has a parent or not.
        m_RectObjects.push_back(gameObject->GetInstanceID());
        if (parent != nullptr)
            GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent));
        return *gameObject;
    }

    static RectTransform* RectOf(GameObject& gameObject)
    {
        return UITest::Managed<RectTransform>(GetTransformOf(gameObject));
    }

    ReportingElement* AddElement(GameObject& gameObject, int32_t priority, SizeIndex size, float value)
    {
        auto* element = Add<ReportingElement>(gameObject);
        // The fields are written directly, so setting them queues no rebuild. The five sizes not
        // named stay at -1 and have no vote.
        element->priority = priority;
        element->sizes[size] = value;
        return element;
    }

    // The rect transforms the layout queue holds, by object name.
    static std::vector<std::string> QueuedRoots()
    {
        std::vector<std::string> roots;
        auto* queue = CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue;
        for (int32_t i = 0; i < queue->get_Count(); ++i)
        {
            // The queue holds canvas elements in general; the cast is valid because these tests
            // put nothing but layout rebuilders in it. Reading the name also needs a root that is
            // still alive, so call this before destroying a queued object.
            auto* rebuilder = reinterpret_cast<LayoutRebuilder*>(queue->get_Item(i));
            roots.push_back(System::String::ToUtf8(rebuilder->m_ToRebuild->get_name()));
        }
        return roots;
    }

    static Calls RunFrameRebuild()
    {
        // Drops what was logged while the test set up its objects, so the returned copy holds just
        // the calls of this frame.
        CallLog().clear();
        OrvexEngine::Canvas::SendWillRenderCanvases();
        return CallLog();
    }

private:
    std::vector<int> m_RectObjects;
};

TEST_F(LayoutTest, TheHighestPriorityWithAnOpinionWinsAndTheLargestValueAmongEquals)
{
    struct Vote
    {
        const char* name;
        std::vector<std::pair<int32_t, float>> preferredWidths;  // priority, value
        float expected;
    };
    // In the first row 50 at priority 1 beats 200 at priority 0, since size counts only between
    // equal priorities. In the third, -1 is passed over despite its priority of 2, so the 30 at
    // priority 0 stands.
    const Vote votes[] = {
        {"a higher priority beats a larger value", {{0, 200.0f}, {1, 50.0f}}, 50.0f},
        {"equal priorities: the larger", {{0, 30.0f}, {0, 80.0f}}, 80.0f},
        {"a negative value has no opinion", {{0, 30.0f}, {2, -1.0f}}, 30.0f},
        {"no opinion gives the default", {{0, -1.0f}}, 0.0f},
        {"no component gives the default", {}, 0.0f},
    };
    for (const Vote& vote : votes)
    {
        // Each row gets a rect of its own, so the votes of one row cannot leak into the next.
        GameObject& rect = MakeRect(vote.name);
        for (const auto& [priority, value] : vote.preferredWidths)
            AddElement(rect, priority, kPreferredWidth, value);
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), vote.expected) << vote.name;
        // Axis 0 is the width, so the query by axis has to agree with the named one.
        EXPECT_EQ(LayoutUtility::GetPreferredSize(RectOf(rect), 0), vote.expected) << vote.name;
    }
}

TEST_F(LayoutTest, TheLayoutElementOverridesTheGraphicsVoteAndPreferredIsNeverBelowMin)
{
    GameObject& rect = MakeRect("element");
    AddElement(rect, 0, kPreferredWidth, 200.0f);
    auto* element = Add<LayoutElement>(rect);
    element->set_preferredWidth(50.0f);
    // The smaller 50 can win over 200 only if the LayoutElement votes with a priority above 0; at
    // equal priority the larger value would have been taken.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), 50.0f);

    element->set_minWidth(70.0f);
    EXPECT_EQ(LayoutUtility::GetMinWidth(RectOf(rect)), 70.0f);
    // The preferred vote is still 50, but the answer is the larger of minimum and preferred:
    // max(70, 50) = 70.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), 70.0f);

    // Ignored by its parent group, but its own sizes still answer.
    element->set_ignoreLayout(true);
    EXPECT_EQ(LayoutUtility::GetMinSize(RectOf(rect), 0), 70.0f);

    // The source is the element that supplied the value; a disabled one does not vote.
    OrvexEngine::UI::ILayoutElement* source = nullptr;
    auto* minWidth = LayoutUtility::PropertySelector::Create<&LayoutUtility::MinWidthOf>();
    // The 5 is the default for a rect where nobody votes; it must not show up here, because the
    // element offers 70.
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(RectOf(rect), minWidth, 5.0f, &source), 70.0f);
    EXPECT_EQ(reinterpret_cast<void*>(source), reinterpret_cast<void*>(element));
    element->set_enabled(false);
    // With the LayoutElement out of the vote, the ReportingElement's 200 is back and its unset
    // minimum no longer raises anything.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(rect)), 200.0f);
    // A null rect is a valid argument and gives 0.
    EXPECT_EQ(LayoutUtility::GetMinHeight(nullptr), 0.0f);
}

TEST_F(LayoutTest, MarkingQueuesTheTopmostRootReachedThroughEnabledGroups)
{
    GameObject& outer = MakeRect("outer");
    GameObject& inner = MakeRect("inner", &outer);
    GameObject& child = MakeRect("child", &inner);
    auto* outerGroup = Add<RecordingLayoutGroup>(outer);
    Add<RecordingLayoutGroup>(inner);

    LayoutRebuilder::MarkLayoutForRebuild(RectOf(child));
    // The search climbs from child through inner to outer, as both carry an enabled group, and
    // queues the last one it reached.
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"outer"});
    // Empties the queue, so the next check sees just the root of the next mark.
    RunFrameRebuild();

    outerGroup->set_enabled(false);
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(child));
    // A disabled group does not carry the search further, so it ends at inner although outer still
    // has the component.
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"inner"});
    RunFrameRebuild();

    // Neither under a group nor a controller itself: nothing to lay out.
    GameObject& loose = MakeRect("loose");
    // An element that only reports sizes controls nothing, so it does not make its rect a root.
    AddElement(loose, 0, kMinWidth, 10.0f);
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(loose));
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_TRUE(QueuedRoots().empty());

    // A controller of its own makes it a root.
    Add<RecordingSelfController>(loose);
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(loose));
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"loose"});
}

TEST_F(LayoutTest, ASecondMarkOfOneRootInAFrameLeavesOneEntryAndTheRebuilderBackInThePool)
{
    GameObject& group = MakeRect("group");
    GameObject& first = MakeRect("first", &group);
    GameObject& second = MakeRect("second", &group);
    Add<RecordingLayoutGroup>(group);

    LayoutRebuilder::MarkLayoutForRebuild(RectOf(first));
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(second));
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"group"});
    // The second mark takes a rebuilder of its own, finds an equal root already queued and gives
    // it back: two created, one waiting in the queue, one free. The exact numbers need a pool that
    // was empty when the test began.
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->get_countAll(), 2);
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->get_countInactive(), 1);

    // The frame rebuilds it once and hands the rebuilder back, cleared.
    const Calls calls = RunFrameRebuild();
    // Two marks in one frame still lay the group out once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "group.Group.SetHorizontal"), 1);
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->get_countInactive(), 2);
    EXPECT_TRUE(QueuedRoots().empty());
}

TEST_F(LayoutTest, TheFourPassesRunHorizontalThenVerticalBottomUpThenTopDown)
{
    GameObject& root = MakeRect("root");
    GameObject& leaf = MakeRect("leaf", &root);
    Add<RecordingLayoutGroup>(root);
    AddElement(leaf, 0, kMinWidth, 10.0f);

    LayoutRebuilder::MarkLayoutForRebuild(RectOf(leaf));
    // Sizes are calculated from the children up, since a group's size can depend on theirs, and
    // set from the root down. The horizontal axis is finished before the vertical one begins, so
    // heights can depend on the final widths. The leaf controls nothing and so has no Set entries.
    const Calls expected = {"leaf.CalculateHorizontal", "root.CalculateHorizontal", "root.Group.SetHorizontal",
                            "leaf.CalculateVertical",   "root.CalculateVertical",   "root.Group.SetVertical"};
    EXPECT_EQ(RunFrameRebuild(), expected);

    // At once, outside the frame, the same passes.
    CallLog().clear();
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root));
    EXPECT_EQ(CallLog(), expected);
    // Passing null must simply return; the test has nothing further to check about it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);
}

TEST_F(LayoutTest, ARectWithoutALayoutElementEndsTheCalculationDescent)
{
    GameObject& root = MakeRect("root");
    // Carries neither an element nor a group, which makes it the gap where the descent stops.
    GameObject& middle = MakeRect("middle", &root);
    GameObject& deep = MakeRect("deep", &middle);
    Add<RecordingLayoutGroup>(root);
    AddElement(deep, 0, kMinWidth, 10.0f);

    CallLog().clear();
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root));
    // rfind with position 0 can match only at the start, so this is a "starts with" test: npos
    // means that the entry is not a call on deep.
    for (const std::string& call : CallLog())
        EXPECT_EQ(call.rfind("deep.", 0), std::string::npos) << call;
    // Shows that the passes did run; with an empty log the loop above would pass without checking
    // anything.
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "root.CalculateHorizontal"), 1);
}

TEST_F(LayoutTest, ASelfControllerRunsBeforeTheGroupOnItsObjectWhateverTheComponentOrder)
{
    GameObject& root = MakeRect("root");
    // The group is added first, so plain component order would run it before the self controller
    // and the test would fail.
    Add<RecordingLayoutGroup>(root);
    Add<RecordingSelfController>(root);

    CallLog().clear();
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root));
    const Calls controls(CallLog().begin(), CallLog().end());
    // The self controller may resize the rect, and the group then lays out its children within
    // that size, so it goes first on both axes. It is no layout element, so the calculate entries
    // come from the group alone.
    const Calls expected = {"root.CalculateHorizontal", "root.Self.SetHorizontal", "root.Group.SetHorizontal",
                            "root.CalculateVertical",   "root.Self.SetVertical",   "root.Group.SetVertical"};
    EXPECT_EQ(controls, expected);
}

TEST_F(LayoutTest, ALayoutElementMarksItsLayoutOnARealChangeOnly)
{
    GameObject& group = MakeRect("group");
    GameObject& item = MakeRect("item", &group);
    Add<RecordingLayoutGroup>(group);
    auto* element = Add<LayoutElement>(item);
    RunFrameRebuild();  // the enable's mark

    // A new LayoutElement already holds -1 here, so the setter sees no change and must not mark
    // the layout. Going from -1 to 2 just below is a real change.
    element->set_flexibleHeight(-1.0f);
    EXPECT_TRUE(QueuedRoots().empty());
    element->set_flexibleHeight(2.0f);
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"group"});
    EXPECT_EQ(LayoutUtility::GetFlexibleHeight(RectOf(item)), 2.0f);
}

TEST_F(LayoutTest, ARootDestroyedWhileQueuedIsDroppedAndItsRebuilderReturned)
{
    GameObject& group = MakeRect("group");
    GameObject& item = MakeRect("item", &group);
    Add<RecordingLayoutGroup>(group);
    LayoutRebuilder::MarkLayoutForRebuild(RectOf(item));

    // Takes item along with its parent while the rebuilder is still queued, so the frame meets an
    // entry whose root is gone.
    DestroyObjectImmediate(&group, true);
    // No pass reaches the destroyed group, so nothing is logged.
    EXPECT_EQ(RunFrameRebuild(), Calls{});
    // Deactivation may ask for a relayout too; every rebuilder is back either way.
    EXPECT_EQ(LayoutRebuilder::Rebuilders()->get_countInactive(), LayoutRebuilder::Rebuilders()->get_countAll());
}

TEST_F(LayoutTest, TheEnginesReapplyNoticeQueuesTheLayout)
{
    GameObject& group = MakeRect("group");
    GameObject& item = MakeRect("item", &group);
    Add<RecordingLayoutGroup>(group);
    // Nothing in this test has used LayoutRebuilder yet. Touching its pool sets up its static
    // state before the notice below is sent.
    LayoutRebuilder::Rebuilders();
    RectTransform::SendReapplyDrivenProperties(RectOf(item));
    EXPECT_EQ(QueuedRoots(), std::vector<std::string>{"group"});
}

TEST_F(LayoutTest, TheThreeSizesAtOnceAgreeWithTheSingleQueriesInAndOutOfARebuild)
{
    struct Voter
    {
        int32_t priority;
        float width[3];  // min, preferred, flexible; the heights are twice these
        bool enabled;
    };
    struct Case
    {
        const char* name;
        std::vector<Voter> voters;
        float expectedWidth[3];
    };
    // In the second row priority 1 votes only on the preferred size: its 30 beats 50, while
    // minimum 10 and flexible 1 come from priority 0. In the third, preferred 20 is raised to the
    // minimum 40 and flexible -1 falls back to 0.
    const Case cases[] = {
        {"no element", {}, {0.0f, 0.0f, 0.0f}},
        {"each size elects on its own", {{0, {10.0f, 50.0f, 1.0f}, true}, {1, {-1.0f, 30.0f, -1.0f}, true}}, {10.0f, 30.0f, 1.0f}},
        {"the preferred size is never below the minimum", {{0, {40.0f, 20.0f, -1.0f}, true}}, {40.0f, 40.0f, 0.0f}},
        {"a disabled element does not vote", {{0, {5.0f, 5.0f, 5.0f}, true}, {3, {100.0f, 100.0f, 100.0f}, false}}, {5.0f, 5.0f, 5.0f}},
        {"equal priorities: the largest of each", {{0, {5.0f, 60.0f, 2.0f}, true}, {0, {15.0f, 20.0f, 3.0f}, true}}, {15.0f, 60.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        GameObject& rect = MakeRect(c.name);
        for (const Voter& voter : c.voters)
        {
            ReportingElement* element = Add<ReportingElement>(rect);
            element->priority = voter.priority;
            for (int size = 0; size < 3; ++size)
            {
                element->sizes[size] = voter.width[size];
                // Doubling keeps the meaning of "no opinion": -1 becomes -2, which is still
                // negative.
                element->sizes[size + 3] = voter.width[size] * 2.0f;
            }
            element->set_enabled(voter.enabled);
        }
        for (const bool inRebuild : {false, true})
        {
            // The optional lets one loop body run both with and without a pass. When filled, the
            // scope opens here and closes at the end of the iteration, so the second round checks
            // the answers given during a rebuild against the same numbers.
            std::optional<OrvexEngine::UI::LayoutPassScope> pass;
            if (inRebuild)
                pass.emplace();
            for (int32_t axis = 0; axis < 2; ++axis)
            {
                // The heights were set to twice the widths, so the same expected row serves both
                // axes and a mix-up between them would show.
                const float scale = axis == 0 ? 1.0f : 2.0f;
                const LayoutUtility::LayoutSizes sizes = LayoutUtility::GetLayoutSizes(RectOf(rect), axis);
                EXPECT_EQ(sizes.min, c.expectedWidth[0] * scale) << c.name << " axis " << axis << " rebuild " << inRebuild;
                EXPECT_EQ(sizes.preferred, c.expectedWidth[1] * scale) << c.name << " axis " << axis << " rebuild " << inRebuild;
                EXPECT_EQ(sizes.flexible, c.expectedWidth[2] * scale) << c.name << " axis " << axis << " rebuild " << inRebuild;
                EXPECT_EQ(LayoutUtility::GetMinSize(RectOf(rect), axis), sizes.min) << c.name;
                EXPECT_EQ(LayoutUtility::GetPreferredSize(RectOf(rect), axis), sizes.preferred) << c.name;
                EXPECT_EQ(LayoutUtility::GetFlexibleSize(RectOf(rect), axis), sizes.flexible) << c.name;
            }
        }
    }
    // Two classes on one rect: each answers with its own getters, within a rebuild as outside.
    GameObject& mixed = MakeRect("two classes");
    // The element votes preferred 90 and minimum 10. The LayoutElement added next wins the minimum
    // with 25 but has no opinion on the preferred size, so 90 remains.
    AddElement(mixed, 0, kPreferredWidth, 90.0f)->sizes[kMinWidth] = 10.0f;
    Add<LayoutElement>(mixed)->set_minWidth(25.0f);
    for (const bool inRebuild : {false, true})
    {
        std::optional<OrvexEngine::UI::LayoutPassScope> pass;
        if (inRebuild)
            pass.emplace();
        const LayoutUtility::LayoutSizes sizes = LayoutUtility::GetLayoutSizes(RectOf(mixed), 0);
        EXPECT_EQ(sizes.min, 25.0f) << "rebuild " << inRebuild;
        EXPECT_EQ(sizes.preferred, 90.0f) << "rebuild " << inRebuild;
        EXPECT_EQ(sizes.flexible, 0.0f) << "rebuild " << inRebuild;
    }

    // Without a rect all three sizes are 0, on the vertical axis too.
    const LayoutUtility::LayoutSizes none = LayoutUtility::GetLayoutSizes(nullptr, 1);
    EXPECT_EQ(none.min + none.preferred + none.flexible, 0.0f);
}

// The rebuild reuses what it learnt of a rect's components, but an element a layout callback
// disables, enables again or destroys counts as such for the rest of that rebuild.
TEST_F(LayoutTest, WithinARebuildAToggledOrDestroyedElementCountsAtOnce)
{
    GameObject& root = MakeRect("root");
    GameObject& item = MakeRect("item", &root);
    Add<RecordingLayoutGroup>(root);
    AddElement(item, 0, kMinWidth, 10.0f);
    ReportingElement* high = AddElement(item, 1, kMinWidth, 40.0f);

    std::vector<float> seen;
    // The lambda holds references to this test's locals and sits in a static hook, so it must not
    // outlast the test.
    RecordingLayoutGroup::OnSetHorizontal() = [&](RecordingLayoutGroup*) {
        // The first query, while both elements vote, gives 40 from priority 1. The later ones must
        // not repeat a remembered result: 10 once high is disabled, 40 when it is enabled again,
        // 10 after it is destroyed.
        seen.push_back(LayoutUtility::GetMinWidth(RectOf(item)));
        high->set_enabled(false);
        seen.push_back(LayoutUtility::GetMinWidth(RectOf(item)));
        high->set_enabled(true);
        seen.push_back(LayoutUtility::GetMinWidth(RectOf(item)));
        OrvexEngine::Object::DestroyImmediate(high);
        seen.push_back(LayoutUtility::GetMinWidth(RectOf(item)));
    };
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root));
    // Emptied at once, before the checks, so that no later layout can call into locals that no
    // longer exist.
    RecordingLayoutGroup::OnSetHorizontal() = nullptr;

    EXPECT_EQ(seen, (std::vector<float>{40.0f, 10.0f, 40.0f, 10.0f}));
    // The vertical passes after the destruction still ran, and nothing is cached afterwards.
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "root.Group.SetVertical"), 1);
    // The rebuild must have closed its pass on return; otherwise later queries could be answered
    // from components remembered earlier.
    EXPECT_FALSE(OrvexEngine::UI::LayoutPassCache::Active());
    EXPECT_EQ(LayoutUtility::GetMinWidth(RectOf(item)), 10.0f);
}
}

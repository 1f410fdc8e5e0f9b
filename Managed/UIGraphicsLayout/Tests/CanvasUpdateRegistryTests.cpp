// The frame's rebuild: the layout half in parent-first order, the cull step, the graphic half,
// the completion calls, and what the registry refuses or survives while a half runs.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::RecordingClipper;
using GraphicsLayoutFixtures::RecordingElement;
using OrvexEngine::UI::CanvasUpdate;
using OrvexEngine::UI::CanvasUpdateRegistry;
using OrvexEngine::UI::ClipperRegistry;
using Calls = std::vector<std::string>;

// Drives whole frames and compares what they did. The recording elements and clippers append
// "name.Call" strings to one shared log, so a test can state the order of a frame as a list. A
// static hook on RecordingElement lets a test act from inside a rebuild phase.
class CanvasUpdateRegistryTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(); }

    void SetUp() override
    {
        UIWorldTest::SetUp();
        CallLog().clear();
        RecordingElement::OnRebuild() = nullptr;
        // Subscribes the frame's rebuild, as the first queued element would.
        CanvasUpdateRegistry::get_instance();
    }

    void TearDown() override
    {
        // The hook is static and the tests' lambdas capture locals by reference, so one left in
        // place would point into a finished test. SetUp clears it as well.
        RecordingElement::OnRebuild() = nullptr;
        UIWorldTest::TearDown();
    }

    // The optional last argument hands back the game object, for tests that parent another element
    // to it or destroy it.
    RecordingElement* MakeElement(const char* name, GameObject* parent = nullptr, GameObject** made = nullptr)
    {
        GameObject& gameObject = MakeGameObject(name, parent);
        if (made != nullptr)
            *made = &gameObject;
        return Add<RecordingElement>(gameObject);
    }

    // The frame as the engine raises it, through the canvas's will-render notice.
    static Calls RunRebuild()
    {
        // Cleared first, so the returned copy holds only the calls of this frame and none from
        // earlier registration or unregistration.
        CallLog().clear();
        OrvexEngine::Canvas::SendWillRenderCanvases();
        return CallLog();
    }
};

TEST_F(CanvasUpdateRegistryTest, LayoutHalfRunsParentsFirstOnceEachThenCullsThenTheGraphicHalf)
{
    GameObject* parentObject = nullptr;
    RecordingElement* parent = MakeElement("parent", nullptr, &parentObject);
    RecordingElement* child = MakeElement("child", parentObject);
    RecordingElement* graphic = MakeElement("graphic");
    RecordingClipper* clipper = xelcor::New<RecordingClipper>();
    ClipperRegistry::Register(clipper->AsClipper());

    // The child is queued before its parent, so the parent-first order expected below can only
    // come from sorting and not from the order of registration.
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(child->AsElement()));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(parent->AsElement()));
    // A second registration of a queued element reports false, and the expected list shows the
    // child once per phase.
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(child->AsElement()));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForGraphicRebuild(graphic->AsElement()));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterForGraphicRebuild(graphic->AsElement()));

    // Each phase runs over both layout elements before the next begins, and the completion calls
    // wait until all three layout phases are over. The graphic element takes no part until the
    // clipper has run.
    const Calls expected = {
        "parent.PreLayout",  "child.PreLayout",  "parent.Layout",          "child.Layout",
        "parent.PostLayout", "child.PostLayout", "parent.LayoutComplete",  "child.LayoutComplete",
        "clipper.PerformClipping", "graphic.PreRender", "graphic.LatePreRender", "graphic.GraphicUpdateComplete",
    };
    EXPECT_EQ(RunRebuild(), expected);
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingLayout());
    EXPECT_FALSE(CanvasUpdateRegistry::IsRebuildingGraphics());

    // Both queues were emptied: the next frame only culls.
    EXPECT_EQ(RunRebuild(), (Calls{"clipper.PerformClipping"}));
}

// The element queued late joins while the Layout phase is being walked and is still reached by
// that same walk. It has no PreLayout call because that phase is already over, but it is completed
// like the other one.
TEST_F(CanvasUpdateRegistryTest, AnElementQueuedDuringALayoutPhaseIsRebuiltInTheRemainingPhases)
{
    RecordingElement* first = MakeElement("first");
    RecordingElement* late = MakeElement("late");
    RecordingElement::OnRebuild() = [&](RecordingElement* self, CanvasUpdate phase) {
        if (self == first && phase == CanvasUpdate::Layout)
        {
            EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForLayoutRebuild(late->AsElement()));
        }
    };
    CanvasUpdateRegistry::RegisterForLayoutRebuild(first->AsElement());

    const Calls expected = {"first.PreLayout",  "first.Layout",         "late.Layout",         "first.PostLayout",
                            "late.PostLayout",  "first.LayoutComplete", "late.LayoutComplete"};
    EXPECT_EQ(RunRebuild(), expected);
}

TEST_F(CanvasUpdateRegistryTest, GraphicRegistrationDuringTheGraphicHalfIsRefusedWithOneError)
{
    RecordingElement* graphic = MakeElement("graphic");
    RecordingElement* other = MakeElement("other");
    // Starts as true, so the check below also fails if the hook never ran.
    bool accepted = true;
    RecordingElement::OnRebuild() = [&](RecordingElement* self, CanvasUpdate phase) {
        if (self == graphic && phase == CanvasUpdate::PreRender)
        {
            accepted = CanvasUpdateRegistry::TryRegisterForGraphicRebuild(other->AsElement());
        }
    };
    CanvasUpdateRegistry::RegisterForGraphicRebuild(graphic->AsElement());

    LogCapture logs;
    RunRebuild();
    EXPECT_FALSE(accepted);
    // An ASSERT rather than an EXPECT, because the next line reads entry 0 and must not run on an
    // empty log.
    ASSERT_EQ(logs.Count(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, kLogTypeError);
    EXPECT_TRUE(logs.ContainsSubstring("graphic rebuild"));

    // Not queued then; outside the graphic half it is accepted.
    RecordingElement::OnRebuild() = nullptr;
    EXPECT_EQ(RunRebuild(), Calls{});
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterForGraphicRebuild(other->AsElement()));
}

// UnregisterFromRebuild treats the two queues separately. The layout side is refused while the
// layout half runs, so the element goes through its remaining phases and gets its one
// LayoutComplete at the end. The graphic side calls GraphicUpdateComplete even though this element
// was never queued for graphics.
TEST_F(CanvasUpdateRegistryTest, UnregisteringInsideALayoutRebuildIsLoggedAndTheElementStaysQueued)
{
    RecordingElement* element = MakeElement("element");
    RecordingElement::OnRebuild() = [&](RecordingElement* self, CanvasUpdate phase) {
        // Limited to one phase so that the call is made once and exactly one error is expected.
        if (phase == CanvasUpdate::PreLayout)
            CanvasUpdateRegistry::UnregisterFromRebuild(self->AsElement());
    };
    CanvasUpdateRegistry::RegisterForLayoutRebuild(element->AsElement());

    LogCapture logs;
    // The graphic half is not running, so that side of the call is honoured at once.
    const Calls expected = {"element.PreLayout", "element.GraphicUpdateComplete", "element.Layout", "element.PostLayout",
                            "element.LayoutComplete"};
    EXPECT_EQ(RunRebuild(), expected);
    ASSERT_EQ(logs.Count(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, kLogTypeError);
    EXPECT_TRUE(logs.ContainsSubstring("rebuild loop"));
}

TEST_F(CanvasUpdateRegistryTest, UnregisteringOutsideARebuildCompletesAndRemovesFromBothQueues)
{
    RecordingElement* element = MakeElement("element");
    CanvasUpdateRegistry::RegisterForLayoutRebuild(element->AsElement());
    CanvasUpdateRegistry::RegisterForGraphicRebuild(element->AsElement());

    // The comparison that follows is meant for the calls made by the unregistration itself, which
    // completes the element at once without waiting for a frame.
    CallLog().clear();
    CanvasUpdateRegistry::UnregisterFromRebuild(element->AsElement());
    EXPECT_EQ(CallLog(), (Calls{"element.LayoutComplete", "element.GraphicUpdateComplete"}));
    // An empty frame shows that the element has left both queues and that its completion calls are
    // not repeated.
    EXPECT_EQ(RunRebuild(), Calls{});
}

// An exception from one element's rebuild stops neither the phase nor the frame: the other element
// still gets its PreLayout, and the failing one is called again in Layout and PostLayout and then
// completed.
TEST_F(CanvasUpdateRegistryTest, ARaisingRebuildIsLoggedAndTheElementStillGetsTheLaterPhases)
{
    RecordingElement* failing = MakeElement("failing");
    RecordingElement* healthy = MakeElement("healthy");
    RecordingElement::OnRebuild() = [&](RecordingElement* self, CanvasUpdate phase) {
        if (self == failing && phase == CanvasUpdate::PreLayout)
            xelcor::RaiseCorlibException("System", "InvalidOperationException", "layout failed");
    };
    CanvasUpdateRegistry::RegisterForLayoutRebuild(failing->AsElement());
    CanvasUpdateRegistry::RegisterForLayoutRebuild(healthy->AsElement());

    LogCapture logs;
    const Calls calls = RunRebuild();
    EXPECT_EQ(logs.Count(), 1u);
    EXPECT_TRUE(logs.ContainsSubstring("layout failed"));
    // Each call is counted instead of comparing the whole list, so the order of the two elements
    // is left open. The PreLayout of the failing element is not in the list because that is the
    // call that raises.
    for (const char* call : {"failing.Layout", "failing.PostLayout", "failing.LayoutComplete", "healthy.PreLayout",
                             "healthy.Layout", "healthy.PostLayout", "healthy.LayoutComplete"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 1) << call;
}

// The element is destroyed between queueing and the frame, so its completion calls are logged
// under "destroyed" instead of its name. Both come before the first phase of the element that was
// kept, and no rebuild phase of the destroyed one appears.
TEST_F(CanvasUpdateRegistryTest, AnElementDestroyedAfterQueueingIsDroppedWithItsCompletionAndNeverRebuilt)
{
    GameObject* doomedObject = nullptr;
    RecordingElement* doomed = MakeElement("doomed", nullptr, &doomedObject);
    RecordingElement* kept = MakeElement("kept");
    CanvasUpdateRegistry::RegisterForLayoutRebuild(doomed->AsElement());
    CanvasUpdateRegistry::RegisterForGraphicRebuild(doomed->AsElement());
    CanvasUpdateRegistry::RegisterForGraphicRebuild(kept->AsElement());

    DestroyObjectImmediate(doomedObject, false);
    const Calls expected = {"destroyed.LayoutComplete", "destroyed.GraphicUpdateComplete", "kept.PreRender",
                            "kept.LatePreRender", "kept.GraphicUpdateComplete"};
    EXPECT_EQ(RunRebuild(), expected);
}

TEST_F(CanvasUpdateRegistryTest, ClipperRegistryIgnoresNullAndHoldsEachClipperOnce)
{
    ClipperRegistry::Register(nullptr);
    // Register returns on null before it touches the instance, so this get_instance call may be
    // the one that creates the registry, with an empty set.
    EXPECT_EQ(ClipperRegistry::get_instance()->m_Clippers->get_Count(), 0);
    EXPECT_EQ(RunRebuild(), Calls{});

    RecordingClipper* clipper = xelcor::New<RecordingClipper>();
    ClipperRegistry::Register(clipper->AsClipper());
    ClipperRegistry::Register(clipper->AsClipper());
    EXPECT_EQ(RunRebuild(), (Calls{"clipper.PerformClipping"}));
    // One Unregister is enough after two Register calls, since registrations are not counted.
    ClipperRegistry::Unregister(clipper->AsClipper());
    EXPECT_EQ(RunRebuild(), Calls{});
}
}

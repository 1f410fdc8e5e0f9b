/*
 * Runs whole animator frames and checks which script methods the clip's events and the root-motion
 * step call, in what order and with which arguments. A test puts events on a clip, loads the scene
 * and advances m_Loop; the fixture scripts append a line of text for each call to
 * AnimatorFixture::Calls(), which the test compares. That log and the pointers gDestroyTarget and
 * gReenterAnimator are shared by all tests, so the base fixture clears the log before a test and
 * the pointers after it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorScriptFixtures.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;

// The two markers are filled by text replacement in Unsupported: the method first, then the class.
constexpr const char* kUnsupportedParameter =
    "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
    "parameter can only be: string, float, int, enum, Object and AnimationEvent.";

// The first replacement uses up the first marker, so the second search finds the one for the
// class. This relies on the method name holding no marker itself.
std::string Unsupported(const std::string& method, const std::string& className)
{
    std::string text = kUnsupportedParameter;
    text.replace(text.find("%s"), 2, method);
    text.replace(text.find("%s"), 2, className);
    return text;
}

// Each payload field gets its own recognisable value, so the recorded call shows which field was
// passed: "data", 1.5 or 7.
AnimationEvent Event(float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.data = "data";
    event.floatParameter = 1.5f;
    event.intParameter = 7;
    return event;
}

class AnimationEventFiringTest : public ::testing::Test
{
protected:
    AnimationEventFiringTest() { AnimatorFixture::Calls().clear(); }
    // The pointers are global and refer to objects of a scene local to the test, so they must not
    // carry over into the next test.
    ~AnimationEventFiringTest() override
    {
        AnimatorFixture::gDestroyTarget = nullptr;
        AnimatorFixture::gReenterAnimator = nullptr;
    }

    // The component starts as a plain MonoBehaviour and gets its script class by name afterwards;
    // the name must exist in the fixture assembly.
    MonoBehaviour* AddScript(GameObject& gameObject, const char* className)
    {
        std::string error;
        auto* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, MonoBehaviour::kClassID, &error));
        behaviour->SetScriptClass(FindScriptingClass("AnimatorFixture.dll", "AnimatorFixture", className), nullptr);
        return behaviour;
    }

    AnimatorFrameLoop m_Loop{1};
};

// Events that call OnFloat with their own time, so the calls tell which event fired.
void AddTimedEvents(AnimationClip& clip, std::initializer_list<float> times)
{
    for (float time : times)
    {
        AnimationEvent event = Event(time, "OnFloat");
        event.floatParameter = time;
        clip.GetEvents().push_back(event);
    }
}

// std::to_string prints six decimals, so 0.9f gives "OnFloat 0.900000", the same text the script
// records.
std::string Fired(float time) { return "OnFloat " + std::to_string(time); }

// An animator on its own game object whose controller the test builds, with an event receiver.
class EventSceneTest : public AnimationEventFiringTest
{
protected:
    // The game object goes first, so its animator is gone before the controller and clips it
    // plays. The null checks cover a test that ended before Play.
    ~EventSceneTest() override
    {
        if (m_Root != nullptr)
            DestroyObjectImmediate(m_Root, true);
        if (m_Controller != nullptr)
            DestroyTestObject(m_Controller);
        for (AnimationClip* clip : m_Clips)
            DestroyTestObject(clip);
    }
    // A one-second clip that moves nothing the test looks at.
    AnimationClip* NewClip(bool loop)
    {
        // The same binding is listed once for each axis of the position; only the first curve
        // changes, from 0 to 1.
        const GenericBinding position = PositionBinding("Child");
        m_Clips.push_back(NewDenseClip({{position, {0.0f, 1.0f}}, {position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}},
                                       1.0f, loop));
        return m_Clips.back();
    }
    void Play(TestControllerBuilder& builder)
    {
        m_Root = NewGameObject("Root", nullptr);
        // The clip's binding refers to an object named "Child", so the hierarchy is built before
        // the animator is loaded.
        NewGameObject("Child", GetTransformOf(*m_Root));
        std::string error;
        auto* animator = static_cast<Animator*>(AddComponent(*m_Root, Animator::kClassID, &error));
        AddScript(*m_Root, "EventReceiver");
        // The controller is finished here, so all clips, states and transitions must be in the
        // builder before Play is called.
        m_Controller = builder.Finish();
        animator->SetControllerReference(PPtr<RuntimeAnimatorController>(m_Controller));
        // Loading comes last, when the child, the receiver and the controller reference are all in
        // place.
        animator->AfterLoad(kAfterLoadFromFile);
    }
    Calls Frame(double seconds)
    {
        // Clearing first limits the returned copy to the calls of this one frame.
        AnimatorFixture::Calls().clear();
        m_Loop.Frame(seconds);
        return AnimatorFixture::Calls();
    }

    GameObject* m_Root = nullptr;
    AnimatorController* m_Controller = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(EventSceneTest, AReversedClipFiresEachEventOnceInReverseOrderInTheFrameThatCrossesIt)
{
    AnimationClip* clip = NewClip(true);
    // One event lies inside each quarter of the clip, away from the window edges: 0.9 between 1
    // and 0.75, 0.6 between 0.75 and 0.5, and so on. The test therefore does not depend on how an
    // edge is treated.
    AddTimedEvents(*clip, {0.1f, 0.4f, 0.6f, 0.9f});
    TestControllerBuilder builder;
    builder.AddClip(clip);
    builder.AddState(1, 0, true)->m_Speed = -1.0f;
    Play(builder);
    // From the clip's end backwards a quarter a frame: 1 -> 0.75 -> 0.5 -> 0.25 -> 0, then again.
    EXPECT_EQ(Frame(0.25), Calls{Fired(0.9f)});
    EXPECT_EQ(Frame(0.25), Calls{Fired(0.6f)});
    EXPECT_EQ(Frame(0.25), Calls{Fired(0.4f)});
    EXPECT_EQ(Frame(0.25), Calls{Fired(0.1f)});
    EXPECT_EQ(Frame(0.25), Calls{Fired(0.9f)}) << "the second loop runs backwards too";
}

TEST_F(EventSceneTest, AStateEnteredWithAnOvershootFiresOnlyWhatItPlaysFromItsEntry)
{
    AnimationClip* first = NewClip(false);
    AnimationClip* looping = NewClip(true);
    // This event exposes a window that reaches back before the entry. The state stands at 0.1
    // after the fourth frame; going back a full 0.25 would wrap to 0.85 and wrongly fire 0.97 at
    // once.
    AddTimedEvents(*looping, {0.97f});
    TestControllerBuilder builder;
    builder.AddClip(first);
    builder.AddClip(looping);
    kinetra::animation::StateConstant* from = builder.AddState(1, 0, false);
    builder.AddState(2, 1, true);
    kinetra::animation::TransitionConstant* exit = builder.AddTransition(from, 1, 0.0f, {});
    // No condition is given, so the exit time alone starts the transition.
    exit->m_HasExitTime = true;
    exit->m_ExitTime = 0.9f;
    Play(builder);
    // The first state passes its exit time 0.1 s into the fourth frame; the looping state starts
    // there at 0 and stands at 0.1 when the frame ends, then reaches 0.97 in the eighth frame.
    Calls fired;
    // After entry the looping state ends its frames at 0.1, 0.35, 0.6, 0.85 and then 1.1, which
    // passes 0.97. The frame number in front of each call lets one comparison check both the event
    // and its frame.
    for (int frame = 1; frame <= 8; ++frame)
    {
        const Calls calls = Frame(0.25);
        for (const std::string& call : calls)
            fired.push_back(std::to_string(frame) + ": " + call);
    }
    EXPECT_EQ(fired, Calls{"8: " + Fired(0.97f)});
}

// Seven events give six calls, since "Missing" matches no method. The enum parameter of OnSide
// takes the integer payload, 7, and OnObject runs once without a reference and once with one.
TEST_F(AnimationEventFiringTest, TheArgumentFollowsTheParameterType)
{
    OneStateAnimatorScene scene;
    MonoBehaviour* receiver = AddScript(*scene.root, "EventReceiver");
    AnimationVector<AnimationEvent>& events = scene.clip->GetEvents();
    for (const char* function : {"OnFloat", "OnInt", "OnString", "OnSide", "OnObject", "Missing"})
        events.push_back(Event(0.05f, function));
    AnimationEvent withObject = Event(0.05f, "OnObject");
    withObject.objectReferenceParameter = PPtr<Object>(receiver->GetInstanceID());
    events.push_back(withObject);
    scene.Load();
    // Capturing starts after Load, so the count covers only what the frame logs.
    LogCapture log;
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(),
              (Calls{"OnFloat 1.500000", "OnInt 7", "OnString data", "OnSide 7", "OnObject null", "OnObject wrapper"}));
    EXPECT_EQ(log.Count(), 0u) << "a missing method is ignored silently";
    // The log accumulates across frames, so it is emptied before the second one. That frame covers
    // 0.1 to 0.2, and the events sit at 0.05.
    AnimatorFixture::Calls().clear();
    m_Loop.Frame(0.1);
    EXPECT_TRUE(AnimatorFixture::Calls().empty()) << "the next window is past the events";
}

TEST_F(AnimationEventFiringTest, TheEventParameterReceivesTheFilledRecord)
{
    OneStateAnimatorScene scene;
    AddScript(*scene.root, "EventReceiver");
    scene.clip->GetEvents().push_back(Event(0.05f, "OnEvent"));
    scene.Load();
    m_Loop.Frame(0.1);
    // The instance ID is known only at run time, so the expected text is built from the clip
    // itself.
    const std::string expected = "OnEvent OnEvent source 2 clip " + std::to_string(scene.clip->GetInstanceID()) +
                                 " weight 1.000000 state 1 data data";
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{expected}));
}

TEST_F(AnimationEventFiringTest, AnUnsupportedParameterIsReportedAndNotCalled)
{
    OneStateAnimatorScene scene;
    AddScript(*scene.root, "EventReceiver");
    AnimationEvent transform = Event(0.05f, "OnTransform");
    // Even with an object reference set, the call is refused, because the decision rests on the
    // method's parameter type.
    transform.objectReferenceParameter = PPtr<Object>(scene.animator->GetInstanceID());
    scene.clip->GetEvents().push_back(transform);
    scene.clip->GetEvents().push_back(Event(0.05f, "OnTwo"));
    // This event lies after both refused ones, so its call proves that the walk continued.
    scene.clip->GetEvents().push_back(Event(0.06f, "OnInt"));
    scene.Load();
    LogCapture log;
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"OnInt 7"})) << "the walk goes on after a refused call";
    EXPECT_TRUE(log.Contains(Unsupported("OnTransform", "EventReceiver"), kLogTypeError));
    EXPECT_TRUE(log.Contains(Unsupported("OnTwo", "EventReceiver"), kLogTypeError));
}

TEST_F(AnimationEventFiringTest, EveryScriptWithTheMethodIsCalledInComponentOrder)
{
    OneStateAnimatorScene scene;
    AddScript(*scene.root, "EventReceiver");
    AddScript(*scene.root, "SecondReceiver");
    // A single event produces two calls, because both scripts have a Step method; the script added
    // first is called first.
    scene.clip->GetEvents().push_back(Event(0.05f, "Step"));
    scene.Load();
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"EventReceiver.Step", "SecondReceiver.Step"}));
}

TEST_F(AnimationEventFiringTest, AnEventThatDestroysItsAnimatorsGameObjectLeavesTheBatchIntact)
{
    OneStateAnimatorScene scene;
    // The second animator shares the frame and shows, by its moved child, that the refused
    // destruction did not stop the others.
    OneStateAnimatorScene other;
    AddScript(*scene.root, "EventReceiver");
    scene.clip->GetEvents().push_back(Event(0.05f, "DestroyTarget"));
    AnimatorFixture::gDestroyTarget = scene.root;
    scene.Load();
    other.Load();
    LogCapture log;
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"DestroyTarget"}));
    EXPECT_NE(Object::IDToPointer(scene.root->GetInstanceID()), nullptr) << "the destruction is refused";
    EXPECT_GT(log.Count(), 0u);
    EXPECT_GT(other.ChildX(), 0.0f) << "the rest of the batch ran";
    // Nothing is compared after this frame; it only has to run through after the refused
    // destruction.
    m_Loop.Frame(0.1);
}
}  // namespace

namespace
{
// Adds a native listener beside the scripts: its heard field counts the built-in root-motion
// messages, and its handle field decides whether it claims the step.
class AnimatorRootMotionTest : public AnimationEventFiringTest
{
protected:
    RootMotionListener& AddListener(GameObject& gameObject)
    {
        std::string error;
        return *static_cast<RootMotionListener*>(AddComponent(gameObject, RootMotionListener::kClassID, &error));
    }
};

TEST_F(AnimatorRootMotionTest, AScriptWithOnAnimatorMoveTakesOverTheBuiltInRootMotion)
{
    OneStateAnimatorScene scene;
    scene.animator->SetApplyRootMotion(true);
    // The listener claims nothing, so a count of zero means the message was never sent, not that
    // it was answered.
    RootMotionListener& listener = AddListener(*scene.root);
    AddScript(*scene.root, "RootMover");
    scene.Load();
    m_Loop.Frame(0.1);
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"OnAnimatorMove", "OnAnimatorMove"}));
    EXPECT_EQ(listener.heard, 0) << "the built-in root motion is not applied";
}

TEST_F(AnimatorRootMotionTest, AReceiverThatHandlesTheBuiltInRootMotionKeepsTheTransform)
{
    OneStateAnimatorScene scene;
    scene.animator->SetApplyRootMotion(true);
    RootMotionListener& listener = AddListener(*scene.root);
    listener.handle = true;
    scene.Load();
    Transform& root = *GetTransformOf(*scene.root);
    // Moved behind the animator's back: a built-in step would put the root back.
    root.SetPositionAndRotationSilently(Vector3f(3.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    m_Loop.Frame(0.1);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(root.GetPosition().x, 3.0f);

    listener.handle = false;
    // The root is placed at 5 but ends at 3. The built-in step writes the position the animator
    // itself holds, instead of adding motion to the transform's current one.
    root.SetPositionAndRotationSilently(Vector3f(5.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    m_Loop.Frame(0.1);
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(root.GetPosition().x, 3.0f) << "unhandled, the built-in step writes the animator's root";
}

TEST_F(AnimatorRootMotionTest, WithoutApplyRootMotionNoBuiltInMessageIsSent)
{
    OneStateAnimatorScene scene;
    RootMotionListener& listener = AddListener(*scene.root);
    scene.Load();
    m_Loop.Frame(0.1);
    EXPECT_EQ(listener.heard, 0);
}
}  // namespace

namespace
{
TEST_F(AnimationEventFiringTest, EventsAndTheRootMotionStepRefuseToBeEnteredAgainFromScripts)
{
    OneStateAnimatorScene scene;
    AddScript(*scene.root, "EventReceiver");
    AddScript(*scene.root, "RootMover");
    scene.clip->GetEvents().push_back(Event(0.05f, "Reenter"));
    // Both scripts try to enter this animator again while it is calling them. A nested run would
    // leave a second "Reenter" or "OnAnimatorMove" in the log.
    AnimatorFixture::gReenterAnimator = scene.animator;
    scene.Load();
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"Reenter", "OnAnimatorMove"})) << "each ran once";
}
}  // namespace

namespace
{
TEST_F(AnimationEventFiringTest, AnAnimatorUnboundByAnEventSkipsItsLaterStepsAndPlaysOnAfterRebinding)
{
    OneStateAnimatorScene scene;
    AddScript(*scene.root, "EventReceiver");
    AddScript(*scene.root, "RootMover");
    scene.clip->GetEvents().push_back(Event(0.05f, "Unbind"));
    // This event shares the window with Unbind and comes after it, so its call shows that a window
    // already being fired is completed.
    scene.clip->GetEvents().push_back(Event(0.06f, "OnInt"));
    AnimatorFixture::gReenterAnimator = scene.animator;
    scene.Load();
    // A value the clip never gives marks the source of later reads: 5 after the first frame must
    // come from the scene, and a value below 1 after the second must come from the clip.
    scene.child->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    m_Loop.Frame(0.1);
    // The window being fired finishes; the root-motion step is skipped; the write batch binds
    // the animator again from the scene, so nothing comes from the released data.
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"Unbind", "OnInt 7"}));
    EXPECT_EQ(scene.ChildX(), 5.0f);
    // Cleared so that the scripts have no animator to act on while it plays on.
    AnimatorFixture::gReenterAnimator = nullptr;
    m_Loop.Frame(0.1);
    EXPECT_TRUE(scene.animator->IsBound());
    EXPECT_LT(scene.ChildX(), 1.0f);
}
}  // namespace

namespace
{
// No event is involved here; the destruction is requested from the root-motion callback, which
// must refuse it just as event firing does.
TEST_F(AnimatorRootMotionTest, OnAnimatorMoveCannotDestroyTheAnimatorItRunsFor)
{
    OneStateAnimatorScene scene;
    OneStateAnimatorScene other;
    AddScript(*scene.root, "RootMover");
    AnimatorFixture::gDestroyTarget = scene.root;
    scene.Load();
    other.Load();
    LogCapture log;
    m_Loop.Frame(0.1);
    EXPECT_EQ(AnimatorFixture::Calls(), (Calls{"OnAnimatorMove"}));
    EXPECT_NE(Object::IDToPointer(scene.root->GetInstanceID()), nullptr) << "the destruction is refused";
    EXPECT_GT(other.ChildX(), 0.0f) << "the rest of the batch ran";
    AnimatorFixture::gDestroyTarget = nullptr;
}
}  // namespace

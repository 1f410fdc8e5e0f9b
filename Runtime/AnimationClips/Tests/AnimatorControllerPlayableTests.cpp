/*
 * Drives an AnimatorControllerPlayable directly, with no Animator, through its states: before it
 * has a controller, with one, stepped over time, restored from packed memory, and with the
 * controller taken away. The fixture makes the playables and a standard controller of one or two
 * layers, and frees them in its destructor. Tests set the controller first, then call Step, which
 * prepares a frame and marks the controller as started; parameters set between two steps take
 * effect in the next. The last test covers the script behaviours attached to states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra::animation;

namespace
{
constexpr uint32_t kCurveFloat = 10, kFloat = 11, kBool = 12, kInt = 13, kTrigger = 14;
// Name hashes of the two states. The full path hash the tests expect is the name hash plus 2000,
// so 2001 for kIdle.
constexpr uint32_t kIdle = 1, kJump = 2;

class AnimatorControllerPlayableTest : public ::testing::Test
{
protected:
    // Playables go before the objects, because they still refer to the controllers and clips. For
    // each one the animation memory of its tree is released first, while the tree still exists to
    // be walked.
    ~AnimatorControllerPlayableTest() override
    {
        for (AnimatorControllerPlayable* playable : m_Playables)
        {
            ReleaseAnimationMemoryTree(playable);
            playable->DestroyTree(m_Allocator);
        }
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }

    // The fixture keeps ownership. The list holds pointers, so a reference returned earlier stays
    // valid when a further playable is added and the vector grows.
    AnimatorControllerPlayable& NewPlayable()
    {
        m_Playables.push_back(CreateAnimatorControllerPlayable(m_Allocator));
        return *m_Playables.back();
    }

    // Parameters of every kind, a float one driven by a curve of the one clip, and two states.
    AnimatorController* NewController(float firstLayerWeight = 1.0f, float secondLayerWeight = -1.0f)
    {
        // The first curve animates the parameter kCurveFloat, which makes that parameter
        // curve-driven. The position of "Child" is given as three entries of the same binding, one
        // per component.
        AnimationClip* clip = NewDenseClip({{AnimatorParameterBinding(kCurveFloat), {0.0f, 1.0f}},
                                            {PositionBinding("Child"), {0.0f, 1.0f}},
                                            {PositionBinding("Child"), {0.0f, 0.0f}},
                                            {PositionBinding("Child"), {0.0f, 0.0f}}},
                                           1.0f, true);
        m_Objects.push_back(clip);
        TestControllerBuilder builder;
        // The default of 3 differs from what the tests try to set, so an ignored write can be told
        // from one that took effect.
        builder.AddParameter(kCurveFloat, kFloatType, 3.0f);
        builder.AddParameter(kFloat, kFloatType);
        builder.AddParameter(kBool, kBoolType);
        builder.AddParameter(kInt, kIntType, 7.0f);
        builder.AddParameter(kTrigger, kTriggerType);
        builder.AddLayer(firstLayerWeight);
        // The default weight of -1 means no second layer. A weight of 0 does add one, only without
        // influence.
        if (secondLayerWeight >= 0.0f)
            builder.AddLayer(secondLayerWeight);
        builder.AddClip(clip);
        StateConstant* idle = builder.AddState(kIdle, 0);
        builder.AddState(kJump, 0);
        // The one transition leads from idle to state 1, which is kJump as the second state added,
        // and its only condition is the trigger. Without the trigger the controller stays in idle.
        ConditionConstant onTrigger;
        onTrigger.m_ConditionMode = kConditionIf;
        onTrigger.m_EventID = kTrigger;
        builder.AddTransition(idle, 1, 0.0f, {onTrigger});
        m_Objects.push_back(builder.Get());
        return builder.Finish();
    }

    // Advances from one time to another. Successive calls should join up, the new start being the
    // last end, as in 0.0 to 0.1 and then 0.1 to 0.2.
    static void Step(AnimatorControllerPlayable& playable, double from, double to)
    {
        FrameData frame;
        frame.m_PreviousTime = from;
        frame.m_Time = to;
        playable.PrepareFrame(frame);
        // As the Animator does after every update.
        playable.MarkControllerStarted();
    }

    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    std::vector<AnimatorControllerPlayable*> m_Playables;
    // Clips, controllers and behaviours made by the tests, destroyed after all playables.
    std::vector<Object*> m_Objects;
};

TEST_F(AnimatorControllerPlayableTest, EveryOperationBeforeAControllerAnswersNoMemory)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    // The outputs start with values other than zero, so the checks below can see that a failed
    // read resets them to 0 and false.
    float f = 1.0f;
    int32_t i = 1;
    bool b = true;
    LogCapture log;
    EXPECT_EQ(playable.SetFloat(kFloat, 1.0f), kParameterNoControllerMemory);
    EXPECT_EQ(playable.GetFloat(kFloat, f), kParameterNoControllerMemory);
    EXPECT_EQ(playable.SetInteger(kInt, 1), kParameterNoControllerMemory);
    EXPECT_EQ(playable.GetInteger(kInt, i), kParameterNoControllerMemory);
    EXPECT_EQ(playable.SetTrigger(kTrigger), kParameterNoControllerMemory);
    EXPECT_EQ(playable.GetBool(kBool, b), kParameterNoControllerMemory);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(b);
    // With no controller an invalid index gives false without a warning, which the log count of 0
    // confirms. Once a controller is set, the same call does warn.
    EXPECT_FALSE(playable.IsLayerIndexValid(-1));
    EXPECT_EQ(playable.GetLayerCount(), 0);
    EXPECT_EQ(playable.GetInputCount(), 0);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AnimatorControllerPlayableTest, ParameterOperationsAnswerByTypeCurveAndPresence)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    playable.SetController(NewController());
    ASSERT_TRUE(playable.IsValid());

    float value = 0.0f;
    // The write is refused because a curve of the controller's clip drives this parameter. Reading
    // it still works.
    EXPECT_EQ(playable.SetFloat(kCurveFloat, 5.0f), kParameterDrivenByCurve);
    EXPECT_EQ(playable.GetFloat(kCurveFloat, value), kParameterDone);
    EXPECT_EQ(value, 3.0f) << "a curve-driven value is left as it was";

    struct Case
    {
        const char* what;
        int32_t result;
        int32_t expected;
    };
    // Starts at -1 to show that the mismatched read in the table writes 0 to it.
    int32_t integer = -1;
    // The calls run while the table is being initialised, from top to bottom, and their effects
    // stay: SetTrigger on kBool leaves that bool true, which is checked after the loop.
    const Case cases[] = {
        {"trigger through the bool operation", playable.SetTrigger(kBool), kParameterDone},
        {"integer on a float", playable.SetInteger(kFloat, 2), kParameterTypeMismatch},
        {"float on an integer", playable.SetFloat(kInt, 2.0f), kParameterTypeMismatch},
        {"missing parameter", playable.SetFloat(99, 1.0f), kParameterNotFound},
        {"get an integer of a float", playable.GetInteger(kFloat, integer), kParameterTypeMismatch},
        {"set a trigger", playable.SetTrigger(kTrigger), kParameterDone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(integer, 0);
    bool flag = false;
    EXPECT_EQ(playable.GetBool(kBool, flag), kParameterDone);
    EXPECT_TRUE(flag);
    EXPECT_EQ(playable.GetInteger(kInt, integer), kParameterDone);
    // The default was given to the builder as 7.0f and is read back as an integer.
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(playable.ResetTrigger(kBool), kParameterDone);
    EXPECT_EQ(playable.GetBool(kBool, flag), kParameterDone);
    EXPECT_FALSE(flag);
}

TEST_F(AnimatorControllerPlayableTest, LayerIndicesOutsideTheControllerWarnWithTheIndex)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    playable.SetController(NewController());
    // Capturing starts after the controller is set, so the count covers the index checks alone.
    // The valid index 0 logs nothing, and the two invalid ones give one warning each.
    LogCapture log;
    EXPECT_TRUE(playable.IsLayerIndexValid(0));
    EXPECT_FALSE(playable.IsLayerIndexValid(-1));
    EXPECT_FALSE(playable.IsLayerIndexValid(1));
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Invalid Layer Index '-1'", kLogTypeWarning));
    EXPECT_TRUE(log.Contains("Invalid Layer Index '1'", kLogTypeWarning));
}

TEST_F(AnimatorControllerPlayableTest, TheSubGraphHasALayerMixerWithOneTwoInputMixerPerLayer)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    // Layer 0 gets 0.25 on purpose: the mixer must show 1.0 for it, so a weight passed straight
    // through would fail.
    playable.SetController(NewController(0.25f, 0.5f));
    ASSERT_EQ(playable.GetInputCount(), 1);
    AnimationLayerMixerPlayable* layers = playable.GetLayerMixer();
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->GetInputCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(layers->GetInput(i)->GetInputCount(), 2);

    Step(playable, 0.0, 0.1);
    EXPECT_EQ(layers->GetInputWeight(0), 1.0f) << "layer 0 always plays at full weight";
    // The state playables of the current state are built into input 0 of each layer's mixer.
    EXPECT_NE(layers->GetInput(0)->GetInput(0), nullptr);

    AnimatorStateInfo info;
    ASSERT_TRUE(playable.GetStateInfo(0, kCurrentAnimatorState, info));
    EXPECT_EQ(info.m_NameHash, kIdle);
    EXPECT_EQ(info.m_FullPathHash, kIdle + 2000);
    EXPECT_EQ(info.m_Loop, 1);
    EXPECT_FALSE(playable.GetStateInfo(0, kNextAnimatorState, info)) << "no transition";
}

TEST_F(AnimatorControllerPlayableTest, ATriggerMovesTheStateAndIsConsumed)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    playable.SetController(NewController());
    // The first step brings the controller into idle, so the trigger is set while the state that
    // owns the transition is current.
    Step(playable, 0.0, 0.1);
    EXPECT_EQ(playable.SetTrigger(kTrigger), kParameterDone);
    Step(playable, 0.1, 0.2);
    AnimatorStateInfo info;
    ASSERT_TRUE(playable.GetStateInfo(0, kCurrentAnimatorState, info));
    // One step is enough to complete the move: kJump is already the current state and not just the
    // next one.
    EXPECT_EQ(info.m_NameHash, kJump);
    // Starts as true, so the false below must come from the read. GetBool also reads triggers.
    bool trigger = true;
    EXPECT_EQ(playable.GetBool(kTrigger, trigger), kParameterDone);
    EXPECT_FALSE(trigger) << "the transition consumed the trigger";
}

TEST_F(AnimatorControllerPlayableTest, ARestoredMemoryIsNotSteppedByPrepareFrame)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    playable.SetController(NewController());
    Step(playable, 0.0, 0.1);
    Step(playable, 0.1, 0.2);
    AnimatorStateInfo before;
    ASSERT_TRUE(playable.GetStateInfo(0, kCurrentAnimatorState, before));

    // Packing comes first, because the memory is then read through GetControllerMemory.
    playable.PackControllerMemory();
    ASSERT_NE(playable.GetControllerMemory(), nullptr);
    // A recording of the memory as it is now, restored over itself.
    AnimatorControllerPlayable& recorder = NewPlayable();
    // The recorder uses the same controller, so its packed memory has the layout that the
    // playable's restore expects.
    recorder.SetController(playable.GetController());
    recorder.PackControllerMemory();
    playable.RestoreControllerMemory(*recorder.GetControllerMemory());
    EXPECT_TRUE(playable.GetControllerMemory()->m_InPlayback);
    EXPECT_EQ(playable.GetLayerMixer()->GetInput(0)->GetInput(0), nullptr) << "the state graph is torn down";

    // Read after the restore and before the next step, this is the reference for the comparison:
    // PrepareFrame must leave the normalized time where the restored memory put it.
    AnimatorStateInfo restored;
    ASSERT_TRUE(playable.GetStateInfo(0, kCurrentAnimatorState, restored));
    Step(playable, 0.2, 0.3);
    AnimatorStateInfo after;
    ASSERT_TRUE(playable.GetStateInfo(0, kCurrentAnimatorState, after));
    EXPECT_EQ(after.m_NormalizedTime, restored.m_NormalizedTime);
    // The step must not rebuild the state graph either while the memory is in playback.
    EXPECT_EQ(playable.GetLayerMixer()->GetInput(0)->GetInput(0), nullptr);
}

TEST_F(AnimatorControllerPlayableTest, ClipsAndControllerPlayablesAreCollectedFromTheController)
{
    AnimatorControllerPlayable& playable = NewPlayable();
    AnimatorController* controller = NewController();
    playable.SetController(controller);
    AnimationClipList clips(kMemTempAlloc);
    playable.CollectClips(clips);
    ASSERT_EQ(clips.size(), 1u);
    // Compared by instance ID, as the controller's list holds references and not plain pointers.
    EXPECT_EQ(clips[0]->GetInstanceID(), controller->GetAnimationClipList()[0].m_InstanceID);
    ControllerPlayableList playables(kMemTempAlloc);
    playable.CollectControllerPlayables(playables);
    // The playable reports itself, and its own sub-graph adds no further controller playable.
    ASSERT_EQ(playables.size(), 1u);
    EXPECT_EQ(playables[0], &playable);
    EXPECT_EQ(playable.GetAnimationAsset(), controller);

    playable.SetController(nullptr);
    EXPECT_FALSE(playable.IsValid());
    // A playable that has never had a controller has 0 inputs. After the first controller the
    // input port remains, but with nothing connected.
    ASSERT_EQ(playable.GetInputCount(), 1) << "the port stays";
    EXPECT_EQ(playable.GetInput(0), nullptr) << "the sub-graph goes with the controller";
}
}  // namespace

namespace
{
// Makes a MonoBehaviour with a script class from the fixture assembly. The caller has to register
// it in m_Objects, because nothing here keeps track of it.
MonoBehaviour* NewBehaviour(const char* className)
{
    auto* behaviour =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->SetScriptClass(FindScriptingClass("AnimatorFixture.dll", "AnimatorFixture", className), nullptr);
    return behaviour;
}

TEST_F(AnimatorControllerPlayableTest, OwnedBehavioursAreClonedForThePlayableAndSharedOnesAreNot)
{
    MonoBehaviour* owned = NewBehaviour("OwnedBehaviour");
    MonoBehaviour* shared = NewBehaviour("SharedBehaviour");
    m_Objects.push_back(owned);
    m_Objects.push_back(shared);
    ASSERT_NE(shared->GetScriptCache(), nullptr);
    // A precondition of the test: the flag comes from the script class, and without it the shared
    // behaviour would be cloned like the owned one.
    ASSERT_TRUE(shared->GetScriptCache()->sharedBetweenAnimators);
    TestControllerBuilder builder;
    builder.AddState(kIdle, -1);
    // Behaviours are attached by the full path hash of the state, 1 + 2000 = 2001, and not by its
    // name hash. They come back from GetBehaviours in the order added here.
    builder.AddBehaviour(kIdle + 2000, owned);
    builder.AddBehaviour(kIdle + 2000, shared);
    m_Objects.push_back(builder.Get());
    builder.Finish();

    AnimatorControllerPlayable& playable = NewPlayable();
    playable.SetController(builder.Get());
    playable.CreateStateMachineBehaviours(nullptr, nullptr);
    ASSERT_EQ(playable.GetBehaviours().size(), 2u);
    // The ID is kept instead of a pointer, as the clone is destroyed further down and only a
    // lookup by ID can then show that it is gone.
    const int32_t cloneID = playable.GetBehaviours()[0].GetInstanceID();
    EXPECT_NE(cloneID, owned->GetInstanceID());
    Object* clone = Object::IDToPointer(cloneID);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsDerivedFrom(MonoBehaviour::kClassID));
    EXPECT_EQ(clone->GetHideFlags(), 61u);
    EXPECT_EQ(playable.GetBehaviours()[1].GetInstanceID(), shared->GetInstanceID());

    // Destroys the clones and empties the list. The owned original and the shared behaviour stay
    // alive and are destroyed by the fixture.
    playable.DestroyStateMachineBehaviours();
    EXPECT_EQ(Object::IDToPointer(cloneID), nullptr) << "the clone goes with the playable";
    EXPECT_NE(Object::IDToPointer(shared->GetInstanceID()), nullptr) << "the shared behaviour stays";
    EXPECT_FALSE(playable.HasBehaviours());
}
}  // namespace

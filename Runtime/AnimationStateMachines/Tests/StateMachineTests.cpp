/*
 * Builds small animation state machines in a test rig, steps them with fixed time steps and checks
 * what is left in the machine's memory, its outputs, its trigger marks and the recorded playables.
 * Two tests call EvaluateTransition and EvaluateCondition directly; the others add states,
 * transitions and selectors to a StateMachineRig, call Start, set parameter values and then call
 * Step. The constants have to be in place before Start, while parameter values, speed and goto
 * requests may change between steps. States are referred to by the order in which they were added,
 * starting at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationStateMachines/Tests/StateMachineRig.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Leaving out the threshold makes it zero, which suits the If and IfNot cases below, where the
// outcome follows the parameter's truth value.
ConditionConstant Condition(uint32_t mode, uint32_t id, float threshold = 0.0f)
{
    ConditionConstant condition;
    condition.m_ConditionMode = mode;
    condition.m_EventID = id;
    condition.m_EventThreshold = threshold;
    return condition;
}

// Evaluates a transition that has an exit time and no condition, so the result depends purely on
// the window from previous to current. That is also why a null parameter pointer can be passed
// here.
TransitionResult ExitTime(float exitTime, float previous, float current)
{
    TransitionConstant transition;
    transition.m_HasExitTime = true;
    transition.m_ExitTime = exitTime;
    TransitionTimes times;
    times.previous = previous;
    times.current = current;
    return EvaluateTransition(transition, nullptr, times);
}
}  // namespace

TEST(StateMachineTransitionTest, ExitTimesFireInTheWindowThatContainsThemWithTheirOvershoot)
{
    struct Case
    {
        float exitTime, previous, current;
        bool taken;
        float overshoot;
    };
    // Times count in loops of the state. An exit time below one comes round in every loop: 0.05 is
    // met at 1.05 in the window 0.9 to 1.1, leaving an overshoot of 0.05, and 0.5 is met at 3.5.
    // From one upwards it is met once, so 2.5 fires between 2.4 and 2.6 but not between 0.4 and
    // 0.6. The window excludes its start and includes its end: 0.5 fires on 0.4 to 0.5 and not
    // again on 0.5 to 0.6, so adjoining frames can't take it twice.
    const Case kCases[] = {
        {0.95f, 0.9f, 1.1f, true, 0.15f}, {0.05f, 0.9f, 1.1f, true, 0.05f}, {2.5f, 2.4f, 2.6f, true, 0.1f},
        {2.5f, 2.6f, 2.8f, false, 0.0f},  {2.5f, 0.4f, 0.6f, false, 0.0f},  {0.5f, 3.4f, 3.6f, true, 0.1f},
        {0.5f, 0.4f, 0.5f, true, 0.0f},   {0.5f, 0.5f, 0.6f, false, 0.0f},
    };
    for (const Case& c : kCases)
    {
        const TransitionResult result = ExitTime(c.exitTime, c.previous, c.current);
        EXPECT_EQ(result.taken, c.taken) << c.exitTime << " over " << c.previous << " -> " << c.current;
        EXPECT_NEAR(result.overshoot, c.overshoot, 1e-5f) << c.exitTime << " over " << c.previous << " -> " << c.current;
    }
    // Without exit time and without conditions a transition is never taken.
    TransitionConstant bare;
    EXPECT_FALSE(EvaluateTransition(bare, nullptr, TransitionTimes{}).taken);
}

// The same threshold field is read differently for each parameter type, and a mode that does not
// fit the type makes the condition false instead of falling back to another comparison.
TEST(StateMachineTransitionTest, ConditionsCompareByParameterType)
{
    StateMachineRig rig;
    rig.Start();
    rig.values->m_IntValues[0] = 3;
    rig.values->m_FloatValues[0] = 2.0f;
    rig.values->m_BoolValues[1] = true;  // the bool parameter
    struct Case
    {
        ConditionConstant condition;
        bool holds;
    };
    // The int 3 supports equality, inequality and ordering, even against the fraction 2.5. The
    // float 2.0 supports ordering alone: both Equals 2.0 and NotEqual 1.0 come out false. Bools
    // answer to If and IfNot but not to Greater or Less, whatever the threshold. The trigger was
    // never set, so IfNot holds for it. The modes 0 and 5 and the parameter ID 99, which the rig
    // does not have, give false.
    const Case kCases[] = {
        {Condition(kConditionEquals, StateMachineRig::kInt, 3.0f), true},
        {Condition(kConditionNotEqual, StateMachineRig::kInt, 3.0f), false},
        {Condition(kConditionGreater, StateMachineRig::kInt, 2.5f), true},
        {Condition(kConditionEquals, StateMachineRig::kFloat, 2.0f), false},
        {Condition(kConditionNotEqual, StateMachineRig::kFloat, 1.0f), false},
        {Condition(kConditionLess, StateMachineRig::kFloat, 2.5f), true},
        {Condition(kConditionGreater, StateMachineRig::kBool, -1.0f), false},
        {Condition(kConditionLess, StateMachineRig::kBool, 9.0f), false},
        {Condition(kConditionIf, StateMachineRig::kBool), true},
        {Condition(kConditionIfNot, StateMachineRig::kTrigger), true},
        {Condition(5, StateMachineRig::kInt, 0.0f), false},
        {Condition(0, StateMachineRig::kBool), false},
        {Condition(kConditionIf, 99), false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(EvaluateCondition(c.condition, rig.parameters, rig.values), c.holds)
            << "mode " << c.condition.m_ConditionMode << " parameter " << c.condition.m_EventID;
}

// Follows one transition from the trigger to the slot swap. The trigger step starts it at time
// zero, five further steps of 0.1 cover its duration of 0.5, and the playables move a step after
// that.
TEST(StateMachineTest, ATriggerStartsATransitionThatEndsAndSwapsThePlayables)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    TransitionConstant* jump = rig.AddTransition(idle, 1, {Condition(kConditionIf, StateMachineRig::kTrigger)});
    jump->m_TransitionDuration = 0.5f;
    jump->m_HasFixedDuration = true;
    rig.constant->m_DefaultState = 0;
    rig.Start();

    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition);
    EXPECT_EQ(rig.output.m_CurrentStateMessageMask, uint32_t(kUpdateMask));
    ASSERT_NE(rig.ClipOf(0), nullptr);
    EXPECT_EQ(rig.ClipOf(0)->m_MessageMask, uint32_t(kUpdateMask));
    EXPECT_NEAR(rig.ClipOf(0)->m_NormalizedTime, 0.1f, 1e-6f);

    // Bool slot 0 belongs to the trigger; the rig's ordinary bool parameter sits in slot 1.
    rig.values->m_BoolValues[0] = true;
    rig.Step(0.1f);
    EXPECT_TRUE(rig.memory->m_InTransition);
    EXPECT_EQ(rig.memory->m_NextStateIndex, 1);
    // In the frame a transition starts, the state being left still gets its update while the next
    // one gets its enter message, and the clip in slot 1 carries the same mask.
    EXPECT_EQ(rig.output.m_NextStateMessageMask, uint32_t(kEnterMask));
    EXPECT_EQ(rig.output.m_CurrentStateMessageMask, uint32_t(kUpdateMask));
    EXPECT_TRUE(rig.triggerMarks[0]);
    ASSERT_NE(rig.ClipOf(1), nullptr);
    EXPECT_EQ(rig.ClipOf(1)->m_MessageMask, uint32_t(kEnterMask));
    // The caller clears marked triggers after all state machines ran.
    rig.values->m_BoolValues[0] = false;
    rig.triggerMarks[0] = false;

    // The transition time is a fraction of the duration, so a step adds 0.1 / 0.5 = 0.2. It was
    // still zero after the starting step, and four steps bring it to 0.8, which is also the
    // mixer's weight for the incoming state.
    for (int frame = 0; frame < 4; ++frame)
        rig.Step(0.1f);
    EXPECT_TRUE(rig.memory->m_InTransition);
    EXPECT_NEAR(rig.memory->m_TransitionTime, 0.8f, 1e-5f);
    EXPECT_NEAR(rig.recording.services.GetInputWeight(rig.mixer, 1), 0.8f, 1e-5f);
    // The fifth step reaches 1.0 and ends the transition. The current index already names the new
    // state, yet the current-state mask carries the exit message of the old one, which
    // m_ExitStateIndex identifies.
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition);
    EXPECT_EQ(rig.memory->m_CurrentStateIndex, 1);
    EXPECT_EQ(rig.memory->m_ExitStateIndex, 0);
    EXPECT_EQ(rig.output.m_CurrentStateMessageMask, uint32_t(kExitMask));
    EXPECT_TRUE(rig.workspace->m_PendingSwap);
    // Taken before the step that swaps, because the test has to show that the very same playable
    // moves from slot 1 to slot 0 and is not rebuilt there.
    Playable* next = rig.SlotPlayable(1);
    rig.Step(0.1f);
    EXPECT_EQ(rig.SlotPlayable(0), next);
    EXPECT_EQ(rig.SlotPlayable(1), nullptr);
    EXPECT_FALSE(rig.workspace->m_PendingSwap);
    // Hash 20 is the second state's, which proves that slot 0 now plays the state that was
    // entered.
    EXPECT_EQ(rig.ClipOf(0)->m_StateNameHash, 20u);
}

// Covers two rules with one transition: a self transition does not start while the state is merely
// playing, and testing a trigger with IfNot leaves no mark on it.
TEST(StateMachineTest, IfNotNeverConsumesATriggerAndSelfTransitionsWaitForAnInterruption)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    // The trigger is unset, so this condition holds in the step below. What keeps the transition
    // from starting is its destination, state 0, which is the current state.
    rig.AddTransition(idle, 0, {Condition(kConditionIfNot, StateMachineRig::kTrigger)});
    rig.Start();
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition) << "a transition back to the state is skipped while idle";
    EXPECT_FALSE(rig.triggerMarks[0]);
}

// No duration is set on the transition. It therefore starts and ends inside a single Step: the
// machine is no longer in transition afterwards although the current state has changed, and the
// playables still wait for their swap.
TEST(StateMachineTest, AZeroDurationTransitionCompletesInTheFrameItStarts)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    rig.AddTransition(idle, 1, {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)});
    rig.Start();
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition);
    EXPECT_EQ(rig.memory->m_CurrentStateIndex, 1);
    EXPECT_TRUE(rig.workspace->m_PendingSwap);
}

TEST(StateMachineTest, SpeedZeroGivesInfiniteDurationsAndNoTimeOffset)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    TransitionConstant* atEnd = rig.AddTransition(idle, 1, {});
    atEnd->m_HasExitTime = true;
    atEnd->m_ExitTime = 0.0f;
    atEnd->m_TransitionDuration = 0.5f;
    rig.Start();
    // Set after Start, since Step reads the speed from the input at the time of the call.
    rig.input.m_Speed = 0.0f;
    rig.Step(0.1f);
    EXPECT_TRUE(std::isinf(rig.memory->m_CurrentStateDuration));
    EXPECT_EQ(rig.memory->m_CurrentStatePreviousTime, 0.0f);
    EXPECT_EQ(rig.gotoInfo.m_TimeOffset, 0.0f);
}

TEST(StateMachineTest, SelectorsAddTheirBitsAndLeadToTheFinalState)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    rig.AddState(30, 2);
    // Destinations from kSelectorStateEncoding upwards name a selector by its index above that
    // value. The path here runs from state 0 to selector 0, on to selector 1 and then to state 2.
    rig.AddSelector(777, false, kSelectorStateEncoding + 1);  // exit, then
    rig.AddSelector(888, true, 2);                             // entry into state 2
    TransitionConstant* out = rig.AddTransition(idle, kSelectorStateEncoding + 0,
                                                {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)});
    // A duration above zero keeps the transition running after the step, so that the next state
    // can still be read. With zero it would already have completed.
    out->m_TransitionDuration = 0.5f;
    rig.Start();
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_TRUE(rig.memory->m_InTransition);
    EXPECT_EQ(rig.memory->m_NextStateIndex, 2);
    // The type collects a bit for each kind of selector passed on the way, on top of the ordinary
    // bit: one for the exit selector and one for the entry selector.
    EXPECT_EQ(rig.memory->m_TransitionType, kTransitionOrdinary | kTransitionThroughExit | kTransitionThroughEntry);
}

// Following selectors has to end even when they form a circle; the fallback destination is then
// state 0.
TEST(StateMachineTest, ASelectorLoopEndsInTheFirstState)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    // This selector's destination is itself, the shortest loop there can be, so no state is ever
    // reached through it.
    rig.AddSelector(777, true, kSelectorStateEncoding + 0);
    rig.AddTransition(idle, kSelectorStateEncoding, {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)})
        ->m_TransitionDuration = 0.5f;
    rig.Start();
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_EQ(rig.memory->m_NextStateIndex, 0);
}

// Takes three requests through the same machine. The active flag and the request stay with the
// machine between steps, so a request that cannot be served yet is tried again.
TEST(StateMachineTest, GotoRequestsMoveTheTimeOrStartADynamicTransitionOrStayPending)
{
    StateMachineRig rig;
    rig.AddState(10, 0);
    rig.AddState(20, 1);
    rig.Start();
    rig.Step(0.1f);
    // A time-only request.
    rig.memory->m_ActiveGotoState = true;
    // ID 0 names no state, so the current one plays on and has its time replaced. The request's
    // two times, 0.6 and 0.2, give the 0.8 checked below; the 0.1 reached in the earlier step is
    // not added. Serving the request also resets its time offset.
    rig.gotoInfo = GotoStateInfo{0, 0.6f, 0.0f, 0.0f, 0.2f, false};
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition);
    EXPECT_FALSE(rig.memory->m_ActiveGotoState);
    EXPECT_NEAR(rig.memory->m_CurrentStatePreviousTime, 0.8f, 1e-5f);
    EXPECT_EQ(rig.gotoInfo.m_TimeOffset, 0.0f);
    // A request naming no state stays pending.
    rig.memory->m_ActiveGotoState = true;
    // Neither state answers to 12345, so the step changes no state and leaves the flag set.
    rig.gotoInfo = GotoStateInfo{12345, 0.0f, 0.25f, 0.0f, 0.0f, false};
    rig.Step(0.1f);
    EXPECT_TRUE(rig.memory->m_ActiveGotoState);
    EXPECT_FALSE(rig.memory->m_InTransition);
    // One naming a state by its path hash starts a dynamic transition.
    rig.gotoInfo.m_StateID = 1020;
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_ActiveGotoState);
    EXPECT_TRUE(rig.memory->m_InTransition);
    EXPECT_TRUE(rig.memory->m_InDynamicTransition);
    EXPECT_EQ(rig.memory->m_NextStateIndex, 1);
    // A dynamic transition comes from the request and not from a stored constant, so it has no
    // index; -1 stands for that.
    EXPECT_EQ(rig.memory->m_TransitionIndex, -1);
    EXPECT_EQ(rig.output.m_NextStateMessageMask, uint32_t(kEnterMask));
}

// Runs one transition, then makes a second one's condition true and looks at whether the second
// takes over. The running transition's interruption source and its ordered flag decide this.
TEST(StateMachineTest, InterruptionSourcesDecideWhichSetsMayInterrupt)
{
    struct Case
    {
        int32_t source;
        bool ordered;
        bool fromAnyState;  // the interrupting transition is an any-state one (else the source state's)
        bool interrupted;
    };
    // In the first four cases the competing transition belongs to the source state. A source
    // setting of Destination does not look there, so nothing happens, while DestinationThenSource
    // finds none on the destination and goes on to the source. In the last case both are any-state
    // transitions, and the running one comes first in order.
    const Case kCases[] = {
        {kInterruptionNone, false, false, false},
        {kInterruptionSource, false, false, true},
        {kInterruptionDestinationThenSource, false, false, true},
        {kInterruptionDestination, false, false, false},
        {kInterruptionSource, true, true, false},  // ordered: later any-state transitions do not interrupt
    };
    for (const Case& c : kCases)
    {
        // A fresh rig for each case, so that a transition still running from one setting can't
        // influence the next.
        StateMachineRig rig;
        StateConstant* a = rig.AddState(10, 0);
        rig.AddState(20, 1);
        rig.AddState(30, 2);
        if (c.fromAnyState)
        {
            // A null state puts the transition in the any-state list.
            TransitionConstant* first = rig.AddTransition(nullptr, 1, {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)});
            // Ten time units are far more than two steps of 0.1, so the first transition can't
            // finish before the second one is tried.
            first->m_TransitionDuration = 10.0f;
            first->m_InterruptionSource = c.source;
            first->m_OrderedInterruption = c.ordered;
            rig.AddTransition(nullptr, 2, {Condition(kConditionGreater, StateMachineRig::kInt, 0.5f)})->m_TransitionDuration = 10.0f;
        }
        else
        {
            TransitionConstant* first = rig.AddTransition(a, 1, {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)});
            first->m_TransitionDuration = 10.0f;
            first->m_InterruptionSource = c.source;
            first->m_OrderedInterruption = c.ordered;
            rig.AddTransition(a, 2, {Condition(kConditionGreater, StateMachineRig::kInt, 0.5f)})->m_TransitionDuration = 10.0f;
        }
        rig.Start();
        rig.values->m_FloatValues[0] = 1.0f;
        rig.Step(0.1f);
        ASSERT_TRUE(rig.memory->m_InTransition);
        ASSERT_EQ(rig.memory->m_NextStateIndex, 1);
        // Clears the first transition's condition while it runs and raises the second's. From here
        // just the second one could be chosen, so a next state of 2 can come from nothing but an
        // interruption.
        rig.values->m_FloatValues[0] = 0.0f;
        rig.values->m_IntValues[0] = 1;
        rig.Step(0.1f);
        EXPECT_EQ(rig.memory->m_NextStateIndex == 2, c.interrupted) << "source " << c.source << " ordered " << c.ordered;
        EXPECT_EQ(rig.memory->m_InInterruptedTransition, c.interrupted) << "source " << c.source;
        // An interruption leaves exactly one pose playable alive.
        if (c.interrupted)
            EXPECT_EQ(rig.recording.services.LivePlayables(Playable::kPose), 1u);
    }
}

// A state that has no clip and does not write defaults is given a pose playable as its input. It
// has to be made once and then reused.
TEST(StateMachineTest, AClipLessStateThatKeepsItsPoseGetsOnePosePlayableOnce)
{
    StateMachineRig rig;
    StateConstant* empty = rig.AddState(10, 0);
    // -1 marks the motion as having no blend tree and so no clip.
    empty->m_BlendTreeConstantIndexArray[0] = -1;
    empty->m_WriteDefaultValues = false;
    rig.Start();
    // Three steps and not one, because a pose playable created anew in every frame would go
    // unnoticed after the first.
    for (int frame = 0; frame < 3; ++frame)
        rig.Step(0.1f);
    ASSERT_NE(rig.SlotPlayable(0), nullptr);
    EXPECT_EQ(rig.recording.services.GetInputCount(rig.SlotPlayable(0)), 1);
    EXPECT_EQ(rig.recording.services.LivePlayables(Playable::kPose), 1u);
    EXPECT_TRUE(rig.recording.services.GetInput(rig.SlotPlayable(0), 0)->capturePending);
    EXPECT_EQ(rig.memory->m_MotionSetAutoWeightArray[0], 0.0f);
}

TEST(StateMachineTest, AMachineWithoutStatesZeroesItsAutoWeights)
{
    StateMachineRig rig;
    rig.Start();
    // A value other than zero, so that the check proves the step wrote the zero and did not just
    // find it there.
    rig.memory->m_MotionSetAutoWeightArray[0] = 0.7f;
    rig.Step(0.1f);
    EXPECT_EQ(rig.memory->m_MotionSetAutoWeightArray[0], 0.0f);
    EXPECT_TRUE(rig.recording.services.playables.size() == 1u);
}

TEST(StateMachineTest, AnInactiveSenderEndsTheEvaluation)
{
    StateMachineRig rig;
    StateConstant* idle = rig.AddState(10, 0);
    rig.AddState(20, 1);
    rig.AddTransition(idle, 1, {Condition(kConditionGreater, StateMachineRig::kFloat, 0.5f)});
    rig.Start();
    EXPECT_FALSE(IsSenderInactive(rig.input));
    // IsSenderInactive follows the input to the sender and reads the flag on the call, which is
    // why switching it after Start is enough.
    rig.sender.active = false;
    EXPECT_TRUE(IsSenderInactive(rig.input));
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_FALSE(rig.memory->m_InTransition && rig.memory->m_TransitionIndex >= 0);
}

// Checks the path from a controller parameter through a one-dimensional tree to the weights of a
// state's clip inputs.
TEST(StateMachineTest, AOneDimensionalBlendTreeStateWeighsItsClipsByTheControllersParameter)
{
    StateMachineRig rig;
    StateConstant* state = rig.AddState(10, 0);
    // The state's motion becomes a 1D tree on the float parameter over clips 0 and 1 at 0 and 1.
    BlendTreeConstant* tree = rig.blob.New<BlendTreeConstant>();
    ResizeBlobArray(tree->m_NodeArray, rig.blob.allocator, 3);
    BlendTreeNodeConstant* root = rig.blob.New<BlendTreeNodeConstant>();
    // Ties the root to a parameter by ID. The child indices below point into the tree's node
    // array, where the root is node 0 and the leaves are nodes 1 and 2, and the thresholds follow
    // the order of the children.
    root->m_BlendEventID = StateMachineRig::kFloat;
    rig.blob.Fill(root->m_ChildIndices, {1u, 2u});
    root->m_Blend1dData.Set(rig.blob.New<Blend1dDataConstant>());
    rig.blob.Fill(root->m_Blend1dData->m_ChildThresholdArray, {0.0f, 1.0f});
    tree->m_NodeArray[0].Set(root);
    for (uint32_t clip = 0; clip < 2; ++clip)
    {
        BlendTreeNodeConstant* leaf = rig.blob.New<BlendTreeNodeConstant>();
        leaf->m_ClipID = clip;
        leaf->m_Duration = 1.0f;
        tree->m_NodeArray[clip + 1].Set(leaf);
    }
    // Replaces the motion that AddState gave the state. This has to precede Start so that the
    // machine is set up with two clips.
    state->m_BlendTreeConstantArray[0].Set(tree);
    rig.Start();

    // A quarter of the way from threshold 0 to threshold 1 gives the weights 1 - 0.25 = 0.75 and
    // 0.25.
    rig.values->m_FloatValues[0] = 0.25f;
    rig.Step(0.1f);
    Playable* statePlayable = rig.SlotPlayable(0);
    ASSERT_NE(statePlayable, nullptr);
    ASSERT_EQ(rig.recording.services.GetInputCount(statePlayable), 2);
    EXPECT_NEAR(rig.recording.services.GetInputWeight(statePlayable, 0), 0.75f, 1e-5f);
    EXPECT_NEAR(rig.recording.services.GetInputWeight(statePlayable, 1), 0.25f, 1e-5f);

    // Exactly on the last threshold the whole weight goes to the second clip. The playable taken
    // after the first step is used again, so the weights must change on it in place.
    rig.values->m_FloatValues[0] = 1.0f;
    rig.Step(0.1f);
    EXPECT_NEAR(rig.recording.services.GetInputWeight(statePlayable, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(rig.recording.services.GetInputWeight(statePlayable, 1), 1.0f, 1e-5f);
}

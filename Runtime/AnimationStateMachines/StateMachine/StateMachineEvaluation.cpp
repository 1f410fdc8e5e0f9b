/*
 * Advances an animation state machine by one evaluation: it updates the current state's time and
 * clips, starts requested or condition-driven transitions, and cross-fades each motion set's mixer
 * towards the next state. Progress lives in StateMachineMemory between calls. Mixer port 0 holds
 * the current state, or a frozen pose after an interruption, and port 1 the next state. Within a
 * state's update the blend trees come first, since they set the clip weights and the duration that
 * time is measured in. A finished transition changes the memory at once, but the playables change
 * ports at the start of the next evaluation.
 */
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Duration stored for a state whose effective speed is zero. Dividing a finite time offset by it
// gives 0, so such an offset does not move the state.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// ResolveDestination tests for this value before it decodes selectors, and turns it into state 0.
constexpr uint32_t kNoDestination = 0xFFFFFFFFu;
// Bit n set means condition mode n is accepted. 0xDE is binary 11011110, so modes 1 to 4, 6 and 7
// pass, while 0 and 5 are rejected.
constexpr uint32_t kValidConditionModes = 0xDE;
// Indexed by the active transition's interruption source: how many transition sets are scanned
// while it runs, counting the any-state set. An entry of 0 means no scanned transition can
// interrupt it.
constexpr uint32_t kInterruptionSetCounts[] = {0, 2, 2, 3, 3};

// The values are the input port numbers on a motion set mixer and are cast straight to ports, so
// they can't be renumbered freely.
enum class Slot : int32_t
{
    kCurrent = 0,
    kNext = 1,
};

enum SetKind : uint32_t
{
    kAnyStateSet = 0,
    kCurrentStateSet = 1,
    kNextStateSet = 2,
};

// One evaluation's arguments, passed to every step.
struct Evaluation
{
    // The members are references, so an Evaluation must not outlive the EvaluateStateMachine call
    // that builds it.
    const StateMachineConstant& constant;
    StateMachineInput& input;
    StateMachineOutput& output;
    StateMachineMemory& memory;
    StateMachineWorkspace& workspace;
    AnimationRuntimeServices& playables;
    memory::Allocator& allocator;
};

const ValueConstant* FindParameter(const ValueArrayConstant* constant, uint32_t id)
{
    const int32_t index = FindValueIndex(constant, id);
    return index < 0 ? nullptr : &constant->m_ValueArray[uint32_t(index)];
}

// Writes value only on success, so callers load the default first and may ignore the result. An ID
// of 0 means that no parameter is bound.
bool ReadFloatParameter(const ValueArrayConstant* constant, const ValueArray* values, uint32_t id, float& value)
{
    const ValueConstant* parameter = id == 0 ? nullptr : FindParameter(constant, id);
    if (parameter == nullptr || values == nullptr || parameter->m_Index >= values->m_FloatCount)
        return false;
    value = values->m_FloatValues[parameter->m_Index];
    return true;
}

bool ReadBoolParameter(const ValueArrayConstant* constant, const ValueArray* values, uint32_t id, bool& value)
{
    const ValueConstant* parameter = id == 0 ? nullptr : FindParameter(constant, id);
    if (parameter == nullptr || values == nullptr || parameter->m_Index >= values->m_BoolCount)
        return false;
    value = values->m_BoolValues[parameter->m_Index];
    return true;
}

// The 64-bit index takes signed indices from the memory and unsigned destinations alike: -1 fails
// the lower test and a huge unsigned value fails the upper one, with no wrapping.
const StateConstant* GetState(const StateMachineConstant& constant, int64_t index)
{
    if (index < 0 || index >= int64_t(constant.m_StateConstantArray.count))
        return nullptr;
    return constant.m_StateConstantArray[uint32_t(index)].Get();
}

// Resolves the set against the memory as it is now, so the result for the next state changes once
// m_NextStateIndex is rewritten. Null means that the state does not exist; a kind other than the
// two state sets selects the any-state array.
const BlobArray<OffsetPtr<TransitionConstant>>* GetTransitionSet(const StateMachineConstant& constant,
                                                                 const StateMachineMemory& memory, uint32_t kind)
{
    if (kind == kCurrentStateSet || kind == kNextStateSet)
    {
        const StateConstant* state =
            GetState(constant, kind == kCurrentStateSet ? memory.m_CurrentStateIndex : memory.m_NextStateIndex);
        return state == nullptr ? nullptr : &state->m_TransitionConstantArray;
    }
    return &constant.m_AnyStateTransitionConstantArray;
}

Playable* Mixer(const StateMachineOutput& output, uint32_t motionSet)
{
    return motionSet < output.m_MotionSetMixerCount ? output.m_MotionSetMixers[motionSet] : nullptr;
}

Playable* StatePlayable(Evaluation& e, uint32_t motionSet, Slot slot)
{
    Playable* mixer = Mixer(e.output, motionSet);
    if (mixer == nullptr || e.playables.GetInputCount(mixer) <= int32_t(slot))
        return nullptr;
    return e.playables.GetInput(mixer, int32_t(slot));
}

// An empty list holds, so a selector transition without conditions acts as a fallback. A null
// entry fails the whole list.
bool AllConditionsHold(const BlobArray<OffsetPtr<ConditionConstant>>& conditions, const ValueArrayConstant* constant,
                       const ValueArray* values)
{
    for (const OffsetPtr<ConditionConstant>& condition : conditions)
    {
        if (condition.IsNull() || !EvaluateCondition(*condition, constant, values))
            return false;
    }
    return true;
}

// Records which triggers a chosen transition used without touching the parameter values, so later
// conditions in the same evaluation still see the trigger as set. A condition that requires the
// trigger to be unset does not consume it.
void MarkConsumedTriggers(const BlobArray<OffsetPtr<ConditionConstant>>& conditions, const ValueArrayConstant* constant,
                          StateMachineWorkspace& workspace)
{
    for (const OffsetPtr<ConditionConstant>& condition : conditions)
    {
        if (condition.IsNull() || condition->m_ConditionMode != kConditionIf)
            continue;
        const ValueConstant* parameter = FindParameter(constant, condition->m_EventID);
        if (parameter != nullptr && parameter->m_Type == kTriggerType && workspace.m_TriggerMarks != nullptr &&
            parameter->m_Index < workspace.m_TriggerMarkCount)
            workspace.m_TriggerMarks[parameter->m_Index] = true;
    }
}

bool HasBehaviourSender(const StateMachineInput& input)
{
    return input.m_BehaviourContext != nullptr && input.m_BehaviourContext->m_Sender != nullptr;
}

// The final state of a destination, following selector states and sending their state-machine
// messages on the way. A chain longer than the selector table loops and ends in state 0.
int32_t ResolveDestination(Evaluation& e, uint32_t destination)
{
    const uint32_t selectors = e.constant.m_SelectorStateConstantArray.count;
    // A chain without a loop visits each selector at most once, plus one pass to return the state.
    // With 2 selectors that makes up to 3 passes.
    for (uint32_t step = 0; step <= selectors; ++step)
    {
        if (destination == kNoDestination || IsSenderInactive(e.input))
            return 0;
        // Values below the encoding base are state indices. From the base upwards, the difference
        // is an index into the selector table.
        if (destination < kSelectorStateEncoding)
            return GetState(e.constant, destination) != nullptr ? int32_t(destination) : 0;
        const uint32_t index = destination - kSelectorStateEncoding;
        if (index >= selectors || e.constant.m_SelectorStateConstantArray[index].IsNull())
            return 0;
        const SelectorStateConstant& selector = *e.constant.m_SelectorStateConstantArray[index];
        // Adds flags to the existing type, so the caller has to reset m_TransitionType before it
        // resolves a destination.
        e.memory.m_TransitionType |= selector.m_IsEntry ? kTransitionThroughEntry : kTransitionThroughExit;
        if (HasBehaviourSender(e.input) && e.input.m_BehaviourContext->m_Sender->HasBehaviours())
            SendStateMachineMessage(*e.input.m_BehaviourContext, selector.m_FullPathID, e.input.m_LayerIndex,
                                    selector.m_IsEntry ? kOnStateMachineEnter : kOnStateMachineExit);
        // Tested again after the message has been sent, before any transition is chosen for a
        // sender that is no longer active.
        if (e.input.m_BehaviourContext != nullptr && !IsSenderActive(*e.input.m_BehaviourContext))
            return 0;
        const SelectorTransitionConstant* chosen = nullptr;
        // The first transition whose conditions hold wins, so array order is priority order.
        for (const OffsetPtr<SelectorTransitionConstant>& transition : selector.m_TransitionConstantArray)
        {
            if (!transition.IsNull() &&
                AllConditionsHold(transition->m_ConditionConstantArray, e.workspace.m_ValueConstant, e.input.m_Values))
            {
                chosen = transition.Get();
                break;
            }
        }
        if (chosen == nullptr)
            return 0;
        // Triggers used on the way through a selector are consumed like those of the transition
        // that led there.
        MarkConsumedTriggers(chosen->m_ConditionConstantArray, e.workspace.m_ValueConstant, e.workspace);
        destination = chosen->m_Destination;
    }
    return 0;
}

// Gives the mask to clips with a positive weight and kNoStateMachineMessage to the others. It
// reads the weights already on the state's playable, so a newly entered state must have its blend
// trees evaluated first.
void SetStateMessageMask(Evaluation& e, uint32_t mask, Slot slot)
{
    for (uint32_t i = 0; i < e.output.m_MotionSetMixerCount; ++i)
    {
        Playable* mixer = Mixer(e.output, i);
        if (mixer == nullptr || e.playables.GetInputCount(mixer) <= int32_t(slot))
            break;
        Playable* statePlayable = e.playables.GetInput(mixer, int32_t(slot));
        if (statePlayable == nullptr)
            continue;
        const int32_t inputs = e.playables.GetInputCount(statePlayable);
        for (int32_t j = 0; j < inputs; ++j)
        {
            if (ClipPlayableState* clip = e.playables.GetClipPlayableState(e.playables.GetInput(statePlayable, j)))
                clip->m_MessageMask = e.playables.GetInputWeight(statePlayable, j) > 0.0f ? mask : kNoStateMachineMessage;
        }
    }
}

// Without a weight array, motion set 0 counts fully and the others not at all. A set past the end
// of the array weighs 0.
float MotionSetWeight(const StateMachineInput& input, uint32_t motionSet)
{
    if (input.m_MotionSetWeights == nullptr)
        return motionSet == 0 ? 1.0f : 0.0f;
    return motionSet < input.m_MotionSetWeightCount ? input.m_MotionSetWeights[motionSet] : 0.0f;
}

// Evaluates the state's tree for each motion set, copies the results to the clip playables and
// returns the state's duration as a weighted sum over the sets. The sum is 0 when no tree
// contributes, which UpdateStateTime handles.
float EvaluateStateBlendTrees(Evaluation& e, const StateConstant& state, Slot slot)
{
    // The constants are defaults here; a bound parameter replaces them when it can be read.
    bool mirror = state.m_Mirror;
    ReadBoolParameter(e.workspace.m_ValueConstant, e.input.m_Values, state.m_MirrorParamID, mirror);
    float cycle = state.m_CycleOffset;
    ReadFloatParameter(e.workspace.m_ValueConstant, e.input.m_Values, state.m_CycleOffsetParamID, cycle);
    cycle = std::clamp(cycle, 0.0f, 1.0f);
    const uint32_t motionSets = state.m_BlendTreeConstantIndexArray.count;
    const BlendTreeWorkspaceSet& trees = e.workspace.m_BlendTrees;
    float sum = 0.0f;
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        const BlendTreeConstant* tree = GetStateBlendTree(state, i);
        if (tree == nullptr || i >= trees.m_Count)
            continue;
        Playable* statePlayable = StatePlayable(e, i, slot);
        if (statePlayable != nullptr)
        {
            const int32_t inputs = e.playables.GetInputCount(statePlayable);
            // The tree reports just its active leaves, so inputs it leaves out would otherwise
            // keep last frame's weight.
            for (int32_t j = 0; j < inputs; ++j)
                e.playables.SetInputWeight(statePlayable, j, 0.0f);
        }
        BlendTreeInput& treeInput = *trees.m_Inputs[i];
        BlendTreeOutput& treeOutput = *trees.m_Outputs[i];
        // The tree finds its blend parameters by ID among the controller's parameters.
        treeInput.m_ValueConstant = e.workspace.m_ValueConstant;
        treeInput.m_Values = e.input.m_Values;
        EvaluateBlendTree(*tree, treeInput, treeOutput, *trees.m_Workspaces[i], e.input.m_Clips);
        for (uint32_t leaf = 0; leaf < treeOutput.m_MaxBlendCount; ++leaf)
        {
            const BlendTreeNodeOutput& result = treeOutput.m_OutputBlendArray[leaf];
            // A clip ID of -1 ends the list of active leaves before m_MaxBlendCount is reached.
            if (result.m_ClipID == -1)
                break;
            if (statePlayable == nullptr)
                continue;
            // m_PlayableIndex is used as the port on the state's mixer, so it depends on the order
            // in which CreateStatePlayable connects the leaves.
            e.playables.SetInputWeight(statePlayable, int32_t(result.m_PlayableIndex), result.m_Weight);
            ClipPlayableState* clip =
                e.playables.GetClipPlayableState(e.playables.GetInput(statePlayable, int32_t(result.m_PlayableIndex)));
            if (clip == nullptr)
                continue;
            clip->m_Speed = state.m_Speed * result.m_TimeScale;
            // Two mirrors cancel out: a mirrored leaf in a mirrored state plays unmirrored.
            clip->m_Mirror = mirror != result.m_Mirror;
            // A mirrored state is shifted by half a cycle. With a state offset of 0.2 and a leaf
            // offset of 0.1, the clip gets 0.5 + 0.2 + 0.1 = 0.8.
            clip->m_CycleOffset = (mirror ? 0.5f : 0.0f) + cycle + result.m_CycleOffset;
            clip->m_StateNameHash = state.m_NameID;
            clip->m_StatePathHash = state.m_PathID;
            clip->m_StateFullPathHash = state.m_FullPathID;
            clip->m_StateTagHash = state.m_TagID;
            clip->m_Loop = state.m_Loop;
        }
        // Later motion sets take their part of the duration first, and what is left goes to this
        // one. With weights 1 and 0.25 and durations 2 and 4, set 0 gets a share of 0.75 and adds
        // 1.5, set 1 adds 4 * 0.25 = 1, and the sum is 2.5.
        float share = 1.0f;
        for (uint32_t o = motionSets; o-- > i + 1;)
        {
            if (GetStateBlendTree(state, o) != nullptr)
                share -= share * MotionSetWeight(e.input, o);
        }
        sum += share * (treeOutput.m_Duration * MotionSetWeight(e.input, i));
    }
    return sum;
}

// References into the state machine memory for one slot, so that UpdateStateTime can serve both
// states; assigning to a field changes the memory.
struct StateTimeFields
{
    float& previousTime;
    float& duration;
    float& speedModifier;
};

StateTimeFields TimeFields(StateMachineMemory& memory, Slot slot)
{
    if (slot == Slot::kCurrent)
        return {memory.m_CurrentStatePreviousTime, memory.m_CurrentStateDuration, memory.m_CurrentStateSpeedModifier};
    return {memory.m_NextStatePreviousTime, memory.m_NextStateDuration, memory.m_NextStateSpeedModifier};
}

uint32_t& SlotMessageMask(StateMachineOutput& output, Slot slot)
{
    return slot == Slot::kCurrent ? output.m_CurrentStateMessageMask : output.m_NextStateMessageMask;
}

// On the first evaluation a playing state reports that it was entered instead of updated, because
// no transition led into it.
uint32_t ActiveMask(const StateMachineInput& input)
{
    return input.m_FirstEval == 1 ? kEnterMask : kUpdateMask;
}

void WriteClipTimes(Evaluation& e, const StateConstant& state, Playable* statePlayable, float t, float p, float duration,
                    float speedParameter)
{
    const int32_t inputs = e.playables.GetInputCount(statePlayable);
    for (int32_t j = 0; j < inputs; ++j)
    {
        Playable* child = e.playables.GetInput(statePlayable, j);
        ClipPlayableState* clip = e.playables.GetClipPlayableState(child);
        Object* motion = AsAnimationClip(e.playables.GetPlayableClip(child));
        if (clip == nullptr || motion == nullptr)
            continue;
        // Replaces just the no-message value set at the start of the evaluation, and only for
        // clips that contribute.
        if ((clip->m_MessageMask & kNoStateMachineMessage) != 0 && e.playables.GetInputWeight(statePlayable, j) > 0.0f)
            clip->m_MessageMask = ActiveMask(e.input);
        const float length = e.playables.GetClipLength(*motion);
        clip->m_Time = double(t) * length;
        clip->m_PreviousTime = double(p) * length;
        // The clip state keeps a pointer to the memory, so the memory must stay at this address
        // for as long as the clip state uses it.
        clip->m_StateMachineMemory = &e.memory;
        clip->m_WriteDefaultValues = state.m_WriteDefaultValues;
        clip->m_NormalizedTime = t;
        clip->m_StateDuration = duration;
        clip->m_StateSpeed = state.m_Speed;
        clip->m_SpeedMultiplier = speedParameter;
    }
}

// Moves one state from its last time p to its new time t and passes both to its clips. There are
// three cases: a state entered by a taken transition, one entered by an explicit request, and a
// plain step by the frame's delta time.
void UpdateStateTime(Evaluation& e, const StateConstant& state, Slot slot, bool applyPendingOffset)
{
    const float blendDuration = EvaluateStateBlendTrees(e, state, slot);
    // Replaces a zero duration by 1, since the normalized step below divides by it.
    const float duration = blendDuration == 0.0f ? 1.0f : blendDuration;
    float speedParameter = 1.0f;
    ReadFloatParameter(e.workspace.m_ValueConstant, e.input.m_Values, state.m_SpeedParamID, speedParameter);
    StateTimeFields fields = TimeFields(e.memory, slot);
    fields.speedModifier = speedParameter;
    // The state's own speed counts by magnitude here, because its sign goes to the clip through
    // m_Speed. A negative speed parameter or input speed still makes time run backwards.
    const float effective = speedParameter * std::fabs(state.m_Speed) * e.input.m_Speed;
    // The stored duration is the length at the effective speed. A blend duration of 2 at speed 0.5
    // gives 4, and a delta time of 0.1 then steps by 0.5 * 0.1 / 2 = 0.025, which equals 0.1 / 4.
    fields.duration = effective == 0.0f ? kInfinity : duration / std::fabs(effective);
    const float normalizedStep = effective * e.input.m_DeltaTime / duration;
    GotoStateInfo* request = e.input.m_GotoStateInfo;
    float p = fields.previousTime;
    float t;
    // A state entered this frame starts at its entry time: stepping back a whole frame from where
    // it ends would reach into time it never played (past its end, for a looping state).
    if (e.memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0)
    {
        p = request->m_NormalizedTime;
        // The offset is a time, so it is divided by this state's duration to become normalized.
        // With p = 0.25, an offset of 0.1 and a duration of 2, t is 0.3.
        t = p + request->m_TimeOffset / fields.duration;
        // Clears the request so that it positions a state once. Left set, it would put the state
        // back at its entry time in the next evaluation.
        e.memory.m_ActiveGotoState = false;
        request->m_TimeOffset = 0.0f;
    }
    else if (applyPendingOffset)
    {
        const float offset = request != nullptr ? request->m_TimeOffset : 0.0f;
        // StartGotoRequest has just stored the requested entry time here. This branch is meant for
        // the next slot, the one case where the caller passes true.
        p = e.memory.m_NextStatePreviousTime;
        t = p + offset / fields.duration;
        if (request != nullptr)
            request->m_TimeOffset = 0.0f;
    }
    else
    {
        t = p + normalizedStep;
    }
    for (uint32_t i = 0; i < state.m_BlendTreeConstantIndexArray.count; ++i)
    {
        Playable* statePlayable = StatePlayable(e, i, slot);
        if (statePlayable != nullptr)
        {
            // A motion set without a tree in this state has no clip times to write.
            if (GetStateBlendTree(state, i) != nullptr)
                WriteClipTimes(e, state, statePlayable, t, p, fields.duration, speedParameter);
            if (e.playables.GetInputCount(statePlayable) == 0 && !state.m_WriteDefaultValues)
            {
                // A state without clips that keeps the previous pose holds it in a pose playable.
                Playable* pose = e.playables.CreatePosePlayable(e.allocator);
                if (pose != nullptr)
                {
                    e.playables.Connect(pose, statePlayable, 0, -1);
                    e.playables.SetPoseCapturePending(pose);
                }
            }
        }
        // Changes just the no-message value, so the enter mask given to a state that starts this
        // frame is kept.
        uint32_t& mask = SlotMessageMask(e.output, slot);
        if ((mask & kNoStateMachineMessage) != 0)
            mask = ActiveMask(e.input);
    }
    // Stored after the clips have been written; it serves as p in the next evaluation and as the
    // time that exit times are tested against.
    fields.previousTime = t;
}

// Returns the first matching replacement that resolves. A pair whose replacement does not resolve
// is passed over, and the original clip is used if no other pair matches.
Object* OverriddenClip(const AnimationClipOverrideMap* overrides, Object* clip)
{
    if (overrides == nullptr || clip == nullptr)
        return clip;
    for (uint32_t i = 0; i < overrides->count; ++i)
    {
        if (overrides->pairs[i].originalInstanceID != clip->GetInstanceID())
            continue;
        if (Object* replacement = overrides->pairs[i].replacement.Resolve())
            return replacement;
    }
    return clip;
}

// Builds a mixer with one clip playable per leaf of the state's tree. A missing state or tree
// still gives an empty mixer, so the slot is filled; null means that no mixer could be created.
Playable* CreateStatePlayable(Evaluation& e, const StateConstant* state, uint32_t motionSet)
{
    Playable* mixer = e.playables.CreateMixerPlayable(e.allocator);
    if (mixer == nullptr || state == nullptr)
        return mixer;
    const BlendTreeConstant* tree = GetStateBlendTree(*state, motionSet);
    if (tree == nullptr)
        return mixer;
    for (const OffsetPtr<BlendTreeNodeConstant>& node : tree->m_NodeArray)
    {
        if (node.IsNull() || !node->IsLeaf())
            continue;
        Object* clip = node->m_ClipID < e.input.m_Clips.count ? e.input.m_Clips.clips[node->m_ClipID] : nullptr;
        Playable* clipPlayable = e.playables.CreateClipPlayable(OverriddenClip(e.input.m_ClipOverrides, clip), e.allocator);
        if (clipPlayable == nullptr)
            continue;
        e.playables.SetPlayState(clipPlayable, 0);
        e.playables.Connect(clipPlayable, mixer, 0, -1);
    }
    return mixer;
}

// Disconnects before destroying, so the mixer does not keep a link to a dead playable. Callers
// rely on the other ports keeping their numbers: SwapAfterTransition clears port 0 and then reads
// port 1.
void DestroyInput(Evaluation& e, Playable* mixer, int32_t port)
{
    if (e.playables.GetInputCount(mixer) <= port)
        return;
    Playable* input = e.playables.GetInput(mixer, port);
    if (input == nullptr)
        return;
    e.playables.DisconnectInput(mixer, port);
    e.playables.DestroyPlayableWithInputs(input, e.allocator);
}

void ConnectStatePlayables(Evaluation& e, Slot slot)
{
    const StateConstant* state =
        GetState(e.constant, slot == Slot::kCurrent ? e.memory.m_CurrentStateIndex : e.memory.m_NextStateIndex);
    for (uint32_t i = 0; i < e.output.m_MotionSetMixerCount; ++i)
    {
        Playable* mixer = Mixer(e.output, i);
        if (mixer == nullptr)
            continue;
        // Built before the old input is destroyed, so if creation fails the slot keeps what it
        // had.
        Playable* statePlayable = CreateStatePlayable(e, state, i);
        if (statePlayable == nullptr)
            continue;
        DestroyInput(e, mixer, int32_t(slot));
        e.playables.Connect(statePlayable, mixer, 0, int32_t(slot));
    }
}

// Drops the state that was left and moves the new one from port 1 to port 0. Waiting until the
// next evaluation keeps both states connected in the frame that ends a transition, with the exit
// mask still on the old state's clips.
void SwapAfterTransition(Evaluation& e)
{
    for (uint32_t i = 0; i < e.output.m_MotionSetMixerCount; ++i)
    {
        Playable* mixer = Mixer(e.output, i);
        if (mixer == nullptr || e.playables.GetInputCount(mixer) < 2)
            continue;
        DestroyInput(e, mixer, 0);
        if (Playable* next = e.playables.GetInput(mixer, 1))
        {
            e.playables.DisconnectInput(mixer, 1);
            e.playables.Connect(next, mixer, 0, 0);
        }
    }
    e.workspace.m_PendingSwap = false;
}

// Counts inputs with a nonzero weight, which tells BlendCurrentAndNext whether a motion set has
// anything to play on that side.
uint32_t CountActiveStateInputs(Evaluation& e, uint32_t motionSet, Slot slot)
{
    // After an interruption port 0 holds a captured pose, not a state's mixer, so it counts as one
    // active input.
    if (slot == Slot::kCurrent && e.memory.m_InInterruptedTransition)
        return 1;
    Playable* statePlayable = StatePlayable(e, motionSet, slot);
    if (statePlayable == nullptr)
        return 0;
    uint32_t count = 0;
    const int32_t inputs = e.playables.GetInputCount(statePlayable);
    for (int32_t j = 0; j < inputs; ++j)
        count += e.playables.GetInputWeight(statePlayable, j) != 0.0f ? 1 : 0;
    return count;
}

struct ScanResult
{
    bool taken = false;
    bool evaluatedAny = false;
    float lastOvershoot = 0.0f;
};

// Tests the first count transitions in array order, and the first that may be taken wins. Taking
// it writes the new transition into the memory and queues the entry time of the destination.
// Resolving the destination sends messages, so callers must check the sender again afterwards.
ScanResult ScanTransitions(Evaluation& e, const BlobArray<OffsetPtr<TransitionConstant>>& transitions, uint32_t count,
                           const TransitionTimes& times, int32_t sourceIndex)
{
    ScanResult scan;
    count = std::min(count, transitions.count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransitionConstant* transition = transitions[i].Get();
        if (transition == nullptr)
            continue;
        const TransitionResult result = EvaluateTransition(*transition, e.workspace.m_ValueConstant, times);
        scan.evaluatedAny = true;
        scan.lastOvershoot = result.overshoot;
        if (!result.taken)
            continue;
        // Outside a transition, one that would lead back to the current state is passed over
        // unless it allows that. The casts compare an unsigned destination with a signed index
        // without wrapping.
        if (!transition->m_CanTransitionToSelf && !e.memory.m_InTransition &&
            int64_t(transition->m_DestinationState) == int64_t(e.memory.m_CurrentStateIndex))
            continue;
        MarkConsumedTriggers(transition->m_ConditionConstantArray, e.workspace.m_ValueConstant, e.workspace);
        // Must read m_InTransition before the next line sets it: a transition already running at
        // this point is the one being interrupted.
        e.memory.m_InInterruptedTransition = e.memory.m_InTransition;
        e.memory.m_InTransition = true;
        // Reset first, because ResolveDestination adds its entry and exit flags to this value.
        e.memory.m_TransitionType = kTransitionOrdinary;
        e.memory.m_NextStateIndex = ResolveDestination(e, transition->m_DestinationState);
        if (IsSenderInactive(e.input))
            return scan;
        e.memory.m_TransitionIndex = int32_t(i);
        // Together with m_TransitionIndex this lets GetActiveTransition find the transition again
        // in later evaluations; -1 stands for the any-state array.
        e.memory.m_TransitionSourceStateIndex = sourceIndex;
        e.memory.m_TransitionDuration = transition->m_TransitionDuration;
        e.memory.m_TransitionOffset = transition->m_TransitionOffset;
        e.memory.m_TransitionTime = 0.0f;
        e.memory.m_TransitionStartTime = transition->m_HasExitTime ? transition->m_ExitTime : times.current;
        // With m_StateID set to 0 below, this makes UpdateStateTime take its entry branch for the
        // destination, not StartGotoRequest.
        e.memory.m_ActiveGotoState = true;
        e.memory.m_FixedTransition = transition->m_HasFixedDuration;
        // A time-only request positions the destination when it is first updated.
        if (GotoStateInfo* request = e.input.m_GotoStateInfo)
        {
            request->m_StateID = 0;
            request->m_NormalizedTime = transition->m_TransitionOffset;
            const float duration = e.memory.m_CurrentStateDuration;
            // The overshoot is a fraction of the source state's duration, so multiplying gives a
            // time: 0.05 of a duration of 2 carries 0.1 into the destination. An infinite duration
            // gives 0, since 0 times infinity is not a number.
            request->m_TimeOffset = std::isinf(duration) ? 0.0f : result.overshoot * duration;
        }
        e.output.m_NextStateMessageMask = kEnterMask;
        scan.taken = true;
        return scan;
    }
    return scan;
}

// Maps scan step k to a transition set. The any-state set comes first; outside a transition the
// current state's set follows, and during one the interruption source decides.
// GetInterruptionPosition has to follow the same order.
uint32_t SetKindFor(uint32_t k, const TransitionConstant* active)
{
    if (k == 0)
        return kAnyStateSet;
    if (active == nullptr)
        return kCurrentStateSet;
    switch (active->m_InterruptionSource)
    {
        case kInterruptionSource: return kCurrentStateSet;
        case kInterruptionDestination: return kNextStateSet;
        case kInterruptionSourceThenDestination: return k == 1 ? kCurrentStateSet : kNextStateSet;
        case kInterruptionDestinationThenSource: return k == 1 ? kNextStateSet : kCurrentStateSet;
        default: return kAnyStateSet;
    }
}

// Starts a transition to an explicitly requested state, ahead of any condition-driven one. A
// request with state ID 0 carries just a time and is left to UpdateStateTime.
bool StartGotoRequest(Evaluation& e, bool wasInTransition)
{
    GotoStateInfo* request = e.input.m_GotoStateInfo;
    if (!e.memory.m_ActiveGotoState || request == nullptr || request->m_StateID == 0)
        return false;
    const int32_t found = FindStateIndexByID(e.constant, request->m_StateID);
    if (found < 0)
        return false;  // stays pending
    e.memory.m_ActiveGotoState = false;
    e.memory.m_InTransition = true;
    e.memory.m_InDynamicTransition = true;
    e.memory.m_NextStateIndex = found;
    // No transition constant backs this one, so GetActiveTransition returns null and the timing
    // comes from the values copied into the memory here.
    e.memory.m_TransitionIndex = -1;
    e.memory.m_TransitionSourceStateIndex = -1;
    e.memory.m_TransitionDuration = request->m_TransitionDuration;
    e.memory.m_TransitionOffset = request->m_NormalizedTime;
    e.memory.m_TransitionTime = request->m_TransitionTime;
    e.memory.m_FixedTransition = request->m_FixedDuration;
    e.memory.m_TransitionStartTime = e.memory.m_CurrentStatePreviousTime;
    e.memory.m_NextStatePreviousTime = request->m_NormalizedTime + request->m_TransitionTime;
    e.output.m_InterruptedThisFrame = wasInTransition;
    e.output.m_NextStateMessageMask = kEnterMask;
    return true;
}

struct ScanOutcome
{
    bool taken = false;
    float overshoot = 0.0f;
    bool senderLost = false;
};

// Visits the sets in priority order until one yields a transition. Outside a transition these are
// the any-state set and the current state's; during one, the interruption source decides. Nothing
// is scanned while a requested transition runs.
ScanOutcome ScanTransitionSets(Evaluation& e, const TransitionConstant* active, bool wasInTransition, float t0)
{
    ScanOutcome outcome;
    const uint32_t source = active != nullptr ? uint32_t(active->m_InterruptionSource) : 0;
    const uint32_t sets = active == nullptr ? 2 : (source < 5 ? kInterruptionSetCounts[source] : 0);
    const int32_t current = e.memory.m_CurrentStateIndex;
    // Where the running transition came from: 0 for any state, 1 for the current state, 2 for
    // another state.
    const uint32_t sourceKind = e.memory.m_TransitionSourceStateIndex == -1 ? 0
                                : e.memory.m_TransitionSourceStateIndex == current ? 1 : 2;
    const uint32_t limit = active != nullptr ? GetInterruptionPosition(source, sourceKind) : 0;
    const float scaledStep = e.input.m_DeltaTime * e.input.m_Speed;
    for (uint32_t k = 0; k < sets && !e.memory.m_InDynamicTransition && !outcome.taken; ++k)
    {
        const uint32_t kind = SetKindFor(k, active);
        uint32_t count = GetTransitionCount(kind, e.constant, e.memory);
        // Ordered interruption admits only transitions that rank before the running one. Say the
        // source is the current state then the next, and transition 3 of the current state is
        // running: limit is 1, so the any-state set is scanned in full, the current state's set up
        // to index 2, and the next state's set not at all.
        if (wasInTransition && active != nullptr && active->m_OrderedInterruption)
        {
            if (limit < k)
                count = 0;
            else if (limit == k && sourceKind != 2)
                count = uint32_t(std::max(e.memory.m_TransitionIndex, 0));
        }
        TransitionTimes times;
        times.values = e.input.m_Values;
        int32_t sourceIndex = -1;
        if (kind == kNextStateSet)
        {
            times.current = e.memory.m_NextStatePreviousTime;
            // The next state is advanced after this scan, so the stored time is from the last
            // evaluation and the window before it is worked back. With time 0.5, a step of 0.1 and
            // a duration of 2, the window runs from 0.45 to 0.5.
            times.previous = times.current - scaledStep / e.memory.m_NextStateDuration;
            sourceIndex = e.memory.m_NextStateIndex;
        }
        else
        {
            times.current = e.memory.m_CurrentStatePreviousTime;
            // The current state has already been updated, so its time before that update is passed
            // in as t0.
            times.previous = t0;
            sourceIndex = kind == kCurrentStateSet ? current : -1;
        }
        const BlobArray<OffsetPtr<TransitionConstant>>* transitions = GetTransitionSet(e.constant, e.memory, kind);
        if (transitions == nullptr)
            continue;
        const ScanResult scan = ScanTransitions(e, *transitions, count, times, sourceIndex);
        if (scan.evaluatedAny)
            outcome.overshoot = scan.lastOvershoot;
        if (IsSenderInactive(e.input))
        {
            outcome.senderLost = true;
            return outcome;
        }
        outcome.taken = scan.taken;
        e.output.m_InterruptedThisFrame = wasInTransition && scan.taken;
    }
    return outcome;
}

// Replaces the current state by a pose playable marked for capture, so the new transition blends
// from a held pose instead of from two states still in motion.
void FreezeCurrentPose(Evaluation& e)
{
    for (uint32_t i = 0; i < e.output.m_MotionSetMixerCount; ++i)
    {
        Playable* mixer = Mixer(e.output, i);
        if (mixer == nullptr)
            continue;
        DestroyInput(e, mixer, 0);
        Playable* pose = e.playables.CreatePosePlayable(e.allocator);
        if (pose == nullptr)
            continue;
        e.playables.SetPoseCapturePending(pose);
        e.playables.Connect(pose, mixer, 0, 0);
    }
    // Also covers requests, which do not set the flag themselves. While it is set,
    // EvaluateStateMachine does not advance the current state.
    e.memory.m_InInterruptedTransition = true;
}

// Moves m_TransitionTime, which runs from 0 to 1. A fixed duration is measured in time, otherwise
// in fractions of the current state's duration. With delta time 0.1 and a transition duration of
// 0.25, a fixed transition gains 0.4, while a relative one from a state of duration 2 gains 0.05 /
// 0.25 = 0.2.
void AdvanceTransition(Evaluation& e, const TransitionConstant* active, bool takenThisFrame, float overshoot)
{
    const bool fixed = e.memory.m_FixedTransition || (active != nullptr && active->m_HasFixedDuration);
    const float base = fixed ? 1.0f : e.memory.m_CurrentStateDuration;
    // In the frame in which a transition is taken, just the overshoot past the exit time counts,
    // not the whole frame.
    const float step = takenThisFrame ? 0.0f : e.input.m_DeltaTime * e.input.m_Speed / (base == 0.0f ? 1.0f : base);
    const float currentDuration = e.memory.m_CurrentStateDuration;
    // Overshoot is normalized, so a fixed transition needs it converted to time. An infinite
    // duration is replaced by 1 to keep the result finite.
    const float scale = fixed ? (std::isinf(currentDuration) ? 1.0f : currentDuration) : 1.0f;
    // A transition without length completes in this evaluation, and the division below is avoided.
    if (e.memory.m_TransitionDuration == 0.0f)
        e.memory.m_TransitionTime += 1.0f;
    else
        e.memory.m_TransitionTime += (step + overshoot * scale) / e.memory.m_TransitionDuration;
}

// Sets each mixer's cross-fade. If just one side of a motion set has active clips, that side gets
// the full mixer weight and the fade goes into the set's auto weight: at w = 0.25 with an empty
// current state, the next state plays at 1 and the auto weight is 0.25.
void BlendCurrentAndNext(Evaluation& e)
{
    const float w = std::clamp(e.memory.m_TransitionTime, 0.0f, 1.0f);
    float* autoWeights = e.memory.m_MotionSetAutoWeightArray.Get();
    for (uint32_t i = 0; i < e.output.m_MotionSetMixerCount; ++i)
    {
        const uint32_t current = CountActiveStateInputs(e, i, Slot::kCurrent);
        const uint32_t next = CountActiveStateInputs(e, i, Slot::kNext);
        float k = w;
        const bool hasAutoWeight = autoWeights != nullptr && i < e.memory.m_MotionSetCount;
        if (current == 0 && next != 0)
        {
            if (hasAutoWeight)
                autoWeights[i] = w;
            k = 1.0f;
        }
        else if (next == 0 && current != 0)
        {
            if (hasAutoWeight)
                autoWeights[i] = 1.0f - w;
            k = 0.0f;
        }
        Playable* mixer = Mixer(e.output, i);
        if (mixer == nullptr)
            continue;
        e.playables.SetInputWeight(mixer, 0, 1.0f - k);
        e.playables.SetInputWeight(mixer, 1, k);
    }
}

// Makes the next state the current one in the memory. The leaving state's index, duration and exit
// mask are recorded first, while the current fields and port 0 still refer to it.
void EndTransition(Evaluation& e)
{
    StateMachineMemory& m = e.memory;
    m.m_ExitStateIndex = m.m_CurrentStateIndex;
    m.m_ExitStateDuration = m.m_CurrentStateDuration;
    e.output.m_CurrentStateMessageMask = kExitMask;
    SetStateMessageMask(e, kExitMask, Slot::kCurrent);
    m.m_InTransition = false;
    m.m_InInterruptedTransition = false;
    m.m_InDynamicTransition = false;
    m.m_TransitionTime = 0.0f;
    m.m_TransitionOffset = 0.0f;
    m.m_TransitionIndex = -1;
    m.m_TransitionSourceStateIndex = -1;
    m.m_CurrentStateIndex = m.m_NextStateIndex;
    m.m_CurrentStatePreviousTime = m.m_NextStatePreviousTime;
    m.m_CurrentStateDuration = m.m_NextStateDuration;
    m.m_CurrentStateSpeedModifier = m.m_NextStateSpeedModifier;
    // The mixers still have the new state on port 1, so the next evaluation must swap the ports
    // before it updates the current state.
    e.workspace.m_PendingSwap = true;
}

void ZeroAutoWeights(StateMachineMemory& memory)
{
    if (!memory.m_MotionSetAutoWeightArray.IsNull())
        std::fill(memory.m_MotionSetAutoWeightArray.Get(), memory.m_MotionSetAutoWeightArray.Get() + memory.m_MotionSetCount,
                  0.0f);
}
}  // namespace

// A missing behaviour context does not count as inactive; EvaluateStateMachine tests for that case
// separately.
bool IsSenderInactive(const StateMachineInput& input)
{
    return input.m_BehaviourContext != nullptr && !IsSenderActive(*input.m_BehaviourContext);
}

// The full path, path and name IDs are all accepted, and the lowest index wins whichever of them
// matched. Returns -1 when nothing matches.
int32_t FindStateIndexByID(const StateMachineConstant& constant, uint32_t id)
{
    for (uint32_t i = 0; i < constant.m_StateConstantArray.count; ++i)
    {
        const StateConstant* state = constant.m_StateConstantArray[i].Get();
        if (state != nullptr && (state->m_FullPathID == id || state->m_PathID == id || state->m_NameID == id))
            return int32_t(i);
    }
    return -1;
}

// Null when no transition runs, when a requested one runs, or when the stored indices no longer
// fit the constant.
const TransitionConstant* GetActiveTransition(const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    if (memory.m_TransitionIndex < 0)
        return nullptr;
    const BlobArray<OffsetPtr<TransitionConstant>>* transitions = nullptr;
    if (memory.m_TransitionSourceStateIndex == -1)
    {
        transitions = &constant.m_AnyStateTransitionConstantArray;
    }
    else
    {
        const StateConstant* state = GetState(constant, memory.m_TransitionSourceStateIndex);
        transitions = state == nullptr ? nullptr : &state->m_TransitionConstantArray;
    }
    if (transitions == nullptr || uint32_t(memory.m_TransitionIndex) >= transitions->count)
        return nullptr;
    return (*transitions)[uint32_t(memory.m_TransitionIndex)].Get();
}

// Goes through two arrays: the motion set selects an index, and the index selects the tree. A
// negative or out-of-range index means that the set has no tree in this state.
const BlendTreeConstant* GetStateBlendTree(const StateConstant& state, uint32_t motionSet)
{
    if (motionSet >= state.m_BlendTreeConstantIndexArray.count)
        return nullptr;
    const int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || uint32_t(index) >= state.m_BlendTreeConstantArray.count)
        return nullptr;
    return state.m_BlendTreeConstantArray[uint32_t(index)].Get();
}

// The scan step at which the running transition's own set comes up in SetKindFor's order.
// 0xFFFFFFFF means that its set is not scanned, so no step exceeds the limit and ordered
// interruption cuts nothing.
uint32_t GetInterruptionPosition(uint32_t source, uint32_t sourceKind)
{
    if (sourceKind == 0)
        return 0;
    switch (source)
    {
        case kInterruptionSource: return sourceKind == 1 ? 1 : 0xFFFFFFFFu;
        case kInterruptionDestination: return sourceKind == 2 ? 1 : 0xFFFFFFFFu;
        case kInterruptionSourceThenDestination: return sourceKind == 1 ? 1 : sourceKind == 2 ? 2 : 0xFFFFFFFFu;
        case kInterruptionDestinationThenSource: return sourceKind == 2 ? 1 : sourceKind == 1 ? 2 : 0xFFFFFFFFu;
        default: return 0xFFFFFFFFu;
    }
}

uint32_t GetTransitionCount(uint32_t setKind, const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    const BlobArray<OffsetPtr<TransitionConstant>>* transitions = GetTransitionSet(constant, memory, setKind);
    return transitions == nullptr ? 0 : transitions->count;
}

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* valueConstant,
                       const ValueArray* values)
{
    const uint32_t mode = condition.m_ConditionMode;
    // The upper bound comes first so that the shift stays within the mask's eight bits.
    if (mode > 7 || (kValidConditionModes & (1u << mode)) == 0 || values == nullptr)
        return false;
    const ValueConstant* parameter = FindParameter(valueConstant, condition.m_EventID);
    if (parameter == nullptr)
        return false;
    const uint32_t index = parameter->m_Index;
    switch (parameter->m_Type)
    {
        // Triggers and bools share the bool array and are read alike; they differ in that
        // MarkConsumedTriggers marks triggers alone.
        case kTriggerType:
        case kBoolType:
            if (index >= values->m_BoolCount)
                return false;
            if (mode == kConditionIf)
                return values->m_BoolValues[index];
            if (mode == kConditionIfNot)
                return !values->m_BoolValues[index];
            return false;
        case kIntType:
        {
            if (index >= values->m_IntCount)
                return false;
            const float x = float(values->m_IntValues[index]);
            switch (mode)
            {
                case kConditionEquals: return x == condition.m_EventThreshold;
                case kConditionNotEqual: return x != condition.m_EventThreshold;
                case kConditionGreater: return x > condition.m_EventThreshold;
                case kConditionLess: return x < condition.m_EventThreshold;
                default: return false;
            }
        }
        // Floats support just the greater and less modes; an equality mode on a float parameter
        // does not hold.
        case kFloatType:
        {
            if (index >= values->m_FloatCount)
                return false;
            const float x = values->m_FloatValues[index];
            if (mode == kConditionGreater)
                return x > condition.m_EventThreshold;
            if (mode == kConditionLess)
                return x < condition.m_EventThreshold;
            return false;
        }
        default: return false;
    }
}

// Taken when the exit time, if there is one, was crossed in this step and all conditions hold.
// With neither an exit time nor conditions it is not taken. The overshoot is how far past the exit
// time the state has moved, in normalized time.
TransitionResult EvaluateTransition(const TransitionConstant& transition, const ValueArrayConstant* valueConstant,
                                    const TransitionTimes& times)
{
    TransitionResult result;
    result.taken = transition.m_ConditionConstantArray.count != 0;
    if (transition.m_HasExitTime)
    {
        result.taken = false;
        const float e = transition.m_ExitTime;
        const float t0 = times.previous;
        const float t1 = times.current;
        // An exit time up to 1 recurs in each loop, so the fractions of the times are compared. A
        // larger one is tested against the unwrapped time and refers to one particular loop.
        if (e <= 1.0f)
        {
            const float f0 = t0 - std::trunc(t0);
            const float f1 = t1 - std::trunc(t1);
            // After a wrap the step is looked at from both sides of the loop point. From 1.8 to
            // 2.1, f0 is 0.8 and f1 is 0.1, giving a = -0.2 and b = 1.1. An exit time of 0.05
            // passes the first test with overshoot 0.05, and 0.9 passes the second with overshoot
            // 0.2.
            const bool looped = f0 > f1;
            const float a = looped ? f0 - 1.0f : f0;
            const float b = looped ? f1 + 1.0f : f1;
            if (a < e && e <= f1)
                result = {true, f1 - e};
            else if (f0 < e && e <= b)
                result = {true, b - e};
            else
                return result;
        }
        else
        {
            // The step excludes its start and includes its end, so an exit time that falls exactly
            // on a frame boundary fires once.
            if (!(t0 < e && e <= t1))
                return result;
            result = {true, t1 - e};
        }
    }
    if (!transition.m_HasExitTime && transition.m_ConditionConstantArray.count == 0)
        return result;
    for (const OffsetPtr<ConditionConstant>& condition : transition.m_ConditionConstantArray)
    {
        result.taken = !condition.IsNull() && EvaluateCondition(*condition, valueConstant, times.values);
        if (!result.taken)
            break;
    }
    return result;
}

void EvaluateStateMachine(const StateMachineConstant& constant, StateMachineInput& input, StateMachineOutput& output,
                          StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    output.m_InterruptedThisFrame = false;
    if (constant.m_StateConstantArray.count == 0)
    {
        ZeroAutoWeights(memory);
        return;
    }
    AnimationRuntimeServices* services = GetAnimationRuntimeServices();
    if (services == nullptr || input.m_Allocator == nullptr)
        return;
    Evaluation e{constant, input, output, memory, workspace, *services, *input.m_Allocator};
    // A memory naming a state the constant lacks (a corrupt recording) restarts in state 0.
    if (GetState(constant, memory.m_CurrentStateIndex) == nullptr)
        memory.m_CurrentStateIndex = 0;
    // Repaired up front, because the state found for this index is dereferenced further down.
    if (memory.m_InTransition && GetState(constant, memory.m_NextStateIndex) == nullptr)
        memory.m_NextStateIndex = 0;

    output.m_CurrentStateMessageMask = kNoStateMachineMessage;
    output.m_NextStateMessageMask = kNoStateMachineMessage;
    // Clears the masks of the last evaluation; the code below promotes those of clips that
    // contribute.
    SetStateMessageMask(e, kNoStateMachineMessage, Slot::kCurrent);
    SetStateMessageMask(e, kNoStateMachineMessage, Slot::kNext);
    // Has to precede the update of the current state: the memory already names the new state,
    // while its playable is still on port 1.
    if (workspace.m_PendingSwap)
        SwapAfterTransition(e);
    Playable* firstMixer = Mixer(output, 0);
    if (firstMixer != nullptr &&
        (services->GetInputCount(firstMixer) == 0 || services->GetInput(firstMixer, 0) == nullptr))
        ConnectStatePlayables(e, Slot::kCurrent);
    for (uint32_t i = 0; i < output.m_MotionSetMixerCount; ++i)
    {
        // Full weight for the current state; during a transition BlendCurrentAndNext overwrites
        // it.
        if (Playable* mixer = Mixer(output, i))
            services->SetInputWeight(mixer, 0, 1.0f);
    }

    // Saved before UpdateStateTime overwrites it, because exit times are tested over the step from
    // t0 to the new time.
    const float t0 = memory.m_CurrentStatePreviousTime;
    const StateConstant& current = *GetState(constant, memory.m_CurrentStateIndex);
    // After an interruption port 0 holds a frozen pose, so there is no current state to advance.
    if (!memory.m_InInterruptedTransition)
        UpdateStateTime(e, current, Slot::kCurrent, false);
    output.m_IKOnFeet = current.m_IKOnFeet ? 1 : 0;
    const bool wasInTransition = memory.m_InTransition;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    for (uint32_t i = 0; autoWeights != nullptr && i < memory.m_MotionSetCount; ++i)
        autoWeights[i] = CountActiveStateInputs(e, i, Slot::kCurrent) != 0 ? 1.0f : 0.0f;

    bool started = StartGotoRequest(e, wasInTransition);
    if (input.m_BehaviourContext == nullptr)
        return;

    // Fetched before the scan, which overwrites the stored indices when it takes an interrupting
    // transition.
    const TransitionConstant* active = GetActiveTransition(constant, memory);
    ScanOutcome scan;
    if (!memory.m_InDynamicTransition && !started)
    {
        scan = ScanTransitionSets(e, active, wasInTransition, t0);
        if (scan.senderLost)
            return;
    }
    if (output.m_InterruptedThisFrame)
        FreezeCurrentPose(e);
    if (!memory.m_InTransition)
        return;

    started = started || scan.taken;
    firstMixer = Mixer(output, 0);
    // Also rebuilds when port 1 is empty although nothing started, as when the memory is already
    // in a transition but the mixers are new.
    if (started || (firstMixer != nullptr && (services->GetInputCount(firstMixer) < 2 ||
                                              services->GetInput(firstMixer, 1) == nullptr)))
        ConnectStatePlayables(e, Slot::kNext);
    AdvanceTransition(e, active, scan.taken, scan.overshoot);
    const StateConstant& next = *GetState(constant, memory.m_NextStateIndex);
    UpdateStateTime(e, next, Slot::kNext, memory.m_InDynamicTransition && started);
    output.m_IKOnFeet |= next.m_IKOnFeet ? 1 : 0;
    if (started)
        SetStateMessageMask(e, kEnterMask, Slot::kNext);
    BlendCurrentAndNext(e);
    // Checked after blending, so the last frame is still blended with both states connected.
    if (memory.m_TransitionTime >= 1.0f)
        EndTransition(e);
}
}  // namespace animation
}  // namespace kinetra

/*
 * Runs an animator controller's state machines and turns their result into a playable graph: one
 * layer mixer below this node, one mixer per layer below that, and up to two state graphs on each
 * mixer. PrepareFrame advances the machines, which read parameters and write their states into the
 * controller memory, then trigger resets and layer weights follow. Evaluate later pulls the pose
 * through the graph and copies curve values back into parameters for the next update. Memory,
 * workspace, input and graph are all derived from the controller's constant, so Rebuild replaces
 * them together whenever that constant changes.
 */
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"

#include <algorithm>

#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/ObjectCloning.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Hide and do not save: the clone belongs to this animator alone.
constexpr uint32_t kBehaviourCloneHideFlags = 61;

// A function-local static, so the reference GetDescription returns stays valid when there is no
// controller.
const StateMachineBehaviourVectorDescription& EmptyBehaviourDescription()
{
    static const StateMachineBehaviourVectorDescription description;
    return description;
}

// Returns null for an index outside the array. A negative index is tested before the cast, since
// -1 as uint32_t would be a huge number.
const StateConstant* FindStateConstant(const StateMachineConstant& machine, int32_t index)
{
    if (index < 0 || uint32_t(index) >= machine.m_StateConstantArray.count)
        return nullptr;
    return machine.m_StateConstantArray[uint32_t(index)].Get();
}

// A live script behaviour whose class is not marked as shared between animators.
MonoBehaviour* OwnedScriptBehaviour(const PPtr<MonoBehaviour>& reference)
{
    Object* object = Object::IDToPointer(reference.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFrom(MonoBehaviour::kClassID))
        return nullptr;
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    const MonoScriptCache* cache = behaviour->GetScriptCache();
    // A behaviour without a script cache counts as owned, so it is cloned on creation and
    // destroyed on teardown.
    return cache != nullptr && cache->sharedBetweenAnimators ? nullptr : behaviour;
}

// The section is chosen by T alone; the type argument is not read. Triggers live in the bool
// section, so the bool version serves both.
template <class T>
T* ParameterSection(ValueArray& values, uint32_t type);
template <>
float* ParameterSection<float>(ValueArray& values, uint32_t) { return values.m_FloatValues.Get(); }
template <>
int32_t* ParameterSection<int32_t>(ValueArray& values, uint32_t) { return values.m_IntValues.Get(); }
template <>
bool* ParameterSection<bool>(ValueArray& values, uint32_t) { return values.m_BoolValues.Get(); }

// Length of the section a stored type lives in. An unknown type gives 0, which makes each index
// fail the callers' range test.
uint32_t ParameterSectionCount(const ValueArray& values, uint32_t type)
{
    switch (type)
    {
    case kFloatType:
        return values.m_FloatCount;
    case kIntType:
        return values.m_IntCount;
    case kBoolType:
    case kTriggerType:
        return values.m_BoolCount;
    default:
        return 0;
    }
}

bool TypeMatches(uint32_t stored, uint32_t asked)
{
    // Bools and triggers share the bool operations.
    if (asked == kBoolType)
        return stored == kBoolType || stored == kTriggerType;
    // Not symmetric for bools: asking for a bool accepts a stored trigger, but asking for a
    // trigger would reject a stored bool.
    return stored == asked;
}
}  // namespace

AnimatorControllerPlayable* CreateAnimatorControllerPlayable(memory::Allocator& allocator)
{
    return NewBlobRecord<AnimatorControllerPlayable>(allocator);
}

// ReleaseMemory also frees the mixer table, and FreeMixerTable returns at once when the table is
// null, so calling it twice does no harm.
AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    ReleaseMemory();
    FreeMixerTable();
}

void AnimatorControllerPlayable::SetController(RuntimeAnimatorController* controller)
{
    // Setting the same controller keeps the running state. If that controller's constant has been
    // replaced meanwhile, PrepareFrame notices through ConstantChanged.
    if (controller == m_Controller)
        return;
    m_Controller = controller;
    Rebuild();
}

bool AnimatorControllerPlayable::ConstantChanged() const
{
    // Compares addresses, not contents. With no controller and nothing built both sides are null,
    // which counts as unchanged.
    const ControllerConstant* current = m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    return current != m_Constant;
}

void AnimatorControllerPlayable::ReleaseMemory()
{
    memory::Allocator& allocator = GetAllocator();
    ReleaseControllerMemory(m_Memory, allocator);
    DestroyControllerWorkspace(m_Workspace, allocator);
    m_Workspace = nullptr;
    DestroyControllerInput(m_Input, allocator);
    m_Input = nullptr;
    // The constant is only borrowed from the controller, so the pointer is dropped and not freed.
    // Clearing it makes ConstantChanged report true until Rebuild has run, if the controller has a
    // constant.
    m_Constant = nullptr;
    FreeMixerTable();
}

// Frees the per-machine arrays and the outer table, but not the mixers they point to: those belong
// to the graph and go with RemoveInputs.
void AnimatorControllerPlayable::FreeMixerTable()
{
    if (m_MixersByStateMachine == nullptr)
        return;
    for (uint32_t i = 0; i < m_MixerTableCount; ++i)
        if (m_MixersByStateMachine[i] != nullptr)
            GetAllocator().Deallocate(m_MixersByStateMachine[i]);
    GetAllocator().Deallocate(m_MixersByStateMachine);
    m_MixersByStateMachine = nullptr;
    m_MixerTableCount = 0;
}

// Starts from nothing, so state machine progress and parameter values set so far are lost. With a
// null controller or constant this only releases memory and removes the inputs, leaving an empty
// node.
void AnimatorControllerPlayable::Rebuild()
{
    ReleaseMemory();
    const ControllerConstant* constant = m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (constant != nullptr)
    {
        memory::Allocator& allocator = GetAllocator();
        m_Constant = constant;
        m_Memory.memory = CreateControllerMemory(*constant, allocator);
        m_Workspace = CreateControllerWorkspace(*constant, allocator);
        m_Input = CreateControllerInput(*constant, allocator);
    }
    RemoveInputs();
    // m_Input may be null here: EvaluateStateMachines then passes no goto request to the machines.
    if (m_Constant != nullptr && m_Memory.memory != nullptr && m_Workspace != nullptr)
        BuildGraph();
}

void AnimatorControllerPlayable::RemoveInputs()
{
    for (int32_t i = GetInputCount() - 1; i >= 0; --i)
    {
        AnimationPlayable* input = GetAnimationInput(i);
        // Disconnect before destroying, so that this node never holds a connection to a freed
        // playable. Evaluation memory is released across the whole subtree before its nodes go.
        DisconnectAnimationInput(this, i);
        ReleaseAnimationMemoryTree(input);
        if (input != nullptr)
            input->DestroyTree(GetAllocator());
    }
}

// Builds the fixed part of the graph, the layer mixer and one mixer per layer, and records which
// mixer each state machine drives. The state graphs below the mixers are not made here.
void AnimatorControllerPlayable::BuildGraph()
{
    memory::Allocator& allocator = GetAllocator();
    AnimationLayerMixerPlayable* layerMixer = CreateAnimationLayerMixerPlayable(allocator);
    if (layerMixer == nullptr)
        return;
    // Port 0 is reused if this node already has inputs; otherwise -1 asks for a new port.
    // GetLayerMixer relies on the layer mixer sitting at input 0.
    ConnectAnimationPlayables(layerMixer, this, 0, GetInputCount() > 0 ? 0 : -1);

    const uint32_t machines = m_Constant->m_StateMachineArray.count;
    // The table is indexed by state machine, then by motion set. Suppose machine 0 has two usable
    // motion sets, layer 0 uses set 0 of it, layer 2 uses set 1, and layer 1 uses set 0 of machine
    // 1. The rows are then {mixer 0, mixer 2} and {mixer 1}.
    m_MixersByStateMachine = NewZeroedBlobArray<Playable**>(allocator, machines);
    m_MixerTableCount = m_MixersByStateMachine != nullptr ? machines : 0;
    for (uint32_t i = 0; i < m_MixerTableCount; ++i)
    {
        const StateMachineConstant* machine = m_Constant->m_StateMachineArray[i].Get();
        const uint32_t motionSets = machine != nullptr ? UsableMotionSetCount(machine->m_MotionSetCount) : 0;
        // A machine without usable motion sets still gets one slot, so the lookup at motion set 0
        // stays in range. EvaluateStateMachines reports the same minimum of 1.
        m_MixersByStateMachine[i] = NewZeroedBlobArray<Playable*>(allocator, motionSets > 0 ? motionSets : 1);
    }

    for (uint32_t layer = 0; layer < m_Constant->m_LayerArray.count; ++layer)
    {
        const LayerConstant* layerConstant = m_Constant->m_LayerArray[layer].Get();
        AnimationMixerPlayable* mixer = CreateAnimationMixerPlayable(allocator);
        if (mixer == nullptr)
            continue;
        ConnectAnimationPlayables(mixer, layerMixer, 0, -1);
        // Two connections without a source, giving the mixer the empty ports 0 and 1 that state
        // graphs occupy and TearDownStateGraphs empties.
        ConnectAnimationPlayables(nullptr, mixer, 0, -1);
        ConnectAnimationPlayables(nullptr, mixer, 0, -1);
        mixer->ClearTopologyChanged();
        // The mixer is already connected at this point, so a layer with no usable state machine
        // keeps its input position even though no machine drives it.
        if (layerConstant == nullptr || layerConstant->m_StateMachineIndex >= m_MixerTableCount)
            continue;
        const StateMachineConstant* machine = m_Constant->m_StateMachineArray[layerConstant->m_StateMachineIndex].Get();
        const uint32_t motionSets = machine != nullptr ? UsableMotionSetCount(machine->m_MotionSetCount) : 0;
        if (layerConstant->m_StateMachineMotionSetIndex < (motionSets > 0 ? motionSets : 1))
            m_MixersByStateMachine[layerConstant->m_StateMachineIndex][layerConstant->m_StateMachineMotionSetIndex] = mixer;
    }
}

// Null when there is no input 0 or it is some other kind of playable, so each caller has to test
// the result.
AnimationLayerMixerPlayable* AnimatorControllerPlayable::GetLayerMixer() const
{
    AnimationPlayable* input = GetInputCount() > 0 ? GetAnimationInput(0) : nullptr;
    return input != nullptr ? input->AsLayerMixerPlayable() : nullptr;
}

// ---- Parameters -------------------------------------------------------------------------------

const ValueConstant* AnimatorControllerPlayable::FindParameter(uint32_t id, int32_t& index) const
{
    // The index returned is the position in the parameter list, not the storage slot. With
    // parameters float, bool, float, the third has list index 2, while its m_Index would be 1 if
    // the float section is filled in order.
    const ValueArrayConstant* values = m_Constant != nullptr ? m_Constant->m_Values.Get() : nullptr;
    index = FindValueIndex(values, id);
    return index >= 0 ? &values->m_ValueArray[uint32_t(index)] : nullptr;
}

bool AnimatorControllerPlayable::IsDrivenByCurve(int32_t parameterIndex) const
{
    const auto* bindings = static_cast<const AnimationSetBindings*>(m_Controller->GetAnimationSetBindings());
    const AnimationSet* set = bindings != nullptr ? bindings->animationSet : nullptr;
    // The map is indexed by position in the parameter list; a negative entry means no curve writes
    // that parameter.
    return set != nullptr && uint32_t(parameterIndex) < set->m_ParameterCount &&
           set->m_ParameterCurveMap[parameterIndex] >= 0;
}

// Checks run in a fixed order, and the first failure decides the code returned: a curve-driven
// parameter reports that even if the type is wrong too. Nothing is written unless all of them
// pass.
template <class T>
int32_t AnimatorControllerPlayable::SetParameter(uint32_t id, T value, uint32_t type)
{
    if (!IsValid())
        return kParameterNoControllerMemory;
    int32_t index = -1;
    const ValueConstant* parameter = FindParameter(id, index);
    if (parameter == nullptr)
        return kParameterNotFound;
    if (IsDrivenByCurve(index))
        return kParameterDrivenByCurve;
    if (!TypeMatches(parameter->m_Type, type))
        return kParameterTypeMismatch;
    ValueArray* values = m_Memory.memory->m_Values.Get();
    // The range test uses the stored type and the write below uses the asked one. TypeMatches
    // ensures both name the same section, as for a trigger set through SetBool.
    if (values == nullptr || parameter->m_Index >= ParameterSectionCount(*values, parameter->m_Type))
        return kParameterNotFound;
    ParameterSection<T>(*values, type)[parameter->m_Index] = value;
    return kParameterDone;
}

template <class T>
int32_t AnimatorControllerPlayable::GetParameter(uint32_t id, T& value, uint32_t type) const
{
    // Callers get zero or false on each failing path, never an uninitialized value. Unlike
    // SetParameter, reading a curve-driven parameter is allowed.
    value = T();
    if (!IsValid())
        return kParameterNoControllerMemory;
    int32_t index = -1;
    const ValueConstant* parameter = FindParameter(id, index);
    if (parameter == nullptr)
        return kParameterNotFound;
    if (!TypeMatches(parameter->m_Type, type))
        return kParameterTypeMismatch;
    ValueArray* values = m_Memory.memory->m_Values.Get();
    if (values == nullptr || parameter->m_Index >= ParameterSectionCount(*values, parameter->m_Type))
        return kParameterNotFound;
    value = ParameterSection<T>(*values, type)[parameter->m_Index];
    return kParameterDone;
}

int32_t AnimatorControllerPlayable::GetFloat(uint32_t id, float& value) const { return GetParameter(id, value, kFloatType); }
int32_t AnimatorControllerPlayable::SetFloat(uint32_t id, float value) { return SetParameter(id, value, kFloatType); }
int32_t AnimatorControllerPlayable::GetInteger(uint32_t id, int32_t& value) const { return GetParameter(id, value, kIntType); }
int32_t AnimatorControllerPlayable::SetInteger(uint32_t id, int32_t value) { return SetParameter(id, value, kIntType); }
int32_t AnimatorControllerPlayable::GetBool(uint32_t id, bool& value) const { return GetParameter(id, value, kBoolType); }
int32_t AnimatorControllerPlayable::SetBool(uint32_t id, bool value) { return SetParameter(id, value, kBoolType); }

const StateMachineBehaviourVectorDescription& AnimatorControllerPlayable::GetDescription() const
{
    return m_Controller != nullptr ? m_Controller->GetStateMachineBehaviourVectorDescription()
                                   : EmptyBehaviourDescription();
}

// ---- Layers and states ------------------------------------------------------------------------

int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return IsValid() && m_Constant != nullptr ? int32_t(m_Constant->m_LayerArray.count) : 0;
}

// Logs a warning for a bad index, but stays silent when the playable has no valid memory, since
// then no index could be right.
bool AnimatorControllerPlayable::IsLayerIndexValid(int32_t index) const
{
    if (!IsValid())
        return false;
    if (index >= 0 && index < GetLayerCount())
        return true;
    WarningStringObject(FormatString("Invalid Layer Index '%d'", index),
                        m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
    return false;
}

StateMachineMemory* AnimatorControllerPlayable::GetLayerStateMachineMemory(int32_t layer) const
{
    // The silent counterpart of IsLayerIndexValid: a bad layer gives null without a warning.
    // Several layers may share a state machine and so get the same memory.
    if (!IsValid() || layer < 0 || layer >= GetLayerCount())
        return nullptr;
    const LayerConstant* layerConstant = m_Constant->m_LayerArray[uint32_t(layer)].Get();
    return layerConstant != nullptr ? GetStateMachineMemory(*m_Memory.memory, layerConstant->m_StateMachineIndex)
                                    : nullptr;
}

bool AnimatorControllerPlayable::GetLayerInTransition(int32_t layer) const
{
    const StateMachineMemory* memory = GetLayerStateMachineMemory(layer);
    return memory != nullptr && memory->m_InTransition;
}

// Fills info from the controller memory for the current, next or exited state. info is written
// only on success, so a caller must not read it after false.
bool AnimatorControllerPlayable::GetStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) const
{
    if (!IsLayerIndexValid(layer))
        return false;
    const LayerConstant* layerConstant = m_Constant->m_LayerArray[uint32_t(layer)].Get();
    const StateMachineMemory* memory = GetLayerStateMachineMemory(layer);
    if (layerConstant == nullptr || memory == nullptr ||
        layerConstant->m_StateMachineIndex >= m_Constant->m_StateMachineArray.count)
        return false;
    const StateMachineConstant* machine = m_Constant->m_StateMachineArray[layerConstant->m_StateMachineIndex].Get();
    if (machine == nullptr)
        return false;

    int32_t stateIndex = -1;
    float time = 0.0f, duration = 0.0f, speedModifier = 0.0f;
    switch (which)
    {
    case kCurrentAnimatorState:
        stateIndex = memory->m_CurrentStateIndex;
        time = memory->m_CurrentStatePreviousTime;
        duration = memory->m_CurrentStateDuration;
        speedModifier = memory->m_CurrentStateSpeedModifier;
        break;
    case kNextAnimatorState:
        // Outside a transition there is no next state to describe, whatever index the memory still
        // holds.
        if (!memory->m_InTransition)
            return false;
        stateIndex = memory->m_NextStateIndex;
        time = memory->m_NextStatePreviousTime;
        duration = memory->m_NextStateDuration;
        speedModifier = memory->m_NextStateSpeedModifier;
        break;
    case kExitAnimatorState:
        stateIndex = memory->m_ExitStateIndex;
        // The exited state has finished, so its time is reported as a fixed 1 and not read from
        // memory.
        time = 1.0f;
        duration = memory->m_ExitStateDuration;
        speedModifier = memory->m_ExitStateSpeedModifier;
        break;
    default:
        return false;
    }
    const StateConstant* state = FindStateConstant(*machine, stateIndex);
    if (state == nullptr)
        return false;
    // Positional initialization: the values must stay in the field order of AnimatorStateInfo, or
    // neighbouring hashes and floats would be swapped without a compile error.
    info = AnimatorStateInfo{state->m_NameID, state->m_PathID,  state->m_FullPathID, time,
                             duration,        state->m_Speed,   speedModifier,       state->m_TagID,
                             state->m_Loop ? 1 : 0};
    return true;
}

// ---- Memory packing ---------------------------------------------------------------------------

void AnimatorControllerPlayable::PackControllerMemory()
{
    // The call is fully qualified because inside this class the plain name finds this member
    // function, which hides the free one.
    if (m_Memory.memory != nullptr)
        ::kinetra::animation::PackControllerMemory(m_Memory, GetAllocator());
}

void AnimatorControllerPlayable::RestoreControllerMemory(const ControllerMemory& recorded)
{
    ::kinetra::animation::RestoreControllerMemory(m_Memory, recorded, GetAllocator());
    // The connected state graphs were built for the memory just replaced, so they are dropped once
    // the recorded memory is in place.
    TearDownStateGraphs();
}

// Empties both state ports of each layer mixer input and destroys what was connected there. The
// mixers themselves stay, so the pointers in m_MixersByStateMachine remain good.
void AnimatorControllerPlayable::TearDownStateGraphs()
{
    AnimationLayerMixerPlayable* layerMixer = GetLayerMixer();
    if (layerMixer == nullptr)
        return;
    for (int32_t layer = 0; layer < layerMixer->GetInputCount(); ++layer)
    {
        auto* mixer = layerMixer->GetAnimationInput(layer);
        if (mixer == nullptr)
            continue;
        for (int32_t port = 1; port >= 0; --port)
        {
            auto* state = port < mixer->GetInputCount() ? mixer->GetAnimationInput(port) : nullptr;
            if (state == nullptr)
                continue;
            DisconnectAnimationInput(mixer, port);
            ReleaseAnimationMemoryTree(state);
            state->DestroyTree(GetAllocator());
        }
    }
}

// m_FirstEval goes from 0 to 1 in PrepareFrame on the first nonzero time step, and from 1 to 2
// here. A call while it is 0 or already 2 changes nothing.
void AnimatorControllerPlayable::MarkControllerStarted()
{
    if (m_Memory.memory != nullptr && m_Memory.memory->m_FirstEval == 1)
        m_Memory.memory->m_FirstEval = 2;
}

// ---- The frame --------------------------------------------------------------------------------

void AnimatorControllerPlayable::PrepareFrame(FrameData& frameData)
{
    if (m_Controller == nullptr || GetInputCount() == 0 || !IsValid())
        return;
    // The check comes before any use of the machines: the old memory is laid out for the old
    // constant and must not be stepped with a new one.
    if (ConstantChanged())
    {
        Rebuild();
        if (!IsValid())
            return;
    }
    // During playback the memory is not advanced, so the machines keep the state it holds.
    if (m_Memory.memory->m_InPlayback)
        return;
    const float delta = float(frameData.m_Time - frameData.m_PreviousTime);
    // A zero step still updates the machines below but leaves m_FirstEval at 0, and
    // SendPendingStateMessages sends nothing while it is 0.
    if (delta != 0.0f && m_Memory.memory->m_FirstEval == 0)
        m_Memory.memory->m_FirstEval = 1;
    UpdateStateMachines(delta);
}

// Fills the timing weight of each motion set of one machine. If layer 0 uses set 0 and layer 2
// uses set 1 with timing enabled and weight 0.4, the result is {1, 0.4}; with timing disabled it
// is {1, 0}.
void AnimatorControllerPlayable::SetMotionSetWeights(uint32_t machine)
{
    float* weights = m_Workspace->m_MotionSetTimingWeights;
    const uint32_t count = m_Workspace->m_MotionSetTimingWeightCount;
    // The buffer is shared by all machines, so the weights of the machine before must be wiped
    // first.
    for (uint32_t i = 0; i < count; ++i)
        weights[i] = 0.0f;
    const float* layerWeights = m_Memory.memory->m_LayerWeights.Get();
    for (uint32_t layer = 0; layer < m_Constant->m_LayerArray.count; ++layer)
    {
        const LayerConstant* layerConstant = m_Constant->m_LayerArray[layer].Get();
        if (layerConstant == nullptr || layerConstant->m_StateMachineIndex != machine ||
            layerConstant->m_StateMachineMotionSetIndex >= count)
            continue;
        const uint32_t motionSet = layerConstant->m_StateMachineMotionSetIndex;
        if (motionSet == 0)
            weights[0] = 1.0f;
        else if (layerConstant->m_SyncedLayerAffectsTiming && layerWeights != nullptr &&
                 layer < m_Memory.memory->m_LayerCount)
            weights[motionSet] = layerWeights[layer];
    }
}

// Steps each machine once and returns false as soon as this playable may no longer be used. The
// caller must then stop without touching the memory or workspace.
bool AnimatorControllerPlayable::EvaluateStateMachines(float deltaTime)
{
    const uint32_t machines = std::min(uint32_t(m_Workspace->m_StateMachineCount), m_Constant->m_StateMachineArray.count);
    const dynamic_array<AnimationClipReference>& clipList = m_Controller->GetAnimationClipList();
    dynamic_array<Object*> clips(kMemTempAlloc);
    // Resolved once for all machines. Positions match the controller's clip list, so an index into
    // that list also works here.
    clips.resize(clipList.size());
    for (size_t i = 0; i < clipList.size(); ++i)
        clips[i] = clipList[i].Resolve();

    for (uint32_t i = 0; i < machines && i < m_MixerTableCount; ++i)
    {
        const StateMachineConstant* machine = m_Constant->m_StateMachineArray[i].Get();
        StateMachineMemory* memory = GetStateMachineMemory(*m_Memory.memory, i);
        StateMachineWorkspace* workspace = m_Workspace->m_StateMachineWorkspaces[i];
        StateMachineOutput* output = m_Workspace->m_StateMachineOutputs[i];
        if (machine == nullptr || memory == nullptr || workspace == nullptr || output == nullptr)
            continue;
        // Must run right before this machine's evaluation, because the input below points at the
        // shared weight buffer and does not copy it.
        SetMotionSetWeights(i);
        workspace->m_ValueConstant = m_Constant->m_Values.Get();
        // All machines mark consumed triggers in the same array, which ResetConsumedTriggers
        // applies after the last one.
        workspace->m_TriggerMarks = m_Workspace->m_ConsumedTriggers;
        workspace->m_TriggerMarkCount = m_Workspace->m_ConsumedTriggerCount;
        output->m_MotionSetMixers = m_MixersByStateMachine[i];
        output->m_MotionSetMixerCount = std::max(UsableMotionSetCount(machine->m_MotionSetCount), 1u);

        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_ClipOverrides = m_Controller->GetClipOverrideMap();
        input.m_Clips = ClipList{clips.data(), uint32_t(clips.size())};
        // Speed is read through a pointer at each update, so a change to it takes effect without a
        // rebuild; without one the speed is 1.
        input.m_Speed = m_Speed != nullptr ? *m_Speed : 1.0f;
        input.m_Values = m_Memory.memory->m_Values.Get();
        input.m_MotionSetWeights = m_Workspace->m_MotionSetTimingWeights;
        input.m_MotionSetWeightCount = m_Workspace->m_MotionSetTimingWeightCount;
        input.m_GotoStateInfo = m_Input != nullptr && i < m_Input->m_LayerCount ? &m_Input->m_GotoStateInfos.Get()[i] : nullptr;
        input.m_FirstEval = m_Memory.memory->m_FirstEval;
        input.m_BehaviourContext = &m_BehaviourContext;
        input.m_LayerIndex = int32_t(i);
        input.m_Allocator = &GetAllocator();
        EvaluateStateMachine(*machine, input, *output, *memory, *workspace);
        // A behaviour message may have taken this playable's memory away.
        if (IsSenderInactive(input) || !IsValid())
            return false;
    }
    return true;
}

// Turns off the bools whose trigger was consumed. It runs after all machines, so a trigger used by
// machine 0 is not switched off here before machine 1 has been evaluated. Marks {false, true}
// clear bool 1 and leave bool 0 alone.
void AnimatorControllerPlayable::ResetConsumedTriggers()
{
    ValueArray* values = m_Memory.memory->m_Values.Get();
    bool* bools = values != nullptr ? values->m_BoolValues.Get() : nullptr;
    const uint32_t count = values != nullptr ? std::min(values->m_BoolCount, m_Workspace->m_ConsumedTriggerCount) : 0;
    for (uint32_t i = 0; i < count; ++i)
        if (m_Workspace->m_ConsumedTriggers[i])
            bools[i] = false;
}

void AnimatorControllerPlayable::SetLayerWeights()
{
    AnimationLayerMixerPlayable* layerMixer = GetLayerMixer();
    if (layerMixer == nullptr)
        return;
    const float* layerWeights = m_Memory.memory->m_LayerWeights.Get();
    for (uint32_t layer = 0; layer < m_Constant->m_LayerArray.count && int32_t(layer) < layerMixer->GetInputCount(); ++layer)
    {
        const LayerConstant* layerConstant = m_Constant->m_LayerArray[layer].Get();
        if (layerConstant == nullptr)
            continue;
        // The base layer has full weight whatever the stored layer weight says.
        float weight = 1.0f;
        if (layer > 0)
        {
            const StateMachineMemory* memory = GetStateMachineMemory(*m_Memory.memory, layerConstant->m_StateMachineIndex);
            const float* autoWeights = memory != nullptr ? memory->m_MotionSetAutoWeightArray.Get() : nullptr;
            const uint32_t motionSet = layerConstant->m_StateMachineMotionSetIndex;
            // The two fallbacks differ: a missing machine weight counts as 1 and has no effect,
            // while a missing layer weight counts as 0 and silences the layer. With 0.5 from the
            // machine and 0.8 from the layer, the mixer input gets 0.4.
            const float machineWeight =
                autoWeights != nullptr && motionSet < memory->m_MotionSetCount ? autoWeights[motionSet] : 1.0f;
            const float layerWeight =
                layerWeights != nullptr && layer < m_Memory.memory->m_LayerCount ? layerWeights[layer] : 0.0f;
            weight = machineWeight * layerWeight;
        }
        layerMixer->SetInputWeight(int32_t(layer), weight);
        if (AnimationLayerRecord* record = layerMixer->GetLayerRecord(int32_t(layer)))
            record->additive = layerConstant->m_LayerBlendingMode == 1;
    }
}

// One update of all machines, in an order that matters: clear the trigger marks, evaluate, switch
// off consumed triggers, then set the weights, which read what the evaluation left in memory.
void AnimatorControllerPlayable::UpdateStateMachines(float deltaTime)
{
    if (!IsValid() || m_Workspace == nullptr || m_Constant == nullptr || m_Controller == nullptr)
        return;
    // Marks left from the previous update would otherwise switch off triggers set since then.
    for (uint32_t i = 0; i < m_Workspace->m_ConsumedTriggerCount; ++i)
        m_Workspace->m_ConsumedTriggers[i] = false;
    // Triggers and weights are skipped too, since both would read memory that may be gone.
    if (!EvaluateStateMachines(deltaTime))
        return;
    ResetConsumedTriggers();
    SetLayerWeights();
}

void AnimatorControllerPlayable::BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output)
{
    AnimationLayerMixerPlayable* layerMixer = GetLayerMixer();
    if (m_Controller == nullptr || layerMixer == nullptr)
        return;
    ClearTopologyChanged();
    layerMixer->ClearTopologyChanged();
    for (int32_t i = 0; i < layerMixer->GetInputCount(); ++i)
    {
        auto* input = layerMixer->GetAnimationInput(i);
        NodeOutput* layerOutput = layerMixer->GetLayerOutput(i);
        // Goes straight to the layers and gives each its own output where the layer mixer has one;
        // otherwise the layers share the graph's output.
        if (input != nullptr)
            input->BeforeEvaluate(context, layerOutput != nullptr ? *layerOutput : output);
        AnimationLayerRecord* record = layerMixer->GetLayerRecord(i);
        if (record != nullptr && m_Constant != nullptr && uint32_t(i) < m_Constant->m_LayerArray.count &&
            !m_Constant->m_LayerArray[uint32_t(i)].IsNull())
            record->humanMask = &m_Constant->m_LayerArray[uint32_t(i)]->m_BodyMask;
    }
}

void AnimatorControllerPlayable::Evaluate(const AnimationPlayableEvaluationContext& context,
                                          const AnimationPlayableEvaluationConstant& constant, NodeOutput& output)
{
    for (int32_t i = 0; i < GetInputCount(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->Evaluate(context, constant, output);
    // Runs after the inputs have filled the output. The state machines therefore see these values
    // at their next update, not in the one that produced this pose.
    if (m_Controller != nullptr)
        CopyCurveDrivenParameters(output);
}

// Writes animated floats into the parameters they drive; other types are skipped. If parameter 2
// maps to curve 5 and has m_Index 1, float 5 of the output goes to float slot 1. SetParameter
// refuses such parameters, since a value set there would be overwritten here.
void AnimatorControllerPlayable::CopyCurveDrivenParameters(const NodeOutput& output)
{
    const auto* bindings = static_cast<const AnimationSetBindings*>(m_Controller->GetAnimationSetBindings());
    const AnimationSet* set = bindings != nullptr ? bindings->animationSet : nullptr;
    const ValueArrayConstant* parameters = m_Constant != nullptr ? m_Constant->m_Values.Get() : nullptr;
    ValueArray* values = IsValid() ? m_Memory.memory->m_Values.Get() : nullptr;
    if (set == nullptr || parameters == nullptr || values == nullptr || output.m_Values == nullptr)
        return;
    const uint32_t count = std::min(set->m_ParameterCount, parameters->m_ValueArray.count);
    for (uint32_t p = 0; p < count; ++p)
    {
        const int32_t curve = set->m_ParameterCurveMap[p];
        const ValueConstant& parameter = parameters->m_ValueArray[p];
        if (curve < 0 || parameter.m_Type != kFloatType || uint32_t(curve) >= output.m_Values->m_FloatCount ||
            parameter.m_Index >= values->m_FloatCount)
            continue;
        values->m_FloatValues.Get()[parameter.m_Index] = output.m_Values->m_FloatValues.Get()[curve];
    }
}

// ---- Graph services ---------------------------------------------------------------------------

void AnimatorControllerPlayable::CollectClips(AnimationClipList& clips)
{
    if (m_Controller == nullptr || !IsValid())
        return;
    // One entry is added per reference, with no filtering and no removal of duplicates.
    for (const AnimationClipReference& reference : m_Controller->GetAnimationClipList())
        clips.push_back(static_cast<AnimationClip*>(AsAnimationClip(reference.Resolve())));
}

void AnimatorControllerPlayable::CollectControllerPlayables(ControllerPlayableList& playables)
{
    // Adds itself before its inputs, so an outer controller comes ahead of those below it.
    playables.push_back(this);
    AnimationPlayable::CollectControllerPlayables(playables);
}

void AnimatorControllerPlayable::ReleaseClipMemory()
{
    // A changed constant is handled first, so the base call works on the new graph and not on one
    // about to be thrown away.
    if (ConstantChanged())
        Rebuild();
    AnimationPlayable::ReleaseClipMemory();
}

void AnimatorControllerPlayable::ReleaseScriptObject()
{
    // Dropping the controller before Rebuild means nothing new is created: memory, mixer table and
    // inputs are all released.
    if (IsMemoryPrepared() && m_Controller != nullptr)
    {
        m_Controller = nullptr;
        Rebuild();
    }
    AnimationPlayable::ReleaseScriptObject();
}

Object* AnimatorControllerPlayable::GetAnimationAsset() const { return m_Controller; }

void AnimatorControllerPlayable::DestroySelf(memory::Allocator& allocator)
{
    // The table comes from this object's own allocator, so it is freed while the object still
    // exists. The pointer is nulled, and the destructor then finds nothing left to free.
    FreeMixerTable();
    AnimationPlayable::DestroySelf(allocator);
}

void AnimatorControllerPlayable::LinkUsers(TwoWayLinkList& users)
{
    if (m_Controller != nullptr)
        users.AddList(m_Controller->GetUsers());
    // Inputs are the playable's own sub-graph: nothing else to link.
}

// ---- Behaviour messages ----------------------------------------------------------------------

bool AnimatorControllerPlayable::SendStateGroup(int32_t layer, int32_t which, uint32_t messages)
{
    // A copy taken once, so each message of the group describes the same state even if a handler
    // changes the controller memory.
    AnimatorStateInfo info;
    if (messages == 0 || !GetStateInfo(layer, which, info))
        return false;
    bool called = false;
    // Sends the set bits in ascending order, one call each. Validity is tested before every bit
    // because a handler may release this playable's memory.
    for (uint32_t bit = kOnStateEnter; bit <= kOnStateIK && IsValid(); bit <<= 1)
        if ((messages & bit) != 0)
            called |= SendStateMessage(m_BehaviourContext, &info, info.m_FullPathHash, layer, bit);
    return called;
}

// Delivers the messages the last update left in the machine outputs, limited to those in mask, and
// returns whether any behaviour was called. stillBound lets the caller stop the walk once a
// handler has unbound the animator.
bool AnimatorControllerPlayable::SendPendingStateMessages(uint32_t mask, bool (*stillBound)(void*), void* context)
{
    if (m_Controller == nullptr || !HasBehaviours() || !IsValid() || m_Workspace == nullptr ||
        m_Memory.memory->m_FirstEval == 0)
        return false;
    bool called = false;
    for (int32_t layer = 0; layer < GetLayerCount(); ++layer)
    {
        const LayerConstant* layerConstant = m_Constant->m_LayerArray[uint32_t(layer)].Get();
        if (layerConstant == nullptr || layerConstant->m_StateMachineIndex >= uint32_t(m_Workspace->m_StateMachineCount))
            continue;
        const StateMachineOutput* output = m_Workspace->m_StateMachineOutputs[layerConstant->m_StateMachineIndex];
        const StateMachineMemory* memory = GetLayerStateMachineMemory(layer);
        if (output == nullptr || memory == nullptr)
            continue;
        // A transition that ended this frame leaves the exit message for the state it left and
        // the next state's messages for the state that is current now.
        const uint32_t current = output->m_CurrentStateMessageMask == kNoStateMachineMessage
                                     ? 0
                                     : output->m_CurrentStateMessageMask & mask;
        const uint32_t next =
            output->m_NextStateMessageMask == kNoStateMachineMessage ? 0 : output->m_NextStateMessageMask & mask;
        // Example: a transition from A to B ends this frame. The current mask holds the exit bit
        // and no transition is running, so it goes to A through the exit state, and the next mask
        // goes to B as the current state. While still in transition, they go to the current and
        // next states. The exit bit is tested before mask is applied, so filtering cannot redirect
        // messages to the wrong state.
        const bool exited = (output->m_CurrentStateMessageMask & kOnStateExit) != 0 && !memory->m_InTransition;
        called |= SendStateGroup(layer, exited ? kExitAnimatorState : kCurrentAnimatorState, current);
        // Tested after each group, before memory is read again: the handlers just called may have
        // unbound the animator or released the memory.
        if (!stillBound(context) || !IsValid())
            return called;
        called |= SendStateGroup(layer, memory->m_InTransition ? kNextAnimatorState : kCurrentAnimatorState, next);
        if (!stillBound(context) || !IsValid())
            return called;
    }
    return called;
}

// ---- Behaviours -------------------------------------------------------------------------------

void AnimatorControllerPlayable::CreateStateMachineBehaviours(Object* animator, ScriptingObjectPtr managedPlayable)
{
    // Does nothing while instances exist, so a repeated call neither leaks clones nor resets the
    // behaviours' own data.
    if (m_Controller == nullptr || !m_BehaviourInstances.empty())
        return;
    const dynamic_array<PPtr<MonoBehaviour>>& behaviours = m_Controller->GetStateMachineBehaviours();
    m_BehaviourContext = StateMachineBehaviourContext{animator, managedPlayable, this};
    // Same length and order as the controller's list, so an index into that list also finds this
    // animator's instance.
    m_BehaviourInstances.resize(behaviours.size());
    for (size_t i = 0; i < behaviours.size(); ++i)
    {
        MonoBehaviour* owned = OwnedScriptBehaviour(behaviours[i]);
        if (owned == nullptr)
        {
            // Shared behaviours are referenced directly, not cloned. A reference that does not
            // resolve to a live behaviour is also kept as it is.
            m_BehaviourInstances[i] = behaviours[i];
            continue;
        }
        Object* clone = CloneObject(*owned);
        if (clone != nullptr)
            clone->SetHideFlags(kBehaviourCloneHideFlags);
        const bool isBehaviour = clone != nullptr && clone->IsDerivedFrom(MonoBehaviour::kClassID);
        // A failed clone leaves an ID of 0 in its slot, which keeps the later positions unchanged.
        m_BehaviourInstances[i] = PPtr<MonoBehaviour>(isBehaviour ? clone->GetInstanceID() : 0);
    }
}

// Creates the managed object on first request and returns the same one afterwards. The result is
// null if the scripting class is missing or the object cannot be created.
ScriptingObjectPtr AnimatorControllerPlayable::GetManagedControllerPlayable()
{
    if (m_ScriptObject != nullptr)
        return m_ScriptObject;
    const ScriptingClassPtr klass = GetAnimationScriptingClasses().animatorControllerPlayable;
    ScriptingObjectPtr object = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    if (object == nullptr)
        return nullptr;
    // The unique ID is set before the object is attached to this playable.
    static_cast<ManagedPlayableLayout*>(object)->uniqueId = GenerateUniqueId();
    LendScriptObject(object);
    return m_ScriptObject;
}

void AnimatorControllerPlayable::DestroyStateMachineBehaviours()
{
    // Destroys the clones only: the ownership test skips shared behaviours, which other animators
    // may still use. Once the list is empty, CreateStateMachineBehaviours can run again.
    for (const PPtr<MonoBehaviour>& instance : m_BehaviourInstances)
        if (MonoBehaviour* owned = OwnedScriptBehaviour(instance))
            DestroyObjectImmediate(owned, false);
    m_BehaviourInstances.clear();
    m_BehaviourInstances = dynamic_array<PPtr<MonoBehaviour>>(kMemDynamicArray);
}
}  // namespace animation
}  // namespace kinetra

/*
 * Assembles a small state machine record by record and runs it one frame at a time. Adding states,
 * transitions and selectors extends the constant in the blob; starting then creates the memory,
 * workspace, values and mixer from it and ties them into the input and output. Each step evaluates
 * with those same objects, so state carries over from frame to frame. The constants live in the
 * blob, while the runtime objects come from the rig's heap and are released by the destructor.
 */
#include "Runtime/AnimationStateMachines/Tests/StateMachineRig.h"

#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Only the links move to the new array, never the records, so a state or transition pointer handed
// out earlier stays valid after further additions. The replaced array is not freed here.
template <class T>
void Append(BlobArray<OffsetPtr<T>>& array, T* record, memory::Allocator& allocator)
{
    // The blob arrays grow by copying their links into a new array.
    OffsetPtr<T>* grown = NewZeroedBlobArray<OffsetPtr<T>>(allocator, array.count + 1);
    for (uint32_t i = 0; i < array.count; ++i)
        grown[i].Set(array[i].Get());
    grown[array.count].Set(record);
    array.data.Set(grown);
    array.count += 1;
}
}  // namespace

StateMachineRig::StateMachineRig()
{
    constant = blob.New<StateMachineConstant>();
    constant->m_MotionSetCount = 1;
    parameters = blob.Parameters({{kTrigger, kTriggerType}, {kFloat, kFloatType}, {kInt, kIntType}, {kBool, kBoolType}});
    // Three clips are made, so the clip indices 0 to 2 can be used in states.
    for (int i = 0; i < 3; ++i)
    {
        auto* clip = static_cast<TestAnimationClip*>(
            Object::Produce(TestAnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clips.push_back(clip);
    }
    // The context points at a member of this rig, so the rig must stay at its address while it is
    // in use.
    context.m_Sender = &sender;
}

// Without a call to Start the three runtime pointers are still null here. They are released
// through the heap that created them, which as a member outlives this body.
StateMachineRig::~StateMachineRig()
{
    DestroyStateMachineWorkspace(workspace, heap);
    DestroyStateMachineMemory(memory, heap);
    DestroyValueArray(values, heap);
    for (Object* clip : clips)
        DeleteObject(clip);
}

// The IDs are spaced to stay apart: name 5 gets path 1005 and full path 2005. A negative clip
// gives a state without a blend tree.
StateConstant* StateMachineRig::AddState(uint32_t nameID, int32_t clip)
{
    StateConstant* state = blob.New<StateConstant>();
    state->m_NameID = nameID;
    state->m_PathID = nameID + 1000;
    state->m_FullPathID = nameID + 2000;
    // One entry for the single motion set: index 0 of the tree array filled below, or -1 for no
    // tree.
    blob.Fill(state->m_BlendTreeConstantIndexArray, {clip >= 0 ? 0 : -1});
    if (clip >= 0)
    {
        BlendTreeConstant* tree = blob.New<BlendTreeConstant>();
        ResizeBlobArray(tree->m_NodeArray, blob.allocator, 1);
        BlendTreeNodeConstant* leaf = blob.New<BlendTreeNodeConstant>();
        leaf->m_ClipID = uint32_t(clip);
        leaf->m_Duration = 1.0f;
        tree->m_NodeArray[0].Set(leaf);
        ResizeBlobArray(state->m_BlendTreeConstantArray, blob.allocator, 1);
        state->m_BlendTreeConstantArray[0].Set(tree);
    }
    Append(constant->m_StateConstantArray, state, blob.allocator);
    m_States.push_back(state);
    return state;
}

// A null from state makes this a transition from any state. The conditions are copied into the
// blob because the initializer list ends with the call.
TransitionConstant* StateMachineRig::AddTransition(StateConstant* from, uint32_t destination,
                                                   std::initializer_list<ConditionConstant> conditions)
{
    TransitionConstant* transition = blob.New<TransitionConstant>();
    transition->m_DestinationState = destination;
    for (const ConditionConstant& condition : conditions)
    {
        ConditionConstant* stored = blob.New<ConditionConstant>();
        stored->m_ConditionMode = condition.m_ConditionMode;
        stored->m_EventID = condition.m_EventID;
        stored->m_EventThreshold = condition.m_EventThreshold;
        Append(transition->m_ConditionConstantArray, stored, blob.allocator);
    }
    if (from == nullptr)
        Append(constant->m_AnyStateTransitionConstantArray, transition, blob.allocator);
    else
        Append(from->m_TransitionConstantArray, transition, blob.allocator);
    return transition;
}

SelectorStateConstant* StateMachineRig::AddSelector(uint32_t fullPathID, bool entry, uint32_t destination)
{
    SelectorStateConstant* selector = blob.New<SelectorStateConstant>();
    selector->m_FullPathID = fullPathID;
    selector->m_IsEntry = entry;
    SelectorTransitionConstant* transition = blob.New<SelectorTransitionConstant>();
    transition->m_Destination = destination;
    Append(selector->m_TransitionConstantArray, transition, blob.allocator);
    Append(constant->m_SelectorStateConstantArray, selector, blob.allocator);
    return selector;
}

void StateMachineRig::Start()
{
    memory = CreateStateMachineMemory(*constant, heap);
    // The workspace is sized from the trees present now, so a larger tree added later would not be
    // counted.
    workspace = CreateStateMachineWorkspace(*constant, GetLargestBlendTreeNodeCount(*constant), heap);
    workspace->m_ValueConstant = parameters;
    workspace->m_TriggerMarks = triggerMarks;
    workspace->m_TriggerMarkCount = 2;
    values = CreateValueArray(parameters, heap);
    mixer = recording.services.CreateMixerPlayable(heap);
    mixers[0] = mixer;
    output.m_MotionSetMixers = mixers;
    output.m_MotionSetMixerCount = 1;
    input.m_Values = values;
    // The input keeps the address of the vector's storage, so the clip list must not grow after
    // this.
    input.m_Clips = ClipList{clips.data(), uint32_t(clips.size())};
    input.m_MotionSetWeights = motionSetWeights;
    input.m_MotionSetWeightCount = 1;
    input.m_GotoStateInfo = &gotoInfo;
    input.m_FirstEval = 2;
    input.m_BehaviourContext = &context;
    input.m_Allocator = &heap;
}

// Only the time step is set here; whatever else a test puts into the input stays for later frames.
void StateMachineRig::Step(float deltaTime)
{
    input.m_DeltaTime = deltaTime;
    EvaluateStateMachine(*constant, input, output, *memory, *workspace);
}

Playable* StateMachineRig::SlotPlayable(int32_t slot)
{
    return recording.services.GetInput(mixer, slot);
}

// Goes from the mixer to the state's playable in the slot and then to its clip input; an empty
// slot gives null.
ClipPlayableState* StateMachineRig::ClipOf(int32_t slot, int32_t index)
{
    Playable* statePlayable = SlotPlayable(slot);
    return statePlayable == nullptr ? nullptr
                                    : recording.services.GetClipPlayableState(recording.services.GetInput(statePlayable, index));
}

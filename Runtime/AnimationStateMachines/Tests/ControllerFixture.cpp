/*
 * Builds a ControllerConstant by hand, record by record, for tests that need nested data.
 * BuildEveryRecordKind sizes the top arrays and hangs layers, one state machine and the parameters
 * on them; each state comes from BuildState, which adds its own transition and blend tree. All
 * memory comes from the allocator passed in, so the constant can live in a chained allocator or on
 * a heap. Each record is linked from a single place, so a release that follows the links meets it
 * once.
 */
#include "Runtime/AnimationStateMachines/Tests/ControllerFixture.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// T is deduced from both the array and the list, so literals must have the exact element type: an
// array of uint32_t takes 5u, not 5.
template <class T>
void Fill(BlobArray<T>& array, memory::Allocator& allocator, std::initializer_list<T> values)
{
    ResizeBlobArray(array, allocator, uint32_t(values.size()));
    uint32_t i = 0;
    for (const T& value : values)
        array[i++] = value;
}

// The array must already be sized past index, since this only fills an existing slot. The returned
// pointer is for setting fields; the slot keeps the record reachable.
template <class T>
T* Link(BlobArray<OffsetPtr<T>>& array, uint32_t index, memory::Allocator& allocator)
{
    T* record = NewBlobRecord<T>(allocator);
    array[index].Set(record);
    return record;
}

// Ids 11 and 44 are the float and the trigger parameter in the value table of
// BuildEveryRecordKind, so changing that table affects these conditions.
void AddConditions(BlobArray<OffsetPtr<ConditionConstant>>& conditions, memory::Allocator& allocator)
{
    ResizeBlobArray(conditions, allocator, 2);
    ConditionConstant* first = Link(conditions, 0, allocator);
    first->m_ConditionMode = kConditionGreater;
    first->m_EventID = 11;
    first->m_EventThreshold = 0.5f;
    ConditionConstant* second = Link(conditions, 1, allocator);
    second->m_ConditionMode = kConditionIf;
    second->m_EventID = 44;
    second->m_ExitTime = 0.25f;
}

BlendTreeConstant* BuildTree(memory::Allocator& allocator)
{
    BlendTreeConstant* tree = NewBlobRecord<BlendTreeConstant>(allocator);
    ResizeBlobArray(tree->m_NodeArray, allocator, 6);
    // Each type from 0 to 4 gets the 1D, 2D and direct data together, regardless of type, so that
    // all these records occur.
    for (uint32_t type = 0; type <= 4; ++type)
    {
        BlendTreeNodeConstant* node = Link(tree->m_NodeArray, type, allocator);
        node->m_BlendType = type;
        node->m_BlendEventID = 11;
        node->m_BlendEventYID = 33;
        // Node 5 is the leaf added after the loop. The five nodes name it by index, not by
        // pointer, so sharing it does not give it several owners.
        Fill(node->m_ChildIndices, allocator, {5u});
        node->m_Blend1dData.Set(NewBlobRecord<Blend1dDataConstant>(allocator));
        Fill(node->m_Blend1dData->m_ChildThresholdArray, allocator, {0.0f, 1.0f});
        node->m_Blend2dData.Set(NewBlobRecord<Blend2dDataConstant>(allocator));
        Blend2dDataConstant& data2d = *node->m_Blend2dData;
        Fill(data2d.m_ChildPositionArray, allocator, {Vector2f(1, 0), Vector2f(0, 1)});
        Fill(data2d.m_ChildMagnitudeArray, allocator, {1.0f, 1.0f});
        Fill(data2d.m_ChildPairVectorArray, allocator, {Vector2f(0.5f, 0.5f)});
        Fill(data2d.m_ChildPairAvgMagInvArray, allocator, {2.0f});
        ResizeBlobArray(data2d.m_ChildNeighborListArray, allocator, 2);
        Fill(data2d.m_ChildNeighborListArray[1].m_NeighborArray, allocator, {0u, 1u});
        node->m_BlendDirectData.Set(NewBlobRecord<BlendDirectDataConstant>(allocator));
        Fill(node->m_BlendDirectData->m_ChildBlendEventIDArray, allocator, {11u, 33u});
        node->m_BlendDirectData->m_NormalizedBlendValues = type % 2 == 0;
        node->m_Duration = float(type);
    }
    BlendTreeNodeConstant* leaf = Link(tree->m_NodeArray, 5, allocator);
    leaf->m_ClipID = 0;
    leaf->m_Duration = 1.5f;
    leaf->m_CycleOffset = 0.25f;
    leaf->m_Mirror = true;
    return tree;
}

// The name also yields the other ids: state 1 gets path 101 and full path 201, state 2 gets 102
// and 202. The two states share no records.
StateConstant* BuildState(memory::Allocator& allocator, uint32_t name)
{
    StateConstant* state = NewBlobRecord<StateConstant>(allocator);
    ResizeBlobArray(state->m_TransitionConstantArray, allocator, 1);
    TransitionConstant* transition = Link(state->m_TransitionConstantArray, 0, allocator);
    AddConditions(transition->m_ConditionConstantArray, allocator);
    // State 1 leads to index 1, the second state. State 2 carries 30000, which is not an index
    // into the two-state array.
    transition->m_DestinationState = name == 1 ? 1 : 30000;
    transition->m_FullPathID = 0x12345678;
    transition->m_TransitionDuration = 0.25f;
    transition->m_TransitionOffset = 0.1f;
    transition->m_HasExitTime = true;
    transition->m_HasFixedDuration = true;
    transition->m_InterruptionSource = kInterruptionDestinationThenSource;
    transition->m_OrderedInterruption = false;
    transition->m_CanTransitionToSelf = true;
    // One entry for each of the machine's two motion sets: the first names tree 0, the second is
    // -1 and names no tree.
    Fill(state->m_BlendTreeConstantIndexArray, allocator, {0, -1});
    ResizeBlobArray(state->m_BlendTreeConstantArray, allocator, 1);
    state->m_BlendTreeConstantArray[0].Set(BuildTree(allocator));
    state->m_NameID = name;
    state->m_PathID = name + 100;
    state->m_FullPathID = name + 200;
    state->m_TagID = 7;
    state->m_SpeedParamID = 11;
    state->m_Speed = 1.5f;
    state->m_CycleOffset = 0.3f;
    state->m_Loop = true;
    state->m_WriteDefaultValues = false;
    return state;
}
}  // namespace

// The caller owns the result. Built on a heap, it has to be given back with
// DestroyControllerConstant and the same allocator.
ControllerConstant* BuildEveryRecordKind(memory::Allocator& allocator)
{
    ControllerConstant* constant = NewBlobRecord<ControllerConstant>(allocator);
    ResizeBlobArray(constant->m_LayerArray, allocator, 2);
    for (uint32_t i = 0; i < 2; ++i)
    {
        LayerConstant* layer = Link(constant->m_LayerArray, i, allocator);
        layer->m_StateMachineMotionSetIndex = i;
        layer->m_BodyMask = HumanPoseMask{1u << i, 2, 3};
        layer->m_SkeletonMask.Set(NewBlobRecord<SkeletonMask>(allocator));
        Fill(layer->m_SkeletonMask->m_Data, allocator, {SkeletonMaskElement{99, 0.5f}});
        layer->m_Binding = 4;
        layer->m_LayerBlendingMode = int32_t(i);
        layer->m_DefaultWeight = i == 0 ? 1.0f : 0.5f;
        layer->m_IKPass = i == 0;
        layer->m_SyncedLayerAffectsTiming = i == 1;
    }
    ResizeBlobArray(constant->m_StateMachineArray, allocator, 1);
    StateMachineConstant* machine = Link(constant->m_StateMachineArray, 0, allocator);
    ResizeBlobArray(machine->m_StateConstantArray, allocator, 2);
    machine->m_StateConstantArray[0].Set(BuildState(allocator, 1));
    machine->m_StateConstantArray[1].Set(BuildState(allocator, 2));
    ResizeBlobArray(machine->m_AnyStateTransitionConstantArray, allocator, 1);
    Link(machine->m_AnyStateTransitionConstantArray, 0, allocator)->m_DestinationState = 1;
    ResizeBlobArray(machine->m_SelectorStateConstantArray, allocator, 1);
    SelectorStateConstant* selector = Link(machine->m_SelectorStateConstantArray, 0, allocator);
    selector->m_FullPathID = 555;
    selector->m_IsEntry = true;
    ResizeBlobArray(selector->m_TransitionConstantArray, allocator, 1);
    SelectorTransitionConstant* selectorTransition = Link(selector->m_TransitionConstantArray, 0, allocator);
    selectorTransition->m_Destination = 1;
    AddConditions(selectorTransition->m_ConditionConstantArray, allocator);
    // Not 0, so a memory that starts in the default state can be told from one that was merely
    // zeroed.
    machine->m_DefaultState = 1;
    machine->m_MotionSetCount = 2;

    constant->m_Values.Set(NewBlobRecord<ValueArrayConstant>(allocator));
    // The last number is the slot within the storage for that type. Triggers are stored among the
    // bools, so 33, 44 and 55 take bool slots 0, 1 and 2, while the float and the int use slot 0
    // of their own arrays.
    Fill(constant->m_Values->m_ValueArray, allocator,
         {ValueConstant{11, 0, kFloatType, 0}, ValueConstant{22, 0, kIntType, 0}, ValueConstant{33, 0, kBoolType, 0},
          ValueConstant{44, 0, kTriggerType, 1}, ValueConstant{55, 0, kBoolType, 2}});
    constant->m_DefaultValues.Set(NewBlobRecord<ValueArray>(allocator));
    ValueArray& defaults = *constant->m_DefaultValues;
    // Slot 1 belongs to the trigger and stays false from the zeroed allocation. The count is
    // stored apart from the pointer, so both must change together with the value table.
    bool* bools = NewZeroedBlobArray<bool>(allocator, 3);
    bools[0] = true;
    bools[2] = true;
    defaults.m_BoolValues.Set(bools);
    defaults.m_BoolCount = 3;
    int32_t* ints = NewZeroedBlobArray<int32_t>(allocator, 1);
    ints[0] = -7;
    defaults.m_IntValues.Set(ints);
    defaults.m_IntCount = 1;
    float* floats = NewZeroedBlobArray<float>(allocator, 1);
    floats[0] = 0.75f;
    defaults.m_FloatValues.Set(floats);
    defaults.m_FloatCount = 1;
    math::float4* quaternions = NewZeroedBlobArray<math::float4>(allocator, 1);
    quaternions[0] = math::float4(0, 0, 0, 1);
    defaults.m_QuaternionValues.Set(quaternions);
    defaults.m_QuaternionCount = 1;
    return constant;
}

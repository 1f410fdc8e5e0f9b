/*
 * Allocates and frees the scratch memory used while state machines are evaluated. The controller
 * workspace holds one output and one workspace per state machine, and each machine workspace holds
 * a blend-tree input, output and workspace per motion set, sized by the largest blend tree its
 * states reference. When an inner allocation fails, creation still returns the record, and the
 * counts stored in it tell the destroy functions how far creation got. No record keeps its
 * allocator, so destroy must be handed the one used for creation.
 */
#include <algorithm>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"

namespace kinetra
{
namespace animation
{
// Takes the maximum over all states and motion sets, not the sum: trees of 3, 7 and 5 nodes give
// 7. A machine without any blend tree gives 0.
uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& constant)
{
    uint32_t largest = 0;
    for (const OffsetPtr<StateConstant>& state : constant.m_StateConstantArray)
    {
        if (state.IsNull())
            continue;
        // Bounded by the state's own array, which may name more motion sets than the machine uses;
        // the result can then be larger than needed but never too small.
        for (uint32_t motionSet = 0; motionSet < state->m_BlendTreeConstantIndexArray.count; ++motionSet)
        {
            if (const BlendTreeConstant* tree = GetStateBlendTree(*state, motionSet))
                largest = std::max(largest, tree->m_NodeArray.count);
        }
    }
    return largest;
}

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator)
{
    return NewBlobRecord<StateMachineOutput>(allocator);
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    DeleteBlobRecord(output, allocator);
}

// Returns null only when the record itself cannot be allocated. Any later failure returns a
// workspace with fewer motion sets, so callers must go by m_BlendTrees.m_Count.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = NewBlobRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t motionSets = UsableMotionSetCount(constant.m_MotionSetCount);
    if (motionSets == 0)
        return workspace;
    BlendTreeWorkspaceSet& set = workspace->m_BlendTrees;
    set.m_Inputs = NewZeroedBlobArray<BlendTreeInput*>(allocator, motionSets);
    set.m_Outputs = NewZeroedBlobArray<BlendTreeOutput*>(allocator, motionSets);
    set.m_Workspaces = NewZeroedBlobArray<BlendTreeWorkspace*>(allocator, motionSets);
    // m_Count is still 0 here, so nobody indexes the missing arrays, and destroy releases
    // whichever of the three exist.
    if (set.m_Inputs == nullptr || set.m_Outputs == nullptr || set.m_Workspaces == nullptr)
        return workspace;
    const uint32_t nodes = GetLargestBlendTreeNodeCount(constant);
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        set.m_Inputs[i] = CreateBlendTreeInput(nullptr, allocator);
        set.m_Outputs[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        set.m_Workspaces[i] = CreateBlendTreeWorkspace(nodes, allocator);
        if (set.m_Inputs[i] == nullptr || set.m_Outputs[i] == nullptr || set.m_Workspaces[i] == nullptr)
            return workspace;
        // Raised only once all three objects exist, so every index below m_Count is complete. If
        // the third motion set fails, the count stays at 2.
        set.m_Count = i + 1;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    BlendTreeWorkspaceSet& set = workspace->m_BlendTrees;
    for (uint32_t i = 0; i < set.m_Count; ++i)
    {
        DestroyBlendTreeInput(set.m_Inputs[i], allocator);
        DestroyBlendTreeOutput(set.m_Outputs[i], allocator);
        DestroyBlendTreeWorkspace(set.m_Workspaces[i], allocator);
    }
    // The pointer arrays go last because the loop above reads them. Each is tested on its own, as
    // creation may have obtained only some of them.
    for (void* array : {static_cast<void*>(set.m_Inputs), static_cast<void*>(set.m_Outputs), static_cast<void*>(set.m_Workspaces)})
    {
        if (array != nullptr)
            allocator.Deallocate(array);
    }
    DeleteBlobRecord(workspace, allocator);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = NewBlobRecord<ControllerWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.count;
    workspace->m_StateMachineOutputs = NewZeroedBlobArray<StateMachineOutput*>(allocator, machines);
    workspace->m_StateMachineWorkspaces = NewZeroedBlobArray<StateMachineWorkspace*>(allocator, machines);
    uint32_t largestMotionSets = 0;
    // Both arrays are needed together. If either is missing, m_StateMachineCount stays 0 and the
    // destroy loop touches neither.
    if (workspace->m_StateMachineOutputs != nullptr && workspace->m_StateMachineWorkspaces != nullptr)
    {
        for (uint32_t i = 0; i < machines; ++i)
        {
            // A null machine leaves its entries null but keeps its slot, so indices here still
            // match m_StateMachineArray.
            const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get();
            if (machine == nullptr)
                continue;
            // A tree cannot have more leaves than nodes, so the node count serves as an upper
            // bound for the leaf capacity.
            const uint32_t leaves = GetLargestBlendTreeNodeCount(*machine);
            workspace->m_StateMachineWorkspaces[i] = CreateStateMachineWorkspace(*machine, leaves, allocator);
            workspace->m_StateMachineOutputs[i] = CreateStateMachineOutput(allocator);
            // The machines share one timing weight array, so it must fit the largest: machines
            // with 1 and 3 usable motion sets give 3 floats.
            largestMotionSets = std::max(largestMotionSets, UsableMotionSetCount(machine->m_MotionSetCount));
        }
        workspace->m_StateMachineCount = int32_t(machines);
    }
    uint32_t bools = 0;
    if (const ValueArrayConstant* values = constant.m_Values.Get())
    {
        // Triggers are counted along with bools, so a bool, a trigger and a value of another type
        // give 2 entries.
        for (const ValueConstant& value : values->m_ValueArray)
            bools += value.m_Type == kBoolType || value.m_Type == kTriggerType ? 1 : 0;
    }
    workspace->m_ConsumedTriggers = NewZeroedBlobArray<bool>(allocator, bools);
    // The count drops to 0 when the array is missing, so a loop over it never dereferences null.
    workspace->m_ConsumedTriggerCount = workspace->m_ConsumedTriggers == nullptr ? 0 : bools;
    workspace->m_MotionSetTimingWeights = NewZeroedBlobArray<float>(allocator, largestMotionSets);
    workspace->m_MotionSetTimingWeightCount = workspace->m_MotionSetTimingWeights == nullptr ? 0 : largestMotionSets;
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (int32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[i], allocator);
        DestroyStateMachineOutput(workspace->m_StateMachineOutputs[i], allocator);
    }
    for (void* array : {static_cast<void*>(workspace->m_MotionSetTimingWeights), static_cast<void*>(workspace->m_ConsumedTriggers),
                        static_cast<void*>(workspace->m_StateMachineWorkspaces), static_cast<void*>(workspace->m_StateMachineOutputs)})
    {
        if (array != nullptr)
            allocator.Deallocate(array);
    }
    DeleteBlobRecord(workspace, allocator);
}
}  // namespace animation
}  // namespace kinetra

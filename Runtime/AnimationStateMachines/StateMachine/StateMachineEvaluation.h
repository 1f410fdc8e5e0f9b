#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineRecords.h"

namespace kinetra
{
namespace animation
{
// One frame of one state machine: state times, transitions, selectors, the state playables and
// their weights. Behaviour messages sent on the way may deactivate the sender; the caller then
// asks IsSenderInactive and stops the controller's evaluation.
void EvaluateStateMachine(const StateMachineConstant& constant, StateMachineInput& input, StateMachineOutput& output,
                          StateMachineMemory& memory, StateMachineWorkspace& workspace);
bool IsSenderInactive(const StateMachineInput& input);

int32_t FindStateIndexByID(const StateMachineConstant& constant, uint32_t id);
const TransitionConstant* GetActiveTransition(const StateMachineConstant& constant, const StateMachineMemory& memory);
const BlendTreeConstant* GetStateBlendTree(const StateConstant& state, uint32_t motionSet);
uint32_t GetInterruptionPosition(uint32_t source, uint32_t sourceKind);
uint32_t GetTransitionCount(uint32_t setKind, const StateMachineConstant& constant, const StateMachineMemory& memory);
bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* valueConstant,
                       const ValueArray* values);

struct TransitionTimes
{
    const ValueArray* values = nullptr;
    float current = 0.0f;   // t1
    float previous = 0.0f;  // t0
};
struct TransitionResult
{
    bool taken = false;
    float overshoot = 0.0f;
};
TransitionResult EvaluateTransition(const TransitionConstant& transition, const ValueArrayConstant* valueConstant,
                                    const TransitionTimes& times);

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
// The largest node count of the blend trees the machine's states reference.
uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& constant);

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra

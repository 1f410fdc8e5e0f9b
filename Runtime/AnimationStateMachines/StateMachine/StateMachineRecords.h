#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeEvaluation.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerMemory.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

struct AnimationClipOverrideMap;

namespace kinetra
{
namespace animation
{
struct StateMachineBehaviourContext;

// m_TransitionType bits.
enum TransitionTypeBits : int32_t
{
    kTransitionOrdinary = 1,
    kTransitionThroughEntry = 2,
    kTransitionThroughExit = 4,
};

// Combined message masks of the evaluation.
enum StateMessageMask : uint32_t
{
    kEnterMask = 25,   // enter, move, IK
    kExitMask = 26,    // exit, move, IK
    kUpdateMask = 28,  // update, move, IK
};

// What the controller playable hands one state machine for one frame (all borrowed).
struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    const AnimationClipOverrideMap* m_ClipOverrides = nullptr;
    ClipList m_Clips;
    float m_Speed = 1.0f;
    ValueArray* m_Values = nullptr;
    const float* m_MotionSetWeights = nullptr;
    // The entries of m_MotionSetWeights; a stored state may name more motion sets than that.
    uint32_t m_MotionSetWeightCount = 0;
    GotoStateInfo* m_GotoStateInfo = nullptr;
    int32_t m_FirstEval = 0;
    const StateMachineBehaviourContext* m_BehaviourContext = nullptr;
    int32_t m_LayerIndex = 0;
    memory::Allocator* m_Allocator = nullptr;
};

struct StateMachineOutput
{
    uint8_t m_IKOnFeet = 0;
    uint32_t m_CurrentStateMessageMask = 128;
    uint32_t m_NextStateMessageMask = 128;
    // One mixer per motion set, owned and attached by the caller: input 0 the current state,
    // input 1 the next.
    Playable* const* m_MotionSetMixers = nullptr;
    uint32_t m_MotionSetMixerCount = 0;
    bool m_InterruptedThisFrame = false;
};

// The blend-tree input, output and workspace of each motion set.
struct BlendTreeWorkspaceSet
{
    uint32_t m_Count = 0;
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
};

struct StateMachineWorkspace
{
    BlendTreeWorkspaceSet m_BlendTrees;
    const ValueArrayConstant* m_ValueConstant = nullptr;  // attached by the caller
    bool* m_TriggerMarks = nullptr;                       // one per bool value, attached by the caller
    uint32_t m_TriggerMarkCount = 0;
    // A transition ended last frame: the next evaluation moves the next-state playables to input 0.
    bool m_PendingSwap = false;
};

// The controller-wide scratch of one update.
struct ControllerWorkspace
{
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    bool* m_ConsumedTriggers = nullptr;
    uint32_t m_ConsumedTriggerCount = 0;
    int32_t m_StateMachineCount = 0;
    float* m_MotionSetTimingWeights = nullptr;
    uint32_t m_MotionSetTimingWeightCount = 0;
    uint32_t m_PerUpdateFlag = 0;
};
}  // namespace animation
}  // namespace kinetra

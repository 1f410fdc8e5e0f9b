#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

class BlobWriter;

namespace kinetra
{
namespace animation
{
struct ControllerConstant;
struct StateMachineConstant;

// The timing and transition state of one state machine of a controller instance.
struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    int32_t m_CurrentStateIndex = 0;
    int32_t m_NextStateIndex = 0;
    int32_t m_ExitStateIndex = 0;
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    int32_t m_TransitionType = 1;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_CurrentStateSpeedModifier = 0.0f;
    float m_NextStateSpeedModifier = 0.0f;
    float m_ExitStateSpeedModifier = 0.0f;
    float m_TransitionStartTime = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
};

// The mutable state of one controller instance; links only by offsets, so it works the same
// as separate pieces or packed into one block.
struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    int32_t m_FirstEval = 0;
    bool m_InPlayback = false;
};

// A state change or time change asked for from outside, one per layer.
struct GotoStateInfo
{
    uint32_t m_StateID = 0;  // full path, path or name hash; 0 = time only
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TimeOffset = 0.0f;  // seconds, consumed when applied
    bool m_FixedDuration = false;
};

struct ControllerInput
{
    float m_SpeedFactor = 1.0f;
    uint64_t m_Reserved[2] = {0, 0};
    uint32_t m_LayerCount = 0;
    OffsetPtr<GotoStateInfo> m_GotoStateInfos;
};

static_assert(sizeof(StateMachineMemory) == 96 && alignof(StateMachineMemory) == 8);
static_assert(offsetof(StateMachineMemory, m_FixedTransition) == 92);
static_assert(sizeof(ControllerMemory) == 48 && alignof(ControllerMemory) == 8);

// More motion sets than this (one per synced layer) cannot come from real data; a stored count
// above it is cut, so a corrupt constant cannot claim gigabytes of per-motion-set state.
inline constexpr uint32_t kMaximumMotionSetCount = 64;
inline uint32_t UsableMotionSetCount(uint32_t stored) { return stored < kMaximumMotionSetCount ? stored : kMaximumMotionSetCount; }

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator);

StateMachineMemory* GetStateMachineMemory(const ControllerMemory& memory, uint32_t index);

// Packs the memory depth first in field order, every link a self-relative offset: the block is
// a ControllerMemory usable in place.
void TransferControllerMemory(const ControllerMemory& memory, BlobWriter& writer);

// A controller instance's memory: separate pieces when fresh, one block once packed or
// restored (and then for good).
struct ControllerMemorySlot
{
    ControllerMemory* memory = nullptr;
    size_t packedSize = 0;
};
// Packs fresh pieces into one block (alignment 16) and destroys the pieces.
void PackControllerMemory(ControllerMemorySlot& slot, memory::Allocator& allocator);
// Takes a recorded memory: in the current block when it fits there, else in a new block.
// The restored memory is marked as played back.
void RestoreControllerMemory(ControllerMemorySlot& slot, const ControllerMemory& recorded, memory::Allocator& allocator);
void ReleaseControllerMemory(ControllerMemorySlot& slot, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra

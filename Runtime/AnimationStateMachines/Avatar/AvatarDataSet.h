#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Human/HumanPose.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"

class BlobWriter;

namespace kinetra
{
namespace animation
{
struct AnimationSet;

// What the Animator hands the avatar evaluation each frame.
struct AvatarInput
{
    float m_DeltaTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_Speed = 1.0f;
    float m_FeetPivotActive = 1.0f;  // scales the pivot drift correction
    bool m_StabilizeFeet = false;  // gates the foot stabilisation
    bool m_NoHumanPoseInput = false;  // the retarget takes the evaluated pose as it is
    bool m_Reserved = false;
    bool m_FootStep = false;  // refreshed each frame from the state machines' per-update flag
};

// The avatar state that lives from frame to frame (and that the recorder stores).
struct alignas(16) AvatarMemory
{
    math::xform m_AvatarX;
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    math::float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

// Per-evaluation scratch of the avatar steps.
struct alignas(16) AvatarWorkspace
{
    SkeletonPose* m_BodySkeletonPose = nullptr;  // of the human's skeleton
    SkeletonPose* m_DefaultBodySkeletonPose = nullptr;  // of the human's skeleton
    SkeletonPose* m_GlobalSkeletonPose = nullptr;  // of the human's skeleton
    void* m_EvaluationState = nullptr;  // filled by the evaluation
    math::xform m_AvatarX;  // the avatar transform after this frame's step
    bool m_HintsFromPose = false;
    bool m_WriteSkeleton = false;
    bool m_WriteTransforms = false;
};

// What the evaluation of one Animator produces.
struct AvatarOutput
{
    ValueArray* m_Values = nullptr;  // set when the animation set is bound
    ValueArrayMask* m_ValuesMask = nullptr;
    SkeletonPose* m_SkeletonPose = nullptr;  // avatar skeleton, humanoid evaluation
    SkeletonPoseAffine* m_GlobalPose = nullptr;  // avatar skeleton, generic evaluation
    MotionOutput* m_MotionOutput = nullptr;
    HumanPose* m_HumanPoseBase = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

static_assert(sizeof(AvatarMemory) == 176 && alignof(AvatarMemory) == 16);
static_assert(offsetof(AvatarMemory, m_SkeletonPoseOutputReady) == 165);

AvatarInput* CreateAvatarInput(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
// The three poses exist only for a human whose skeleton has nodes, on an avatar with a skeleton.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool evaluateAsHuman, bool forceRootMotion,
                                 memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

// Binds an animation set's values to the output: the values and mask of the set's value
// constant with the defaults copied in, and a motion output when the avatar has a human or a
// root motion bone or the set's clips have motion curves.
void BindAvatarOutputToAnimationSet(const AvatarConstant& constant, const AnimationSet& set, const ValueArray* defaults,
                                    AvatarOutput& output, memory::Allocator& allocator);

// Packs the memory as one block of 176 bytes, usable in place.
void TransferAvatarMemory(const AvatarMemory& memory, BlobWriter& writer);
}  // namespace animation
}  // namespace kinetra

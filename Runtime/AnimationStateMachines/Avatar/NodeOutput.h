#pragma once

#include "Runtime/AnimationStateMachines/Human/HumanPose.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

namespace kinetra
{
namespace animation
{
// What one playable node evaluates to.
struct NodeOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValuesMask = nullptr;
    MotionOutput* m_MotionOutput = nullptr;  // root motion or human nodes
    HumanPose* m_HumanPose = nullptr;  // human nodes
    HumanPose* m_HumanPoseBase = nullptr;  // human nodes that keep a second pose
};

NodeOutput* CreateNodeOutput(const ValueArrayConstant* valueConstant, bool rootMotion, bool human, bool skipSecondPose,
                             memory::Allocator& allocator);
void DestroyNodeOutput(NodeOutput* output, memory::Allocator& allocator);
// Values, mask, the motion groups the flags select and, for human nodes, the poses the source
// has and the destination can take.
void CopyNodeOutput(const NodeOutput& source, NodeOutput& destination, bool rootMotion, bool human,
                    const HumanPoseMask& mask);
}  // namespace animation
}  // namespace kinetra

#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

class Object;

namespace kinetra
{
namespace animation
{
// The controller's resolved clips, indexed by a leaf's clip ID.
struct ClipList
{
    Object* const* clips = nullptr;
    uint32_t count = 0;
};
// Length in seconds of clip id of the list; 0 for a missing clip or clip constant.
float GetClipListLength(const ClipList& clips, uint32_t id);

struct BlendTreeInput
{
    const ValueArrayConstant* m_ValueConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeNodeOutput
{
    float m_Weight = 0.0f;
    int32_t m_ClipID = 0;  // -1 ends the list
    float m_TimeScale = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    uint32_t m_PlayableIndex = 0;  // ordinal among all leaves, weightless ones included
};

struct BlendTreeOutput
{
    OffsetPtr<BlendTreeNodeOutput> m_OutputBlendArray;
    uint32_t m_MaxBlendCount = 0;
    float m_Duration = 0.0f;
};

struct BlendTreeWorkspace
{
    uint32_t m_Size = 0;
    OffsetPtr<float> m_NodeWeights;
    OffsetPtr<float> m_ChildWeights;
    OffsetPtr<int32_t> m_ChildIndices;
    OffsetPtr<Vector2f> m_ChildOffsets;  // polar or cartesian offset of each child from the parameter point
};

BlendTreeInput* CreateBlendTreeInput(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t size, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The weighted leaves of the tree for the current parameters, and the weighted duration.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipList& clips);
void GetBlendTreeNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y);
void GetBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x);
void GetBlend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y);
void GetBlend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, Vector2f* scratch, float x,
                                          float y);
void GetBlend2dFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, Vector2f* scratch, float x,
                                        float y);
}  // namespace animation
}  // namespace kinetra

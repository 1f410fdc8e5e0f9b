/*
 * Turns animator parameters into a weighted list of clips. EvaluateBlendTree starts the root at
 * weight 1 and goes through the nodes once in index order, multiplying each branch's weight by the
 * child weights for its blend type, and writes the leaves that end up with weight while room
 * remains. The weight functions work on child data alone and leave parameter lookup to
 * ComputeChildWeights. The workspace arrays are shared by all nodes of an evaluation, so one
 * workspace serves one evaluation at a time.
 */
#include "Runtime/AnimationStateMachines/BlendTrees/BlendTreeEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"

namespace kinetra
{
namespace animation
{
namespace
{
constexpr float kMinusOneOverPi = -0.31830987f;

// Goes from the parameter ID to its entry in the value constant, and from that entry's m_Index to
// the slot among the float values. On failure value is left untouched, so callers must supply
// their own default.
bool FindFloatParameter(const BlendTreeInput& input, uint32_t id, float& value)
{
    const int32_t index = FindValueIndex(input.m_ValueConstant, id);
    if (index < 0 || input.m_Values == nullptr)
        return false;
    const uint32_t slot = input.m_ValueConstant->m_ValueArray[uint32_t(index)].m_Index;
    if (slot >= input.m_Values->m_FloatCount)
        return false;
    value = input.m_Values->m_FloatValues[slot];
    return true;
}

bool IsOrigin(const Vector2f& v) { return v.x == 0.0f && v.y == 0.0f; }

// The pair and neighbour tables of a node with n children, present in full.
bool PairTablesFit(const Blend2dDataConstant& data, uint32_t n)
{
    // The product is taken in 64 bits: for n = 65536 a 32-bit product would wrap to 0 and the
    // tables would appear large enough.
    const uint64_t pairs = uint64_t(n) * n;
    return data.m_ChildPairVectorArray.count >= pairs && data.m_ChildPairAvgMagInvArray.count >= pairs &&
           data.m_ChildNeighborListArray.count >= n && data.m_ChildMagnitudeArray.count >= n;
}

// Gives the share child i keeps against neighbour j: 1 minus the projection of the point's offset
// from i onto the pair vector, in angle and scaled length, over that vector's squared length. With
// a = 1, b = 0 and an angle of 0.25 the result is 0.75. A child at the origin has no angle, so the
// other child's angle to the point then replaces the stored one.
float FreeformDirectionalPairWeight(const Blend2dDataConstant& data, const Vector2f* offsets, uint32_t i, uint32_t j,
                                    uint32_t n, float magnitude, bool parameterAtOrigin)
{
    const uint32_t k = j * n + i;
    float a = data.m_ChildPairVectorArray[k].x;
    const float b = data.m_ChildPairVectorArray[k].y;
    const float s = data.m_ChildPairAvgMagInvArray[k];
    float theta = offsets[i].x;
    if (IsOrigin(data.m_ChildPositionArray[i]))
        a = offsets[j].x;
    else if (IsOrigin(data.m_ChildPositionArray[j]))
        a = offsets[i].x;
    else if (a == 0.0f || parameterAtOrigin)
        theta = a;
    return 1.0f - (a * theta + b * (magnitude - data.m_ChildMagnitudeArray[i]) * s) / (a * a + b * b);
}
}  // namespace

float GetClipListLength(const ClipList& clips, uint32_t id)
{
    if (id >= clips.count || clips.clips[id] == nullptr)
        return 0.0f;
    AnimationRuntimeServices* services = GetAnimationRuntimeServices();
    return services == nullptr ? 0.0f : services->GetClipLength(*clips.clips[id]);
}

// Only the constant's address is kept, so the constant must outlive the input. While m_Values is
// null, parameter lookups fail and branches give their children no weight.
BlendTreeInput* CreateBlendTreeInput(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    BlendTreeInput* input = NewBlobRecord<BlendTreeInput>(allocator);
    if (input != nullptr)
        input->m_ValueConstant = constant;
    return input;
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator) { DeleteBlobRecord(input, allocator); }

// If the record is made but the leaf array is not, the caller gets an output with room for no
// leaves; null means the record itself failed.
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = NewBlobRecord<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    BlendTreeNodeOutput* leaves = nullptr;
    if (capacity != 0)
    {
        leaves = static_cast<BlendTreeNodeOutput*>(allocator.Allocate(sizeof(BlendTreeNodeOutput) * capacity, 4));
        if (leaves != nullptr)
            std::fill(leaves, leaves + capacity, BlendTreeNodeOutput());
    }
    output->m_OutputBlendArray.Set(leaves);
    output->m_MaxBlendCount = leaves == nullptr ? 0 : capacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (!output->m_OutputBlendArray.IsNull())
        allocator.Deallocate(output->m_OutputBlendArray.Get());
    DeleteBlobRecord(output, allocator);
}

// The size must be at least the tree's node count, or EvaluateBlendTree yields no leaves.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t size, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = NewBlobRecord<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr || size == 0)
        return workspace;
    workspace->m_NodeWeights.Set(NewZeroedBlobArray<float>(allocator, size));
    workspace->m_ChildWeights.Set(NewZeroedBlobArray<float>(allocator, size));
    workspace->m_ChildIndices.Set(NewZeroedBlobArray<int32_t>(allocator, size));
    // Not zeroed like the others, since both freeform functions write all n offsets before reading
    // one.
    workspace->m_ChildOffsets.Set(static_cast<Vector2f*>(allocator.Allocate(sizeof(Vector2f) * size, 4)));
    const bool complete = !workspace->m_NodeWeights.IsNull() && !workspace->m_ChildWeights.IsNull() &&
                          !workspace->m_ChildIndices.IsNull() && !workspace->m_ChildOffsets.IsNull();
    // m_Size vouches for all four arrays: after any failed allocation it is 0, so code that
    // compares its counts with it does not touch a null array. Arrays that were allocated stay in
    // the record for DestroyBlendTreeWorkspace.
    workspace->m_Size = complete ? size : 0;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (void* array : {static_cast<void*>(workspace->m_NodeWeights.Get()), static_cast<void*>(workspace->m_ChildWeights.Get()),
                        static_cast<void*>(workspace->m_ChildIndices.Get()), static_cast<void*>(workspace->m_ChildOffsets.Get())})
    {
        if (array != nullptr)
            allocator.Deallocate(array);
    }
    DeleteBlobRecord(workspace, allocator);
}

// Each weight falls linearly to 0 at the neighbouring threshold. With thresholds 0, 1 and 3 and x
// = 1.5 the weights are 0, (1.5 - 3) / (1 - 3) = 0.75 and (1.5 - 1) / (3 - 1) = 0.25. Without
// thresholds nothing is written.
void GetBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x)
{
    const BlobArray<float>& t = data.m_ChildThresholdArray;
    const uint32_t n = t.count;
    if (n == 0)
        return;
    x = std::max(x, t[0]);
    x = std::min(x, t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        if (x >= t[i])
        {
            if (i == n - 1)
                weights[i] = 1.0f;
            else if (x > t[i + 1])
                weights[i] = 0.0f;
            else
                weights[i] = t[i] == t[i + 1] ? 1.0f : (x - t[i + 1]) / (t[i] - t[i + 1]);
        }
        else
        {
            if (i == 0)
                weights[i] = 1.0f;
            else if (x < t[i - 1])
                weights[i] = 0.0f;
            else
                weights[i] = t[i] == t[i - 1] ? 1.0f : (x - t[i - 1]) / (t[i] - t[i - 1]);
        }
    }
}

// Picks the child nearest in angle on each side of the point, writes the point as a mix of those
// two positions, and gives what is left of 1 to a child at the origin or evenly to all. Needs only
// the positions, not the pair tables.
void GetBlend2dSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (weights == nullptr || n == 0)
        return;
    std::fill(weights, weights + n, 0.0f);
    const Vector2f* p = data.m_ChildPositionArray.begin();
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    const Vector2f point(x, y);
    // Without a direction there are no sides to compare: the first child at the origin takes all,
    // or else each gets 1 / n.
    if (IsOrigin(point))
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (IsOrigin(p[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        }
        std::fill(weights, weights + n, 1.0f / float(n));
        return;
    }
    int32_t centre = -1, positive = -1, negative = -1;
    float bestPositive = -100000.0f, bestNegative = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (IsOrigin(p[i]))
        {
            if (centre >= 0)
                return;  // two children at the origin: every weight stays 0
            centre = int32_t(i);
            continue;
        }
        const Vector2f u = p[i] / Magnitude(p[i]);
        const float dot = Dot(u, point);
        // The sign of the cross product tells the side: positive when the point lies
        // counter-clockwise of the child, while 0, the same line, counts with the negative side.
        const float side = u.x * point.y - u.y * point.x;
        if (side > 0.0f)
        {
            if (dot > bestPositive)
            {
                bestPositive = dot;
                positive = int32_t(i);
            }
        }
        else if (dot > bestNegative)
        {
            bestNegative = dot;
            negative = int32_t(i);
        }
    }
    float rest = 1.0f;
    if (positive >= 0 && negative >= 0)
    {
        const Vector2f a = p[positive];
        const Vector2f b = p[negative];
        // Cramer's rule solves point = wa * a + wb * b. For a = (1, 0), b = (0, 1) and point (0.5,
        // 0.25), wa is 0.5, wb is 0.25 and rest is 0.25; with these two children alone the final
        // weights are 0.625 and 0.375.
        const float det = a.x * b.y - a.y * b.x;
        float wa = (b.y * point.x - b.x * point.y) / det;
        float wb = (a.x * point.y - a.y * point.x) / det;
        rest = 1.0f - wa - wb;
        if (rest < 0.0f)
        {
            // Beyond the line between the two children the pair is scaled to sum to 1: 2 and 1
            // become 2/3 and 1/3.
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
            rest = 0.0f;
        }
        else if (rest > 1.0f)
        {
            wa = wb = 0.0f;
            rest = 1.0f;
        }
        weights[positive] = wa;
        weights[negative] = wb;
    }
    if (centre >= 0)
    {
        weights[centre] = rest;
    }
    else
    {
        // Adds rather than assigns, so the pair keeps its weights; this relies on the zero fill
        // above. When one side had no child, rest is still 1 and all get equal shares.
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += rest / float(n);
    }
}

// Records each child's angle to the point and difference in length, then takes the smallest pair
// weight over its neighbours and normalises. The weights stay unwritten when the tables are short,
// and offsets needs room for n entries.
void GetBlend2dFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, Vector2f* offsets, float x,
                                          float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (weights == nullptr || n == 0 || !PairTablesFit(data, n))
        return;
    const Vector2f point(x, y);
    const float magnitude = Magnitude(point);
    const bool parameterAtOrigin = IsOrigin(point);
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f& p = data.m_ChildPositionArray[i];
        float angle = 0.0f;
        if (!parameterAtOrigin && !IsOrigin(p))
        {
            // Rounding can carry the quotient just past 1 or -1, where acos gives NaN.
            const float cosine = std::clamp(Dot(p, point) / (magnitude * Magnitude(p)), -1.0f, 1.0f);
            angle = std::acos(cosine);
            if (p.x * point.y - p.y * point.x < 0.0f)
                angle = -angle;
        }
        offsets[i] = Vector2f(angle, magnitude - data.m_ChildMagnitudeArray[i]);
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Starts at 1 for a child in the point's direction and falls to 0 for one opposite; a
        // quarter turn gives 0.5.
        float w = 1.0f + std::fabs(offsets[i].x) * kMinusOneOverPi;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j >= n)
                continue;
            const float pairWeight = FreeformDirectionalPairWeight(data, offsets, i, j, n, magnitude, parameterAtOrigin);
            if (pairWeight <= 0.0f)
            {
                w = 0.0f;
                break;
            }
            w = std::min(w, pairWeight);
        }
        weights[i] = w;
        sum += w;
    }
    // If no child has weight, equal shares replace a division by 0.
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = sum > 0.0f ? weights[i] / sum : 1.0f / float(n);
}

// Works as the directional form does but with plain offsets in the plane: each pair weight is 1
// minus the offset's dot product with the pair vector times the stored factor. Offset (0.25, 0),
// vector (1, 0) and factor 1 give 0.75.
void GetBlend2dFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, Vector2f* offsets, float x,
                                        float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (weights == nullptr || n == 0 || !PairTablesFit(data, n))
        return;
    const Vector2f point(x, y);
    for (uint32_t i = 0; i < n; ++i)
        offsets[i] = point - data.m_ChildPositionArray[i];
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        float w = 1.0f;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j == i || j >= n)
                continue;
            const uint32_t k = j * n + i;
            const float pairWeight = 1.0f - Dot(offsets[i], data.m_ChildPairVectorArray[k]) * data.m_ChildPairAvgMagInvArray[k];
            if (pairWeight < 0.0f)
            {
                w = 0.0f;
                break;
            }
            w = std::min(w, pairWeight);
        }
        weights[i] = w;
        sum += w;
    }
    // Weights that sum to 0 have no normalisation of their own: equal shares then.
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = sum > 0.0f ? weights[i] * (1.0f / sum) : 1.0f / float(n);
}

// Takes the child count from the type's own data and computes nothing when that exceeds the
// workspace. In that case, and for unknown types, childWeights keeps what the caller put there, so
// it must be filled first, as EvaluateBlendTree does.
void GetBlendTreeNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y)
{
    Vector2f* offsets = workspace.m_ChildOffsets.Get();
    const uint32_t room = workspace.m_Size;
    switch (node.m_BlendType)
    {
        case kBlend1d:
            if (!node.m_Blend1dData.IsNull() && node.m_Blend1dData->m_ChildThresholdArray.count <= room)
                GetBlend1dWeights(*node.m_Blend1dData, childWeights, x);
            break;
        case kBlend2dSimpleDirectional:
        case kBlend2dFreeformDirectional:
        case kBlend2dFreeformCartesian:
        {
            if (node.m_Blend2dData.IsNull() || node.m_Blend2dData->m_ChildPositionArray.count > room)
                break;
            const Blend2dDataConstant& data = *node.m_Blend2dData;
            if (node.m_BlendType == kBlend2dSimpleDirectional)
                GetBlend2dSimpleDirectionalWeights(data, childWeights, x, y);
            else if (node.m_BlendType == kBlend2dFreeformDirectional)
                GetBlend2dFreeformDirectionalWeights(data, childWeights, offsets, x, y);
            else
                GetBlend2dFreeformCartesianWeights(data, childWeights, offsets, x, y);
            break;
        }
        case kBlendDirect:
            if (!node.m_BlendDirectData.IsNull())
            {
                // Direct weights come from parameters this function does not receive, so it only
                // clears them; ComputeChildWeights handles that type itself.
                const uint32_t count = std::min(node.m_BlendDirectData->m_ChildBlendEventIDArray.count, room);
                std::fill(childWeights, childWeights + count, 0.0f);
            }
            break;
        default:
            break;
    }
}

namespace
{
void ComputeChildWeights(const BlendTreeNodeConstant& node, const BlendTreeInput& input, BlendTreeWorkspace& workspace,
                         float* childWeights)
{
    if (node.m_BlendType == kBlendDirect)
    {
        if (node.m_BlendDirectData.IsNull())
            return;
        const BlendDirectDataConstant& direct = *node.m_BlendDirectData;
        const uint32_t count = std::min(direct.m_ChildBlendEventIDArray.count, workspace.m_Size);
        float total = 0.0f;
        for (uint32_t k = 0; k < count; ++k)
        {
            float value = 0.0f;
            const uint32_t id = direct.m_ChildBlendEventIDArray[k];
            if (id != kNoBlendParameter && !FindFloatParameter(input, id, value))
                value = 0.0f;
            childWeights[k] = std::max(value, 0.0f);
            total += value;
        }
        // Values 1 and 3 become 0.25 and 0.75 when normalising is on; a total of 1 or less is kept
        // as it is.
        if (total > 1.0f && direct.m_NormalizedBlendValues)
        {
            for (uint32_t k = 0; k < count; ++k)
                childWeights[k] /= total;
        }
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (!FindFloatParameter(input, node.m_BlendEventID, x))
        return;
    // A 1D node has no use for the second parameter, so a missing one must not cost it its
    // weights.
    if (node.m_BlendType != kBlend1d && !FindFloatParameter(input, node.m_BlendEventYID, y))
        return;
    GetBlendTreeNodeWeights(node, workspace, childWeights, x, y);
}
}  // namespace

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipList& clips)
{
    BlendTreeNodeOutput* leaves = output.m_OutputBlendArray.Get();
    // Marks every slot unused; the other fields keep old values, so a reader must check m_ClipID
    // before using them.
    for (uint32_t i = 0; i < output.m_MaxBlendCount; ++i)
        leaves[i].m_ClipID = -1;
    output.m_Duration = 0.0f;
    const uint32_t nodes = tree.m_NodeArray.count;
    float* weights = workspace.m_NodeWeights.Get();
    float* childWeights = workspace.m_ChildWeights.Get();
    if (nodes > workspace.m_Size || nodes == 0)
    {
        output.m_Duration = 1.0f;
        return;
    }
    // Nodes no parent reaches keep weight 0 rather than a previous evaluation's.
    std::fill(weights, weights + nodes, 0.0f);
    weights[0] = 1.0f;
    float sum = 0.0f;
    uint32_t leafCount = 0;
    uint32_t used = 0;
    for (uint32_t i = 0; i < nodes; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            continue;
        if (node->IsLeaf())
        {
            if (weights[i] > 0.0f && used < output.m_MaxBlendCount)
            {
                // Output slots are filled without gaps, while m_PlayableIndex counts all leaves,
                // also those without weight: if the first of three leaves has weight 0, the second
                // goes to slot 0 with index 1.
                BlendTreeNodeOutput& leaf = leaves[used++];
                leaf.m_Weight = weights[i];
                leaf.m_ClipID = int32_t(node->m_ClipID);
                leaf.m_TimeScale = node->m_Duration == 0.0f ? 1.0f : 1.0f / node->m_Duration;
                leaf.m_Mirror = node->m_Mirror;
                leaf.m_CycleOffset = node->m_CycleOffset;
                leaf.m_PlayableIndex = leafCount;
                output.m_Duration += std::fabs(GetClipListLength(clips, node->m_ClipID) * node->m_Duration) * weights[i];
                sum += weights[i];
            }
            ++leafCount;
            continue;
        }
        const uint32_t children = std::min(node->m_ChildIndices.count, workspace.m_Size);
        if (children == 0)
            continue;
        // A parameter that is not found leaves the children without weight.
        std::fill(childWeights, childWeights + workspace.m_Size, 0.0f);
        ComputeChildWeights(*node, input, workspace, childWeights);
        for (uint32_t k = 0; k < children; ++k)
        {
            const uint32_t child = node->m_ChildIndices[k];
            if (child < nodes)
                weights[child] = childWeights[k] * weights[i];
        }
    }
    // Leaves that cover less than the full weight are scaled up: clip lengths 2 and 4 with node
    // durations of 1 and weights of 0.25 add up to 1.5, and 1.5 / 0.5 gives 3.
    if (sum == 0.0f)
        output.m_Duration = 1.0f;
    else if (sum < 1.0f)
        output.m_Duration /= sum;
}
}  // namespace animation
}  // namespace kinetra

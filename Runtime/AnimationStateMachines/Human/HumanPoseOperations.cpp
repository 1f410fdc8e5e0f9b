/*
 * Combines, copies, resets and mirrors humanoid poses. Two shared helpers do most of the walking:
 * an index over the root and goal transforms, and a visitor that applies a scalar function to the
 * muscle, finger and translation values. The masked operations turn the same indices into mask
 * bits, so index order and bit layout must change together. A weighted sum needs a fixed sequence:
 * HumanPoseZero, HumanPoseAccumulate for each input, then HumanPoseAccumulateFinish with the sum
 * of the weights. No state is kept between calls.
 */
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <utility>

namespace kinetra
{
namespace animation
{
using math::float4;
using math::xform;

namespace
{
constexpr uint32_t kPoseXformCount = 1 + kHumanGoalCount;

// The root, then the goals in order.
xform& PoseXform(HumanPose& pose, uint32_t i) { return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X; }
const xform& PoseXform(const HumanPose& pose, uint32_t i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X;
}
// Must follow the order of PoseXform: index 0 gives bit 0, index 1 gives bit 53 and index 4 gives
// bit 56.
uint32_t PoseXformBit(uint32_t i) { return i == 0 ? kMaskRootBit : kMaskFirstGoalBit + (i - 1); }

HandPose& PoseHand(HumanPose& pose, uint32_t hand) { return hand == 0 ? pose.m_LeftHandPose : pose.m_RightHandPose; }
const HandPose& PoseHand(const HumanPose& pose, uint32_t hand)
{
    return hand == 0 ? pose.m_LeftHandPose : pose.m_RightHandPose;
}
uint32_t PoseHandBit(uint32_t hand) { return hand == 0 ? kMaskLeftHandBit : kMaskRightHandBit; }

const xform kIdentityXform;

void ClearValues(HumanPose& pose)
{
    std::fill(std::begin(pose.m_DoFArray), std::end(pose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_LeftHandPose.m_DoFArray), std::end(pose.m_LeftHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_RightHandPose.m_DoFArray), std::end(pose.m_RightHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_TDoFArray), std::end(pose.m_TDoFArray), float4());
}

// Applies scalar(destination value, source value) to every muscle and finger value and lane-wise
// to every translation value whose part the mask selects (all parts without a mask).
template <class ValueOperation>
void ForEachSelectedValue(HumanPose& pose, const HumanPose& other, const HumanPoseMask* mask, ValueOperation operation)
{
    // Each result depends only on the two values at the same index, so pose and other may be the
    // same object. HumanPoseWeight relies on this when it works in place.
    for (uint32_t i = 0; i < kHumanMuscleCount; ++i)
    {
        if (mask == nullptr || mask->Test(kMaskFirstMuscleBit + i))
            pose.m_DoFArray[i] = operation(pose.m_DoFArray[i], other.m_DoFArray[i]);
    }
    for (uint32_t hand = 0; hand < 2; ++hand)
    {
        if (mask != nullptr && !mask->Test(PoseHandBit(hand)))
            continue;
        float* values = PoseHand(pose, hand).m_DoFArray;
        const float* otherValues = PoseHand(other, hand).m_DoFArray;
        for (uint32_t i = 0; i < kHandDoFCount; ++i)
            values[i] = operation(values[i], otherValues[i]);
    }
    for (uint32_t i = 0; i < kHumanTDoFCount; ++i)
    {
        if (mask != nullptr && !mask->Test(kMaskFirstTDoFBit + i))
            continue;
        float4& t = pose.m_TDoFArray[i];
        const float4& o = other.m_TDoFArray[i];
        t = float4(operation(t.x, o.x), operation(t.y, o.y), operation(t.z, o.z), operation(t.w, o.w));
    }
}

// The masked copy and reset: selected parts take the source's (or stay), the others are reset.
void CopyOrResetParts(HumanPose& destination, const HumanPose* source, const HumanPoseMask& mask)
{
    // Each part has three cases: a clear bit resets it, a set bit with a source copies it, and a
    // set bit without a source leaves it alone. HumanPoseResetMasked uses the last case.
    for (uint32_t i = 0; i < kHumanMuscleCount; ++i)
    {
        if (!mask.Test(kMaskFirstMuscleBit + i))
            destination.m_DoFArray[i] = 0.0f;
        else if (source != nullptr)
            destination.m_DoFArray[i] = source->m_DoFArray[i];
    }
    for (uint32_t hand = 0; hand < 2; ++hand)
    {
        HandPose& handPose = PoseHand(destination, hand);
        if (!mask.Test(PoseHandBit(hand)))
            std::fill(std::begin(handPose.m_DoFArray), std::end(handPose.m_DoFArray), 0.0f);
        else if (source != nullptr)
            HandPoseCopyDoF(PoseHand(*source, hand), handPose);
    }
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        if (!mask.Test(PoseXformBit(i)))
            PoseXform(destination, i) = kIdentityXform;
        else if (source != nullptr)
            PoseXform(destination, i) = PoseXform(*source, i);
    }
    for (uint32_t i = 0; i < kHumanTDoFCount; ++i)
    {
        if (!mask.Test(kMaskFirstTDoFBit + i))
            destination.m_TDoFArray[i] = float4();
        else if (source != nullptr)
            destination.m_TDoFArray[i] = source->m_TDoFArray[i];
    }
}

// Reflects a rotation across the x = 0 plane.
float4 MirrorRotation(const float4& q) { return float4(q.x, -q.y, -q.z, q.w); }

float4 LerpVector(const float4& a, const float4& b, float weight) { return a + weight * (b - a); }

// The two ranges must not overlap and must both fit inside the array.
template <class T, size_t N>
void SwapRanges(T (&values)[N], uint32_t first, uint32_t second, uint32_t count)
{
    std::swap_ranges(values + first, values + first + count, values + second);
}
}  // namespace

void HumanPoseInit(HumanPose& pose) { pose = HumanPose(); }

void HandPoseInit(HandPose& pose) { pose = HandPose(); }

void HandPoseCopyDoF(const HandPose& source, HandPose& destination)
{
    std::memcpy(destination.m_DoFArray, source.m_DoFArray, sizeof(destination.m_DoFArray));
}

void HumanPoseClear(HumanPose& pose)
{
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
        PoseXform(pose, i) = kIdentityXform;
    ClearValues(pose);
}

void HumanPoseZero(HumanPose& pose)
{
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        // The zero rotation is the empty start of a sum, not a usable rotation. Starting from
        // identity would mix an extra, unweighted input into the result.
        xform& x = PoseXform(pose, i);
        x.t = float4();
        x.q = float4();
        x.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    ClearValues(pose);
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, uint32_t flags)
{
    std::memcpy(destination.m_DoFArray, source.m_DoFArray, sizeof(destination.m_DoFArray));
    HandPoseCopyDoF(source.m_LeftHandPose, destination.m_LeftHandPose);
    HandPoseCopyDoF(source.m_RightHandPose, destination.m_RightHandPose);
    std::copy(std::begin(source.m_TDoFArray), std::end(source.m_TDoFArray), std::begin(destination.m_TDoFArray));
    // Callers that have already written the transforms of destination set bit 0, so that this copy
    // does not overwrite them.
    if ((flags & 1u) != 0)
        return;
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
        PoseXform(destination, i) = PoseXform(source, i);
}

void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (HumanPoseMaskIsFull(mask))
        HumanPoseCopy(destination, source, 0);
    else
        CopyOrResetParts(destination, &source, mask);
}

void HumanPoseResetMasked(HumanPose& pose, const HumanPoseMask& mask) { CopyOrResetParts(pose, nullptr, mask); }

void HumanPoseAdd(HumanPose& result, const HumanPose& a, const HumanPose& b)
{
    // Result must not be b: the copy below would replace b's values before they are added, giving
    // a + a. Working in place on a is fine, because each transform is built from the same index
    // only.
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
        PoseXform(result, i) = math::XformMultiply(PoseXform(a, i), PoseXform(b, i));
    if (&result != &a)
        HumanPoseCopy(result, a, 1);
    ForEachSelectedValue(result, b, nullptr, [](float x, float y) { return x + y; });
}

void HumanPoseSub(HumanPose& result, const HumanPose& a, const HumanPose& b)
{
    // The base comes first, so b is the frame in which a is expressed. As in HumanPoseAdd, result
    // must not be b.
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
        PoseXform(result, i) = math::XformRelative(PoseXform(b, i), PoseXform(a, i));
    if (&result != &a)
        HumanPoseCopy(result, a, 1);
    ForEachSelectedValue(result, b, nullptr, [](float x, float y) { return x - y; });
}

void HumanPoseWeight(HumanPose& result, const HumanPose& a, float weight)
{
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        const xform& source = PoseXform(a, i);
        xform& x = PoseXform(result, i);
        x.t = weight * source.t;
        // Scaling the angle keeps a proper rotation: at weight 0.5 a 40 degree turn becomes 20
        // degrees about the same axis.
        x.q = math::QuaternionScaleAngle(source.q, weight);
        x.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (&result != &a)
        HumanPoseCopy(result, a, 1);
    ForEachSelectedValue(result, a, nullptr, [weight](float, float y) { return weight * y; });
}

void HumanPoseMirror(HumanPose& pose)
{
    // The first 18 muscles have no partner on the other side: they stay in place and change sign
    // where the table holds -1.
    static constexpr float kCentralMuscleSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (uint32_t i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kCentralMuscleSigns[i];
    // Side muscles trade places and keep their sign: 18-25 with 26-33, then 34-42 with 43-51. With
    // the 18 above this covers all 52.
    SwapRanges(pose.m_DoFArray, 18, 26, 8);
    SwapRanges(pose.m_DoFArray, 34, 43, 9);
    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);

    std::swap(pose.m_GoalArray[kLeftFootGoal].m_X, pose.m_GoalArray[kRightFootGoal].m_X);
    std::swap(pose.m_GoalArray[kLeftHandGoal].m_X, pose.m_GoalArray[kRightHandGoal].m_X);
    for (uint32_t g = 0; g < kHumanGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        // The limbs' own frames differ from the body's: a half turn brings the mirrored goal
        // back into the limb frame of the other side.
        const float4 limbFrame = g < kLeftHandGoal ? float4(0.0f, 1.0f, 0.0f, 0.0f) : float4(0.0f, 0.0f, 1.0f, 0.0f);
        x.t.x = -x.t.x;
        // Multiplying on the right applies the half turn in the goal's own frame. An identity foot
        // goal becomes (0, 1, 0, 0); mirrored again it is (0, -1, 0, 0) times (0, 1, 0, 0), which
        // is identity.
        x.q = math::QuaternionNormalize(math::QuaternionMultiply(MirrorRotation(x.q), limbFrame));
    }
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    // Turns about x survive the reflection, turns about y and z reverse: 30 degrees about y
    // becomes -30. Only signs change, so the length needs no correction.
    pose.m_RootX.q = MirrorRotation(pose.m_RootX.q);
    for (float4& t : pose.m_TDoFArray)
        t.x = -t.x;
    // Entries 0 to 2 only change the sign of x; the pairs 3 and 4, and 5 and 6, also trade places.
    std::swap(pose.m_TDoFArray[3], pose.m_TDoFArray[4]);
    std::swap(pose.m_TDoFArray[5], pose.m_TDoFArray[6]);
}

void HumanPoseAccumulate(HumanPose& accumulator, const HumanPose& a, float weight)
{
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        xform& x = PoseXform(accumulator, i);
        const xform& source = PoseXform(a, i);
        x.t = x.t + weight * source.t;
        // A quaternion and its negative are the same rotation but would cancel in a sum, hence the
        // alignment. The sum stays unnormalised so that earlier inputs keep their share of the
        // weight.
        x.q = x.q + weight * math::QuaternionAlignHemisphere(x.q, source.q);
    }
    ForEachSelectedValue(accumulator, a, nullptr, [weight](float x, float y) { return x + weight * y; });
}

void HumanPoseAccumulateFinish(HumanPose& accumulator, float weightSum)
{
    // A weight sum of 0.25 leaves 0.75 of identity, which only has a w part, to add. A sum above 1
    // adds nothing. The clamp lets NaN through, so it is tested below.
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        float4& q = PoseXform(accumulator, i).q;
        q.w += std::isnan(missing) ? 0.0f : missing;
        // Inputs that cancel out (or no input at all with a weight sum of 1) leave no rotation
        // to normalise: the identity stands in rather than a non-finite quaternion.
        const float length = math::Dot4(q, q);
        q = length > 0.0f && std::isfinite(length) ? math::QuaternionNormalize(q) : math::QuaternionIdentity();
    }
}

void HumanPoseBlendMasked(HumanPose& pose, const HumanPose& b, const HumanPoseMask& mask, float weight)
{
    // The negated comparison makes NaN return here too.
    if (!(weight > 0.0f))
        return;
    // From weight 1 on, b is taken exactly, so a larger weight cannot overshoot. At 0.25 an old
    // value of 2 and a target of 6 give 0.75 * 2 + 0.25 * 6 = 3.
    const bool full = weight >= 1.0f;
    ForEachSelectedValue(pose, b, &mask,
                         [full, weight](float x, float y) { return full ? y : (1.0f - weight) * x + weight * y; });
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        if (!mask.Test(PoseXformBit(i)))
            continue;
        xform& x = PoseXform(pose, i);
        const xform& target = PoseXform(b, i);
        if (full)
        {
            x = target;
            continue;
        }
        x.t = LerpVector(x.t, target.t, weight);
        x.s = LerpVector(x.s, target.s, weight);
        x.q = math::QuaternionNlerp(x.q, target.q, weight);
    }
}

void HumanPoseAddMasked(HumanPose& pose, const HumanPose& b, const HumanPoseMask& mask, float weight)
{
    if (!(weight > 0.0f))
        return;
    ForEachSelectedValue(pose, b, &mask, [weight](float x, float y) { return x + weight * y; });
    for (uint32_t i = 0; i < kPoseXformCount; ++i)
    {
        if (!mask.Test(PoseXformBit(i)))
            continue;
        xform& x = PoseXform(pose, i);
        const xform& delta = PoseXform(b, i);
        // The offset is scaled and rotated by the pose's own transform, so this must run before
        // the rotation changes on the next line. With scale 2, weight 0.5 and no rotation, a delta
        // of (1, 0, 0) moves x by 1. The delta's scale is not used.
        x.t = x.t + math::QuaternionRotate(x.q, weight * delta.t * x.s);
        x.q = math::QuaternionNormalize(math::QuaternionMultiply(x.q, math::QuaternionScaleAngle(delta.q, weight)));
    }
}
}  // namespace animation
}  // namespace kinetra

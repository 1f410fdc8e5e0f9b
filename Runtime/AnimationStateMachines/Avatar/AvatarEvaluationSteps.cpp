/*
 * Turns the sampled curves of a clip into an avatar's value arrays, and moves data between those
 * arrays and skeleton poses. Binding maps say which curve feeds a value; a value whose curves are
 * missing or not fully sampled falls back to its default, and the mask records which values were
 * animated. The same maps pick a clip's stored start, stop and reference values for the values the
 * mask selects. Node bindings then link positions, rotations and scales to skeleton nodes, for a
 * whole pose or for a chain walked from a node towards the root. The last step advances the avatar
 * transform by the frame's root motion.
 */
#include "Runtime/AnimationStateMachines/Avatar/AvatarEvaluationSteps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/AnimationStateMachines/Math/SineCosineLanes.h"
#include "Runtime/AnimationStateMachines/Motion/MotionOutput.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
// Degrees to radians and the halving in one factor: 90 degrees become about 0.785, the half angle
// a quaternion needs.
constexpr float kHalfDegreesToRadians = 0.5f * 0.017453292f;

// A binding map with the values it covers (none without entries).
struct CurveMap
{
    // Indexed by value; a negative entry means that no curve drives the value.
    const int16_t* entries;
    uint32_t count;
};
inline CurveMap MapOf(const int16_t* entries, uint32_t count)
{
    // A missing map gets count 0, so the range test in SampledCurve also covers the null pointer.
    return CurveMap{entries, entries == nullptr ? 0u : count};
}

// The first curve of a value that needs `width` consecutive curves, when all of them were
// sampled; -1 otherwise.
inline int32_t SampledCurve(CurveMap map, uint32_t value, uint32_t width, uint32_t sampledCount)
{
    if (value >= map.count)
        return -1;
    const int32_t curve = map.entries[value];
    // The whole run must lie in the samples: curve 5 with width 3 needs at least 8 of them, and
    // with 7 the value counts as not sampled rather than partly read.
    if (curve < 0 || uint32_t(curve) + width > sampledCount)
        return -1;
    return curve;
}

// From the sines and cosines of the three half angles.
inline float4 QuaternionFromEulerHalves(const float* sines, const float* cosines, uint32_t order)
{
    // With order 0 and 90 degrees about x alone, sx and cx are 0.707, the other sines 0 and
    // cosines 1. Then a is (0.707, 0, 0, 0.707), b is zero, and the result is a.
    const float sx = sines[0], cx = cosines[0];
    const float sy = sines[1], cy = cosines[1];
    const float sz = sines[2], cz = cosines[2];
    // q = S1 (.) a + S2 (.) b, with the sign vectors (S1; S2) of the rotation order folded into
    // the sums: 0 (1, 1, 1, 1; -1, 1, -1, 1), 1 (1, 1, 1, 1; 1, 1, -1, -1), 2 (1, -1, 1, 1;
    // -1, 1, 1, 1), 3 (1, 1, 1, 1; -1, 1, 1, -1), 4 (1, -1, 1, 1; 1, 1, -1, 1),
    // 5 (1, -1, 1, 1; 1, 1, 1, -1). Order 0 applies x, then y, then z.
    const float4 a(cy * sx * cz, cy * sx * sz, cy * cx * sz, cy * cx * cz);
    const float4 b(sy * cx * sz, sy * cx * cz, sy * sx * cz, sy * sx * sz);
    // An order outside 1 to 5 is handled as order 0.
    switch (order)
    {
        case 1: return float4(a.x + b.x, a.y + b.y, a.z - b.z, a.w - b.w);
        case 2: return float4(a.x - b.x, b.y - a.y, a.z + b.z, a.w + b.w);
        case 3: return float4(a.x - b.x, a.y + b.y, a.z + b.z, a.w - b.w);
        case 4: return float4(a.x + b.x, b.y - a.y, a.z - b.z, a.w + b.w);
        case 5: return float4(a.x + b.x, b.y - a.y, a.z + b.z, a.w - b.w);
        default: return float4(a.x - b.x, a.y + b.y, a.z - b.z, a.w + b.w);
    }
}

// One section of values: raw pointers taken once and passed by value, since the mask's byte
// stores could otherwise alias every link and count the loop reads.
template <class T>
struct SectionView
{
    // Invariant set up by ViewOf: defaulted and flagged never exceed count, and each is 0 when its
    // array is null, so the two methods need no pointer tests.
    T* values;
    uint32_t count;
    const T* defaults;
    uint32_t defaulted;  // values below this have a default
    bool* mask;
    uint32_t flagged;  // values below this have a mask flag

    // A value beyond the defaults keeps what it held, yet its flag is still written. With
    // markDefaults false this also clears a flag left from an earlier evaluation.
    void TakeDefault(uint32_t i, bool markDefaults) const
    {
        if (i < defaulted)
            values[i] = defaults[i];
        if (i < flagged)
            mask[i] = markDefaults;
    }
    void MarkAnimated(uint32_t i) const
    {
        if (i < flagged)
            mask[i] = true;
    }
};

// The section of values, defaults and mask that the two member links name.
template <class T, class Values, class Mask>
SectionView<T> ViewOf(ValueArray& values, const ValueArray& defaults, ValueArrayMask& mask, uint32_t Values::*count,
                      OffsetPtr<T> Values::*link, uint32_t Mask::*maskCount, OffsetPtr<bool> Mask::*maskLink)
{
    // The three arrays may differ in length. With 10 values, 8 defaults and no mask, count is 10,
    // defaulted 8 and flagged 0.
    T* elements = (values.*link).Get();
    const uint32_t elementCount = elements == nullptr ? 0u : values.*count;
    const T* defaultValues = (defaults.*link).Get();
    bool* flags = (mask.*maskLink).Get();
    return SectionView<T>{elements,      elementCount,
                          defaultValues, defaultValues == nullptr ? 0u : std::min(elementCount, defaults.*count),
                          flags,         flags == nullptr ? 0u : std::min(elementCount, mask.*maskCount)};
}

// The int32 that entry `index` of the table holds, when index is a whole entry of it.
bool ReadIntegerEntry(const ClipBindings& bindings, float sample, int32_t stride, int32_t& entry)
{
    // The comparisons are written negated so that a NaN sample fails them too. The range is tested
    // before the conversion, because converting a negative or oversized float to an integer is
    // undefined.
    if (bindings.m_IntegerTable == nullptr || stride < int32_t(sizeof(int32_t)) || !(sample >= 0.0f) ||
        !(sample < float(bindings.m_IntegerTableCount)))
        return false;
    // The fraction is dropped: a sample of 2.7 selects entry 2, which with a stride of 8 starts at
    // m_IntegerTable + 16.
    const uint64_t index = uint64_t(sample);
    // Copied bytewise, so an entry need not be aligned for an int32. A stride above 4 is allowed;
    // only the leading int32 of the entry is read.
    std::memcpy(&entry, bindings.m_IntegerTable + index * uint64_t(stride), sizeof(entry));
    return true;
}

// Vectors of three curves: positions (w 0) and scales (w 1).
void Vector3sFromClip(SectionView<float4> view, CurveMap map, const float* samples, uint32_t sampledCount, float w,
                      bool markDefaults)
{
    for (uint32_t i = 0; i < view.count; ++i)
    {
        // One missing component sends the whole vector to its default; sampled and default
        // components are never mixed.
        const int32_t k = SampledCurve(map, i, 3, sampledCount);
        if (k < 0)
        {
            view.TakeDefault(i, markDefaults);
            continue;
        }
        view.values[i] = float4(samples[k], samples[k + 1], samples[k + 2], w);
        view.MarkAnimated(i);
    }
}

// Rotations in runs of at most this many: the Euler conversions of a run go through loops of
// their own, the sines and cosines of all its half angles four lanes at a time.
constexpr uint32_t kEulerRun = 64;

// A rotation waiting for conversion: its index in the section and the first of its three Euler
// curves.
struct EulerValue
{
    uint32_t value;
    int32_t curve;
};

// Works in two passes per run: the first settles quaternion curves and defaults and collects the
// Euler rotations, the second converts the collected ones together. The buffers are on the stack
// and reused from run to run.
void QuaternionsFromClip(SectionView<float4> view, const ClipBindings& bindings, const float* samples,
                         uint32_t sampledCount, bool markDefaults)
{
    const CurveMap quaternionMap = MapOf(bindings.m_QuaternionMap, bindings.m_QuaternionCount);
    // The Euler map is parallel to the quaternion map, so it shares that map's count.
    const CurveMap eulerMap = MapOf(bindings.m_EulerMap, bindings.m_QuaternionCount);
    const uint8_t* orders = bindings.m_RotationOrderMap;
    EulerValue euler[kEulerRun];
    // Three half angles a rotation, rounded up to whole lanes of four.
    alignas(16) float halves[3 * kEulerRun + 4];
    alignas(16) float sines[3 * kEulerRun + 4];
    alignas(16) float cosines[3 * kEulerRun + 4];
    for (uint32_t first = 0; first < view.count; first += kEulerRun)
    {
        const uint32_t last = std::min(view.count, first + kEulerRun);
        uint32_t eulerCount = 0;
        for (uint32_t i = first; i < last; ++i)
        {
            // Quaternion curves win over Euler curves when a value has both. Their samples are
            // stored as they come, without normalising.
            const int32_t k = SampledCurve(quaternionMap, i, 4, sampledCount);
            if (k >= 0)
            {
                view.values[i] = float4(samples[k], samples[k + 1], samples[k + 2], samples[k + 3]);
                view.MarkAnimated(i);
                continue;
            }
            const int32_t e = SampledCurve(eulerMap, i, 3, sampledCount);
            if (e < 0)
            {
                view.TakeDefault(i, markDefaults);
                continue;
            }
            // The flag is set now but the value itself is only written at the end of the run, so
            // nothing in between may read it.
            euler[eulerCount++] = EulerValue{i, e};
            view.MarkAnimated(i);
        }
        // The half angles of the run first, so that their sines and cosines come four at a time.
        for (uint32_t n = 0; n < eulerCount; ++n)
            for (uint32_t axis = 0; axis < 3; ++axis)
                halves[3 * n + axis] = samples[euler[n].curve + int32_t(axis)] * kHalfDegreesToRadians;
        // Fills the last group of four with defined angles. Five rotations give 15 half angles, so
        // only index 15 is padded; a full run gives 192 and needs none.
        for (uint32_t pad = 3 * eulerCount; pad % 4 != 0; ++pad)
            halves[pad] = 0.0f;
        math::SineCosineOfAngles(halves, 3 * eulerCount, sines, cosines);
        float4* values = view.values;
        for (uint32_t n = 0; n < eulerCount; ++n)
        {
            const EulerValue entry = euler[n];
            // Without an order map, order 0 applies. The map needs m_QuaternionCount entries,
            // since a value only gets here if it lies below that count in the Euler map.
            values[entry.value] =
                QuaternionFromEulerHalves(sines + 3 * n, cosines + 3 * n, orders == nullptr ? 0 : orders[entry.value]);
        }
    }
}

// Floats take one curve each and are copied without conversion.
void FloatsFromClip(SectionView<float> view, const ClipBindings& bindings, const float* samples, uint32_t sampledCount,
                    bool markDefaults)
{
    const CurveMap map = MapOf(bindings.m_FloatMap, bindings.m_FloatCount);
    for (uint32_t i = 0; i < view.count; ++i)
    {
        const int32_t k = SampledCurve(map, i, 1, sampledCount);
        if (k < 0)
        {
            view.TakeDefault(i, markDefaults);
            continue;
        }
        view.values[i] = samples[k];
        view.MarkAnimated(i);
    }
}

// Integer curves do not carry the integer itself: the sample is an index into the clip's integer
// table.
void IntegersFromClip(SectionView<int32_t> view, const ClipBindings& bindings, const float* samples,
                      uint32_t sampledCount, int32_t integerStride, bool markDefaults)
{
    const CurveMap map = MapOf(bindings.m_IntMap, bindings.m_IntCount);
    for (uint32_t i = 0; i < view.count; ++i)
    {
        const int32_t k = SampledCurve(map, i, 1, sampledCount);
        int32_t entry = 0;
        // A sampled curve whose index falls outside the table is treated like a missing curve, so
        // the value gets its default and is not marked as animated.
        if (k < 0 || !ReadIntegerEntry(bindings, samples[k], integerStride, entry))
        {
            view.TakeDefault(i, markDefaults);
            continue;
        }
        view.values[i] = entry;
        view.MarkAnimated(i);
    }
}

// The stored boundary entries of a value's curves: start, stop and reference.
struct BoundaryLanes
{
    float start[4];
    float stop[4];
    float reference[4];
};

// Fills `width` lanes from the clip's entries of curves k..k+width-1; false when any of them is
// missing from the stored start and stop values.
bool ReadBoundaryLanes(const ClipMuscleConstant& constant, int32_t k, uint32_t width, BoundaryLanes& lanes)
{
    const BlobArray<ValueDelta>& deltas = constant.m_ValueArrayDelta;
    // The sum is taken in 64 bits so that a large index cannot wrap around and pass the test.
    if (k < 0 || deltas.data.IsNull() || uint64_t(k) + width > deltas.count)
        return false;
    const BlobArray<float>& pose = constant.m_ValueArrayReferencePose;
    // The reference is taken from the pose for all lanes or for none. With 6 pose entries, curve 4
    // and width 3, the end is 7, so all three lanes use the start values instead.
    const bool hasReference = !pose.data.IsNull() && uint64_t(k) + width <= pose.count;
    for (uint32_t lane = 0; lane < width; ++lane)
    {
        const ValueDelta& delta = deltas[uint32_t(k) + lane];
        lanes.start[lane] = delta.m_Start;
        lanes.stop[lane] = delta.m_Stop;
        lanes.reference[lane] = hasReference ? pose[uint32_t(k) + lane] : delta.m_Start;
    }
    return true;
}

float4 Lanes3(const float* lanes, float w) { return float4(lanes[0], lanes[1], lanes[2], w); }
float4 Lanes4(const float* lanes) { return float4(lanes[0], lanes[1], lanes[2], lanes[3]); }

// A null mask selects nothing, and so does an index past its end.
bool Selected(const bool* mask, uint32_t count, uint32_t i) { return mask != nullptr && i < count && mask[i]; }

// The curve of a value; the map's count is the section's as the bindings hold it.
int32_t MappedCurve(const int16_t* map, uint32_t mapCount, uint32_t value)
{
    // Both an unmapped value and one outside the map give a negative curve, which
    // ReadBoundaryLanes rejects.
    return map == nullptr || value >= mapCount ? -1 : map[value];
}

// Calls write only for values that are selected and have all their lanes stored; for the others
// the destination keeps its contents. The mask is tested first, so unselected values cost no
// lookup.
template <class Write>
void ForEachBoundVector(const ClipMuscleConstant& constant, const int16_t* map, uint32_t mapCount, const bool* mask,
                        uint32_t maskCount, uint32_t valueCount, uint32_t width, Write write)
{
    for (uint32_t i = 0; i < valueCount; ++i)
    {
        BoundaryLanes lanes;
        if (Selected(mask, maskCount, i) && ReadBoundaryLanes(constant, MappedCurve(map, mapCount, i), width, lanes))
            write(i, lanes);
    }
}

// A negative index in a node binding means that the node has no value of that kind.
bool NodeValue(int32_t index, uint32_t count) { return index >= 0 && uint32_t(index) < count; }

// Null for an avatar node that is negative or outside the bindings, so callers can pass on the
// result of AvatarNodeOf untested.
const SkeletonNodeBinding* BindingOf(const SkeletonNodeBindings& bindings, int32_t avatarNode)
{
    return bindings.m_Nodes != nullptr && avatarNode >= 0 && uint32_t(avatarNode) < bindings.m_Count
               ? &bindings.m_Nodes[avatarNode]
               : nullptr;
}

int32_t AvatarNodeOf(const int32_t* nodeToAvatar, int32_t node)
{
    // Without a table the skeleton is taken to be the avatar's own, and the node number is used
    // unchanged. A given table must have an entry for each node visited.
    return nodeToAvatar == nullptr ? node : nodeToAvatar[node];
}

// The parent of a node on a chain walk, -1 at the root or for a parent that does not come first.
int32_t ChainParent(const Skeleton& skeleton, int32_t node)
{
    // Parents must have lower indices than their children. Because the index falls at each step,
    // the walk ends even if the parent links are malformed.
    const int32_t parent = skeleton.m_Node[uint32_t(node)].m_ParentId;
    return parent < node ? parent : -1;
}

// Visits the node itself first, then its ancestors up to the root. stopNode is left out; if it is
// -1 or not on the chain, the walk goes on through the root.
template <class Visit>
void ForEachChainNode(const Skeleton& skeleton, uint32_t poseCount, int32_t node, int32_t stopNode, Visit visit)
{
    // Limiting the start node to both the skeleton and the pose is enough for the whole chain,
    // since later nodes have lower indices.
    const uint32_t count = std::min(skeleton.m_Node.IsNull() ? 0u : skeleton.m_Count, poseCount);
    if (node < 0 || uint32_t(node) >= count)
        return;
    for (int32_t n = node; n >= 0 && n != stopNode; n = ChainParent(skeleton, n))
        visit(n);
}

// Parts of the transform without a bound value are dropped, and values that no node is bound to
// are left alone.
void WriteNodeValues(const math::xform& x, const SkeletonNodeBinding& binding, ValueArray& values)
{
    if (NodeValue(binding.m_PositionIndex, values.m_PositionCount))
        values.m_PositionValues[uint32_t(binding.m_PositionIndex)] = x.t;
    if (NodeValue(binding.m_QuaternionIndex, values.m_QuaternionCount))
        values.m_QuaternionValues[uint32_t(binding.m_QuaternionIndex)] = x.q;
    if (NodeValue(binding.m_ScaleIndex, values.m_ScaleCount))
        values.m_ScaleValues[uint32_t(binding.m_ScaleIndex)] = x.s;
}
}  // namespace

void ValuesFromClip(const ValueArray& defaults, const ClipMuscleConstant&, const ClipOutput& sampled,
                    const ClipBindings& bindings, int32_t integerStride, ValueArray& values, ValueArrayMask& mask,
                    bool markDefaults)
{
    using Values = ValueArray;
    using Mask = ValueArrayMask;
    const float* samples = sampled.m_Values.Get();
    // Without samples the count is 0, so every curve lookup fails and all sections take their
    // defaults.
    const uint32_t sampledCount = samples == nullptr ? 0 : sampled.m_Count;
    const SectionView<float4> positions =
        ViewOf(values, defaults, mask, &Values::m_PositionCount, &Values::m_PositionValues, &Mask::m_PositionCount,
               &Mask::m_PositionValues);
    const SectionView<float4> quaternions =
        ViewOf(values, defaults, mask, &Values::m_QuaternionCount, &Values::m_QuaternionValues,
               &Mask::m_QuaternionCount, &Mask::m_QuaternionValues);
    const SectionView<float4> scales = ViewOf(values, defaults, mask, &Values::m_ScaleCount, &Values::m_ScaleValues,
                                              &Mask::m_ScaleCount, &Mask::m_ScaleValues);
    const SectionView<float> floats = ViewOf(values, defaults, mask, &Values::m_FloatCount, &Values::m_FloatValues,
                                             &Mask::m_FloatCount, &Mask::m_FloatValues);
    const SectionView<int32_t> ints = ViewOf(values, defaults, mask, &Values::m_IntCount, &Values::m_IntValues,
                                             &Mask::m_IntCount, &Mask::m_IntValues);
    // The sections do not depend on one another. They differ in the fourth lane, 0 for positions
    // and 1 for scales, and in how curves become values.
    Vector3sFromClip(positions, MapOf(bindings.m_PositionMap, bindings.m_PositionCount), samples, sampledCount, 0.0f,
                     markDefaults);
    QuaternionsFromClip(quaternions, bindings, samples, sampledCount, markDefaults);
    Vector3sFromClip(scales, MapOf(bindings.m_ScaleMap, bindings.m_ScaleCount), samples, sampledCount, 1.0f,
                     markDefaults);
    FloatsFromClip(floats, bindings, samples, sampledCount, markDefaults);
    IntegersFromClip(ints, bindings, samples, sampledCount, integerStride, markDefaults);
}

void ClipBoundaryValues(const ClipMuscleConstant& constant, const ClipBindings& bindings, const ValueArrayMask& mask,
                        ValueArray& start, ValueArray& stop, ValueArray& reference)
{
    // The loops run over the length of start, so only stop and reference need this test; either
    // may be shorter, and the surplus values are then skipped for it alone.
    auto fits = [](uint32_t i, const ValueArray& a, uint32_t ValueArray::*count) { return i < a.*count; };
    ForEachBoundVector(constant, bindings.m_PositionMap, bindings.m_PositionCount, mask.m_PositionValues.Get(),
                       mask.m_PositionCount, start.m_PositionCount, 3, [&](uint32_t i, const BoundaryLanes& lanes) {
                           start.m_PositionValues[i] = Lanes3(lanes.start, 0.0f);
                           if (fits(i, stop, &ValueArray::m_PositionCount))
                               stop.m_PositionValues[i] = Lanes3(lanes.stop, 0.0f);
                           if (fits(i, reference, &ValueArray::m_PositionCount))
                               reference.m_PositionValues[i] = Lanes3(lanes.reference, 0.0f);
                       });
    // A rotation bound through Euler curves takes the four stored entries from its first Euler
    // curve as they are.
    for (uint32_t i = 0; i < start.m_QuaternionCount; ++i)
    {
        if (!Selected(mask.m_QuaternionValues.Get(), mask.m_QuaternionCount, i))
            continue;
        int32_t k = MappedCurve(bindings.m_QuaternionMap, bindings.m_QuaternionCount, i);
        // As in ValuesFromClip, Euler curves are only looked up when the value has no quaternion
        // curve.
        if (k < 0)
            k = MappedCurve(bindings.m_EulerMap, bindings.m_QuaternionCount, i);
        BoundaryLanes lanes;
        // A rotation with fewer than four stored entries from its curve on leaves all three arrays
        // unchanged.
        if (!ReadBoundaryLanes(constant, k, 4, lanes))
            continue;
        start.m_QuaternionValues[i] = Lanes4(lanes.start);
        if (fits(i, stop, &ValueArray::m_QuaternionCount))
            stop.m_QuaternionValues[i] = Lanes4(lanes.stop);
        if (fits(i, reference, &ValueArray::m_QuaternionCount))
            reference.m_QuaternionValues[i] = Lanes4(lanes.reference);
    }
    ForEachBoundVector(constant, bindings.m_ScaleMap, bindings.m_ScaleCount, mask.m_ScaleValues.Get(),
                       mask.m_ScaleCount, start.m_ScaleCount, 3, [&](uint32_t i, const BoundaryLanes& lanes) {
                           start.m_ScaleValues[i] = Lanes3(lanes.start, 1.0f);
                           if (fits(i, stop, &ValueArray::m_ScaleCount))
                               stop.m_ScaleValues[i] = Lanes3(lanes.stop, 1.0f);
                           if (fits(i, reference, &ValueArray::m_ScaleCount))
                               reference.m_ScaleValues[i] = Lanes3(lanes.reference, 1.0f);
                       });
    ForEachBoundVector(constant, bindings.m_FloatMap, bindings.m_FloatCount, mask.m_FloatValues.Get(),
                       mask.m_FloatCount, start.m_FloatCount, 1, [&](uint32_t i, const BoundaryLanes& lanes) {
                           start.m_FloatValues[i] = lanes.start[0];
                           if (fits(i, stop, &ValueArray::m_FloatCount))
                               stop.m_FloatValues[i] = lanes.stop[0];
                           if (fits(i, reference, &ValueArray::m_FloatCount))
                               reference.m_FloatValues[i] = lanes.reference[0];
                       });
}

// Rebuilds part of a pose from the values, for instance after they were changed. The pose is
// indexed by the skeleton's own nodes, the default pose and the bindings by avatar nodes.
void SkeletonChainFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                             const SkeletonNodeBindings& bindings, const int32_t* nodeToAvatar, SkeletonPose& pose,
                             int32_t node, int32_t stopNode)
{
    ForEachChainNode(skeleton, pose.m_X.IsNull() ? 0 : pose.m_Count, node, stopNode, [&](int32_t n) {
        const int32_t avatarNode = AvatarNodeOf(nodeToAvatar, n);
        math::xform& x = pose.m_X[uint32_t(n)];
        // The default goes in first and bound values then overwrite single parts, so a node with
        // only a rotation bound keeps its default position and scale. A node outside the default
        // pose starts from what the pose already held.
        if (avatarNode >= 0 && uint32_t(avatarNode) < defaultPose.m_Count && !defaultPose.m_X.IsNull())
            x = defaultPose.m_X[uint32_t(avatarNode)];
        const SkeletonNodeBinding* binding = BindingOf(bindings, avatarNode);
        // Leaves only this node's visit; the walk continues with the parent.
        if (binding == nullptr)
            return;
        if (NodeValue(binding->m_PositionIndex, values.m_PositionCount))
            x.t = values.m_PositionValues[uint32_t(binding->m_PositionIndex)];
        if (NodeValue(binding->m_QuaternionIndex, values.m_QuaternionCount))
            x.q = values.m_QuaternionValues[uint32_t(binding->m_QuaternionIndex)];
        if (NodeValue(binding->m_ScaleIndex, values.m_ScaleCount))
            x.s = values.m_ScaleValues[uint32_t(binding->m_ScaleIndex)];
    });
}

// The reverse of SkeletonChainFromValues, over the same chain and bindings. The default pose is
// not needed, as the pose already holds complete transforms.
void ValuesFromSkeletonChain(const Skeleton& skeleton, const SkeletonPose&, ValueArray& values,
                             const SkeletonNodeBindings& bindings, const int32_t* nodeToAvatar,
                             const SkeletonPose& pose, int32_t node, int32_t stopNode)
{
    ForEachChainNode(skeleton, pose.m_X.IsNull() ? 0 : pose.m_Count, node, stopNode, [&](int32_t n) {
        if (const SkeletonNodeBinding* binding = BindingOf(bindings, AvatarNodeOf(nodeToAvatar, n)))
            WriteNodeValues(pose.m_X[uint32_t(n)], *binding, values);
    });
}

// Covers all nodes instead of a chain and uses no node table, so the pose must be in
// avatar-skeleton order.
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const SkeletonNodeBindings& bindings,
                            ValueArray& values)
{
    const uint32_t count = std::min(skeleton.m_Count, pose.m_X.IsNull() ? 0u : pose.m_Count);
    for (uint32_t n = 0; n < count; ++n)
    {
        if (const SkeletonNodeBinding* binding = BindingOf(bindings, int32_t(n)))
            WriteNodeValues(pose.m_X[n], *binding, values);
    }
}

// Updates the memory in place, building on the previous frame's transform, so it should run once
// per evaluation; a second call would apply the step again.
void AvatarTransformStep(const AvatarConstant& constant, const AvatarInput&, const AvatarOutput& output,
                         AvatarMemory& memory)
{
    if (output.m_MotionOutput == nullptr)
        return;
    math::xform step = VelocityStep(*output.m_MotionOutput);
    // Only the translation is scaled by the human's scale: a step of 1 along z with a scale of 0.9
    // moves 0.9. Rotation and scale of the step are unaffected.
    if (const Human* human = constant.m_Human.Get())
        step.t = step.t * human->m_Scale;
    memory.m_AvatarX = AvatarXFollowedByStep(memory.m_AvatarX, step);
}

// Composes the step in the avatar's local space. An avatar at (1, 0, 0), turned 180 degrees about
// y with scale 2, takes a step of (0, 0, 1) as (0, 0, 2), rotates it to (0, 0, -2) and ends at (1,
// 0, -2).
math::xform AvatarXFollowedByStep(const math::xform& avatar, const math::xform& step)
{
    math::xform moved;
    moved.t = avatar.t + math::QuaternionRotate(avatar.q, step.t * avatar.s);
    // The result is fed back in on the next frame, so the product is normalised each time to keep
    // rounding errors from building up.
    moved.q = QuaternionNormalizeOrIdentity(math::QuaternionMultiply(avatar.q, step.q));
    moved.s = avatar.s * step.s;
    return moved;
}
}  // namespace animation
}  // namespace kinetra

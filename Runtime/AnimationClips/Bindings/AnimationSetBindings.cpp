/*
 * Merges the generic bindings of a group of clips into one list of distinct animated values and
 * records, per clip, which curve feeds each value. AnimationSetMerge gathers one occurrence per
 * binding, folds equal ones together and sorts them; the functions after it read that result, so
 * the merge has to run first. The per-kind indices given out after the sort tie the value array,
 * the clip maps and the layer masks together. The parameter map needs the float list from
 * CollectSetLists, and the layer masks need the finished value array.
 */
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::memory::Allocator;

namespace
{
constexpr uint16_t kTransformClassID = 4;
constexpr uint16_t kAnimatorClassID = 95;
constexpr uint8_t kAnimatorNoValueCustomType = 8;
constexpr uint32_t kEulerRotationOrderBase = 10;
// Object references are sampled as indices into the clip's mapping of PPtr entries.
constexpr int32_t kIntegerTableStride = int32_t(sizeof(PPtr<Object>));
// The PPtr array is handed on as raw bytes with this stride, so a change in the size of PPtr stops
// the build here.
static_assert(kIntegerTableStride == 4);
// The first channels of a baked clip's muscle index array carry the root motion curves.
constexpr int kRootMotionChannelCount = 7;

enum SetValueKind : int32_t
{
    kSetValueFloat = 1,
    kSetValueInteger = 3,
    kSetValuePosition = 6,
    kSetValueRotation = 7,
    kSetValueScale = 8,
    // Gets index -1 from SetKindCounts, so neither a clip map nor the value array refers to such a
    // value.
    kSetValueNone = 10,
};

// The numeric order matters: SetOrderLess sorts by descending state, which puts varying (3) ahead
// of constant (2).
enum MergeState : int32_t
{
    kMergeUnseen = 0,
    kMergeConstant = 2,
    kMergeVarying = 3,
};

struct MergedBinding
{
    GenericBinding binding;
    int32_t kind = kSetValueNone;
    // Position among the values of the same kind, not in the merged list; -1 when the kind has no
    // index.
    int32_t index = -1;
    int32_t state = kMergeUnseen;
    // Meaningful only while state is kMergeConstant. A position uses the first three, a quaternion
    // all four.
    float constantValues[4] = {};
};

// One binding of one clip with its curves; it knows the merged value it feeds.
struct BindingOccurrence
{
    // Points into the clip's own binding list, so that list must not change while the merge is in
    // use.
    const GenericBinding* binding;
    uint32_t clip;
    uint32_t firstCurve;
    // Holds a position in identity order after MergeIdentities, and one in set order once
    // OrderAndClassify has translated it.
    uint32_t merged;
};

bool IsTransform(const GenericBinding& binding) { return binding.classID == kTransformClassID; }

// These counts must agree with how curves are laid out in the baked clip, because
// CollectOccurrences adds them up to find where each binding starts.
uint32_t BindingCurveCount(const GenericBinding& binding)
{
    if (!IsTransform(binding))
        return 1;
    switch (binding.attribute)
    {
        case 1:
        case 3:
        case 4: return 3;
        case 2: return 4;
        default: return 1;
    }
}

// Euler rotations order with quaternion rotations.
uint32_t OrderedAttribute(const GenericBinding& binding)
{
    return IsTransform(binding) && binding.attribute == 4 ? 2 : binding.attribute;
}

// Compares the raw attribute, so a quaternion (2) and an Euler rotation (4) on the same path stay
// two separate values although OrderedAttribute sorts them alike.
bool SameIdentity(const GenericBinding& a, const GenericBinding& b)
{
    return a.path == b.path && a.attribute == b.attribute && a.script.instanceID == b.script.instanceID &&
           a.classID == b.classID && a.customType == b.customType && a.isPPtrCurve == b.isPPtrCurve;
}

// Has to order by every field SameIdentity tests. MergeIdentities compares neighbours only, so a
// field missing here could leave equal bindings apart and produce the same value twice.
bool IdentityLess(const GenericBinding& a, const GenericBinding& b)
{
    if (a.path != b.path)
        return a.path < b.path;
    if (a.attribute != b.attribute)
        return a.attribute < b.attribute;
    if (a.script.instanceID != b.script.instanceID)
        return a.script.instanceID < b.script.instanceID;
    if (a.classID != b.classID)
        return a.classID < b.classID;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    return a.isPPtrCurve < b.isPPtrCurve;
}

// Varying values first; transforms before everything else, grouped position, rotation, scale.
bool SetOrderLess(const MergedBinding& left, const MergedBinding& right)
{
    // CollectSetLists relies on this split: it records the varying transforms as a leading run of
    // its list.
    if (left.state != right.state)
        return left.state > right.state;
    const GenericBinding& a = left.binding;
    const GenericBinding& b = right.binding;
    if (IsTransform(a) && IsTransform(b))
    {
        if (OrderedAttribute(a) != OrderedAttribute(b))
            return OrderedAttribute(a) < OrderedAttribute(b);
        // A quaternion and an Euler rotation of one path tie here; the stable sort then keeps them
        // in identity order, quaternion first.
        return a.path < b.path;
    }
    // The -1 puts transforms ahead of the other classes, even one with an ID below 4.
    const int32_t classA = IsTransform(a) ? -1 : int32_t(a.classID);
    const int32_t classB = IsTransform(b) ? -1 : int32_t(b.classID);
    if (classA != classB)
        return classA < classB;
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script.instanceID != b.script.instanceID)
        return a.script.instanceID < b.script.instanceID;
    return OrderedAttribute(a) < OrderedAttribute(b);
}

int32_t ClassifyBinding(const GenericBinding& binding)
{
    if (IsTransform(binding))
    {
        switch (binding.attribute)
        {
            case 1: return kSetValuePosition;
            case 2:
            case 4: return kSetValueRotation;
            case 3: return kSetValueScale;
            // Other transform attributes get no value index, yet CollectSetLists still lists them
            // among the transform bindings.
            default: return kSetValueNone;
        }
    }
    if (binding.isPPtrCurve != 0)
        return kSetValueInteger;
    if (binding.classID == kAnimatorClassID && binding.customType == kAnimatorNoValueCustomType)
        return kSetValueNone;
    return kSetValueFloat;
}

// Null for a missing clip, a clip without muscle data and one without baked curves alike, so
// callers need a single test to skip all three.
const Clip* BakedClipOf(const AnimationClip* clip)
{
    const ClipMuscleConstant* muscle = clip == nullptr ? nullptr : clip->GetMuscleClip();
    return muscle == nullptr ? nullptr : muscle->m_Clip.Get();
}

// An index of -1 means the channel has no curve; one mapped channel among the first seven is
// enough.
bool MapsRootMotion(const ClipMuscleConstant& muscle)
{
    for (int i = 0; i < kRootMotionChannelCount; ++i)
        if (muscle.m_IndexArray[i] != -1)
            return true;
    return false;
}

// The binding's constant values when all its curves lie in the clip's constant part.
bool ReadConstantCurves(const Clip& clip, uint32_t firstCurve, uint32_t curveCount, float* values)
{
    // Curve numbers run through the streamed part, then the dense part, then the constants. With
    // 10 streamed and 5 dense curves the constants start at 15, so three curves from 17 on are
    // constants 2 to 4. The sum is taken in 64 bits so that it cannot wrap.
    const uint64_t constantStart = uint64_t(clip.m_StreamedClip.curveCount) + clip.m_DenseClip.m_CurveCount;
    if (firstCurve < constantStart)
        return false;
    const uint64_t offset = firstCurve - constantStart;
    // A range running past the stored constants is refused before anything is copied, and
    // MergeOccurrence then treats the binding as varying.
    if (offset + curveCount > clip.m_ConstantClip.data.count)
        return false;
    std::memcpy(values, clip.m_ConstantClip.data.begin() + offset, sizeof(float) * curveCount);
    return true;
}

// The state only moves forward, from unseen to constant to varying. A value stays constant while
// each occurrence brings the same constants; a clip that lacks the binding has no occurrence and
// so does not affect the result.
void MergeOccurrence(MergedBinding& merged, const Clip& clip, uint32_t firstCurve)
{
    if (merged.state == kMergeVarying)
        return;
    float values[4] = {};
    const uint32_t curveCount = BindingCurveCount(merged.binding);
    // Bindings other than transforms are varying from their first occurrence, even when their
    // curves are constant in the clip.
    if (!IsTransform(merged.binding) || !ReadConstantCurves(clip, firstCurve, curveCount, values))
    {
        merged.state = kMergeVarying;
        return;
    }
    if (merged.state == kMergeUnseen)
    {
        merged.state = kMergeConstant;
        std::memcpy(merged.constantValues, values, sizeof(values));
    }
    else if (std::memcmp(merged.constantValues, values, sizeof(float) * curveCount) != 0)
    {
        // The comparison is bytewise, so 0.0 in one clip and -0.0 in another already make the
        // value varying.
        merged.state = kMergeVarying;
    }
}

struct SetKindCounts
{
    uint32_t floats = 0;
    uint32_t integers = 0;
    uint32_t positions = 0;
    uint32_t rotations = 0;
    uint32_t scales = 0;

    // Returns the count before raising it, so the first position gets 0 and the second 1. After
    // the last call the counts are the totals that size the lists and maps.
    int32_t Next(int32_t kind)
    {
        switch (kind)
        {
            case kSetValueFloat: return int32_t(floats++);
            case kSetValueInteger: return int32_t(integers++);
            case kSetValuePosition: return int32_t(positions++);
            case kSetValueRotation: return int32_t(rotations++);
            case kSetValueScale: return int32_t(scales++);
            default: return -1;
        }
    }
};

// Builds the merged values: every distinct binding once, in set order, and every occurrence
// pointing at its value.
class AnimationSetMerge
{
public:
    AnimationSetMerge(AnimationClip* const* clips, uint32_t clipCount) : m_Clips(clips), m_ClipCount(clipCount) {}

    // The order is fixed: merging needs the full list of occurrences, and sorting rewrites the
    // indices that merging stored.
    void Run()
    {
        CollectOccurrences();
        MergeIdentities();
        OrderAndClassify();
    }

    const dynamic_array<MergedBinding>& Values() const { return m_Values; }
    const dynamic_array<BindingOccurrence>& Occurrences() const { return m_Occurrences; }
    const SetKindCounts& Counts() const { return m_Counts; }

private:
    void CollectOccurrences()
    {
        for (uint32_t c = 0; c < m_ClipCount; ++c)
        {
            // Clips without baked curves add no occurrences, which is why MergeIdentities can
            // dereference BakedClipOf without a test.
            if (BakedClipOf(m_Clips[c]) == nullptr)
                continue;
            uint32_t curve = 0;
            for (const GenericBinding& binding : m_Clips[c]->GetGenericBindings())
            {
                m_Occurrences.push_back(BindingOccurrence{&binding, c, curve, 0});
                // Bindings occupy consecutive curves in list order: a position, a quaternion and a
                // float start at 0, 3 and 7.
                curve += BindingCurveCount(binding);
            }
        }
    }

    void MergeIdentities()
    {
        dynamic_array<uint32_t> byIdentity(kMemTempAlloc);
        byIdentity.resize(m_Occurrences.size());
        // A resize that ran out of memory shows up as a size that does not match.
        if (byIdentity.size() != m_Occurrences.size())
            return FailOutOfMemory();
        for (size_t i = 0; i < byIdentity.size(); ++i)
            byIdentity[i] = uint32_t(i);
        // Stable, so the occurrences of one identity stay in clip order for the merge.
        std::stable_sort(byIdentity.begin(), byIdentity.end(), [this](uint32_t a, uint32_t b) {
            return IdentityLess(*m_Occurrences[a].binding, *m_Occurrences[b].binding);
        });
        for (uint32_t occurrenceIndex : byIdentity)
        {
            BindingOccurrence& occurrence = m_Occurrences[occurrenceIndex];
            // The list is sorted by identity, so an equal binding can only be the last value
            // added.
            if (m_Values.empty() || !SameIdentity(m_Values.back().binding, *occurrence.binding))
            {
                MergedBinding fresh;
                fresh.binding = *occurrence.binding;
                m_Values.push_back(fresh);
            }
            occurrence.merged = uint32_t(m_Values.size() - 1);
            MergeOccurrence(m_Values.back(), *BakedClipOf(m_Clips[occurrence.clip]), occurrence.firstCurve);
        }
    }

    void OrderAndClassify()
    {
        dynamic_array<uint32_t> order(kMemTempAlloc);
        order.resize(m_Values.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = uint32_t(i);
        std::stable_sort(order.begin(), order.end(),
                         [this](uint32_t a, uint32_t b) { return SetOrderLess(m_Values[a], m_Values[b]); });
        dynamic_array<uint32_t> newPosition(kMemTempAlloc);
        newPosition.resize(m_Values.size());
        dynamic_array<MergedBinding> sorted(kMemTempAlloc);
        // The fill and sort above run over the size order really has, so they stay in bounds after
        // a short resize; this test then drops the whole merge.
        if (order.size() != m_Values.size() || newPosition.size() != m_Values.size() || !sorted.reserve(m_Values.size()))
            return FailOutOfMemory();
        for (uint32_t i = 0; i < order.size(); ++i)
        {
            // Builds the inverse of order, from old position to new: an order of {2, 0, 1} gives
            // {1, 2, 0}.
            newPosition[order[i]] = i;
            sorted.push_back(m_Values[order[i]]);
        }
        for (MergedBinding& value : sorted)
        {
            // Indices are given out after the sort, so within each kind the varying values take
            // the lower indices and the constant ones follow.
            value.kind = ClassifyBinding(value.binding);
            value.index = m_Counts.Next(value.kind);
        }
        for (BindingOccurrence& occurrence : m_Occurrences)
            occurrence.merged = newPosition[occurrence.merged];
        m_Values = std::move(sorted);
    }

    // Without temporary memory the set stays empty rather than half-mapped.
    void FailOutOfMemory()
    {
        // Both lists go together because occurrences index into the values. The kind counts are
        // still zero whenever this runs, so later steps size everything for no values.
        m_Occurrences.clear();
        m_Values.clear();
    }

    AnimationClip* const* m_Clips;
    uint32_t m_ClipCount;
    dynamic_array<BindingOccurrence> m_Occurrences{kMemTempAlloc};
    dynamic_array<MergedBinding> m_Values{kMemTempAlloc};
    SetKindCounts m_Counts;
};

// Zeroed memory would read as curve 0, so maps that use -1 for "no curve" need the explicit fill.
template <class T>
T* NewFilledArray(Allocator& allocator, uint32_t count, T fill)
{
    T* elements = NewZeroedBlobArray<T>(allocator, count);
    if (elements != nullptr)
        std::fill(elements, elements + count, fill);
    return elements;
}

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
template <class T>
void FreeArray(T*& elements, Allocator& allocator)
{
    if (elements != nullptr)
        allocator.Deallocate(elements);
    elements = nullptr;
}

void CollectSetLists(const AnimationSetMerge& merge, AnimationSetBindings& set, Allocator& allocator)
{
    const SetKindCounts& counts = merge.Counts();
    uint32_t transformCount = 0;
    uint32_t constantValueCount = 0;
    // A first pass counts, so that each list can be allocated once at its exact length before the
    // second pass fills it.
    for (const MergedBinding& value : merge.Values())
    {
        if (!IsTransform(value.binding))
            continue;
        ++transformCount;
        if (value.state == kMergeConstant)
            constantValueCount += BindingCurveCount(value.binding);
    }
    set.genericBindings = NewZeroedBlobArray<GenericBinding>(allocator, counts.floats);
    set.genericPPtrBindings = NewZeroedBlobArray<GenericBinding>(allocator, counts.integers);
    set.transformBindings = NewZeroedBlobArray<TransformBindingPair>(allocator, transformCount);
    set.constantCurveValues = NewZeroedBlobArray<float>(allocator, constantValueCount);
    // Follows the merged order in which indices were given out, so with its list allocated,
    // genericBindings[i] is the float value with index i; the PPtr list matches the integer
    // indices likewise.
    for (const MergedBinding& value : merge.Values())
    {
        if (IsTransform(value.binding))
        {
            if (set.transformBindings != nullptr)
                set.transformBindings[set.transformBindingsSize] = {value.binding.path, value.binding.attribute};
            ++set.transformBindingsSize;
            // Varying transforms come first, so the size at the last varying one is the length of
            // the leading non-constant run: 3 for five transforms of which two are constant.
            if (value.state == kMergeVarying)
                set.transformBindingsNonConstantSize = set.transformBindingsSize;
            if (value.state == kMergeConstant && set.constantCurveValues != nullptr)
            {
                // Constants are packed without gaps, in transform order. A constant position
                // followed by a constant rotation takes slots 0 to 2 and 3 to 6, so a reader has
                // to step by each binding's curve count.
                const uint32_t curves = BindingCurveCount(value.binding);
                std::memcpy(set.constantCurveValues + set.constantCurveValueCount, value.constantValues,
                            sizeof(float) * curves);
                set.constantCurveValueCount += curves;
            }
        }
        else if (value.kind == kSetValueInteger && set.genericPPtrBindings != nullptr)
            set.genericPPtrBindings[set.genericPPtrBindingsSize++] = value.binding;
        else if (value.kind == kSetValueFloat && set.genericBindings != nullptr)
            set.genericBindings[set.genericBindingsSize++] = value.binding;
    }
    // The loop advances these sizes even without storage, so they are reset to keep a null list
    // from claiming entries.
    if (set.transformBindings == nullptr)
        set.transformBindingsSize = set.transformBindingsNonConstantSize = 0;
}

// Each clip gets a slot for every merged value of the set, not just for those it animates; slots
// it does not feed keep -1. Clips can then be addressed with the same value index.
void AllocateClipMaps(ClipBindings& maps, const SetKindCounts& counts, Allocator& allocator)
{
    maps.m_PositionCount = counts.positions;
    maps.m_PositionMap = NewFilledArray<int16_t>(allocator, counts.positions, -1);
    maps.m_QuaternionCount = counts.rotations;
    maps.m_QuaternionMap = NewFilledArray<int16_t>(allocator, counts.rotations, -1);
    // Shares the quaternion count and index: a rotation value is fed through one of the two maps,
    // and the other keeps -1 in that slot.
    maps.m_EulerMap = NewFilledArray<int16_t>(allocator, counts.rotations, -1);
    maps.m_RotationOrderMap = NewFilledArray<uint8_t>(allocator, counts.rotations, 0);
    maps.m_ScaleCount = counts.scales;
    maps.m_ScaleMap = NewFilledArray<int16_t>(allocator, counts.scales, -1);
    maps.m_FloatCount = counts.floats;
    maps.m_FloatMap = NewFilledArray<int16_t>(allocator, counts.floats, -1);
    maps.m_IntCount = counts.integers;
    maps.m_IntMap = NewFilledArray<int16_t>(allocator, counts.integers, -1);
}

// The slot keeps its -1 when the map could not be allocated, the value has no index, or the curve
// number exceeds 32767. Curve 40000, for instance, would otherwise wrap to -25536.
void StoreCurveIndex(int16_t* map, uint32_t mapCount, int32_t valueIndex, uint32_t curve)
{
    // A curve beyond what the maps can name is left unmapped rather than wrapped.
    if (map == nullptr || valueIndex < 0 || uint32_t(valueIndex) >= mapCount ||
        curve > uint32_t(std::numeric_limits<int16_t>::max()))
        return;
    map[valueIndex] = int16_t(curve);
}

void MapOccurrence(ClipBindings& maps, const MergedBinding& value, uint32_t curve)
{
    switch (value.kind)
    {
        case kSetValuePosition: StoreCurveIndex(maps.m_PositionMap, maps.m_PositionCount, value.index, curve); break;
        case kSetValueScale: StoreCurveIndex(maps.m_ScaleMap, maps.m_ScaleCount, value.index, curve); break;
        case kSetValueFloat: StoreCurveIndex(maps.m_FloatMap, maps.m_FloatCount, value.index, curve); break;
        case kSetValueInteger: StoreCurveIndex(maps.m_IntMap, maps.m_IntCount, value.index, curve); break;
        case kSetValueRotation:
            if (value.binding.attribute == 4)
            {
                StoreCurveIndex(maps.m_EulerMap, maps.m_QuaternionCount, value.index, curve);
                // An Euler binding carries its rotation order in the custom type, counted from 10,
                // so a custom type of 14 is stored as 4.
                if (maps.m_RotationOrderMap != nullptr && uint32_t(value.index) < maps.m_QuaternionCount)
                    maps.m_RotationOrderMap[value.index] = uint8_t(value.binding.customType - kEulerRotationOrderBase);
            }
            else
            {
                StoreCurveIndex(maps.m_QuaternionMap, maps.m_QuaternionCount, value.index, curve);
            }
            break;
        default: break;
    }
}

void FillClipEntries(const AnimationSetMerge& merge, AnimationClip* const* clips, AnimationSet& record,
                     Allocator& allocator)
{
    for (uint32_t c = 0; c < record.m_ClipCount; ++c)
    {
        // The other clips keep their maps as CreateAnimationSet left them; they have no
        // occurrences to map either.
        if (BakedClipOf(clips[c]) != nullptr)
            AllocateClipMaps(record.m_ClipConstArray[c].m_Bindings, merge.Counts(), allocator);
    }
    for (const BindingOccurrence& occurrence : merge.Occurrences())
    {
        if (occurrence.clip >= record.m_ClipCount)
            continue;
        AnimationSetClip& entry = record.m_ClipConstArray[occurrence.clip];
        const MergedBinding& value = merge.Values()[occurrence.merged];
        MapOccurrence(entry.m_Bindings, value, occurrence.firstCurve);
        // The count is one past the highest curve in use: a varying position starting at curve 12
        // raises it to 15. Values that merged to constants do not raise it, as their numbers are
        // kept in the set's own constant list.
        if (value.state == kMergeVarying)
            entry.m_TotalUsedCurveCount =
                std::max(entry.m_TotalUsedCurveCount, occurrence.firstCurve + BindingCurveCount(value.binding));
    }
    for (uint32_t c = 0; c < record.m_ClipCount; ++c)
    {
        const ClipMuscleConstant* muscle = clips[c] == nullptr ? nullptr : clips[c]->GetMuscleClip();
        if (muscle == nullptr || muscle->m_Clip.IsNull())
            continue;
        AnimationSetClip& entry = record.m_ClipConstArray[c];
        // An unmapped index of -1 becomes 0 and changes nothing. The 64-bit sum keeps the largest
        // 32-bit index from overflowing when 1 is added.
        for (int32_t index : muscle->m_IndexArray)
            entry.m_TotalUsedCurveCount = uint32_t(std::max<int64_t>(entry.m_TotalUsedCurveCount, int64_t(index) + 1));
        // A stored index past the clip's curves is corrupt: it must not size the sampling memory.
        entry.m_TotalUsedCurveCount = std::min(entry.m_TotalUsedCurveCount, GetClipCurveCount(*muscle->m_Clip.Get()));
        dynamic_array<PPtr<Object>>& mapping = clips[c]->GetPPtrCurveMapping();
        // Borrowed from the clip, not copied: the table is valid only while the clip lives and its
        // mapping is not resized.
        entry.m_Bindings.m_IntegerTable = reinterpret_cast<const uint8_t*>(mapping.data());
        entry.m_Bindings.m_IntegerTableCount = uint32_t(mapping.size());
    }
}

// kSetValueNone would come out as a float too, but the filters in BuildValueArray let no such
// value through.
uint32_t ValueTypeOfKind(int32_t kind)
{
    switch (kind)
    {
        case kSetValuePosition: return kPositionType;
        case kSetValueRotation: return kQuaternionType;
        case kSetValueScale: return kScaleType;
        case kSetValueInteger: return kIntType;
        default: return kFloatType;
    }
}

void BuildValueArray(const AnimationSetMerge& merge, AnimationSet& record, Allocator& allocator)
{
    const SetKindCounts& counts = merge.Counts();
    // Leaves out values of kind kSetValueNone, so the total equals the number of entries the three
    // passes below append.
    const uint32_t total = counts.floats + counts.integers + counts.positions + counts.rotations + counts.scales;
    record.m_ValueConstant = CreateValueArrayConstant(kFloatType, total, allocator);
    // On failure the array is not filled, since the appends below write without a bounds check and
    // count on exactly this many slots.
    if (record.m_ValueConstant == nullptr || record.m_ValueConstant->m_ValueArray.count != total)
        return;
    ValueConstant* out = record.m_ValueConstant->m_ValueArray.begin();
    uint32_t next = 0;
    // Each pass picks one group out of the merged list, so entries are grouped as floats, integers
    // and transforms while keeping their merged order within the group.
    const auto appendKind = [&](auto accepts) {
        // A transform value is identified by its path hash and any other by its attribute, so the
        // position, rotation and scale of one transform share an ID and differ in type.
        for (const MergedBinding& value : merge.Values())
            if (accepts(value))
                out[next++] = ValueConstant{IsTransform(value.binding) ? value.binding.path : value.binding.attribute,
                                            0, ValueTypeOfKind(value.kind), uint32_t(value.index)};
    };
    appendKind([](const MergedBinding& value) { return value.kind == kSetValueFloat; });
    appendKind([](const MergedBinding& value) { return value.kind == kSetValueInteger; });
    // The three transform kinds share one pass and may therefore alternate: varying ones of each
    // kind come before the constant ones.
    appendKind([](const MergedBinding& value) {
        return value.kind == kSetValuePosition || value.kind == kSetValueRotation || value.kind == kSetValueScale;
    });
}

// Links controller parameters to the Animator float curves with the same ID. Parameters without
// such a curve keep the entry they had.
void BuildParameterMap(const AnimationSetBindings& set, const ValueArrayConstant* parameters, AnimationSet& record)
{
    if (parameters == nullptr)
        return;
    const uint32_t parameterCount = std::min(record.m_ParameterCount, parameters->m_ValueArray.count);
    for (uint32_t f = 0; f < set.genericBindingsSize; ++f)
    {
        const GenericBinding& binding = set.genericBindings[f];
        if (binding.classID != kAnimatorClassID)
            continue;
        // The stored number is a position in genericBindings, which is also the float value index.
        // If several Animator bindings match one parameter, the last one wins.
        for (uint32_t p = 0; p < parameterCount; ++p)
            if (parameters->m_ValueArray[p].m_ID == binding.attribute)
                record.m_ParameterCurveMap[p] = int32_t(f);
    }
}

// Finds the flag of one value from its type and its index within that type. Null covers an index
// out of range, a section without storage and an unlisted type, and the caller skips all of them.
bool* MaskSectionFlags(ValueArrayMask& mask, uint32_t type, uint32_t index)
{
    const auto pick = [index](uint32_t count, OffsetPtr<bool>& flags) -> bool* {
        return index < count && !flags.IsNull() ? flags.Get() + index : nullptr;
    };
    switch (type)
    {
        case kFloatType: return pick(mask.m_FloatCount, mask.m_FloatValues);
        case kIntType: return pick(mask.m_IntCount, mask.m_IntValues);
        case kPositionType: return pick(mask.m_PositionCount, mask.m_PositionValues);
        case kQuaternionType: return pick(mask.m_QuaternionCount, mask.m_QuaternionValues);
        case kScaleType: return pick(mask.m_ScaleCount, mask.m_ScaleValues);
        default: return nullptr;
    }
}

bool SkeletonMaskEnables(const SkeletonMask& skeletonMask, const ValueConstant& value)
{
    // A skeleton mask does not filter floats; they stay enabled in each layer.
    if (value.m_Type == kFloatType)
        return true;
    // An element with weight 0 enables nothing. An ID of 0 matches no particular element: it is
    // enabled as soon as one element has a positive weight.
    for (const SkeletonMaskElement& element : skeletonMask.m_Data)
        if (element.m_Weight > 0.0f && (value.m_ID == 0 || value.m_ID == element.m_PathHash))
            return true;
    return false;
}

void BuildLayerMasks(const ControllerConstant& constant, AnimationSet& record, Allocator& allocator)
{
    const uint32_t layers = std::min(record.m_LayerCount, constant.m_LayerArray.count);
    for (uint32_t l = 0; l < layers; ++l)
    {
        // The mask takes its shape from the value array, so that array has to be complete before
        // the layers are handled.
        ValueArrayMask* mask = CreateValueArrayMask(record.m_ValueConstant, allocator);
        record.m_LayerMaskArray[l] = mask;
        if (mask == nullptr)
            continue;
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        const SkeletonMask* skeletonMask = layer == nullptr ? nullptr : layer->m_SkeletonMask.Get();
        // Without a skeleton mask, or with an empty one, the layer affects every value instead of
        // none.
        if (skeletonMask == nullptr || skeletonMask->m_Data.count == 0 || record.m_ValueConstant == nullptr)
        {
            ValueArrayMaskFill(*mask, true);
            continue;
        }
        for (const ValueConstant& value : record.m_ValueConstant->m_ValueArray)
            if (bool* flag = MaskSectionFlags(*mask, value.m_Type, value.m_Index))
                *flag = SkeletonMaskEnables(*skeletonMask, value);
    }
}
}  // namespace

// Null is returned only when the set itself cannot be allocated. A set whose animationSet is null
// is also possible, so callers have to test both.
AnimationSetBindings* BuildAnimationSetBindings(AnimationClip* const* clips, uint32_t clipCount, uint32_t layerCount,
                                                const ValueArrayConstant* parameters, Allocator& allocator)
{
    AnimationSetBindings* set = NewBlobRecord<AnimationSetBindings>(allocator);
    if (set == nullptr)
        return nullptr;
    const uint32_t parameterCount = parameters == nullptr ? 0 : parameters->m_ValueArray.count;
    set->animationSet = CreateAnimationSet(clipCount, layerCount, parameterCount, allocator);
    if (set->animationSet == nullptr)
        return set;
    AnimationSet& record = *set->animationSet;
    for (uint32_t c = 0; c < record.m_ClipCount; ++c)
    {
        // Stored as the caller passed it, null included, so clip numbers in the record match the
        // caller's list.
        record.m_ClipConstArray[c].m_Clip = clips[c];
        const ClipMuscleConstant* muscle = clips[c] == nullptr ? nullptr : clips[c]->GetMuscleClip();
        // One clip with a mapped root motion channel sets the flag for the whole set.
        if (muscle != nullptr && !muscle->m_Clip.IsNull() && MapsRootMotion(*muscle))
            record.m_MotionCurveFlags = 1;
    }
    AnimationSetMerge merge(clips, record.m_ClipCount);
    merge.Run();
    CollectSetLists(merge, *set, allocator);
    FillClipEntries(merge, clips, record, allocator);
    BuildValueArray(merge, record, allocator);
    // Reads the float bindings written by CollectSetLists, so it cannot move ahead of that call.
    BuildParameterMap(*set, parameters, record);
    // Searches the value array by ID, so it has to follow BuildValueArray.
    record.m_GravityWeightIndex = FindValueIndex(record.m_ValueConstant, ComputeCRC32("GravityWeight"));
    record.m_IntegerStride = kIntegerTableStride;
    return set;
}

// Builds a set for clips without a controller: one layer and no parameters. Layer masks are not
// built on this route.
AnimationSetBindings* BuildClipsAnimationSetBindings(AnimationClip* const* clips, uint32_t clipCount,
                                                     Allocator& allocator)
{
    return BuildAnimationSetBindings(clips, clipCount, 1, nullptr, allocator);
}

AnimationSetBindings* BuildControllerAnimationSetBindings(const ControllerConstant* constant, Object* const* clips,
                                                          uint32_t clipCount, Allocator& allocator)
{
    if (constant == nullptr)
        return nullptr;
    dynamic_array<AnimationClip*> animationClips(kMemTempAlloc);
    animationClips.resize(clipCount);
    // Entries keep their positions, and the later steps accept a null clip, so clip i of the set
    // stays clip i of the controller.
    for (uint32_t i = 0; i < clipCount; ++i)
        animationClips[i] = static_cast<AnimationClip*>(AsAnimationClip(clips[i]));
    AnimationSetBindings* set = BuildAnimationSetBindings(animationClips.data(), clipCount, constant->m_LayerArray.count,
                                                          constant->m_Values.Get(), allocator);
    // Done after the build because the masks are shaped by the value array; a set without an
    // animation set has nowhere to store them.
    if (set != nullptr && set->animationSet != nullptr)
        BuildLayerMasks(*constant, *set->animationSet, allocator);
    return set;
}

// Needs the allocator the set was built with. The record goes last, since the pointers to
// everything else are stored in it; null is accepted.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    FreeArray(bindings->genericBindings, allocator);
    FreeArray(bindings->genericPPtrBindings, allocator);
    FreeArray(bindings->transformBindings, allocator);
    FreeArray(bindings->constantCurveValues, allocator);
    DestroyAnimationSet(bindings->animationSet, allocator);
    DeleteBlobRecord(bindings, allocator);
}

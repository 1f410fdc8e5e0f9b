/*
 * Creates, copies, mixes and frees records that hold values sorted by type into six sections, each
 * a count with its own array. Masks and weights share that layout, so index i of a section means
 * the same value in every record, and loops stop at the smallest count among the records involved.
 * A weighted mix starts from a cleared touched mask, calls ValueArrayAccumulate per source and
 * ends with one ValueArrayAccumulateFinish. Layering calls ValueArrayBlend per layer instead, with
 * a pending mask that says whether an element is still read from the base. ValueArraySub produces
 * the deltas that an additive blend puts back.
 */
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

#include <algorithm>

#include "Runtime/AnimationStateMachines/Math/Quaternion.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayLanes.h"

namespace kinetra
{
namespace animation
{
using math::float4;

namespace
{
// Elements wanted in each section of a record. There is no count for triggers, because they live
// in the bool section.
struct SectionCounts
{
    uint32_t bools = 0, ints = 0, floats = 0, positions = 0, quaternions = 0, scales = 0;
};

// Tallies the values of a constant by type. With withBools false the bool count stays 0, which is
// how masks and weights come to have an empty bool section. A null constant gives six zeros, and
// so a record with six empty sections.
SectionCounts CountSections(const ValueArrayConstant* constant, bool withBools)
{
    SectionCounts counts;
    if (constant == nullptr)
        return counts;
    for (const ValueConstant& value : constant->m_ValueArray)
    {
        switch (value.m_Type)
        {
            case kBoolType:
            case kTriggerType: counts.bools += withBools ? 1 : 0; break;
            case kIntType: ++counts.ints; break;
            case kFloatType: ++counts.floats; break;
            case kPositionType: ++counts.positions; break;
            case kQuaternionType: ++counts.quaternions; break;
            case kScaleType: ++counts.scales; break;
            // A value with an unknown type code gets no storage, in step with SectionElement,
            // which returns null for such a code.
            default: break;
        }
    }
    return counts;
}

// Allocates one section and fills it with its initial value. T is deduced from both the pointer
// and the initial value, so the two must agree exactly; that is why callers write int32_t(0) and
// 0.0f.
template <class T>
void CreateSection(uint32_t& count, OffsetPtr<T>& values, uint32_t wanted, const T& initial, memory::Allocator& allocator)
{
    // The section is made empty first, so the early returns leave a zero count with a null
    // pointer. A failed allocation therefore gives a section that count-bounded loops skip, not
    // one with a count and no elements.
    count = 0;
    values.Set(nullptr);
    if (wanted == 0)
        return;
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * wanted, alignof(T)));
    if (elements == nullptr)
        return;
    std::fill(elements, elements + wanted, initial);
    values.Set(elements);
    // The count is set last, once the elements exist and are filled.
    count = wanted;
}

// Frees the elements and leaves the section empty. The pointer has to be read for Deallocate
// before it is set to null.
template <class T>
void DestroySection(uint32_t& count, OffsetPtr<T>& values, memory::Allocator& allocator)
{
    if (!values.IsNull())
        allocator.Deallocate(values.Get());
    values.Set(nullptr);
    count = 0;
}

// Shared by values, masks and weights: the record type decides what a section stores, and the
// arguments give its starting value. The last three sections share one type V, since positions,
// quaternions and scales are all float4 in a value array, all bool in a mask and all float in
// weights.
template <class Sections, class B, class I, class F, class V>
Sections* CreateSections(const SectionCounts& counts, B b, I i, F f, V p, V q, V s, memory::Allocator& allocator)
{
    Sections* record = NewBlobRecord<Sections>(allocator);
    // A null return covers the record itself. If just a section fails to allocate, the record is
    // still returned with that section empty.
    if (record == nullptr)
        return nullptr;
    CreateSection(record->m_BoolCount, record->m_BoolValues, counts.bools, b, allocator);
    CreateSection(record->m_IntCount, record->m_IntValues, counts.ints, i, allocator);
    CreateSection(record->m_FloatCount, record->m_FloatValues, counts.floats, f, allocator);
    CreateSection(record->m_PositionCount, record->m_PositionValues, counts.positions, p, allocator);
    CreateSection(record->m_QuaternionCount, record->m_QuaternionValues, counts.quaternions, q, allocator);
    CreateSection(record->m_ScaleCount, record->m_ScaleValues, counts.scales, s, allocator);
    return record;
}

// Accepts null. The sections go before the record, because their pointers are stored inside it.
template <class Sections>
void DestroySections(Sections* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    DestroySection(record->m_BoolCount, record->m_BoolValues, allocator);
    DestroySection(record->m_IntCount, record->m_IntValues, allocator);
    DestroySection(record->m_FloatCount, record->m_FloatValues, allocator);
    DestroySection(record->m_PositionCount, record->m_PositionValues, allocator);
    DestroySection(record->m_QuaternionCount, record->m_QuaternionValues, allocator);
    DestroySection(record->m_ScaleCount, record->m_ScaleValues, allocator);
    DeleteBlobRecord(record, allocator);
}

// Calls f(count, values...) for each of the six sections of the records given.
template <class F, class... Records>
void ForEachSection(F&& f, Records&... records)
{
    // The smallest count keeps the callback in range for every record, so a mask without bools
    // paired with anything gives a count of 0. The pointers arrive in the order the records were
    // passed and may be null when the count is 0.
    f(std::min({records.m_BoolCount...}), records.m_BoolValues.Get()...);
    f(std::min({records.m_IntCount...}), records.m_IntValues.Get()...);
    f(std::min({records.m_FloatCount...}), records.m_FloatValues.Get()...);
    f(std::min({records.m_PositionCount...}), records.m_PositionValues.Get()...);
    f(std::min({records.m_QuaternionCount...}), records.m_QuaternionValues.Get()...);
    f(std::min({records.m_ScaleCount...}), records.m_ScaleValues.Get()...);
}

// The same over the flag-carrying sections only (every one but the bools).
template <class F, class... Records>
void ForEachFlaggedSection(F&& f, Records&... records)
{
    f(std::min({records.m_IntCount...}), records.m_IntValues.Get()...);
    f(std::min({records.m_FloatCount...}), records.m_FloatValues.Get()...);
    f(std::min({records.m_PositionCount...}), records.m_PositionValues.Get()...);
    f(std::min({records.m_QuaternionCount...}), records.m_QuaternionValues.Get()...);
    f(std::min({records.m_ScaleCount...}), records.m_ScaleValues.Get()...);
}

// Element of the section of a type code, or null for codes without a section.
template <class Values>
void* SectionElement(Values& values, uint32_t type, uint32_t index)
{
    // Each case checks the index against the count of its own section, so an index past the end
    // gives null just as an unknown code does. The result is untyped; callers pair it with
    // SectionElementSize for the same code.
    switch (type)
    {
        case kBoolType:
        case kTriggerType: return index < values.m_BoolCount ? static_cast<void*>(&values.m_BoolValues[index]) : nullptr;
        case kIntType: return index < values.m_IntCount ? static_cast<void*>(&values.m_IntValues[index]) : nullptr;
        case kFloatType: return index < values.m_FloatCount ? static_cast<void*>(&values.m_FloatValues[index]) : nullptr;
        case kPositionType:
            return index < values.m_PositionCount ? static_cast<void*>(&values.m_PositionValues[index]) : nullptr;
        case kQuaternionType:
            return index < values.m_QuaternionCount ? static_cast<void*>(&values.m_QuaternionValues[index]) : nullptr;
        case kScaleType: return index < values.m_ScaleCount ? static_cast<void*>(&values.m_ScaleValues[index]) : nullptr;
        default: return nullptr;
    }
}

size_t SectionElementSize(uint32_t type)
{
    switch (type)
    {
        case kBoolType:
        case kTriggerType: return sizeof(bool);
        case kIntType: return sizeof(int32_t);
        case kFloatType: return sizeof(float);
        // Positions, quaternions and scales land here. Unknown codes would too, but CopyMapped has
        // already got null from SectionElement for those and does not use the size.
        default: return sizeof(float4);
    }
}

void CopyMapped(const ValueConstant& from, const ValueArray& source, const ValueConstant& to, ValueArray& destination)
{
    // The type codes must match exactly: a bool is not copied to a trigger, although both sit in
    // the bool section. Equal codes also mean that one element size fits both sides.
    if (from.m_Type != to.m_Type)
        return;
    const void* sourceElement = SectionElement(const_cast<ValueArray&>(source), from.m_Type, from.m_Index);
    void* destinationElement = SectionElement(destination, to.m_Type, to.m_Index);
    if (sourceElement != nullptr && destinationElement != nullptr)
        std::memcpy(destinationElement, sourceElement, SectionElementSize(to.m_Type));
}

// The section loops decide once per section what they do to every element (the kind, additive
// or not, a full weight) and keep only the masks inside the loop: deciding per element was most
// of a mix. The lanes take the whole blocks first; these loops do the elements from `begin` on.
template <class T, bool kQuaternion>
void AccumulateElements(uint32_t begin, uint32_t count, T* accumulator, float* weights, bool* touched, const T* source,
                        const bool* mask, float weight)
{
    // The touched flag resets an element lazily, so before a new mix just the touched mask needs
    // clearing; stale sums and weights are overwritten on first use. Example for a float: 4 at
    // weight 0.25, then 2 at weight 0.5, gives 0 + 1 + 1 = 2 with a weight sum of 0.75.
    for (uint32_t i = begin; i < count; ++i)
    {
        // A masked-out element is skipped before the reset, so it stays untouched, and
        // FinishSection will then leave it alone as well.
        if (!mask[i])
            continue;
        if (!touched[i])
        {
            weights[i] = 0.0f;
            accumulator[i] = T();
            touched[i] = true;
        }
        weights[i] += weight;
        // q and -q are the same rotation, but summed with opposite signs they would cancel. Each
        // source is therefore aligned with the running sum first. The sum is not of unit length
        // until FinishSection normalizes it.
        if constexpr (kQuaternion)
            accumulator[i] = accumulator[i] + weight * math::QuaternionAlignHemisphere(accumulator[i], source[i]);
        else
            accumulator[i] = accumulator[i] + weight * source[i];
    }
}

// Runs the lanes first and lets the scalar loop continue at `done`; without lanes `done` stays 0
// and the scalar loop does everything. If the lanes did 8 of 10 elements, the loop handles 8 and
// 9.
template <class T>
void AccumulateSection(uint32_t count, T* accumulator, float* weights, bool* touched, const T* source, const bool* mask,
                       float weight, bool isQuaternion)
{
    // Positions and quaternions have the same C++ type, so a runtime flag has to tell them apart.
    // The compile-time test around it keeps the quaternion code from being instantiated for plain
    // floats.
    if constexpr (std::is_same_v<T, float4>)
    {
        if (isQuaternion)
        {
            uint32_t done = 0;
#if ORVEX_VALUE_LANES_SSE
            done = value_lanes::Accumulate<value_lanes::VectorBlock, true>(count, accumulator, weights, touched,
                                                                              source, mask, weight);
#endif
            return AccumulateElements<T, true>(done, count, accumulator, weights, touched, source, mask, weight);
        }
    }
    uint32_t done = 0;
#if ORVEX_VALUE_LANES_SSE
    if constexpr (std::is_same_v<T, float4>)
        done = value_lanes::Accumulate<value_lanes::VectorBlock, false>(count, accumulator, weights, touched, source, mask,
                                                                       weight);
    else
        done = value_lanes::Accumulate<value_lanes::FloatBlock, false>(count, accumulator, weights, touched, source, mask,
                                                                      weight);
#endif
    AccumulateElements<T, false>(done, count, accumulator, weights, touched, source, mask, weight);
}

// Completes the sums left by AccumulateSection: defaults fill the missing weight, then quaternions
// are normalized. The order matters, because the default's share is measured against the raw
// weighted sum. The weights are not updated, so a second call would add the defaults again.
template <class T>
void FinishSection(uint32_t count, T* accumulator, const bool* touched, const float* weights, const T* defaults,
                   bool isQuaternion)
{
    if (defaults != nullptr)
    {
        uint32_t done = 0;
#if ORVEX_VALUE_LANES_SSE
        if constexpr (std::is_same_v<T, float4>)
            done = isQuaternion ? value_lanes::AddDefaults<value_lanes::VectorBlock, true>(count, accumulator, touched,
                                                                                          weights, defaults)
                                : value_lanes::AddDefaults<value_lanes::VectorBlock, false>(count, accumulator, touched,
                                                                                           weights, defaults);
        else
            done = value_lanes::AddDefaults<value_lanes::FloatBlock, false>(count, accumulator, touched, weights, defaults);
#endif
        for (uint32_t i = done; i < count; ++i)
        {
            // An untouched element is not filled from the defaults; it keeps what it held. A
            // weight sum of 1 or more needs no filling and is not scaled back down. Written as a
            // negated less-than, the test also skips a NaN weight.
            if (!touched[i] || !(weights[i] < 1.0f))
                continue;
            // The default gets the weight the sources left over. A sum of 2 with weight 0.75 and a
            // default of 8 becomes 2 + 0.25 * 8 = 4. A quaternion default is aligned with the sum
            // for the same reason the sources were.
            if constexpr (std::is_same_v<T, float4>)
                accumulator[i] = accumulator[i] + (1.0f - weights[i]) * (isQuaternion ? math::QuaternionAlignHemisphere(accumulator[i], defaults[i]) : defaults[i]);
            else
                accumulator[i] += (1.0f - weights[i]) * defaults[i];
        }
    }
    if constexpr (std::is_same_v<T, float4>)
    {
        // Float and vector sections are finished once the defaults are in; what follows restores
        // unit length to quaternions, which needs doing even when there are no defaults.
        if (!isQuaternion)
            return;
        uint32_t done = 0;
#if ORVEX_VALUE_LANES_SSE
        done = value_lanes::NormalizeTouched(count, accumulator, touched);
#endif
        for (uint32_t i = done; i < count; ++i)
        {
            if (touched[i])
                accumulator[i] = math::QuaternionNormalize(accumulator[i]);
        }
    }
}

// Tells BlendSection what a section holds where the element type cannot. The code compares it with
// kQuaternion alone; floats and ints are told apart by their type.
enum class BlendKind
{
    kVector,
    kFloat,
    kQuaternion,
    kInt
};

// Applies one layer through a mix function. A pending element still has its current value in base;
// after the first layer that covers it, the value is in destination, so later layers stack on the
// earlier result. An element outside the layer's mask is not written and keeps its pending flag.
template <class T, class Mix>
void BlendElements(uint32_t begin, uint32_t count, const T* base, const T* layer, const bool* layerMask, T* destination,
                   bool* basePending, Mix mix)
{
    for (uint32_t i = begin; i < count; ++i)
    {
        if (!layerMask[i])
            continue;
        const T& from = basePending[i] ? base[i] : destination[i];
        destination[i] = mix(from, layer[i]);
        basePending[i] = false;
    }
}

#if ORVEX_VALUE_LANES_SSE
// The whole blocks of a float or vector section's blend, as BlendSection's scalar mixes below
// would do them; returns how many elements it did (none for the additive quaternions).
template <class T>
uint32_t BlendSectionLanes(uint32_t count, const T* base, const T* layer, const bool* layerMask, T* destination,
                           bool* basePending, bool additive, float w, BlendKind kind)
{
    using namespace value_lanes;
    if constexpr (std::is_same_v<T, float4>)
    {
        auto run = [&](auto mix) { return Blend<VectorBlock>(count, base, layer, layerMask, destination, basePending, mix); };
        // Returning 0 makes BlendSection's scalar loop start at the first element and do the whole
        // section.
        if (kind == BlendKind::kQuaternion && additive)
            return 0;
        // The tests here follow the same order as those in BlendSection. One section may be split
        // between the two, so a change to a mix or to the order of cases has to be made in both.
        if (additive)
            return run(VectorAdd(w));
        if (w >= 1.0f)
            return run(TakeLayer());
        if (kind == BlendKind::kQuaternion)
            return Blend<QuaternionBlock>(count, base, layer, layerMask, destination, basePending, QuaternionNlerp(w));
        return run(VectorLerp(w));
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        auto run = [&](auto mix) { return Blend<FloatBlock>(count, base, layer, layerMask, destination, basePending, mix); };
        if (additive)
            return run(FloatAdd(w));
        if (w >= 1.0f)
            return run(TakeLayer());
        return run(FloatLerp(w));
    }
    else
    {
        // Ints have no lanes, so the scalar loop takes them all.
        return 0;
    }
}
#endif

template <class T>
void BlendSection(uint32_t count, const T* base, const T* layer, const bool* layerMask, T* destination, bool* basePending,
                  bool additive, float w, BlendKind kind)
{
    uint32_t done = 0;
#if ORVEX_VALUE_LANES_SSE
    done = BlendSectionLanes(count, base, layer, layerMask, destination, basePending, additive, w, kind);
#endif
    // The mix is chosen once per section and passed in, which leaves just the mask and pending
    // tests inside the loop.
    auto run = [&](auto mix) { BlendElements(done, count, base, layer, layerMask, destination, basePending, mix); };
    if constexpr (std::is_same_v<T, float4>)
    {
        // The delta is multiplied on the right, matching ValueArraySub, which forms conjugate(a) *
        // b. At full weight a * (conjugate(a) * b) gives b back; with the factors swapped it would
        // not.
        if (kind == BlendKind::kQuaternion && additive)
            return run([w](const T& from, const T& to) {
                return math::QuaternionNormalize(math::QuaternionMultiply(from, math::QuaternionScaleAngle(to, w)));
            });
        // Scales add like positions: a base of 1 with a delta of 0.5 at weight 1 gives 1.5. The
        // additive test comes before the full-weight test, since an additive layer at weight 1
        // must still add to the base, not replace it.
        if (additive)
            return run([w](const T& from, const T& to) { return from + w * to; });
        // From weight 1 up the layer is taken unchanged, so an overriding weight of 1.5 does not
        // overshoot. Additive weights have no such limit.
        if (w >= 1.0f)
            return run([](const T&, const T& to) { return to; });
        if (kind == BlendKind::kQuaternion)
            return run([w](const T& from, const T& to) { return math::QuaternionNlerp(from, to, w); });
        return run([w](const T& from, const T& to) { return from + w * (to - from); });
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        if (additive)
            return run([w](float from, float to) { return w * to + from; });
        if (w >= 1.0f)
            return run([](float, float to) { return to; });
        // For example, from 2 to 6 at weight 0.25 gives 1.5 + 1.5 = 3.
        return run([w](float from, float to) { return w * to + (1.0f - w) * from; });
    }
    else
    {
        // Ints cannot be mixed, so one side wins: the layer above 0.5, the base at exactly 0.5 or
        // below. The additive flag has no effect here. Even when the base wins, its value is
        // written to the destination and the element stops being pending.
        const bool takeLayer = w > 0.5f;
        return run([takeLayer](const T& from, const T& to) { return takeLayer ? to : from; });
    }
}

uint32_t MinCount(uint32_t a, uint32_t b, uint32_t c) { return std::min(a, std::min(b, c)); }
}  // namespace

// New values start neutral: false, zero, the identity rotation and a scale of 1. Returns null if
// the record cannot be allocated.
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    return CreateSections<ValueArray>(CountSections(constant, true), false, int32_t(0), 0.0f, float4(0, 0, 0, 0),
                                      math::QuaternionIdentity(), float4(1, 1, 1, 1), allocator);
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator) { DestroySections(values, allocator); }

// Copies all six sections, bools included. If the sizes differ, the surplus elements of the
// destination keep their values.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    ForEachSection(
        [](uint32_t count, auto* from, auto* to) {
            // An empty section may have a null pointer, and memcpy must not be given null even for
            // zero bytes.
            if (count != 0)
                std::memcpy(to, from, sizeof(*from) * count);
        },
        const_cast<ValueArray&>(source), destination);
}

// The map has one entry per destination value, naming the source value to read. A negative or too
// large entry leaves that destination value as it was, and several destinations may read the same
// source.
void ValueArrayCopyByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map)
{
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.count; ++i)
    {
        const int32_t from = map[i];
        if (from < 0 || uint32_t(from) >= sourceConstant.m_ValueArray.count)
            continue;
        CopyMapped(sourceConstant.m_ValueArray[uint32_t(from)], source, destinationConstant.m_ValueArray[i], destination);
    }
}

// The reverse mapping: one entry per source value, naming where it goes. If two sources name the
// same destination, the later one overwrites the earlier.
void ValueArrayCopyBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.count; ++i)
    {
        const int32_t to = map[i];
        if (to < 0 || uint32_t(to) >= destinationConstant.m_ValueArray.count)
            continue;
        CopyMapped(sourceConstant.m_ValueArray[i], source, destinationConstant.m_ValueArray[uint32_t(to)], destination);
    }
}

// Copies the elements whose flag is set and leaves the rest. Bools are not copied, since the masks
// created here carry no flags for them.
void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    ForEachFlaggedSection(
        [](uint32_t count, auto* from, auto* to, const bool* flags) {
            for (uint32_t i = 0; i < count; ++i)
            {
                if (flags[i])
                    to[i] = from[i];
            }
        },
        const_cast<ValueArray&>(source), destination, const_cast<ValueArrayMask&>(mask));
}

// A new mask has every flag false, which is the state a touched mask needs before the first
// ValueArrayAccumulate.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    return CreateSections<ValueArrayMask>(CountSections(constant, false), false, false, false, false, false, false,
                                          allocator);
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator) { DestroySections(mask, allocator); }

void ValueArrayMaskFill(ValueArrayMask& mask, bool value)
{
    ForEachSection([value](uint32_t count, bool* flags) { std::fill(flags, flags + count, value); }, mask);
}

void ValueArrayMaskClear(ValueArrayMask& mask) { ValueArrayMaskFill(mask, false); }

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // The destination is passed first, so the callback takes `to` before `from`, the reverse of
    // ValueArrayCopy.
    ForEachSection([](uint32_t count, bool* to, bool* from) { std::copy(from, from + count, to); }, destination,
                   const_cast<ValueArrayMask&>(source));
}

// Destination flags past the end of a shorter source section are left as they are, not cleared.
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachSection(
        [](uint32_t count, bool* to, bool* from) {
            for (uint32_t i = 0; i < count; ++i)
                to[i] = to[i] && from[i];
        },
        destination, const_cast<ValueArrayMask&>(source));
}

void ValueArrayMaskInvert(ValueArrayMask& mask)
{
    ForEachSection(
        [](uint32_t count, bool* flags) {
            for (uint32_t i = 0; i < count; ++i)
                flags[i] = !flags[i];
        },
        mask);
}

// As with masks there is no bool section. For ints the stored number is the best weight seen so
// far, while the other sections store a sum.
ValueArrayWeights* CreateValueArrayWeights(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    return CreateSections<ValueArrayWeights>(CountSections(constant, false), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                             allocator);
}

void DestroyValueArrayWeights(ValueArrayWeights* weights, memory::Allocator& allocator)
{
    DestroySections(weights, allocator);
}

void ValueArrayWeightsFill(ValueArrayWeights& weights, float value)
{
    ForEachSection([value](uint32_t count, float* w) { std::fill(w, w + count, value); }, weights);
}

// Adds one source at weight w where its mask allows. Bools take no part. Ints are handled
// separately because they are picked, not summed.
void ValueArrayAccumulate(ValueArray& acc, ValueArrayWeights& weights, ValueArrayMask& touched, const ValueArray& src,
                          const ValueArrayMask& mask, float w)
{
    auto count = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
        return std::min({a, b, c, d, e});
    };
    AccumulateSection(count(acc.m_PositionCount, weights.m_PositionCount, touched.m_PositionCount, src.m_PositionCount, mask.m_PositionCount),
                      acc.m_PositionValues.Get(), weights.m_PositionValues.Get(), touched.m_PositionValues.Get(),
                      src.m_PositionValues.Get(), mask.m_PositionValues.Get(), w, false);
    AccumulateSection(count(acc.m_QuaternionCount, weights.m_QuaternionCount, touched.m_QuaternionCount, src.m_QuaternionCount, mask.m_QuaternionCount),
                      acc.m_QuaternionValues.Get(), weights.m_QuaternionValues.Get(), touched.m_QuaternionValues.Get(),
                      src.m_QuaternionValues.Get(), mask.m_QuaternionValues.Get(), w, true);
    AccumulateSection(count(acc.m_ScaleCount, weights.m_ScaleCount, touched.m_ScaleCount, src.m_ScaleCount, mask.m_ScaleCount),
                      acc.m_ScaleValues.Get(), weights.m_ScaleValues.Get(), touched.m_ScaleValues.Get(),
                      src.m_ScaleValues.Get(), mask.m_ScaleValues.Get(), w, false);
    AccumulateSection(count(acc.m_FloatCount, weights.m_FloatCount, touched.m_FloatCount, src.m_FloatCount, mask.m_FloatCount),
                      acc.m_FloatValues.Get(), weights.m_FloatValues.Get(), touched.m_FloatValues.Get(),
                      src.m_FloatValues.Get(), mask.m_FloatValues.Get(), w, false);
    // The int of the heaviest source wins; on equal weights the first stays.
    const uint32_t ints = count(acc.m_IntCount, weights.m_IntCount, touched.m_IntCount, src.m_IntCount, mask.m_IntCount);
    for (uint32_t i = 0; i < ints; ++i)
    {
        if (!mask.m_IntValues[i])
            continue;
        if (!touched.m_IntValues[i])
        {
            // Starting below zero lets a first source of weight 0 win, as 0 > -1. With weights
            // 0.3, 0.5 and 0.5, the second source replaces the first and the third does not
            // replace the second.
            weights.m_IntValues[i] = -1.0f;
            acc.m_IntValues[i] = 0;
            touched.m_IntValues[i] = true;
        }
        if (w > weights.m_IntValues[i])
        {
            weights.m_IntValues[i] = w;
            acc.m_IntValues[i] = src.m_IntValues[i];
        }
    }
}

// Ints are absent because ValueArrayAccumulate already leaves them with their final value. Passing
// null for defaults skips the filling but still normalizes the quaternions.
void ValueArrayAccumulateFinish(ValueArray& acc, const ValueArrayMask& touched, const ValueArrayWeights& weights,
                                const ValueArray* defaults)
{
    auto count = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Without defaults their count is passed as 0, so it has to stay out of the minimum;
        // otherwise every section would be cut to nothing and the quaternions would not be
        // normalized.
        return defaults == nullptr ? std::min({a, b, c}) : std::min({a, b, c, d});
    };
    FinishSection(count(acc.m_PositionCount, touched.m_PositionCount, weights.m_PositionCount, defaults ? defaults->m_PositionCount : 0),
                  acc.m_PositionValues.Get(), touched.m_PositionValues.Get(), weights.m_PositionValues.Get(),
                  defaults ? defaults->m_PositionValues.Get() : nullptr, false);
    FinishSection(count(acc.m_QuaternionCount, touched.m_QuaternionCount, weights.m_QuaternionCount, defaults ? defaults->m_QuaternionCount : 0),
                  acc.m_QuaternionValues.Get(), touched.m_QuaternionValues.Get(), weights.m_QuaternionValues.Get(),
                  defaults ? defaults->m_QuaternionValues.Get() : nullptr, true);
    FinishSection(count(acc.m_ScaleCount, touched.m_ScaleCount, weights.m_ScaleCount, defaults ? defaults->m_ScaleCount : 0),
                  acc.m_ScaleValues.Get(), touched.m_ScaleValues.Get(), weights.m_ScaleValues.Get(),
                  defaults ? defaults->m_ScaleValues.Get() : nullptr, false);
    FinishSection(count(acc.m_FloatCount, touched.m_FloatCount, weights.m_FloatCount, defaults ? defaults->m_FloatCount : 0),
                  acc.m_FloatValues.Get(), touched.m_FloatValues.Get(), weights.m_FloatValues.Get(),
                  defaults ? defaults->m_FloatValues.Get() : nullptr, false);
}

// Lays b over a into d. Where a pendingA flag is set the element is read from a, otherwise from d,
// so the flags should be set before the first layer and carried over to the next. Flags still set
// after the last layer mark elements these calls did not write to d. Bools are not blended.
void ValueArrayBlend(const ValueArray& a, const ValueArray& b, const ValueArrayMask& maskB, bool additive, ValueArray& d,
                     ValueArrayMask& pendingA, float w)
{
    auto count = [](uint32_t x, uint32_t y, uint32_t z, uint32_t u, uint32_t v) { return std::min({x, y, z, u, v}); };
    BlendSection(count(a.m_PositionCount, b.m_PositionCount, maskB.m_PositionCount, d.m_PositionCount, pendingA.m_PositionCount),
                 a.m_PositionValues.Get(), b.m_PositionValues.Get(), maskB.m_PositionValues.Get(), d.m_PositionValues.Get(),
                 pendingA.m_PositionValues.Get(), additive, w, BlendKind::kVector);
    BlendSection(count(a.m_ScaleCount, b.m_ScaleCount, maskB.m_ScaleCount, d.m_ScaleCount, pendingA.m_ScaleCount),
                 a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), maskB.m_ScaleValues.Get(), d.m_ScaleValues.Get(),
                 pendingA.m_ScaleValues.Get(), additive, w, BlendKind::kVector);
    BlendSection(count(a.m_QuaternionCount, b.m_QuaternionCount, maskB.m_QuaternionCount, d.m_QuaternionCount, pendingA.m_QuaternionCount),
                 a.m_QuaternionValues.Get(), b.m_QuaternionValues.Get(), maskB.m_QuaternionValues.Get(),
                 d.m_QuaternionValues.Get(), pendingA.m_QuaternionValues.Get(), additive, w, BlendKind::kQuaternion);
    BlendSection(count(a.m_FloatCount, b.m_FloatCount, maskB.m_FloatCount, d.m_FloatCount, pendingA.m_FloatCount),
                 a.m_FloatValues.Get(), b.m_FloatValues.Get(), maskB.m_FloatValues.Get(), d.m_FloatValues.Get(),
                 pendingA.m_FloatValues.Get(), additive, w, BlendKind::kFloat);
    BlendSection(count(a.m_IntCount, b.m_IntCount, maskB.m_IntCount, d.m_IntCount, pendingA.m_IntCount),
                 a.m_IntValues.Get(), b.m_IntValues.Get(), maskB.m_IntValues.Get(), d.m_IntValues.Get(),
                 pendingA.m_IntValues.Get(), additive, w, BlendKind::kInt);
}

// Turns b in place into its difference from a, ready for an additive ValueArrayBlend. With a = 3
// and b = 5, b becomes 2, and blending that onto a base of 10 at weight 0.5 gives 11. Ints and
// bools are left unchanged.
void ValueArraySub(const ValueArray& a, ValueArray& b, const ValueArrayMask& mask)
{
    auto subtract = [](uint32_t count, const auto* from, auto* values, const bool* flags) {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (flags[i])
                values[i] = values[i] - from[i];
        }
    };
    subtract(MinCount(a.m_PositionCount, b.m_PositionCount, mask.m_PositionCount), a.m_PositionValues.Get(),
             b.m_PositionValues.Get(), mask.m_PositionValues.Get());
    subtract(MinCount(a.m_ScaleCount, b.m_ScaleCount, mask.m_ScaleCount), a.m_ScaleValues.Get(), b.m_ScaleValues.Get(),
             mask.m_ScaleValues.Get());
    subtract(MinCount(a.m_FloatCount, b.m_FloatCount, mask.m_FloatCount), a.m_FloatValues.Get(), b.m_FloatValues.Get(),
             mask.m_FloatValues.Get());
    const uint32_t quaternions = MinCount(a.m_QuaternionCount, b.m_QuaternionCount, mask.m_QuaternionCount);
    for (uint32_t i = 0; i < quaternions; ++i)
    {
        // The conjugate stands in for the inverse, which holds for unit quaternions. Normalizing
        // removes the length error the product picks up.
        if (mask.m_QuaternionValues[i])
            b.m_QuaternionValues[i] = math::QuaternionNormalize(
                math::QuaternionMultiply(math::QuaternionConjugate(a.m_QuaternionValues[i]), b.m_QuaternionValues[i]));
    }
}

// Adds the weighted difference a - b to d without changing a or b. With a = 5, b = 3, d = 10 and w
// = 0.5, d becomes 11. The weight is not clamped, and ints and bools are skipped.
void ValueArrayAddDelta(const ValueArray& a, const ValueArray& b, ValueArray& d, const ValueArrayMask& mask, float w)
{
    auto addDelta = [w](uint32_t count, const auto* x, const auto* y, auto* values, const bool* flags) {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (flags[i])
                values[i] = values[i] + w * (x[i] - y[i]);
        }
    };
    auto count4 = [](uint32_t p, uint32_t q, uint32_t r, uint32_t s) { return std::min({p, q, r, s}); };
    addDelta(count4(a.m_PositionCount, b.m_PositionCount, d.m_PositionCount, mask.m_PositionCount),
             a.m_PositionValues.Get(), b.m_PositionValues.Get(), d.m_PositionValues.Get(), mask.m_PositionValues.Get());
    addDelta(count4(a.m_ScaleCount, b.m_ScaleCount, d.m_ScaleCount, mask.m_ScaleCount), a.m_ScaleValues.Get(),
             b.m_ScaleValues.Get(), d.m_ScaleValues.Get(), mask.m_ScaleValues.Get());
    addDelta(count4(a.m_FloatCount, b.m_FloatCount, d.m_FloatCount, mask.m_FloatCount), a.m_FloatValues.Get(),
             b.m_FloatValues.Get(), d.m_FloatValues.Get(), mask.m_FloatValues.Get());
    const uint32_t quaternions = count4(a.m_QuaternionCount, b.m_QuaternionCount, d.m_QuaternionCount, mask.m_QuaternionCount);
    for (uint32_t i = 0; i < quaternions; ++i)
    {
        if (!mask.m_QuaternionValues[i])
            continue;
        // Here b is the reference, so its conjugate goes first, whereas ValueArraySub conjugates
        // a. The delta is then applied on the right of d, in the same order as an additive blend.
        const float4 delta = math::QuaternionNormalize(
            math::QuaternionMultiply(math::QuaternionConjugate(b.m_QuaternionValues[i]), a.m_QuaternionValues[i]));
        d.m_QuaternionValues[i] = math::QuaternionNormalize(
            math::QuaternionMultiply(d.m_QuaternionValues[i], math::QuaternionScaleAngle(delta, w)));
    }
}
}  // namespace animation
}  // namespace kinetra

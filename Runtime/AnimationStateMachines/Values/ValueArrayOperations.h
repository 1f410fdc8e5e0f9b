#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

namespace kinetra
{
namespace animation
{
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
// Per section the first min(source, destination) elements.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
void ValueArrayCopyByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map);
void ValueArrayCopyBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// Copies where the mask is set; bools have no flags and are never copied by it.
void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
void ValueArrayMaskFill(ValueArrayMask& mask, bool value);
void ValueArrayMaskClear(ValueArrayMask& mask);
void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskInvert(ValueArrayMask& mask);

ValueArrayWeights* CreateValueArrayWeights(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArrayWeights(ValueArrayWeights* weights, memory::Allocator& allocator);
void ValueArrayWeightsFill(ValueArrayWeights& weights, float value);

// A mixer: clear the touched mask, accumulate every input by its weight, then finish.
void ValueArrayAccumulate(ValueArray& accumulator, ValueArrayWeights& weights, ValueArrayMask& touched,
                          const ValueArray& source, const ValueArrayMask& mask, float weight);
void ValueArrayAccumulateFinish(ValueArray& accumulator, const ValueArrayMask& touched, const ValueArrayWeights& weights,
                                const ValueArray* defaults);
// A layer stack: layer B over base A (or over D where A's pending flag is clear) into D.
void ValueArrayBlend(const ValueArray& base, const ValueArray& layer, const ValueArrayMask& layerMask, bool additive,
                     ValueArray& destination, ValueArrayMask& basePending, float weight);
// B -= A (quaternions: conjugate(A) * B) where the mask is set.
void ValueArraySub(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// D += w (A - B) where the mask is set.
void ValueArrayAddDelta(const ValueArray& a, const ValueArray& b, ValueArray& destination, const ValueArrayMask& mask,
                        float weight);

struct PredefinedValueName
{
    uint32_t id;
    const char* name;
};
inline constexpr uint32_t kPredefinedValueCount = 103;
inline constexpr uint32_t kGravityWeightPredefinedIndex = 43;
const PredefinedValueName* GetPredefinedIDTable();
// Entry index's ID; no range check.
uint32_t GetPredefinedID(uint32_t index);
}  // namespace animation
}  // namespace kinetra

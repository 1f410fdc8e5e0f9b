#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"
#include "Runtime/AnimationStateMachines/Math/float4.h"

namespace kinetra
{
namespace animation
{
// Values in six sections, each a count and a link: bools, ints, floats, positions,
// quaternions, scales. The three kinds of record share the layout and differ in elements.
template <class BoolT, class IntT, class FloatT, class VectorT>
struct ValueSections
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<BoolT> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<IntT> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<FloatT> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<VectorT> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<VectorT> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<VectorT> m_ScaleValues;
};

// The parameter or animated values of a ValueArrayConstant.
struct ValueArray : ValueSections<bool, int32_t, float, math::float4>
{
    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues", allocator);
        transfer.Align();
        TransferBlobArray(transfer, m_IntCount, m_IntValues, "m_IntValues", allocator);
        TransferBlobArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues", allocator);
        TransferBlobArray(transfer, m_PositionCount, m_PositionValues, "m_PositionValues", allocator);
        TransferBlobArray(transfer, m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues", allocator);
        TransferBlobArray(transfer, m_ScaleCount, m_ScaleValues, "m_ScaleValues", allocator);
    }
};

// Presence flags per value; the bool section is always empty.
struct ValueArrayMask : ValueSections<bool, bool, bool, bool>
{
};

// One weight per value of the int, float and vector sections; the bool section is empty.
struct ValueArrayWeights : ValueSections<float, float, float, float>
{
};

static_assert(sizeof(ValueArray) == 96);
static_assert(alignof(ValueArray) == 8);
}  // namespace animation
}  // namespace kinetra

#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobTransfer.h"

namespace kinetra
{
namespace animation
{
// Value type codes of a ValueConstant.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9,  // held among the bools
};

// One parameter or animated value: its name hash, its kind and its slot in its kind's section.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 0;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, m_ValueArray, "m_ValueArray", allocator);
    }
};

void ValueArrayConstantInit(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
ValueArrayConstant* CloneValueArrayConstant(const ValueConstant* values, uint32_t count, memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

// The index of the first value with m_ID == id; -1 for null, empty or absent.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);
}  // namespace animation
}  // namespace kinetra

/*
 * Creates, copies, frees and searches the arrays of value descriptions that give each value an id,
 * a type and a slot. Records and their arrays both come from the caller's allocator, so the same
 * allocator has to be passed on destruction.
 */
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

#include <cstring>

namespace kinetra
{
namespace animation
{
void ValueArrayConstantInit(ValueArrayConstant& constant, uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ResizeBlobArray(constant.m_ValueArray, allocator, count);
    // All values share one type, so slots simply count up: a count of 3 gives m_Index 0, 1, 2. Ids
    // stay 0 until someone fills them in.
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
        constant.m_ValueArray[i] = ValueConstant{0, 0, type, i};
}

ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewBlobRecord<ValueArrayConstant>(allocator);
    if (constant != nullptr)
        ValueArrayConstantInit(*constant, type, count, allocator);
    return constant;
}

ValueArrayConstant* CloneValueArrayConstant(const ValueConstant* values, uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewBlobRecord<ValueArrayConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    ResizeBlobArray(constant->m_ValueArray, allocator, count);
    // An empty array skips the copy, so values is not read then.
    if (constant->m_ValueArray.count != 0)
        std::memcpy(constant->m_ValueArray.begin(), values, sizeof(ValueConstant) * count);
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The array goes first, because its link is stored inside the record.
    DeleteBlobArray(constant->m_ValueArray, allocator);
    DeleteBlobRecord(constant, allocator);
}

// Linear scan, so with duplicate ids the lowest index wins: straight after ValueArrayConstantInit,
// searching for 0 gives index 0.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.count; ++i)
    {
        if (constant->m_ValueArray[i].m_ID == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}
}  // namespace animation
}  // namespace kinetra

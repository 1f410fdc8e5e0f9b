/*
 * Bumps a pointer through one fixed block; a failed request leaves it unmoved, so a smaller one
 * may still fit.
 */
#include "Runtime/AnimationStateMachines/Blob/InPlaceAllocator.h"

namespace kinetra
{
namespace memory
{
void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    if (m_BlockStart == nullptr)
        return nullptr;
    const uintptr_t mask = alignment == 0 ? 0 : alignment - 1;
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(m_Current) + mask) & ~mask;
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_BlockStart) + m_BlockSize;
    // Comparing size with the room left, not adding it to aligned, avoids wraparound.
    if (aligned > end || size > end - aligned)
        return nullptr;
    m_Current = reinterpret_cast<uint8_t*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
}
}  // namespace memory
}  // namespace kinetra

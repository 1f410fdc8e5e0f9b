#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace kinetra
{
namespace memory
{
void* KinetraAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateLabeledWithOptions(size, alignment < 16 ? 16 : alignment, m_Label, 0, "", __LINE__);
}

void KinetraAllocator::Deallocate(void* pointer)
{
    FreeLabeled(pointer, m_Label);
}
}  // namespace memory
}  // namespace kinetra

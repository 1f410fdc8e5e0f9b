#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"

void* TakeFromBlockCache(size_t size, LabelFastRoute route)
{
    return LabeledAllocationFastPath::TryTakeFromBlockCache(size, route);
}

bool KeepInBlockCache(void* pointer, LabelFastRoute route) noexcept
{
    return LabeledAllocationFastPath::TryKeepInBlockCache<false>(pointer, route);
}

void* AllocateLabeledOutOfLine(size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                               const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

// What the inline path did not free: a block-cache free whose memo of the last leaf did not
// answer gets the full ownership walk; everything else goes to the manager.
void FreeLabeledOutOfLine(void* pointer, MemoryLabel label) noexcept
{
    LabelFastRoute route = GetLabelFastRoute(label);
    if (route >= kLabelRouteBlockCache && LabeledAllocationFastPath::TryKeepInBlockCache<true>(pointer, route))
        return;
    GetMemoryManager().Deallocate(pointer, label);
}

void* ReallocateLabeled(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                        const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

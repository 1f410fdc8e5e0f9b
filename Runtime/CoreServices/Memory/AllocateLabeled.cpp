#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"

void* AllocateThroughMemoryManager(size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                                   const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void FreeThroughMemoryManager(void* pointer, MemoryLabel label) noexcept
{
    GetMemoryManager().Deallocate(pointer, label);
}

void* ReallocateLabeled(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                        const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

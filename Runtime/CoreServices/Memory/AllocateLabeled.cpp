#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"

void* AllocateLabeled(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, 0, file, line);
}

void* AllocateLabeledWithOptions(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file,
                                 int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void* ReallocateLabeled(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                        const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeLabeled(void* pointer, MemoryLabel label)
{
    if (pointer != nullptr)
        GetMemoryManager().Deallocate(pointer, label);
}

void FreeLabeledNoThrow(void* pointer, MemoryLabel label) noexcept
{
    if (pointer != nullptr)
        GetMemoryManager().Deallocate(pointer, label);
}

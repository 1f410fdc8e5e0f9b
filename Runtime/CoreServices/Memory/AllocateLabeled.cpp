#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
// Apart, so that the cache paths need no stack frame of their own.
__attribute__((noinline)) void* AllocateThroughMemoryManager(size_t size, size_t alignment, MemoryLabel label,
                                                             uint32_t options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

__attribute__((noinline)) void FreeThroughBlockCacheOrMemoryManager(void* pointer, MemoryLabel label) noexcept
{
    if (!LabeledAllocationFastPath::TryKeepInBlockCache<true>(pointer, label))
        GetMemoryManager().Deallocate(pointer, label);
}
}

void* TakeFromBlockCache(size_t size, MemoryLabel label)
{
    return LabeledAllocationFastPath::TryTakeFromBlockCache(size, label);
}

void* AllocateLabeledOutOfLine(size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                               const char* file, int line)
{
    return AllocateThroughMemoryManager(size, alignment, label, options, file, line);
}

void FreeLabeledOutOfLine(void* pointer, MemoryLabel label) noexcept
{
    if (!LabeledAllocationFastPath::TryKeepInBlockCache<false>(pointer, label))
        FreeThroughBlockCacheOrMemoryManager(pointer, label);
}

void* ReallocateLabeled(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                        const char* file, int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

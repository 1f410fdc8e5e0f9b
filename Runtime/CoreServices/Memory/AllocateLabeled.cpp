// Interim routing straight to the C library heap; the memory manager replaces it.
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

#include <cstdlib>
#include <cstring>

void* AllocateLabeled(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return AllocateLabeledWithOptions(size, alignment, label, 0, file, line);
}

void* AllocateLabeledWithOptions(size_t size, size_t alignment, MemoryLabel, uint32_t, const char*, int)
{
    if (size == 0)
        size = 1;
    alignment = ((alignment - 1) | 15) + 1;
    void* result = nullptr;
    if (posix_memalign(&result, alignment, size) != 0)
        return nullptr;
    return result;
}

void* ReallocateLabeled(void* pointer, size_t size, size_t, MemoryLabel, uint32_t, const char*, int)
{
    return realloc(pointer, size);
}

void FreeLabeled(void* pointer, MemoryLabel)
{
    free(pointer);
}

void FreeLabeledNoThrow(void* pointer, MemoryLabel) noexcept
{
    free(pointer);
}

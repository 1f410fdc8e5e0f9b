#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

#include <cstdlib>

#include "Runtime/CoreServices/Logging/LogAssert.h"

void* LowLevelAllocator::Malloc(size_t size)
{
    return malloc(size);
}

void* LowLevelAllocator::Realloc(void* pointer, size_t size)
{
    return realloc(pointer, size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total))
    {
        PostLogEntry("Overflow in memory allocator.", 0, "", __LINE__, kLogModeError);
        return nullptr;
    }
    return calloc(1, total);
}

void LowLevelAllocator::Free(void* pointer)
{
    if (pointer != nullptr)
        free(pointer);
}

#pragma once

#include <cstddef>

// The C library heap under the engine's heap allocators.
struct LowLevelAllocator
{
    static void* Malloc(size_t size);
    static void* Realloc(void* pointer, size_t size);
    // Zero-filled; a count * size product that overflows logs "Overflow in memory allocator."
    // and gives null.
    static void* Calloc(size_t count, size_t size);
    static void Free(void* pointer);
};

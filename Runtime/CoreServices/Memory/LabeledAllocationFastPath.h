#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/LabelFastRoutes.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"

// The common requests, served inline where the memory manager would send them anyway:
// default-aligned TempAlloc on a thread with room on its stack. Each answers null (or false)
// when the request needs the manager: another route, a larger alignment, size 0, no stack,
// or no room; the manager then does exactly what it did before.
namespace LabeledAllocationFastPath
{
constexpr size_t kLargestInlineAlignment = 16;

// Size 0 (served as 1 by the manager) and oversized requests fail this one test.
inline bool IsInlineSize(size_t size, size_t largest)
{
    return size - 1 < largest;
}

inline void* TryAllocate(size_t size, MemoryLabel label, size_t alignment)
{
    if (alignment > kLargestInlineAlignment)
        return nullptr;
    if (GetLabelFastRoute(label) == kLabelRouteThreadStack && IsInlineSize(size, StackAllocator::kLargestEntry))
    {
        StackAllocator* stack = t_ThreadTempStack;
        return stack != nullptr ? stack->TryAllocateDefaultAligned(size) : nullptr;
    }
    return nullptr;
}

inline bool TryFree(void* pointer, MemoryLabel label)
{
    if (GetLabelFastRoute(label) == kLabelRouteThreadStack)
    {
        // Scoped temporaries are freed in reverse: the pointer is the top.
        StackAllocator* stack = t_ThreadTempStack;
        if (stack == nullptr)
            return false;
        if (__builtin_expect(pointer == stack->GetTop(), 1))
            stack->ReleaseTop(pointer);
        else if (stack->IsInsideBlock(pointer))
            stack->ReleaseEntry(pointer);
        else
            return false;
        return true;
    }
    return false;
}
}

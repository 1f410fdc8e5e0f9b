#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Runtime/CoreServices/Memory/LabeledAllocationFastPath.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// Bit 0: a failed allocation returns null without the out-of-memory report.
constexpr uint32_t kAllocateOptionReturnNullIfOutOfMemory = 1u;
constexpr size_t kDefaultMemoryAlignment = 16;

// The block caches' paths (small leaf functions: null or false when they cannot serve the
// request), and everything else, through the memory manager.
void* TakeFromBlockCache(size_t size, LabelFastRoute route);
bool KeepInBlockCache(void* pointer, LabelFastRoute route) noexcept;
void* AllocateLabeledOutOfLine(size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                               const char* file, int line);
void FreeLabeledOutOfLine(void* pointer, MemoryLabel label) noexcept;

// Every engine allocation names what it is for; the memory manager routes it to the
// label's allocator. Engine call sites pass "" as file and their own line. The routing to
// the thread's stack and block caches is forced inline: a call more per request is a good
// part of what those paths cost.
#define ORVEX_ALLOCATION_FAST_PATH inline __attribute__((always_inline))
ORVEX_ALLOCATION_FAST_PATH void* AllocateLabeledWithOptions(size_t size, size_t alignment, MemoryLabel label,
                                                            uint32_t options, const char* file, int line)
{
    if (alignment <= LabeledAllocationFastPath::kLargestInlineAlignment)
    {
        LabelFastRoute route = GetLabelFastRoute(label);
        void* pointer = nullptr;
        if (route == kLabelRouteThreadStack)
            pointer = LabeledAllocationFastPath::TryAllocateOnThreadStack(size);
        else if (route >= kLabelRouteBlockCache)
            pointer = TakeFromBlockCache(size, route);
        if (pointer != nullptr)
            return pointer;
    }
    return AllocateLabeledOutOfLine(size, alignment, label, options, file, line);
}
inline void* AllocateLabeled(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    return AllocateLabeledWithOptions(size, alignment, label, 0, file, line);
}
void* ReallocateLabeled(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                        const char* file, int line);
// A null pointer is ignored. The NoThrow form is for destructors and unwind clean-up.
ORVEX_ALLOCATION_FAST_PATH void FreeLabeledNoThrow(void* pointer, MemoryLabel label) noexcept
{
    if (pointer == nullptr)
        return;
    LabelFastRoute route = GetLabelFastRoute(label);
    if (route == kLabelRouteThreadStack && LabeledAllocationFastPath::TryFreeOnThreadStack(pointer))
        return;
    if (route >= kLabelRouteBlockCache && KeepInBlockCache(pointer, route))
        return;
    FreeLabeledOutOfLine(pointer, label);
}
inline void FreeLabeled(void* pointer, MemoryLabel label)
{
    FreeLabeledNoThrow(pointer, label);
}

#define ORVEX_MALLOC(label, size) ::AllocateLabeled((size), (label), kDefaultMemoryAlignment, "", __LINE__)
#define ORVEX_MALLOC_ALIGNED(label, size, alignment) \
    ::AllocateLabeled((size), (label), (alignment), "", __LINE__)
#define ORVEX_REALLOC(label, pointer, size) \
    ::ReallocateLabeled((pointer), (size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define ORVEX_FREE(label, pointer) ::FreeLabeled((pointer), (label))

// Constructs a T in memory of the given label; null when the allocation failed.
template <typename T, typename... Args>
T* NewLabeled(MemoryLabel label, Args&&... args)
{
    void* memory = AllocateLabeled(sizeof(T), label, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(std::forward<Args>(args)...);
}

template <typename T>
void DeleteLabeled(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeLabeled(const_cast<void*>(static_cast<const void*>(object)), label);
}

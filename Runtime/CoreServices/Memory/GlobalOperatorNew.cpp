// Every use of the global operator new and delete goes through the memory manager under
// the NewDelete label.
#include <new>

#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
constexpr size_t kOperatorNewAlignment = 16;

void* AllocateForOperatorNew(size_t size, size_t alignment, const char* file)
{
    return GetMemoryManager().Allocate(size, alignment, kMemNewDelete, 0, file, 0);
}

// The throwing forms may not return null: after the out-of-memory report they throw.
void* AllocateOrThrow(size_t size, size_t alignment, const char* file)
{
    if (size == 0)
        size = 4;
    void* pointer = AllocateForOperatorNew(size, alignment, file);
    if (pointer == nullptr)
        throw std::bad_alloc();
    return pointer;
}

size_t OperatorNewAlignment(std::align_val_t alignment)
{
    size_t requested = static_cast<size_t>(alignment);
    return requested > kOperatorNewAlignment ? requested : kOperatorNewAlignment;
}

void DeallocateForOperatorDelete(void* pointer) noexcept
{
    if (pointer != nullptr)
        GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}
}

void* operator new(size_t size) { return AllocateOrThrow(size, kOperatorNewAlignment, "Overloaded New"); }
void* operator new[](size_t size) { return AllocateOrThrow(size, kOperatorNewAlignment, "Overloaded New[]"); }
void* operator new(size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, OperatorNewAlignment(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, OperatorNewAlignment(alignment), "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocateForOperatorNew(size, kOperatorNewAlignment, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocateForOperatorNew(size, kOperatorNewAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateForOperatorNew(size, OperatorNewAlignment(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateForOperatorNew(size, OperatorNewAlignment(alignment), "Overloaded New[]");
}

void operator delete(void* pointer) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete[](void* pointer) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete(void* pointer, size_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete[](void* pointer, size_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { DeallocateForOperatorDelete(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeallocateForOperatorDelete(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeallocateForOperatorDelete(pointer);
}

// Nothing else refers to this file, and a static library leaves unreferenced files out of the
// link; the memory manager calls this so the replacements above always take effect.
void LinkGlobalOperatorNewReplacements()
{
}

#pragma once

#include <cstring>
#include <new>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
// A record of the runtime, default-constructed in memory from the allocator (at its natural
// alignment); null when the allocator had none.
template <class T>
T* NewBlobRecord(memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(T), alignof(T));
    return memory == nullptr ? nullptr : new (memory) T();
}

// count zero-filled elements (a zero element is a null link or an empty array); null for 0.
template <class T>
T* NewZeroedBlobArray(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * static_cast<size_t>(count), alignof(T));
    if (memory != nullptr)
        std::memset(memory, 0, sizeof(T) * static_cast<size_t>(count));
    return static_cast<T*>(memory);
}

// Replaces the array with count new zero-filled elements; the count stays 0 when nothing could
// be had, so readers never walk past what exists.
template <class T>
void ResizeBlobArray(BlobArray<T>& array, memory::Allocator& allocator, uint32_t count)
{
    T* elements = NewZeroedBlobArray<T>(allocator, count);
    array.data.Set(elements);
    array.count = elements == nullptr ? 0 : count;
}

template <class T>
void DeleteBlobArray(BlobArray<T>& array, memory::Allocator& allocator)
{
    if (!array.data.IsNull())
        allocator.Deallocate(array.data.Get());
    array.data.Set(nullptr);
    array.count = 0;
}

template <class T>
void DeleteBlobRecord(T* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    record->~T();
    allocator.Deallocate(record);
}
}  // namespace kinetra

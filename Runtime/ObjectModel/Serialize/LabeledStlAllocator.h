#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

// A standard-container allocator that takes its memory under a memory label chosen at run
// time (type trees live under the label of whoever built them).
template <class T>
class LabeledStlAllocator
{
public:
    using value_type = T;

    LabeledStlAllocator(MemoryLabel label = kMemDefault) noexcept : m_Label(label) {}
    template <class U>
    LabeledStlAllocator(const LabeledStlAllocator<U>& other) noexcept : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t count)
    {
        void* memory = AllocateLabeled(count * sizeof(T), m_Label, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabeledNoThrow(pointer, m_Label); }

    MemoryLabel GetLabel() const { return m_Label; }

    template <class U>
    bool operator==(const LabeledStlAllocator<U>& other) const
    {
        return m_Label == other.GetLabel();
    }

private:
    MemoryLabel m_Label;
};

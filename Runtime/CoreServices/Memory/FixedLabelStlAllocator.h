#pragma once

#include <cstddef>
#include <limits>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

// Standard-library allocator whose memory label is fixed at compile time. It carries
// the old-style typedefs and rebind too, for containers written before allocator_traits.
template <class T, MemoryLabel Label>
class FixedLabelStlAllocator
{
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;

    template <class U>
    struct rebind
    {
        using other = FixedLabelStlAllocator<U, Label>;
    };

    FixedLabelStlAllocator() = default;
    template <class U>
    FixedLabelStlAllocator(const FixedLabelStlAllocator<U, Label>&) {}

    pointer allocate(size_type count, const void* = nullptr)
    {
        return static_cast<pointer>(AllocateLabeled(count * sizeof(T), Label, alignof(T) > 16 ? alignof(T) : 16, "",
                                                    __LINE__));
    }
    void deallocate(pointer memory, size_type) { FreeLabeled(memory, Label); }
    size_type max_size() const { return std::numeric_limits<size_type>::max() / sizeof(T); }

    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    template <class U>
    void destroy(U* place)
    {
        place->~U();
    }

    pointer address(reference value) const { return &value; }
    const_pointer address(const_reference value) const { return &value; }

    template <class U>
    bool operator==(const FixedLabelStlAllocator<U, Label>&) const
    {
        return true;
    }
    template <class U>
    bool operator!=(const FixedLabelStlAllocator<U, Label>&) const
    {
        return false;
    }
};

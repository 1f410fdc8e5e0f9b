#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

// A growable array that keeps its first kInlineCount elements inside itself and takes memory
// under its label only once it outgrows them; a short list then costs no allocation at all.
// The inline room and the heap pointer share their bytes: a capacity above kInlineCount means
// the elements are on the heap. Once on the heap the array stays there (as a vector keeps its
// capacity) until it is destroyed. Allocation failures leave the array as it was.
template <typename T, size_t kInlineCount>
class InlineDynamicArray
{
    static_assert(kInlineCount > 0, "an array without inline room is a dynamic_array");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit InlineDynamicArray(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}
    InlineDynamicArray(const InlineDynamicArray& other) : m_Label(other.m_Label) { CopyFrom(other); }
    InlineDynamicArray(InlineDynamicArray&& other) noexcept : m_Label(other.m_Label) { TakeFrom(other); }
    InlineDynamicArray& operator=(const InlineDynamicArray& other)
    {
        if (this != &other)
        {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    InlineDynamicArray& operator=(InlineDynamicArray&& other) noexcept
    {
        if (this != &other)
        {
            ReleaseStorage();
            m_Label = other.m_Label;
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineDynamicArray() { ReleaseStorage(); }

    bool reserve(size_t count) { return count <= m_Capacity || Reallocate(count); }

    void push_back(const T& value) { emplace_back(value); }
    template <typename... Args>
    T* emplace_back(Args&&... arguments)
    {
        // The value is built before growing: the arguments may refer to an element of this array.
        T value(std::forward<Args>(arguments)...);
        if (m_Size == m_Capacity && !Grow())
            return nullptr;
        T* slot = new (data() + m_Size) T(std::move(value));
        ++m_Size;
        return slot;
    }

    // Inserts one element before position; the value may be an element of this array.
    iterator insert(iterator position, const T& value)
    {
        const size_t index = static_cast<size_t>(position - data());
        T copy(value);
        if (m_Size == m_Capacity && !Grow())
            return data() + index;
        T* elements = data();
        if (index == m_Size)
        {
            new (elements + m_Size) T(std::move(copy));
        }
        else
        {
            new (elements + m_Size) T(std::move(elements[m_Size - 1]));
            for (size_t i = m_Size - 1; i > index; --i)
                elements[i] = std::move(elements[i - 1]);
            elements[index] = std::move(copy);
        }
        ++m_Size;
        return elements + index;
    }

    iterator erase(iterator position) { return erase(position, position + 1); }
    iterator erase(iterator first, iterator last)
    {
        T* elements = data();
        const size_t index = static_cast<size_t>(first - elements);
        const size_t count = static_cast<size_t>(last - first);
        for (size_t i = index; i + count < m_Size; ++i)
            elements[i] = std::move(elements[i + count]);
        DestroyRange(m_Size - count, m_Size);
        m_Size -= static_cast<uint32_t>(count);
        return elements + index;
    }

    void resize(size_t count)
    {
        if (!reserve(count))
            return;
        DestroyRange(count, m_Size);
        for (size_t i = m_Size; i < count; ++i)
            new (data() + i) T();
        m_Size = static_cast<uint32_t>(count);
    }
    void clear()
    {
        DestroyRange(0, m_Size);
        m_Size = 0;
    }

    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& back() { return data()[m_Size - 1]; }
    T* data() { return IsInline() ? InlineElements() : m_Storage.heap; }
    const T* data() const { return const_cast<InlineDynamicArray*>(this)->data(); }
    iterator begin() { return data(); }
    iterator end() { return data() + m_Size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_Size; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity; }
    bool is_inline() const { return IsInline(); }
    MemoryLabel label() const { return m_Label; }

private:
    static constexpr size_t kMaximumCount = UINT32_MAX / sizeof(T);

    union Storage
    {
        Storage() {}
        alignas(T) unsigned char inlineBytes[sizeof(T) * kInlineCount];
        T* heap;
    };

    bool IsInline() const { return m_Capacity <= kInlineCount; }
    T* InlineElements() { return std::launder(reinterpret_cast<T*>(m_Storage.inlineBytes)); }

    // Growing is rare: kept out of line, so that appending stays a few inline instructions.
    __attribute__((noinline)) bool Grow()
    {
        const size_t doubled = size_t(m_Capacity) * 2;
        return Reallocate(doubled > kMaximumCount ? size_t(m_Size) + 1 : doubled);
    }

    // Moves the elements onto a heap buffer of the given capacity, above the inline room.
    bool Reallocate(size_t newCapacity)
    {
        if (newCapacity > kMaximumCount)
            return false;
        const size_t alignment = alignof(T) > kDefaultMemoryAlignment ? alignof(T) : kDefaultMemoryAlignment;
        T* fresh = static_cast<T*>(AllocateLabeled(newCapacity * sizeof(T), m_Label, alignment, "", __LINE__));
        if (fresh == nullptr)
            return false;
        T* old = data();
        for (size_t i = 0; i < m_Size; ++i)
        {
            new (fresh + i) T(std::move(old[i]));
            old[i].~T();
        }
        if (!IsInline())
            FreeLabeled(old, m_Label);
        m_Storage.heap = fresh;
        m_Capacity = static_cast<uint32_t>(newCapacity);
        return true;
    }

    void CopyFrom(const InlineDynamicArray& other)
    {
        if (!reserve(other.m_Size))
            return;
        for (const T& element : other)
            new (data() + m_Size++) T(element);
    }

    // Takes a heap buffer as it is; inline elements are moved one by one.
    void TakeFrom(InlineDynamicArray& other) noexcept
    {
        if (other.IsInline())
        {
            for (T& element : other)
                new (InlineElements() + m_Size++) T(std::move(element));
            other.clear();
            return;
        }
        m_Storage.heap = other.m_Storage.heap;
        m_Size = other.m_Size;
        m_Capacity = other.m_Capacity;
        other.m_Size = 0;
        other.m_Capacity = kInlineCount;
    }

    void DestroyRange(size_t first, size_t last)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            T* elements = data();
            for (size_t i = first; i < last; ++i)
                elements[i].~T();
        }
    }

    void ReleaseStorage()
    {
        clear();
        if (!IsInline())
            FreeLabeled(m_Storage.heap, m_Label);
        m_Capacity = kInlineCount;
    }

    Storage m_Storage;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = kInlineCount;
    MemoryLabel m_Label;
};

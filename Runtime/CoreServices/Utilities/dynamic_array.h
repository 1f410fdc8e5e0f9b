#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

// The engine's growable array: data, memory label, size and capacity. The capacity's top bit
// marks memory the array borrows (assign_external) and never frees; the first growth copies
// such elements into an owned buffer. Allocation failures leave the array as it was.
template <typename T>
class dynamic_array
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit dynamic_array(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { append(other.begin(), other.end()); }
    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
        {
            clear();
            append(other.begin(), other.end());
        }
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            ReleaseStorage();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }
    ~dynamic_array() { ReleaseStorage(); }

    // Uses memory the array does not own; the caller keeps it alive while the array uses it.
    void assign_external(T* data, size_t size)
    {
        ReleaseStorage();
        m_Data = data;
        m_Size = size;
        m_Capacity = size | kBorrowedBit;
    }

    // Keeps the buffer, borrowed or owned, when its capacity already suffices.
    bool reserve(size_t count)
    {
        if (count <= capacity())
            return true;
        return Reallocate(count);
    }

    void push_back(const T& value) { emplace_back(value); }
    template <typename... Args>
    T* emplace_back(Args&&... arguments)
    {
        if (m_Size == capacity() || owns_external())
        {
            if (!GrowForOneMore())
                return nullptr;
        }
        T* slot = new (m_Data + m_Size) T(std::forward<Args>(arguments)...);
        ++m_Size;
        return slot;
    }

    // Inserts [first, last) before position; the range must not point into this array.
    iterator insert(iterator position, const T* first, const T* last)
    {
        const size_t index = static_cast<size_t>(position - m_Data);
        const size_t count = static_cast<size_t>(last - first);
        const size_t newSize = m_Size + count;
        if (newSize > capacity() || owns_external())
        {
            const size_t doubled = capacity() * 2;
            if (!Reallocate(doubled > newSize ? doubled : newSize))
                return m_Data + index;
        }
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            // Byte buffers (downloads, file reads) append in large runs: one block copy each.
            if (m_Size > index)
                std::memmove(static_cast<void*>(m_Data + index + count), m_Data + index, (m_Size - index) * sizeof(T));
            if (count != 0)
                std::memcpy(static_cast<void*>(m_Data + index), first, count * sizeof(T));
        }
        else
        {
            for (size_t i = m_Size; i > index; --i)
            {
                new (m_Data + i - 1 + count) T(std::move(m_Data[i - 1]));
                m_Data[i - 1].~T();
            }
            for (size_t i = 0; i < count; ++i)
                new (m_Data + index + i) T(first[i]);
        }
        m_Size = newSize;
        return m_Data + index;
    }
    void append(const T* first, const T* last) { insert(end(), first, last); }

    iterator erase(iterator position) { return erase(position, position + 1); }
    iterator erase(iterator first, iterator last)
    {
        const size_t index = static_cast<size_t>(first - m_Data);
        const size_t count = static_cast<size_t>(last - first);
        if (count == 0)
            return first;
        if (owns_external() && !Reallocate(capacity()))
            return first;
        T* begin = m_Data + index;
        for (size_t i = index; i + count < m_Size; ++i)
            m_Data[i] = std::move(m_Data[i + count]);
        for (size_t i = m_Size - count; i < m_Size; ++i)
            m_Data[i].~T();
        m_Size -= count;
        return begin;
    }

    void resize(size_t count)
    {
        // Borrowed elements are never destroyed or written here: take an owned copy first.
        if (owns_external() && !Reallocate(count > capacity() ? count : capacity()))
            return;
        if (!reserve(count))
            return;
        for (size_t i = count; i < m_Size; ++i)
            m_Data[i].~T();
        if constexpr (std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>)
        {
            // Value-initialised trivial elements are zero bytes: one fill for the whole run.
            if (count > m_Size)
                std::memset(static_cast<void*>(m_Data + m_Size), 0, (count - m_Size) * sizeof(T));
        }
        else
        {
            for (size_t i = m_Size; i < count; ++i)
                new (m_Data + i) T();
        }
        m_Size = count;
    }
    // Grows or shrinks like resize but leaves new trivial elements unwritten, for a caller that
    // writes them straight after; small appends in a tight loop paid for the zero fill.
    void resize_uninitialized(size_t count)
    {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>, "trivial elements only");
        if (owns_external() && !Reallocate(count > capacity() ? count : capacity()))
            return;
        if (!reserve(count))
            return;
        m_Size = count;
    }
    void pop_back()
    {
        if (m_Size > 0)
            resize(m_Size - 1);
    }
    void clear()
    {
        if (owns_external())
        {
            ReleaseStorage();
            return;
        }
        for (size_t i = 0; i < m_Size; ++i)
            m_Data[i].~T();
        m_Size = 0;
    }

    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& back() { return m_Data[m_Size - 1]; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kBorrowedBit; }
    bool owns_external() const { return (m_Capacity & kBorrowedBit) != 0; }
    MemoryLabel label() const { return m_Label; }

private:
    static constexpr size_t kBorrowedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    bool GrowForOneMore()
    {
        const size_t doubled = capacity() * 2;
        return Reallocate(doubled == 0 ? 1 : (doubled > m_Size ? doubled : m_Size + 1));
    }

    // Moves the elements into a new owned buffer of the given capacity (at least the size).
    bool Reallocate(size_t newCapacity)
    {
        if (newCapacity < m_Size)
            newCapacity = m_Size;
        if (newCapacity > (kBorrowedBit - 1) / sizeof(T))
            return false;
        const size_t alignment = alignof(T) > 16 ? alignof(T) : 16;
        T* fresh = nullptr;
        if (std::is_trivially_copyable_v<T> && !owns_external() && m_Data != nullptr)
        {
            fresh = static_cast<T*>(
                ReallocateLabeled(m_Data, newCapacity * sizeof(T), alignment, m_Label, 0, "", __LINE__));
            if (fresh == nullptr)
                return false;
        }
        else
        {
            fresh = static_cast<T*>(AllocateLabeled(newCapacity * sizeof(T), m_Label, alignment, "", __LINE__));
            if (fresh == nullptr)
                return false;
            for (size_t i = 0; i < m_Size; ++i)
            {
                new (fresh + i) T(std::move(m_Data[i]));
                if (!owns_external())
                    m_Data[i].~T();
            }
            if (!owns_external())
                FreeLabeled(m_Data, m_Label);
        }
        m_Data = fresh;
        m_Capacity = newCapacity;
        return true;
    }

    void ReleaseStorage()
    {
        if (!owns_external())
        {
            for (size_t i = 0; i < m_Size; ++i)
                m_Data[i].~T();
            FreeLabeled(m_Data, m_Label);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

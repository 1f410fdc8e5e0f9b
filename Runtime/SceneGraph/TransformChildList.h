#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"

class Transform;

// A transform's children in sibling order, taken under the transform's memory label. It is
// part of every transform, most of which have no children, so it keeps only the element
// pointer, the count and the label (sixteen bytes); the capacity is stored in front of the
// elements. Allocation failures leave the list as it was (push_back and insert then add nothing).
class TransformChildList
{
public:
    using value_type = ImmediatePtr<Transform>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    explicit TransformChildList(MemoryLabel label) : m_Label(label) {}
    TransformChildList(const TransformChildList&) = delete;
    TransformChildList& operator=(const TransformChildList&) = delete;
    ~TransformChildList() { FreeStorage(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Data != nullptr ? HeaderOf(m_Data)->capacity : 0; }
    MemoryLabel label() const { return m_Label; }

    value_type* data() { return m_Data; }
    const value_type* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    value_type& operator[](size_t index) { return m_Data[index]; }
    const value_type& operator[](size_t index) const { return m_Data[index]; }
    value_type& back() { return m_Data[m_Size - 1]; }
    const value_type& back() const { return m_Data[m_Size - 1]; }

    void push_back(value_type value)
    {
        if (m_Size == capacity() && !Reallocate(m_Size < 2 ? 4 : m_Size * 2))
            return;
        m_Data[m_Size++] = value;
    }
    void pop_back() { --m_Size; }
    void clear() { m_Size = 0; }

    // Entries past the old count are null; the storage grows to exactly count.
    void resize(size_t count)
    {
        if (count > capacity() && !Reallocate(count))
            return;
        for (size_t i = m_Size; i < count; ++i)
            m_Data[i] = value_type();
        m_Size = uint32_t(count);
    }
    bool reserve(size_t count) { return count <= capacity() || Reallocate(count); }

    // Removes one entry keeping the others' order; returns the position after it.
    iterator erase(iterator position)
    {
        for (iterator it = position; it + 1 < end(); ++it)
            *it = *(it + 1);
        --m_Size;
        return position;
    }

    // Inserts before position keeping the others' order; returns the new entry's position
    // (position itself when the storage cannot grow).
    iterator insert(iterator position, value_type value)
    {
        const size_t index = size_t(position - m_Data);
        if (m_Size == capacity() && !Reallocate(m_Size < 2 ? 4 : m_Size * 2))
            return m_Data + index;
        for (size_t i = m_Size; i > index; --i)
            m_Data[i] = m_Data[i - 1];
        m_Data[index] = value;
        ++m_Size;
        return m_Data + index;
    }

    // Empties the list and gives its storage back.
    void FreeStorage()
    {
        if (m_Data != nullptr)
            FreeLabeledNoThrow(HeaderOf(m_Data), m_Label);
        m_Data = nullptr;
        m_Size = 0;
    }

private:
    struct Header
    {
        uint64_t capacity;
    };
    static_assert(sizeof(Header) % alignof(value_type) == 0, "the elements follow the header aligned");

    static Header* HeaderOf(value_type* data) { return reinterpret_cast<Header*>(data) - 1; }
    static const Header* HeaderOf(const value_type* data) { return reinterpret_cast<const Header*>(data) - 1; }

    bool Reallocate(size_t capacity)
    {
        void* block = AllocateLabeled(sizeof(Header) + capacity * sizeof(value_type), m_Label, 16, __FILE__, __LINE__);
        if (block == nullptr)
            return false;
        Header* header = static_cast<Header*>(block);
        header->capacity = capacity;
        value_type* data = reinterpret_cast<value_type*>(header + 1);
        for (size_t i = 0; i < m_Size; ++i)
            data[i] = m_Data[i];
        if (m_Data != nullptr)
            FreeLabeledNoThrow(HeaderOf(m_Data), m_Label);
        m_Data = data;
        return true;
    }

    value_type* m_Data = nullptr;
    uint32_t m_Size = 0;
    MemoryLabel m_Label;
};
static_assert(sizeof(TransformChildList) == 16, "the child list is two words in every transform");

// Stored exactly as a vector of references.
template <>
struct IsStdVector<TransformChildList> : std::true_type
{
};

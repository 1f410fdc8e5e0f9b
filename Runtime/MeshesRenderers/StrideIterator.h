#pragma once

#include <cstdint>
#include <cstring>

// A walk over one vertex channel inside interleaved vertex data: a pointer to the current
// vertex's element and the byte stride to the next vertex. Two iterators are equal when they
// point at the same vertex. A stored layout may place an element at any byte (a 2-byte channel
// before the positions): code that walks a channel of such a layout reads and writes it with
// Load and Store, which make no assumption about alignment.
template <class T>
class StrideIterator
{
public:
    StrideIterator() = default;
    StrideIterator(void* pointer, int32_t stride) : m_Pointer(static_cast<uint8_t*>(pointer)), m_Stride(stride) {}

    T& operator*() const { return *reinterpret_cast<T*>(m_Pointer); }
    T* operator->() const { return reinterpret_cast<T*>(m_Pointer); }
    T& operator[](int32_t index) const { return *reinterpret_cast<T*>(m_Pointer + index * m_Stride); }
    T Load(int32_t index = 0) const
    {
        T value;
        std::memcpy(&value, m_Pointer + index * m_Stride, sizeof(T));
        return value;
    }
    void Store(int32_t index, const T& value) const { std::memcpy(m_Pointer + index * m_Stride, &value, sizeof(T)); }
    void Store(const T& value) const { Store(0, value); }
    StrideIterator& operator++()
    {
        m_Pointer += m_Stride;
        return *this;
    }
    StrideIterator operator+(int32_t count) const { return StrideIterator(m_Pointer + count * m_Stride, m_Stride); }
    bool operator==(const StrideIterator& other) const { return m_Pointer == other.m_Pointer; }
    bool operator!=(const StrideIterator& other) const { return m_Pointer != other.m_Pointer; }

    void* GetPointer() const { return m_Pointer; }
    int32_t GetStride() const { return m_Stride; }

private:
    uint8_t* m_Pointer = nullptr;
    int32_t m_Stride = 0;
};

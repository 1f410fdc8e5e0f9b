#pragma once

#include <cstdint>

namespace kinetra
{
// A link inside a relocatable record: the signed distance in bytes from this field to its
// target, 0 for null. Records holding these are moved only as whole blocks (a byte copy of the
// block keeps every link valid), so copying a single link is forbidden: it would point
// elsewhere from its new address.
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + m_Offset);
    }
    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this);
    }
    // Both forms point at the same target.
    void SetFrom(const OffsetPtr& other) { Set(other.Get()); }

    bool IsNull() const { return m_Offset == 0; }
    int64_t GetOffset() const { return m_Offset; }
    void SetOffset(int64_t offset) { m_Offset = offset; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](uint64_t index) const { return Get()[index]; }

private:
    int64_t m_Offset = 0;
};

// A counted run of elements: the count, then (on its own 8-byte boundary) the link to the
// first element. An empty array has count 0 and a null link.
template <class T>
struct BlobArray
{
    uint32_t count = 0;
    OffsetPtr<T> data;

    uint32_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + count; }
    T& operator[](uint32_t index) const { return data.Get()[index]; }
};

static_assert(sizeof(OffsetPtr<int>) == 8);
static_assert(sizeof(BlobArray<int>) == 16);
}  // namespace kinetra

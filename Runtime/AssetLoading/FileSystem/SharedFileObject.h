#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// Base of objects that threads and owners share by reference count: archive readers and
// memory file data. A new object holds one reference; the last release destroys it and frees
// it under the label the releaser gives.
class SharedFileObject
{
public:
    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release(MemoryLabel label);
    int32_t ReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }

protected:
    SharedFileObject() = default;
    virtual ~SharedFileObject() = default;
    SharedFileObject(const SharedFileObject&) = delete;
    SharedFileObject& operator=(const SharedFileObject&) = delete;

private:
    std::atomic<int32_t> m_ReferenceCount{1};
};

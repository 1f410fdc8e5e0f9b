#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// Base of objects that the main thread and the render thread share (property sheets, shared
// material data, programs). It starts with one reference; the last release destroys it.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; at zero runs the destructor and frees the object under `label`,
    // the label it was allocated with.
    void Release(MemoryLabel label);
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_RefCount{1};
};

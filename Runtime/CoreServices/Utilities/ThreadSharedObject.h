#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// A reference-counted object shared between threads (the main thread and the render thread,
// or the owners of a weak pointer): starts with one reference; the last release destroys it.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // For objects made with new: the last release deletes.
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // For objects allocated under a memory label: the last release runs the destructor and
    // frees the memory under `label`, the label it was allocated with.
    void Release(MemoryLabel label);
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

protected:
    virtual ~ThreadSharedObject() = default;

private:
    std::atomic<int32_t> m_RefCount{1};
};

#pragma once

#include <sched.h>

#include <atomic>

#include "Runtime/CoreServices/Threads/CpuYield.h"

// The lock of a heap allocator's bookkeeping: held for a few table steps only, never across
// a call that could come back into the allocator, so it need not be recursive. Uncontended it
// costs one exchange and one store, where a recursive pthread mutex costs two library calls.
class AllocatorSpinLock
{
public:
    AllocatorSpinLock() = default;
    AllocatorSpinLock(const AllocatorSpinLock&) = delete;
    AllocatorSpinLock& operator=(const AllocatorSpinLock&) = delete;

    void Lock()
    {
        if (__builtin_expect(!m_Locked.exchange(true, std::memory_order_acquire), 1))
            return;
        LockContended();
    }
    void Unlock() { m_Locked.store(false, std::memory_order_release); }

    class AutoLock
    {
    public:
        explicit AutoLock(AllocatorSpinLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        AllocatorSpinLock& m_Lock;
    };

private:
    __attribute__((noinline)) void LockContended()
    {
        // Spin on plain loads, so waiting threads do not fight over the cache line; on a loaded
        // machine the holder may have been preempted, so give the processor up after a while.
        for (int attempt = 0;; ++attempt)
        {
            if (!m_Locked.load(std::memory_order_relaxed) && !m_Locked.exchange(true, std::memory_order_acquire))
                return;
            if (attempt < 64)
                CpuYield();
            else
                sched_yield();
        }
    }

    std::atomic<bool> m_Locked{false};
};

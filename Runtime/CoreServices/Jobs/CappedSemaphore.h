#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/PlatformIOS/Semaphore.h"

// Wakes sleeping workers without piling up more pending wake-ups than there are workers:
// the count never rises above the maximum, and only a signal that meets a sleeper (a
// negative count) touches the system semaphore.
class CappedSemaphore
{
public:
    explicit CappedSemaphore(int32_t maximum) : m_Maximum(maximum) {}
    CappedSemaphore(const CappedSemaphore&) = delete;
    CappedSemaphore& operator=(const CappedSemaphore&) = delete;

    void Signal();
    void Wait();
    int32_t Count() const { return m_Count.load(); }

private:
    std::atomic<int32_t> m_Count{0};
    int32_t m_Maximum;
    Semaphore m_Semaphore;
};

/*
 * Keeps the count in an atomic and sleeps or wakes through the system semaphore only when the old
 * count requires it.
 */
#include "Runtime/CoreServices/Jobs/CappedSemaphore.h"

#include <climits>

void CappedSemaphore::Signal()
{
    int32_t count = m_Count.load();
    for (;;)
    {
        if (count >= m_Maximum)
            return;
        // A failed exchange reloads count, so the cap is checked afresh.
        if (m_Count.compare_exchange_weak(count, count + 1))
            break;
    }
    if (count < 0)
        m_Semaphore.Signal();
}

void CappedSemaphore::Wait()
{
    int32_t count = m_Count.load();
    for (;;)
    {
        if (count == INT32_MIN + 1)
            return;
        if (m_Count.compare_exchange_weak(count, count - 1))
            break;
    }
    if (count <= 0)
        m_Semaphore.Wait();
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

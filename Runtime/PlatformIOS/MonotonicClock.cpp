/*
 * Measures seconds from a start tick that the first caller records. The state moves from not
 * started through starting to ready, and the tick and scale are read only after ready has been
 * seen.
 */
#include "Runtime/PlatformIOS/MonotonicClock.h"

#include "Platform/Host/MachTime.h"

namespace
{
constexpr int kMonotonicClockNotStarted = 0;
constexpr int kMonotonicClockStarting = 1;
constexpr int kMonotonicClockReady = 2;

MonotonicClock gEngineMonotonicClock;

double SecondsPerTickOfTimebase()
{
    mach_timebase_info_data_t timebase{};
    // A zero denominator is as unusable as a failed query: the clock then answers 0.
    if (mach_timebase_info(&timebase) != KERN_SUCCESS || timebase.denom == 0)
        return 0.0;
    // Multiplying by 1e-9 first makes this a floating-point division: 125/3 gives about 4.17e-8
    // seconds per tick.
    return timebase.numer * 1e-9 / timebase.denom;
}

void PauseWhileAnotherThreadStartsTheClock()
{
    __builtin_ia32_pause();
}
}

double MonotonicClock::Seconds()
{
    if (m_State.load(std::memory_order_acquire) != kMonotonicClockReady)
        StartOnce();
    uint64_t now = mach_absolute_time();
    // The signed cast turns a reading just before the start tick into a small negative number
    // instead of a huge one.
    int64_t elapsedTicks = static_cast<int64_t>(now - m_StartTicks.load(std::memory_order_relaxed));
    return static_cast<double>(elapsedTicks) * m_SecondsPerTick.load(std::memory_order_relaxed);
}

void MonotonicClock::StartOnce()
{
    int expected = kMonotonicClockNotStarted;
    // One thread wins this exchange and sets the clock up; the others spin below.
    if (m_State.compare_exchange_strong(expected, kMonotonicClockStarting, std::memory_order_acq_rel))
    {
        m_StartTicks.store(mach_absolute_time(), std::memory_order_relaxed);
        m_SecondsPerTick.store(SecondsPerTickOfTimebase(), std::memory_order_relaxed);
        // Must come last: the release makes both relaxed stores visible to a thread that acquires
        // the ready state.
        m_State.store(kMonotonicClockReady, std::memory_order_release);
        return;
    }
    while (m_State.load(std::memory_order_acquire) != kMonotonicClockReady)
        PauseWhileAnotherThreadStartsTheClock();
}

void MonotonicClock::Restart()
{
    m_State.store(kMonotonicClockNotStarted, std::memory_order_release);
}

double GetMonotonicSeconds()
{
    return gEngineMonotonicClock.Seconds();
}

void RestartMonotonicClock()
{
    gEngineMonotonicClock.Restart();
}

#pragma once

#include <atomic>
#include <cstdint>

// Seconds since the clock was first asked, from the monotonic tick counter scaled by its
// timebase. Any thread may ask first: the start tick and the scale are set up exactly once,
// and every other caller waits for them.
class MonotonicClock
{
public:
    constexpr MonotonicClock() = default;
    MonotonicClock(const MonotonicClock&) = delete;
    MonotonicClock& operator=(const MonotonicClock&) = delete;

    double Seconds();
    // The next question starts the clock again from 0. Only for a clock nobody reads meanwhile.
    void Restart();

private:
    void StartOnce();

    std::atomic<int> m_State{0};  // 0 not started, 1 starting, 2 ready
    std::atomic<uint64_t> m_StartTicks{0};
    std::atomic<double> m_SecondsPerTick{0.0};  // stays 0 when the timebase query fails
};

// The engine's clock: seconds (double) since its first call; never decreases.
double GetMonotonicSeconds();
// Starts the engine's clock again from 0 at its next call (tests that drive the host clock).
void RestartMonotonicClock();

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Tests/Support/TestPlatform.h"

TEST(MonotonicClock, FirstCallAnswersZeroThenFollowsTheTicks)
{
    ScopedManualClock ticks(5000);
    ScopedTimebase timebase(125, 3);
    MonotonicClock clock;
    EXPECT_EQ(clock.Seconds(), 0.0);
    ticks.Advance(24000000);  // 24000000 x 125 / 3 ns
    EXPECT_NEAR(clock.Seconds(), 1.0, 1e-12);
    ticks.Advance(12000000);
    EXPECT_NEAR(clock.Seconds(), 1.5, 1e-12);
}

TEST(MonotonicClock, AFailedTimebaseQueryLeavesTheClockAtZero)
{
    ScopedManualClock ticks(5000);
    ScopedTimebase timebase(1, 1);
    timebase.MakeQueryFail();
    MonotonicClock clock;
    EXPECT_EQ(clock.Seconds(), 0.0);
    ticks.Advance(1000000000);
    EXPECT_EQ(clock.Seconds(), 0.0);
}

TEST(MonotonicClock, AZeroDenominatorCountsAsAFailedQuery)
{
    ScopedManualClock ticks(5000);
    ScopedTimebase timebase(1, 0);
    MonotonicClock clock;
    clock.Seconds();
    ticks.Advance(1000000000);
    EXPECT_EQ(clock.Seconds(), 0.0);
}

TEST(MonotonicClock, ThreadsAskingFirstTogetherShareOneStart)
{
    ScopedManualClock ticks(777);
    MonotonicClock clock;
    std::vector<double> answers(8, -1.0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < answers.size(); ++t)
        threads.emplace_back([&clock, &answers, t] { answers[t] = clock.Seconds(); });
    for (std::thread& thread : threads)
        thread.join();
    for (double answer : answers)
        EXPECT_EQ(answer, 0.0);
    ticks.Advance(2000000000);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 2.0);
}

TEST(MonotonicClock, OnTheSystemClockTheFirstCallIsNearZeroAndTimeNeverGoesBack)
{
    MonotonicClock clock;
    double first = clock.Seconds();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 0.001);
    double previous = first;
    for (int i = 0; i < 1000; ++i)
    {
        double now = clock.Seconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(GetMonotonicSeconds, TheEngineClockStartsAgainUnderAManualClock)
{
    ScopedManualClock ticks(123456789);
    EXPECT_EQ(GetMonotonicSeconds(), 0.0);
    ticks.Advance(2500000000ull);
    EXPECT_DOUBLE_EQ(GetMonotonicSeconds(), 2.5);
}

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/Semaphore.h"

TEST(Semaphore, SignalsGivenBeforeTheWaitsAreAllKept)
{
    Semaphore semaphore;
    for (int i = 0; i < 1000; ++i)
        semaphore.Signal();
    for (int i = 0; i < 1000; ++i)
        semaphore.Wait();  // none may block
    SUCCEED();
}

TEST(Semaphore, PingPongBetweenThreadsLosesNoSignal)
{
    constexpr int kRounds = 20000;
    Semaphore ping, pong;
    int counter = 0;
    std::thread partner([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            ping.Wait();
            ++counter;
            pong.Signal();
        }
    });
    for (int i = 0; i < kRounds; ++i)
    {
        ping.Signal();
        pong.Wait();
    }
    partner.join();
    EXPECT_EQ(counter, kRounds);
}

TEST(Semaphore, ManyProducersAndConsumersBalanceExactly)
{
    constexpr int kThreads = 4;
    constexpr int kSignalsEach = 10000;
    Semaphore semaphore;
    std::atomic<int> consumed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < kSignalsEach; ++i)
                semaphore.Signal();
        });
        threads.emplace_back([&] {
            for (int i = 0; i < kSignalsEach; ++i)
            {
                semaphore.Wait();
                consumed.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(consumed.load(), kThreads * kSignalsEach);
}

namespace
{
std::atomic<int> gSemaphoreInterruptions{0};
void CountSemaphoreInterruption(int)
{
    gSemaphoreInterruptions.fetch_add(1);
}
}

TEST(Semaphore, ASignalHandlerDoesNotEndTheWait)
{
    struct sigaction action{};
    struct sigaction previous{};
    action.sa_handler = &CountSemaphoreInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the wait sees EINTR
    sigaction(SIGUSR1, &action, &previous);

    Semaphore semaphore;
    std::atomic<bool> waiting{false}, returned{false};
    std::thread waiter([&] {
        waiting.store(true);
        semaphore.Wait();
        returned.store(true);
    });
    while (!waiting.load())
        std::this_thread::yield();
    for (int i = 0; i < 5; ++i)
    {
        pthread_kill(waiter.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(returned.load());
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(returned.load());
    EXPECT_GT(gSemaphoreInterruptions.load(), 0);
    sigaction(SIGUSR1, &previous, nullptr);
}

TEST(Semaphore, ResetDropsPendingSignals)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.Reset();
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        semaphore.Wait();
        returned.store(true);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned.load());
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(returned.load());
}

TEST(Semaphore, ADestroyedSemaphoreIgnoresSignalAndWait)
{
    Semaphore semaphore;
    semaphore.Destroy();
    semaphore.Signal();
    semaphore.Wait();
    semaphore.Destroy();
    semaphore.Create();
    semaphore.Signal();
    semaphore.Wait();
    SUCCEED();
}

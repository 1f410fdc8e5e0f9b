/*
 * Checks the recursive mutex from other threads: short-lived probe threads try to take it while
 * the test thread holds it, then four threads raise a plain counter under nested scoped locks.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Threads/Mutex.h"

TEST(Mutex, TheOwnerMayLockAgainAndOthersWaitForTheLastUnlock)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());  // recursive
    // Starts as the opposite of the expected result, so the check passes only if the probe thread
    // stored its own.
    bool otherTook = true;
    std::thread([&] { otherTook = mutex.TryLock(); }).join();
    EXPECT_FALSE(otherTook);
    mutex.Unlock();
    std::thread([&] { otherTook = mutex.TryLock(); }).join();
    EXPECT_FALSE(otherTook);  // still held once
    mutex.Unlock();
    std::thread([&] {
        otherTook = mutex.TryLock();
        if (otherTook)
            mutex.Unlock();
    }).join();
    EXPECT_TRUE(otherTook);
}

TEST(Mutex, AutoLockGuardsASharedCounter)
{
    Mutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                Mutex::AutoLock lock(mutex);
                Mutex::AutoLock again(mutex);
                ++counter;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 x 20000; a lost update would leave it lower.
    EXPECT_EQ(counter, 80000);
}

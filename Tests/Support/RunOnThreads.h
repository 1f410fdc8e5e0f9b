#pragma once

#include <thread>
#include <vector>

// Runs work(t) on `count` threads at once, t = 0 .. count - 1, and returns when all have ended.
template <class Work>
void RunOnThreads(int count, Work work)
{
    std::vector<std::thread> threads;
    threads.reserve(size_t(count));
    for (int t = 0; t < count; ++t)
        threads.emplace_back(work, t);
    for (std::thread& thread : threads)
        thread.join();
}

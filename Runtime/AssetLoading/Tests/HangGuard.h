#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the test program with a message when the scope it guards has not been left after a
// generous while, so that a hang (two threads waiting on each other) fails at once and by name
// instead of stalling the whole run. It never decides a result for code that merely runs slowly.
class HangGuard
{
public:
    explicit HangGuard(const char* what);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void Watch();

    const char* m_What;
    std::mutex m_Mutex;
    std::condition_variable m_Left;
    bool m_Done = false;
    std::thread m_Watcher;  // last: it starts once everything above is set
};

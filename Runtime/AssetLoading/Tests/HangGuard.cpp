#include "Runtime/AssetLoading/Tests/HangGuard.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
// Far beyond what any guarded scope takes, even under the sanitizers on a loaded machine.
const std::chrono::seconds kLongestWait(120);
}

HangGuard::HangGuard(const char* what) : m_What(what), m_Watcher([this] { Watch(); }) {}

HangGuard::~HangGuard()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Done = true;
    }
    m_Left.notify_one();
    m_Watcher.join();
}

void HangGuard::Watch()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Left.wait_for(lock, kLongestWait, [this] { return m_Done; }))
        return;
    fprintf(stderr, "Hang: '%s' did not finish\n", m_What);
    std::abort();
}

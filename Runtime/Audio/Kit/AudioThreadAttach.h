#pragma once

#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// Attaches a thread other than the main thread (the kit's mixer and stream threads) to the
// scripting runtime for one callback.
class ScopedMixerThreadAttach
{
public:
    explicit ScopedMixerThreadAttach(ScriptingDomainPtr domain)
        : m_Thread(CurrentThreadIsMainThread() ? nullptr : ScriptingThreadAttach(domain))
    {
    }
    ~ScopedMixerThreadAttach()
    {
        if (m_Thread != nullptr)
            ScriptingThreadDetach(m_Thread);
    }
    ScopedMixerThreadAttach(const ScopedMixerThreadAttach&) = delete;
    ScopedMixerThreadAttach& operator=(const ScopedMixerThreadAttach&) = delete;

    bool IsUsable() const { return m_Thread != nullptr || CurrentThreadIsMainThread(); }

private:
    ScriptingObjectPtr m_Thread;
};

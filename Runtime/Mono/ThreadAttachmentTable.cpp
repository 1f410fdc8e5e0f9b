// The engine's record of which non-main threads are attached to the managed runtime.
#include <pthread.h>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace
{
// One slot of the table. A slot with used false is free, and its other fields mean nothing.
struct ThreadAttachment
{
    pthread_t thread;
    bool used;
    ScriptingObjectPtr managedThread;
    int32_t count;
};

constexpr int kMaxAttachedThreads = 4;
ThreadAttachment gAttachments[kMaxAttachedThreads];

Mutex& AttachmentMutex()
{
    static Mutex mutex;
    return mutex;
}
}

ScriptingObjectPtr AttachCurrentThreadToRuntime(ScriptingDomainPtr domain)
{
    Mutex::AutoLock lock(AttachmentMutex());
    const pthread_t self = pthread_self();
    ThreadAttachment* freeEntry = nullptr;
    for (ThreadAttachment& entry : gAttachments)
    {
        // Nested attaches only count: two attaches give count 2, the first detach leaves 1, and
        // the second reaches 0 and detaches.
        if (entry.used && pthread_equal(entry.thread, self))
        {
            ++entry.count;
            return entry.managedThread;
        }
        // Remember the first free slot but keep scanning, since this thread's own entry may come
        // later.
        if (!entry.used && freeEntry == nullptr)
            freeEntry = &entry;
    }
    // With four other threads attached, a fifth gets null before the runtime is asked, so no
    // attachment goes unrecorded.
    if (freeEntry == nullptr)
        return nullptr;
    ScriptingObjectPtr managedThread = xelcor_api_thread_attach(domain);
    if (managedThread == nullptr)
        return nullptr;
    *freeEntry = {self, true, managedThread, 1};
    return managedThread;
}

bool DetachCurrentThreadFromRuntime()
{
    Mutex::AutoLock lock(AttachmentMutex());
    const pthread_t self = pthread_self();
    for (ThreadAttachment& entry : gAttachments)
    {
        if (!entry.used || !pthread_equal(entry.thread, self))
            continue;
        if (--entry.count == 0)
        {
            // The managed thread is handed back before the slot is cleared, because clearing drops
            // the pointer.
            xelcor_api_thread_detach(entry.managedThread);
            entry = {};
        }
        return true;
    }
    return false;
}

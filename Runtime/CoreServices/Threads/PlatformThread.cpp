/*
 * Wraps one pthread from start to join. Create starts it and then records the priority the system
 * gave it, while the new thread waits in WaitUntilCreated until that is done. m_Handle is the
 * state the other methods test: zero turns Join and ApplyPriority into no-ops. ApplyPriority keeps
 * the thread's current scheduling policy and moves only the priority within it.
 */
#include "Runtime/CoreServices/Threads/PlatformThread.h"

#include <cerrno>
#include <sched.h>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/Thread.h"

void PlatformThread::Create(Thread* thread, size_t stackSize, int32_t processorMask, int32_t priority)
{
    m_ProcessorMask = processorMask;
    m_DefaultPriority = 0;
    m_Created.store(false, std::memory_order_relaxed);
    pthread_attr_t attributes;
    pthread_attr_t* usedAttributes = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        usedAttributes = &attributes;
    }
    // pthread_create leaves the handle undefined on failure, so it is zeroed to mark the thread as
    // not started.
    if (pthread_create(&m_Handle, usedAttributes, &ThreadEntryPoint, thread) != 0)
        m_Handle = 0;
    if (usedAttributes != nullptr)
        pthread_attr_destroy(usedAttributes);
    if (m_Handle != 0)
    {
        // ApplyPriority needs this default, so it is read before any engine priority is set. A
        // normal thread already has it.
        int policy = 0;
        sched_param parameters{};
        if (pthread_getschedparam(m_Handle, &policy, &parameters) == 0)
            m_DefaultPriority = parameters.sched_priority;
        if (priority != kNormalThreadPriority)
            ApplyPriority(priority);
    }
    // Release pairs with the acquire in WaitUntilCreated, so the new thread also sees the handle
    // and the default priority.
    m_Created.store(true, std::memory_order_release);
}

void PlatformThread::WaitUntilCreated() const
{
    // The creator is only a few system calls away from done; give it the processor.
    while (!m_Created.load(std::memory_order_acquire))
        sched_yield();
}

void PlatformThread::Join(const char* threadName)
{
    if (m_Handle == 0)
        return;
    if (pthread_equal(m_Handle, pthread_self()))
    {
        // Joining oneself can only deadlock: report it as the join would fail, and let the
        // thread free itself when it ends, since nobody can join it once it is forgotten.
        ErrorString(FormatString("***Thread '%s' tried to join itself!***", threadName ? threadName : ""));
        ErrorString(FormatString("Error joining threads: %d", EDEADLK));
        pthread_detach(m_Handle);
        m_Handle = 0;
        return;
    }
    int result = pthread_join(m_Handle, nullptr);
    if (result != 0)
        ErrorString(FormatString("Error joining threads: %d", result));
    // A second Join then returns at once.
    m_Handle = 0;
}

int ThreadPriorityTarget(int32_t priority, int minimum, int maximum, int systemDefault)
{
    switch (priority)
    {
    case kHighThreadPriority:
        return maximum;
    case kNormalThreadPriority:
        return systemDefault;
    case kBelowNormalThreadPriority:
        // With a minimum of 1 and a default of 51 this gives 1 + 50 / 2 = 26.
        return minimum + (systemDefault - minimum) / 2;
    default:
        return minimum;
    }
}

void PlatformThread::ApplyPriority(int32_t priority)
{
    if (m_Handle == 0)
        return;
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(m_Handle, &policy, &parameters) != 0)
        return;
    int target = ThreadPriorityTarget(priority, sched_get_priority_min(policy), sched_get_priority_max(policy),
                                      m_DefaultPriority);
    // Under SCHED_OTHER on Linux the range is 0 to 0, so every engine priority gives the same
    // target and the call is skipped.
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    pthread_setschedparam(m_Handle, policy, &parameters);  // best effort: may need privileges
}

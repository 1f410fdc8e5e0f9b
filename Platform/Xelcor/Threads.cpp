/*
 * Gives each attached thread one managed thread object, kept in a thread-local record as a
 * collector handle. Attaching fills that record, the current-thread query reads it and detaching
 * clears it, so these functions act only on the calling thread. A zero handle means the thread is
 * not attached.
 */
#include "Platform/Xelcor/Threads.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Threading/Thread.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"

namespace xelcor
{
namespace
{
// Thread-local storage is not scanned, so the thread object is held by a handle.
struct AttachedThreadState
{
    uint32_t threadHandle = 0;
    bool registeredHere = false;  // this runtime registered the thread with the collector
};

thread_local AttachedThreadState tAttachedThread;

XelcorObject* NewThreadObject()
{
    auto* thread = reinterpret_cast<System::Threading::Thread*>(AllocateObject(System::Threading::Thread::Class()));
    thread->m_NativeThread = reinterpret_cast<void*>(pthread_self());
    return thread;
}
}

void AttachMainThread()
{
    if (tAttachedThread.threadHandle == 0)
        tAttachedThread.threadHandle = NewHandle(NewThreadObject());
}

XelcorObject* AttachCurrentThread()
{
    if (!RuntimeInitialized())
        return nullptr;  // the collector accepts threads only once it has started
    AttachedThreadState& state = tAttachedThread;
    if (state.threadHandle != 0)
        return HandleTarget(state.threadHandle);
    // Registration comes first: until the handle exists, the new object is held only by this
    // thread's stack, which the collector scans once the thread is registered.
    state.registeredHere = RegisterCurrentThread();
    state.threadHandle = NewHandle(NewThreadObject());
    return HandleTarget(state.threadHandle);
}

void DetachThread(XelcorObject* thread)
{
    AttachedThreadState& state = tAttachedThread;
    if (thread == nullptr || state.threadHandle == 0 || HandleTarget(state.threadHandle) != thread)
        return;
    FreeHandle(state.threadHandle);
    state.threadHandle = 0;
    // False after AttachMainThread, which makes the thread object without registering the thread.
    if (state.registeredHere)
        UnregisterCurrentThread();
    state.registeredHere = false;
}

XelcorObject* CurrentThreadObject()
{
    uint32_t handle = tAttachedThread.threadHandle;
    return handle != 0 ? HandleTarget(handle) : nullptr;
}
}

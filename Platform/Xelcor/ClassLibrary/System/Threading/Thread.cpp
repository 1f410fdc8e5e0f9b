/*
 * Registers the managed Thread class and answers CurrentThread with the object the runtime keeps
 * for the calling thread.
 */
#include "Platform/Xelcor/ClassLibrary/System/Threading/Thread.h"

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Threads.h"

XELCOR_DEFINE_CLASS(System::Threading::Thread, xelcor::kCorlibImageName, "System.Threading", "Thread", System::Object)
{
    using System::Threading::Thread;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The registered names differ from the C++ members; a lookup by name needs "thread_id" and
    // "name".
    c.Field<&Thread::m_NativeThread>("thread_id", kFieldPrivate);
    c.Field<&Thread::m_Name>("name", kFieldPrivate);
    c.Property<&Thread::get_CurrentThread>("CurrentThread");
    c.Property<&Thread::get_Name, &Thread::set_Name>("Name");
}

namespace System::Threading
{
Thread* Thread::get_CurrentThread()
{
    // The cast checks nothing, so the runtime's object must have Thread's layout.
    return reinterpret_cast<Thread*>(xelcor::CurrentThreadObject());
}
}

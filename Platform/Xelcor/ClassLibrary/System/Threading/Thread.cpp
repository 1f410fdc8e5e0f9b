#include "Platform/Xelcor/ClassLibrary/System/Threading/Thread.h"

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Threads.h"

XELCOR_DEFINE_CLASS(System::Threading::Thread, xelcor::kCorlibImageName, "System.Threading", "Thread", System::Object)
{
    using System::Threading::Thread;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Thread::m_NativeThread>("thread_id", kFieldPrivate);
    c.Field<&Thread::m_Name>("name", kFieldPrivate);
    c.Method<&Thread::get_CurrentThread>("get_CurrentThread");
    c.Method<&Thread::get_Name>("get_Name");
    c.Method<&Thread::set_Name>("set_Name");
    c.Property("CurrentThread", "get_CurrentThread");
    c.Property("Name", "get_Name", "set_Name");
}

namespace System::Threading
{
Thread* Thread::get_CurrentThread()
{
    return reinterpret_cast<Thread*>(xelcor::CurrentThreadObject());
}
}

#pragma once

// System.Threading.Thread: the managed face of a thread attached to the runtime.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System::Threading
{
struct Thread : Object
{
    void* m_NativeThread;
    String* m_Name;

    XELCOR_MANAGED_CLASS();

    static Thread* get_CurrentThread();
    String* get_Name() { return m_Name; }
    void set_Name(String* name) { m_Name = name; }
};
}

#pragma once

// The enumeration interfaces: System.Collections.IEnumerator and IEnumerable, and
// System.IDisposable. Interface methods are called through xelcor::CallVirtual; their C++
// bodies only run when a class fails to implement them.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct IDisposable : Object
{
    XELCOR_MANAGED_CLASS();
    void Dispose();
};

namespace Collections
{
struct IEnumerator : Object
{
    XELCOR_MANAGED_CLASS();
    bool MoveNext();
    Object* get_Current();
    void Reset();

    bool MoveNextVirtual() { return xelcor::CallVirtual<&IEnumerator::MoveNext>(this); }
    Object* CurrentVirtual() { return xelcor::CallVirtual<&IEnumerator::get_Current>(this); }
};

struct IEnumerable : Object
{
    XELCOR_MANAGED_CLASS();
    IEnumerator* GetEnumerator();

    IEnumerator* GetEnumeratorVirtual() { return xelcor::CallVirtual<&IEnumerable::GetEnumerator>(this); }
};
}
}

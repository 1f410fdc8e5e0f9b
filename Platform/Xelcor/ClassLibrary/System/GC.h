#pragma once

// System.GC: a full collection of the managed heap on demand.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct GC : Object
{
    XELCOR_MANAGED_CLASS();
    // Collects, then runs the finalizers of what was found dead (on the main thread; elsewhere
    // they wait for the main thread's next finalizer point).
    static void Collect();
};
}

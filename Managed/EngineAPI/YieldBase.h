#pragma once

// What a coroutine may yield to wait: a number of seconds, the next fixed step, the end of the
// frame, or another coroutine.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct YieldBase : System::Object
{
    XELCOR_MANAGED_CLASS();
};

struct WaitForSeconds : YieldBase
{
    float seconds;

    XELCOR_MANAGED_CLASS();
    void _ctor(float value) { seconds = value; }
};

struct WaitForFixedUpdate : YieldBase
{
    XELCOR_MANAGED_CLASS();
};

struct WaitForEndOfFrame : YieldBase
{
    XELCOR_MANAGED_CLASS();
};

// The managed handle of a running coroutine; the engine keeps the native record in nativeCoroutine.
struct Coroutine : YieldBase
{
    void* nativeCoroutine;

    XELCOR_MANAGED_CLASS();

    // Hands the native record back (it goes when its coroutine is also done), then the base
    // finalizer runs even when the release raises.
    void Finalize();
};
}

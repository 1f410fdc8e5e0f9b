#pragma once

// What a coroutine may yield to wait: a number of seconds, the next fixed step, the end of the
// frame, or another coroutine.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct YieldInstruction : System::Object
{
    XELCOR_MANAGED_CLASS();
};

struct WaitForSeconds : YieldInstruction
{
    float m_Seconds;

    XELCOR_MANAGED_CLASS();
    void _ctor(float seconds) { m_Seconds = seconds; }
};

struct WaitForFixedUpdate : YieldInstruction
{
    XELCOR_MANAGED_CLASS();
};

struct WaitForEndOfFrame : YieldInstruction
{
    XELCOR_MANAGED_CLASS();
};

// The managed handle of a running coroutine; the engine keeps the native record in m_Ptr.
struct Coroutine : YieldInstruction
{
    void* m_Ptr;

    XELCOR_MANAGED_CLASS();
};
}

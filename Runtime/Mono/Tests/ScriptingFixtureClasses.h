#pragma once

// A small managed assembly, "MonoFixture.dll", for the scripting-bridge tests.

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace MonoFixture
{
struct Walker : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t Step(int32_t) { return 1; }
    static int32_t Count() { return 2; }
    int32_t Reset() { return 3; }
    void Awake() {}
};

struct Runner : Walker
{
    XELCOR_MANAGED_CLASS();
    int32_t Step(int32_t, int32_t) { return 10; }
    template <typename T>
    int32_t Make() { return static_cast<int32_t>(sizeof(T)); }
};

// Starts the runtime once per test binary with this assembly registered.
void StartRuntimeWithFixture();
}

#pragma once

// The two managed steps the engine's coroutine scheduler and its invoke-by-name call by name:
// stepping an enumerator, and calling a script method through reflection.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct SetupCoroutine : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Stores exactly one byte, the MoveNext result, at the address; a zero address raises
    // ArgumentException before the enumerator is touched.
    static void InvokeMoveNext(System::Object* enumerator, void* returnValueAddress);
    // A null variable passes no argument array at all, not an array holding null.
    static System::Object* InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable);
};
}

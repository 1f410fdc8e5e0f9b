#pragma once

// Starts a behaviour's coroutine by its name, for a button's stored listener: a listener calls
// methods without a result, and a coroutine's start returns one. A power-up button calls the
// power-up's Activate and then this, which starts the coroutine that ends the power-up.

#include "Managed/EngineAPI/Component.h"

namespace System
{
struct String;
}

namespace Game
{
struct RoutineStarter : OrvexEngine::MonoBehaviour
{
    OrvexEngine::MonoBehaviour* target;
    System::String* routineName;

    XELCOR_MANAGED_CLASS();

    void StartRoutine();
};
}

#pragma once

// A value that others count down.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SimpleCounter : OrvexEngine::MonoBehaviour
{
    float value;

    XELCOR_MANAGED_CLASS();

    void _ctor() { value = 10.0f; }
    void Subtract(float amount) { value -= amount; }
};
}

#pragma once

// Switches a behaviour on and off: it starts off, and each Toggle flips it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct BehaviourToggle : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Behaviour* behaviour;
    bool disabled;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Toggle();
};
}

#pragma once

// What the ship's shield does besides breaking, when the shop sold it: the shield calls
// OnShieldBreak on a reaction by name (a message to the reaction's object, so each reaction sits
// on an object of its own). The base reacts with nothing.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ShieldBreakReaction : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void OnShieldBreak() {}
};
}

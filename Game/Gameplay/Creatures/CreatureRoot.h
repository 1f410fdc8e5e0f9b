#pragma once

// On a creature's root: the child that carries its scripts (the damage receiver finds the death
// relay there), and the one damage message the attacks send, TakeDamage with a float, passed
// to the damage receiver as a hit that does not bypass the shield.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureRoot : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* body;

    XELCOR_MANAGED_CLASS();

    void TakeDamage(float amount);
};
}

#pragma once

// A defended structure's collider: a creature shot (layer 9) hurts the structure by 1 and goes
// back to the shot pool.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collision2D;
}

namespace Game
{
struct DefendedStructure;

struct DefendedStructureHitbox : OrvexEngine::MonoBehaviour
{
    DefendedStructure* structure;

    XELCOR_MANAGED_CLASS();

    void OnCollisionEnter2D(OrvexEngine::Collision2D* collision);
};
}

#pragma once

// A debug trigger: when the ship enters it, it logs a line and leaves a new empty object with
// the ship tag behind.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct ShipTagProbe : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}

#pragma once

// Pushes every 3D body that enters its trigger upward, once per entry.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider;
}

namespace Game
{
struct BouncePad : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter(OrvexEngine::Collider* other);
};
}

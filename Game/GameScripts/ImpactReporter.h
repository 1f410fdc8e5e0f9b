#pragma once

// Reports the first collision its game object takes part in, with the name of the object it met,
// so that a run shows the physics reaching the game's scripts.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collision;
}

namespace GameScripts
{
struct ImpactReporter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    bool m_Reported;

    void OnCollisionEnter(OrvexEngine::Collision* collision);
};
}

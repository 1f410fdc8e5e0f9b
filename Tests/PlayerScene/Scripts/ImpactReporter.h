#pragma once

// Reports the first collision its game object takes part in, with the name of the object it met,
// so that a run shows the physics reaching the scene's scripts.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collision;
}

namespace PlayerSceneScripts
{
struct ImpactReporter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    bool m_Reported;

    void OnCollisionEnter(OrvexEngine::Collision* collision);
};
}

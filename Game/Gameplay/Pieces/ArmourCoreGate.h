#pragma once

// Keeps a core's collider off while its armour still has layers.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ArmourCoreGate : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* armourObject;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}

#pragma once

// On the ship: the effect a pooled boost shows and whether the boost leaves the ship's layers
// alone when it ends.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct BoostEffectHolder : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* effectPrefab;
    bool keepLayers;

    XELCOR_MANAGED_CLASS();
};
}

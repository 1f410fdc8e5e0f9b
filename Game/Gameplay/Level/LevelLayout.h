#pragma once

// The level layout on the game controller object: which kind of cargo level is played. The
// spawner and the level controller read its two level-kind flags; the generator that sets them
// comes with the level's own set-up.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LevelLayout : OrvexEngine::MonoBehaviour
{
    bool targetLevel;
    bool objectLevel;

    XELCOR_MANAGED_CLASS();
};
}

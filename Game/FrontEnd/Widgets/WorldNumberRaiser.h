#pragma once

// Raises the game data's world number from the scene: the raise is a static of the game data,
// which a button's stored listener cannot name, so this component carries the world to raise to.
// The level's run results raise it as they are tapped through: a won level opens the world map
// to the menu's play.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct WorldNumberRaiser : OrvexEngine::MonoBehaviour
{
    int32_t world;

    XELCOR_MANAGED_CLASS();

    void Raise();
};
}

#pragma once

// Colours its sprite with the level's tint at start-up.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct LevelController;

struct LevelTint : OrvexEngine::MonoBehaviour
{
    LevelController* levelController;
    OrvexEngine::SpriteRenderer* sprite;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}

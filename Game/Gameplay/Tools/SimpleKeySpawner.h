#pragma once

// A test scene's spawn key: E makes a copy of the prefab at the spawn point.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SimpleKeySpawner : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* prefab;
    OrvexEngine::GameObject* spawnPoint;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}

#pragma once

// A test scene's hold key: pressing E makes a copy of the prefab at the spawn point, releasing it
// destroys the copy.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct KeyHoldSpawner : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* spawnPoint;
    OrvexEngine::GameObject* prefab;
    OrvexEngine::GameObject* instance;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}

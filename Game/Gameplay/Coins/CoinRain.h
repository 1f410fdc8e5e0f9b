#pragma once

// Drops a coin from the coin pool every 0.125 s, somewhere across the rain area's width, while
// the spawner's wave is being spawned. Once the wave is fully spawned or ending the rain stops
// for good; a beam boss level gets none.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CreatureSpawner;

struct CoinRain : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* coinPrefab;
    // Its local x scale is the width of the rain.
    OrvexEngine::GameObject* rainArea;
    OrvexEngine::Vector3 spawnPosition;
    float coinsDropped;
    CreatureSpawner* spawner;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* RainLoop();
};
}

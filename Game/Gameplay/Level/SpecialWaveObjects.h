#pragma once

// The objects a level shows only in the special wave mode (the landing pad, the nests, the
// hazards, the off-screen marker and the like). A level entry built for that mode has them on
// already; a theme level launched as a cargo stage runs in the mode with them off. At wake-up,
// when the game data that lives on has the mode set and the scene's own copy (which carries the
// entry's build) has not, the ones that are off are switched on, before any script's start looks
// for them. An entry built for the mode is left as it is.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct GameObject;
}

namespace Game
{
struct GameDataManager;

struct SpecialWaveObjects : OrvexEngine::MonoBehaviour
{
    System::SZArray<OrvexEngine::GameObject*>* objects;
    GameDataManager* sceneGameData;

    XELCOR_MANAGED_CLASS();

    void Awake();
};
}

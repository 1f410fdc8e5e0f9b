#pragma once

// Begins play in the first level until the level controller does: in its first frame, once every
// start-up of the scene has run, it gives the ship's mover its base speeds, eases the camera in
// and asks the spawner for the first wave.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraFollow;
struct CreatureSpawner;
struct ShipMover;
}

namespace GameScripts
{
struct LevelStarter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    Game::ShipMover* shipMover;
    Game::CameraFollow* cameraFollow;
    Game::CreatureSpawner* spawner;
    bool m_Started;

    void Update();
};
}

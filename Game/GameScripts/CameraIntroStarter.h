#pragma once

// Eases the level's camera in behind the ship: in its first frame, once every start-up of the
// scene has run (the follow's target among them), it starts the camera follow's intro, which
// also sets the depth the camera rests at while no finger is down.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraFollow;
}

namespace GameScripts
{
struct CameraIntroStarter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    Game::CameraFollow* cameraFollow;
    bool m_Started;

    void Update();
};
}

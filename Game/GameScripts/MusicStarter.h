#pragma once

// Starts the first scene's music until the menu flow does: in its first frame, once every
// start-up of the scene has run (the game data manager's among them), it sets up the music player
// beside it, which fades the music source in.

#include "Managed/EngineAPI/Component.h"

namespace GameScripts
{
struct MusicStarter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    bool m_Started;

    void Update();
};
}

#pragma once

// The in-level coordinator a destroyed target meets by name: its end-level operation ends the
// level as won through the level controller, once however often it is told.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LevelController;

struct LevelCoordinator : OrvexEngine::MonoBehaviour
{
    LevelController* levelController;
    bool ended;

    XELCOR_MANAGED_CLASS();

    void EndLevel();
};
}

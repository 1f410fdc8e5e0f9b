#pragma once

// The theme of the level scene it sits in: one level file is built as four scenes, each entry of
// the build list passing its theme, and the level's scripts read the theme from the game data.
// At wake-up it writes the theme into the running game data and into the scene's own copy (which
// becomes the game data when the game opens on the level).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct GameDataManager;

struct LevelTheme : OrvexEngine::MonoBehaviour
{
    int32_t theme;
    GameDataManager* sceneGameData;

    XELCOR_MANAGED_CLASS();

    void Awake();
};
}

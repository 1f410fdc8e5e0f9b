#pragma once

// The theme of the level scene it sits in: one level file is built as several scenes, each entry
// of the build list passing its theme, and the level's scripts read the theme from the game data.
// At wake-up it writes the theme into the running game data and into the scene's own copy (which
// becomes the game data when the game opens on the level); a theme that loads this very scene by
// itself (the storm of the calm skies' scene) is kept. When the scene goes, the game data's theme
// is the one it found, so that the next level is chosen as before.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct GameDataManager;

struct LevelTheme : OrvexEngine::MonoBehaviour
{
    int32_t theme;
    GameDataManager* sceneGameData;
    int32_t previousTheme;
    GameDataManager* themedData;

    XELCOR_MANAGED_CLASS();

    void Awake();
    void OnDestroy();

    // The theme a level scene of `sceneTheme` plays under a game data theme of `current`.
    static int32_t PlayedTheme(int32_t sceneTheme, int32_t current);
};
}

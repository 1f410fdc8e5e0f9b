#pragma once

// Loads the scene of a chosen level (by the game data's theme, else by the level's group; level
// 21, the return path, is the boss scene), or the world map, with activation held back until the
// scene data calls OnTransitionDone. One load per screen: a second request is ignored.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct GameDataManager;

struct LevelLoader : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kNoScene = -1;
    static constexpr int32_t kBossLevel = 21;
    static constexpr int32_t kBossSceneIndex = 7;
    static constexpr int32_t kMapSceneIndex = 2;

    float loadProgress;
    bool transitionDone;
    bool loadStarted;

    XELCOR_MANAGED_CLASS();

    void LoadLevel(int32_t level);
    void LoadMap();
    System::Collections::IEnumerator* LoadRoutine(int32_t buildIndex);
    void OnTransitionDone();

    // The build index the level loads, kNoScene for a level outside 0 to 21 with an ordinary theme.
    static int32_t SceneIndexOf(const GameDataManager* data, int32_t level);
    // The scene a theme loads whatever the level, kNoScene for an ordinary theme (the level's
    // group chooses).
    static int32_t ThemedSceneIndex(int32_t theme);

private:
    XELCOR_ITERATOR static xelcor::Iterator LoadSteps(LevelLoader* loader, int32_t buildIndex);
};
}

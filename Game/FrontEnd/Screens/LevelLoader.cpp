/*
 * Chooses a scene's build index for a level and runs its held load. LoadLevel and LoadMap share
 * the loadStarted guard and the LoadSteps routine, which loads, waits for the settle time and then
 * for transitionDone before it activates the scene. Nothing here clears either flag again, so one
 * component serves one load.
 */
#include "Game/FrontEnd/Screens/LevelLoader.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/HeldSceneLoad.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::LevelLoader, GameScripts::kGameAssemblyName, "", "LevelLoader", OrvexEngine::MonoBehaviour)
{
    using Game::LevelLoader;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelLoader::loadProgress>("loadProgress");
    c.Field<&LevelLoader::transitionDone>("transitionDone");
    c.Field<&LevelLoader::loadStarted>("loadStarted");
    c.Method<&LevelLoader::LoadLevel>("LoadLevel");
    c.Method<&LevelLoader::LoadMap>("LoadMap");
    c.Method<&LevelLoader::LoadRoutine>("LoadRoutine");
    c.Method<&LevelLoader::OnTransitionDone>("OnTransitionDone");
}

namespace Game
{
namespace
{
constexpr int32_t kLevelsPerGroup = 5;
// Level 20 divided by 5 gives 4, the last of the five groups.
constexpr int32_t kLastGroupedLevel = 20;
constexpr int32_t kDarkThemeSceneIndex = 6;
constexpr int32_t kCaveThemeSceneIndex = 4;
}

int32_t LevelLoader::ThemedSceneIndex(int32_t theme)
{
    if (theme == 1)
        return kDarkThemeSceneIndex;
    if (theme == 3 || theme == 4)
        return kCaveThemeSceneIndex;
    return kNoScene;
}

int32_t LevelLoader::SceneIndexOf(const GameDataManager* data, int32_t level)
{
    // The theme comes before the level, so even level 21 goes to scene 6 under theme 1.
    if (const int32_t themed = ThemedSceneIndex(data->lastNodeState); themed != kNoScene)
        return themed;
    // The range check keeps the index within the five entries: levels 0 to 4 give 0 and level 20
    // gives 4, while level 25 would give 5 and level -5 would give -1.
    if (level >= 0 && level <= kLastGroupedLevel)
    {
        const int32_t groups[] = {data->sceneIndexGroup1, data->sceneIndexGroup2, data->sceneIndexGroup3, data->sceneIndexGroup4,
                                  data->sceneIndexGroup5};
        return groups[level / kLevelsPerGroup];
    }
    return level == kBossLevel ? kBossSceneIndex : kNoScene;
}

void LevelLoader::LoadLevel(int32_t level)
{
    if (loadStarted)
        return;
    GameDataManager* data = RequiredGameData();
    const int32_t buildIndex = SceneIndexOf(data, level);
    // Leaving before loadStarted is set keeps the loader free for a later request with a level
    // that has a scene.
    if (buildIndex == kNoScene)
        return;
    // Both tests are needed, because a theme can send level 21 to another scene, and then no boss
    // is announced.
    if (level == kBossLevel && buildIndex == kBossSceneIndex)
        data->bossPending = true;
    // Set before the routine starts, since a coroutine runs at once up to its first wait.
    loadStarted = true;
    StartCoroutine(LoadRoutine(buildIndex));
}

void LevelLoader::LoadMap()
{
    if (loadStarted)
        return;
    loadStarted = true;
    // The map is no menu: the menu's request would have the map's tone ramp open a menu there.
    RequiredGameData()->menuReturnFlag = false;
    StartCoroutine(LoadRoutine(kMapSceneIndex));
}

System::Collections::IEnumerator* LevelLoader::LoadRoutine(int32_t buildIndex)
{
    return Routine(LoadSteps(this, buildIndex));
}

XELCOR_ITERATOR xelcor::Iterator LevelLoader::LoadSteps(LevelLoader* loader, int32_t buildIndex)
{
    OrvexEngine::AsyncOperation* operation = HeldSceneLoad::Start(buildIndex);
    while (HeldSceneLoad::StillLoading(operation, loader->loadProgress))
        co_yield nullptr;
    co_yield Waits::Seconds(HeldSceneLoad::kSettleSeconds);
    // The permission may come before the load is ready. The flag holds it, so the loop then ends
    // without waiting.
    while (!loader->transitionDone)
        co_yield nullptr;
    GameDataManager* data = RequiredGameData();
    // These flags keep their values through the whole wait and change just before the new scene
    // may take over.
    data->inGameFlag = false;
    data->returningToMenu = false;
    operation->set_allowSceneActivation(true);
}

void LevelLoader::OnTransitionDone()
{
    RequiredGameData()->returnFromBossScene = false;
    transitionDone = true;
}
}

#pragma once

// What the level's and the cutscene's scene loads share: the game data's flags as a level is
// left for the menu or the bonus scene, and the moment a held load is ready to be activated.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
// Leaving a boss scene marks the boss beaten and the way back from the boss scene. A scene loaded
// after the first wakes with its own copy of the game data object beside the manager that lives
// on; the scene after it reads the lasting one, so a caller holding the copy marks both (the
// copy's own flag says whether it was the boss scene). The menu is asked for as the game returns
// to it, where the held tone opens it, whatever scene came before the level (the map leaves that
// request behind).
inline void MarkLevelLeft(GameDataManager* data, bool forMenu)
{
    xelcor::NullCheck(data);
    const bool fromBossScene = data->bossScene;
    GameDataManager* lasting = GameDataManager::instance;
    for (GameDataManager* marked : {data, lasting})
    {
        if (marked != data && !OrvexEngine::Object::op_Implicit(marked))
            continue;
        marked->inGameFlag = !forMenu;
        marked->returningToMenu = forMenu;
        if (forMenu)
        {
            marked->menuReturnFlag = true;
            marked->sceneChangeFlag = false;
        }
        if (fromBossScene)
        {
            marked->returnFromBossScene = true;
            marked->bossCleared = true;
        }
        marked->bossScene = false;
    }
}

// A load held back from activation stops its progress at 0.9.
inline bool ReadyToActivate(OrvexEngine::AsyncOperation* load)
{
    return xelcor::NullCheck(load)->get_isDone() || load->get_progress() >= 0.9f;
}

inline constexpr float kSettleBeforeActivation = 0.15f;

template <typename SceneKey>
OrvexEngine::AsyncOperation* StartHeldLoad(SceneKey scene)
{
    OrvexEngine::AsyncOperation* load = xelcor::NullCheck(OrvexEngine::SceneManagement::SceneManager::LoadSceneAsync(scene));
    load->set_allowSceneActivation(false);
    return load;
}

// The held load's wait: until it is ready, 0.15 s more, then until the controller's transition on
// screen has finished. The flags are written before activation, since the controller's
// coroutines end with its scene.
template <typename Controller, typename BeforeActivation, typename AfterActivation>
XELCOR_ITERATOR xelcor::Iterator ActivateWhenTransitionDone(Controller* controller, OrvexEngine::AsyncOperation* load,
                                                            BeforeActivation before, AfterActivation after)
{
    while (!ReadyToActivate(load))
        co_yield nullptr;
    co_yield Waits::Seconds(kSettleBeforeActivation);
    while (!controller->transitionDone)
        co_yield nullptr;
    before();
    load->set_allowSceneActivation(true);
    after();
}

// The level left for the menu or the bonus scene, loaded by name: the level's flags are cleared
// with the activation.
template <typename Controller>
System::Collections::IEnumerator* LeaveLevelForScene(Controller* controller, GameDataManager* data, const char* scene, bool forMenu)
{
    xelcor::NullCheck(data);
    return Routine(ActivateWhenTransitionDone(
        controller, StartHeldLoad(System::String::FromUtf8(scene)), [data, forMenu] { MarkLevelLeft(data, forMenu); },
        [data] { data->levelEnding = false; }));
}
}

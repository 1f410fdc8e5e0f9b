/*
 * Drives the title from its opening to the next scene. Begin picks one of two openings by
 * returnFromBossScene, OpenMenu swaps the title for a menu by the same flag, and LoadScene loads
 * the scene in sceneIndex, which must be chosen beforehand. The load then polls transitionDone, so
 * OnTransitionDone or another writer of that field decides when the scene may activate.
 * ClearBossReturn and OnTransitionDone both clear the return flag, which changes what a later
 * OpenMenu shows.
 */
#include "Game/FrontEnd/Screens/TitleScreenController.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/HeldSceneLoad.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/FrontEnd/Menu/SequentialReveal.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Resources.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"

// Begin alone is registered as virtual. The fields' registered names matter as much as the
// methods', since the fader and other scene parts are tied to this class by name and not by C++
// type.
XELCOR_DEFINE_CLASS(Game::TitleScreenController, GameScripts::kGameAssemblyName, "", "TitleScreenController", OrvexEngine::MonoBehaviour)
{
    using Game::TitleScreenController;
    c.Flags(kTypeAttributePublic);
    c.Field<&TitleScreenController::fader>("fader");
    c.Field<&TitleScreenController::introAnimator>("introAnimator");
    c.Field<&TitleScreenController::introGroup>("introGroup");
    c.Field<&TitleScreenController::musicPlayer>("musicPlayer");
    c.Field<&TitleScreenController::menuGroup>("menuGroup");
    c.Field<&TitleScreenController::musicOffObject>("musicOffObject");
    c.Field<&TitleScreenController::bossReturnObject>("bossReturnObject");
    c.Field<&TitleScreenController::menuObject>("menuObject");
    c.Field<&TitleScreenController::titleObject>("titleObject");
    c.Field<&TitleScreenController::returnMenuObject>("returnMenuObject");
    c.Field<&TitleScreenController::menuDelay>("menuDelay");
    c.Field<&TitleScreenController::titleColor>("titleColor");
    c.Field<&TitleScreenController::startObject>("startObject");
    c.Field<&TitleScreenController::fadeColor>("fadeColor");
    c.Field<&TitleScreenController::loadProgress>("loadProgress");
    c.Field<&TitleScreenController::transitionDone>("transitionDone");
    c.Field<&TitleScreenController::menuOpen>("menuOpen");
    c.Field<&TitleScreenController::sceneIndex>("sceneIndex");
    c.Virtual<&TitleScreenController::Begin>("Begin");
    c.Method<&TitleScreenController::OpenMenu>("OpenMenu");
    c.Method<&TitleScreenController::ReleaseAssets>("ReleaseAssets");
    c.Method<&TitleScreenController::ClearExtraMode>("ClearExtraMode");
    c.Method<&TitleScreenController::Idle>("Idle");
    c.Method<&TitleScreenController::LoadScene>("LoadScene");
    c.Method<&TitleScreenController::ChooseScene>("ChooseScene");
    c.Method<&TitleScreenController::SwitchMenuIfOpen>("SwitchMenuIfOpen");
    c.Method<&TitleScreenController::SwitchMenuLater>("SwitchMenuLater");
    c.Method<&TitleScreenController::ClearBossReturn>("ClearBossReturn");
    c.Method<&TitleScreenController::OnTransitionDone>("OnTransitionDone");
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
}

// Goes through the managed virtual slot, so a derived class's Begin would run; calling Begin
// directly from C++ would bypass such an override.
void TitleScreenController::BeginVirtual()
{
    xelcor::CallVirtual<&TitleScreenController::Begin>(this);
}

void TitleScreenController::Begin()
{
    GameDataManager* data = RequiredGameData();
    if (data->returnFromBossScene)
    {
        // Coming back from a boss, the screen fades in from white after a win and from black
        // otherwise. In the other branch it fades in from titleColor.
        fadeColor = data->bossCleared ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
        SetObjectShown(bossReturnObject, true);
        data->returnIntroFlag = false;
        StartRoutineByName(xelcor::NullCheck(introGroup), Names::kRevealRoutine);
    }
    else
    {
        SetFieldByName(fader, Names::kFaderProgressField, 0.0f);
        fadeColor = titleColor;
        SetFieldByName(introAnimator, Names::kIntroQuickStartField, false);
        SetObjectShown(bossReturnObject, false);
    }
    CallByName(introAnimator, Names::kIntroPlayMethod);
    // fadeColor has to be settled by now, as its components are passed by value. Alpha is not
    // passed.
    InvokeByName(fader, Names::kFadeFromColorMethod, fadeColor.r, fadeColor.g, fadeColor.b);
    if (data->musicOff)
        xelcor::NullCheck(xelcor::NullCheck(musicPlayer)->musicSource)->set_mute(true);
    SetObjectShown(returnMenuObject, false);
}

void TitleScreenController::OpenMenu()
{
    menuOpen = true;
    SetObjectShown(titleObject, false);
    // The reveal is stopped before its group is hidden; a routine still running could show further
    // items after HideAll. This line's null check also covers the HideAll call below.
    xelcor::NullCheck(introGroup)->StopAllCoroutines();
    introGroup->HideAll();
    SetObjectShown(RequiredGameData()->returnFromBossScene ? returnMenuObject : menuObject, true);
    xelcor::NullCheck(menuGroup)->ShowAll();
    xelcor::NullCheck(startObject)->SetActive(true);
    // With music off the object is left in whatever state it had; this method does not show it.
    if (!RequiredGameData()->musicOff)
        SetObjectShown(musicOffObject, false);
}

void TitleScreenController::ReleaseAssets()
{
    OrvexEngine::Resources::UnloadUnusedAssets();
    OrvexEngine::Shader::WarmupAllShaders();
}

void TitleScreenController::ClearExtraMode()
{
    RequiredGameData()->extraPrefabMode = false;
    System::GC::Collect();
}

System::Collections::IEnumerator* TitleScreenController::LoadScene()
{
    return Routine(LoadSteps(this));
}

// Waits in a fixed order: the short delay, the load, the settling time, then the transition. While
// loading, the progress goes by way of the screen's loadProgress field rather than a local, as in
// SettingsLoader.
XELCOR_ITERATOR xelcor::Iterator TitleScreenController::LoadSteps(TitleScreenController* screen)
{
    co_yield Waits::Seconds(kLoadDelay);
    OrvexEngine::AsyncOperation* operation = HeldSceneLoad::Start(screen->sceneIndex);
    while (HeldSceneLoad::StillLoading(operation, screen->loadProgress))
        co_yield nullptr;
    co_yield Waits::Seconds(HeldSceneLoad::kSettleSeconds);
    while (!screen->transitionDone)
        co_yield nullptr;
    GameDataManager* data = RequiredGameData();
    // The flags are written before activation is allowed, so the new scene finds them already set
    // when its objects start.
    data->inGameFlag = true;
    data->returningToMenu = false;
    operation->set_allowSceneActivation(true);
}

// The level generator's choice of the first levels comes with the map; a new game takes the first
// group's scene.
void TitleScreenController::ChooseScene()
{
    GameDataManager* data = RequiredGameData();
    // At worldNumber 0 this takes sceneIndexGroup1; from 1 upwards it takes scene 2. Call it
    // before LoadScene, or at the latest before kLoadDelay has passed, or the load uses the
    // earlier index.
    sceneIndex = data->worldNumber > 0 ? kReturnSceneIndex : data->sceneIndexGroup1;
}

void TitleScreenController::SwitchMenuIfOpen()
{
    // Before OpenMenu has run there is no menu to switch, so the call does nothing and the title
    // stays up.
    if (!menuOpen)
        return;
    SetObjectShown(bossReturnObject, false);
    SetObjectShown(returnMenuObject, false);
    SetObjectShown(menuObject, true);
}

System::Collections::IEnumerator* TitleScreenController::SwitchMenuLater()
{
    return Routine(SwitchMenuSteps(this));
}

// Unlike SwitchMenuIfOpen, this does not look at menuOpen and leaves bossReturnObject alone;
// whoever starts it decides that the menu should appear.
XELCOR_ITERATOR xelcor::Iterator TitleScreenController::SwitchMenuSteps(TitleScreenController* screen)
{
    co_yield Waits::Seconds(screen->menuDelay);
    SetObjectShown(screen->returnMenuObject, false);
    SetObjectShown(screen->menuObject, true);
}

void TitleScreenController::ClearBossReturn()
{
    RequiredGameData()->returnFromBossScene = false;
}

void TitleScreenController::OnTransitionDone()
{
    GameDataManager* data = RequiredGameData();
    // With no world reached, the next play is a new game, so the level counter and boss defeats
    // start from zero. From world 1 on they are kept.
    if (data->worldNumber <= 0)
    {
        data->levelCounter = 0;
        data->mainBossDefeats = 0;
    }
    data->returnFromBossScene = false;
    transitionDone = true;
}
}

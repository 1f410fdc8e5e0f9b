/*
 * Drives the end of a cutscene as a chain of routines, each handing over to the next. Begin fades
 * the screen to white, then one random draw picks the menu path or the bonus path. The menu path
 * plays the panel's conversation, waits for it to finish, brings the fader back and loads the menu
 * scene; the bonus path leaves directly through the level's shared routine. OpenPanel has to run
 * before the menu path gets going, because it is what looks up the panel the later steps use. The
 * fader signals its end through fadeComplete, which nothing here sets to true.
 */
#include "Game/Gameplay/Level/CutsceneController.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LeavingLevel.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CutsceneController, GameScripts::kGameAssemblyName, "", "CutsceneController", OrvexEngine::MonoBehaviour)
{
    using Game::CutsceneController;
    c.Flags(kTypeAttributePublic);
    c.Field<&CutsceneController::soundEffects>("soundEffects");
    c.Field<&CutsceneController::fadeComplete>("fadeComplete");
    c.Field<&CutsceneController::fader>("fader");
    c.Field<&CutsceneController::exitScreen>("exitScreen");
    c.Field<&CutsceneController::transitionDone>("transitionDone");
    c.Field<&CutsceneController::encounterPanelObject>("encounterPanelObject");
    c.Field<&CutsceneController::panelManager>("panelManager");
    c.Field<&CutsceneController::closingSource>("closingSource");
    // OpenPanel and Begin are reached from the scene's start event, so a changed name here breaks
    // the scene's wiring.
    c.Method<&CutsceneController::OpenPanel>("OpenPanel");
    c.Method<&CutsceneController::Idle>("Idle");
    c.Method<&CutsceneController::Begin>("Begin");
    c.Method<&CutsceneController::ShowExitScreen>("ShowExitScreen");
    c.Method<&CutsceneController::OnTransitionDone>("OnTransitionDone");
    // The routines are started by name, so the names registered here have to agree with the
    // constants in GameNames.
    c.Method<&CutsceneController::FadeOutAndContinue>("FadeOutAndContinue");
    c.Method<&CutsceneController::LoadMenuScene>("LoadMenuScene");
    c.Method<&CutsceneController::LoadBonusScene>("LoadBonusScene");
    c.Method<&CutsceneController::ShowMessageAndLeave>("ShowMessageAndLeave");
    c.Method<&CutsceneController::LoadMenuSceneAsync>("LoadMenuSceneAsync");
}

namespace Game
{
namespace
{
using System::String;
using xelcor::NullCheck;

// The draw takes whole numbers from 0 to 49 and 0 wins: a 7 leads to the menu scene, a 0 to the
// bonus scene.
constexpr int32_t kCutsceneBonusDrawRange = 50;

OrvexEngine::GameObject* FaderObject(ScreenFader* fader) { return NullCheck(fader)->get_gameObject(); }
}

void CutsceneController::OpenPanel()
{
    // The lookup is kept in panelManager for RunLoadMenuScene and RunShowMessageAndLeave, which
    // fail their null check if the panel was never opened.
    panelManager = NullCheck(encounterPanelObject)->GetComponent<ConversationPanel>();
    encounterPanelObject->SetActive(true);
    NullCheck(panelManager)->BeginConversation();
}

void CutsceneController::Begin()
{
    StartRoutineByName(this, Names::kFadeOutAndContinueRoutine);
}

void CutsceneController::ShowExitScreen()
{
    NullCheck(exitScreen)->SetActive(true);
}

System::Collections::IEnumerator* CutsceneController::FadeOutAndContinue()
{
    return Routine(RunFadeOutAndContinue(this));
}

XELCOR_ITERATOR xelcor::Iterator CutsceneController::RunFadeOutAndContinue(CutsceneController* self)
{
    // Cleared before the fade starts, so that a flag left over from an earlier fade cannot end the
    // wait below at once.
    self->fadeComplete = false;
    ScreenFader* fader = NullCheck(self->fader);
    // The fader's parent is activated first, since a fader under an inactive parent would not be
    // active either.
    NullCheck(fader->get_transform()->get_parent())->get_gameObject()->SetActive(true);
    fader->FadeToColorFast(1.0f, 1.0f, 1.0f);
    while (!self->fadeComplete)
        co_yield nullptr;
    NullCheck(self->soundEffects)->muted = true;
    const bool bonus = OrvexEngine::Random::Range(0, kCutsceneBonusDrawRange) == 0;
    // Both paths run on their own from here, while this routine goes on to show the exit screen
    // and save. The menu path begins with a one-second wait, so the exit screen is up before the
    // fader is switched off.
    StartRoutineByName(self, bonus ? Names::kLoadBonusSceneRoutine : Names::kLoadMenuSceneRoutine);
    self->ShowExitScreen();
    // In extraPrefabMode the progress is not written.
    if (!RequiredGameData()->extraPrefabMode)
        RequiredGameData()->Save();
}

System::Collections::IEnumerator* CutsceneController::LoadMenuScene()
{
    return Routine(RunLoadMenuScene(this));
}

XELCOR_ITERATOR xelcor::Iterator CutsceneController::RunLoadMenuScene(CutsceneController* self)
{
    co_yield Waits::Seconds(1.0f);
    // The fader object stays off while the message plays; RunShowMessageAndLeave switches it on
    // again. The conversation opens three seconds after this routine starts, one before this step
    // and two after the sound.
    FaderObject(self->fader)->SetActive(false);
    NullCheck(self->soundEffects)->PlayEffect17();
    co_yield Waits::Seconds(2.0f);
    NullCheck(self->panelManager)->OpenConversation();
    self->StartCoroutine(self->ShowMessageAndLeave());
}

System::Collections::IEnumerator* CutsceneController::LoadBonusScene()
{
    return LeaveLevelForScene(this, RequiredGameData(), Names::kBonusScene, false);
}

System::Collections::IEnumerator* CutsceneController::ShowMessageAndLeave()
{
    return Routine(RunShowMessageAndLeave(this));
}

XELCOR_ITERATOR xelcor::Iterator CutsceneController::RunShowMessageAndLeave(CutsceneController* self)
{
    // Checked once a frame, with no time limit: the cutscene stays here until the panel reports
    // its end.
    while (!NullCheck(self->panelManager)->isFinished)
        co_yield nullptr;
    co_yield Waits::Seconds(1.0f);
    // From the end of the message to the start of the load takes 2.75 seconds: 1 before the
    // closing sound, 0.75 until the fader returns and 1 more behind it.
    NullCheck(self->closingSource)->Play();
    co_yield Waits::Seconds(0.75f);
    FaderObject(self->fader)->SetActive(true);
    co_yield Waits::Seconds(1.0f);
    GameDataManager* data = RequiredGameData();
    MarkLevelLeft(data, true);
    data->levelEnding = false;
    self->StartCoroutine(self->LoadMenuSceneAsync());
}

System::Collections::IEnumerator* CutsceneController::LoadMenuSceneAsync()
{
    return Routine(RunLoadMenuSceneAsync(this));
}

// Not held for the transition: the cutscene's own fade was the transition.
XELCOR_ITERATOR xelcor::Iterator CutsceneController::RunLoadMenuSceneAsync(CutsceneController* self)
{
    (void)self;
    OrvexEngine::AsyncOperation* load =
        NullCheck(OrvexEngine::SceneManagement::SceneManager::LoadSceneAsync(String::FromUtf8(Names::kMenuScene)));
    // The load is polled once a frame, so the current scene keeps running until the new one is
    // ready to activate.
    while (!ReadyToActivate(load))
        co_yield nullptr;
    co_yield Waits::Seconds(kSettleBeforeActivation);
    GameDataManager* data = RequiredGameData();
    MarkLevelLeft(data, true);
    // The level is marked as left before activation is allowed, so the incoming scene finds the
    // game data already updated.
    load->set_allowSceneActivation(true);
    data->levelEnding = false;
}
}

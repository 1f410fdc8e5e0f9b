#include "Game/Gameplay/Level/LevelController.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LevelController, GameScripts::kGameAssemblyName, "", "LevelController", OrvexEngine::MonoBehaviour)
{
    using Game::LevelController;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelController::levelLayout>("levelLayout");
    c.Field<&LevelController::sceneryBuilder>("sceneryBuilder");
    c.Field<&LevelController::themeLabel>("themeLabel");
    c.Field<&LevelController::ship>("ship");
    c.Field<&LevelController::shieldObject>("shieldObject");
    c.Field<&LevelController::touchInput>("touchInput");
    c.Field<&LevelController::arrivalDriver>("arrivalDriver");
    c.Field<&LevelController::soundEffects>("soundEffects");
    c.Field<&LevelController::musicPlayer>("musicPlayer");
    c.Field<&LevelController::cargoRemaining>("cargoRemaining");
    c.Field<&LevelController::sharedMultiplier>("sharedMultiplier");
    c.Field<&LevelController::fadeComplete>("fadeComplete");
    c.Field<&LevelController::cargoModeStarted>("cargoModeStarted");
    c.Field<&LevelController::arrivalHudObject>("arrivalHudObject");
    c.Field<&LevelController::playHudObject>("playHudObject");
    c.Field<&LevelController::fader>("fader");
    c.Field<&LevelController::noticeObject>("noticeObject");
    c.Field<&LevelController::exitScreen>("exitScreen");
    c.Field<&LevelController::transitionDone>("transitionDone");
    c.Field<&LevelController::completionConfirmed>("completionConfirmed");
    c.Field<&LevelController::cargoFalling>("cargoFalling");
    c.Field<&LevelController::cargoCarried>("cargoCarried");
    c.Field<&LevelController::attackRunning>("attackRunning");
    c.Field<&LevelController::playEnded>("playEnded");
    c.Field<&LevelController::resultsPanel>("resultsPanel");
    c.Field<&LevelController::hudPanelA>("hudPanelA");
    c.Field<&LevelController::hudPanelB>("hudPanelB");
    c.Field<&LevelController::spawner>("spawner");
    c.Field<&LevelController::cameraFollow>("cameraFollow");
    c.Field<&LevelController::shipSetupTarget>("shipSetupTarget");
    c.Field<&LevelController::groundRoot>("groundRoot");
    c.Field<&LevelController::groundPiece>("groundPiece");
    c.Field<&LevelController::groundWidth>("groundWidth");
    c.Field<&LevelController::gameData>("gameData");
    c.Field<&LevelController::beamBossEncounter>("beamBossEncounter");
    c.Field<&LevelController::bossEncounter>("bossEncounter");
    c.Field<&LevelController::encounterPanelObject>("encounterPanelObject");
    c.Field<&LevelController::messageController>("messageController");
    c.Field<&LevelController::companionArrival>("companionArrival");
    c.Field<&LevelController::hudRoot>("hudRoot");
    c.Field<&LevelController::extraMode>("extraMode");
    c.Field<&LevelController::extraPrefab>("extraPrefab");
    c.Field<&LevelController::extraInstance>("extraInstance");
    c.Field<&LevelController::bossArena>("bossArena");
    c.Constructor<&LevelController::_ctor>();
    c.Method<&LevelController::CompleteLevel>("CompleteLevel");
    c.Method<&LevelController::CompleteWhenSettled>("CompleteWhenSettled");
}

namespace Game
{
namespace
{
constexpr float kSettlePause = 0.25f;

XelcorObject* WaitSeconds(float seconds)
{
    return reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForSeconds>(seconds));
}
}

void LevelController::CompleteLevel()
{
    if (!completionConfirmed)
    {
        StartCoroutine(System::String::FromUtf8(Names::kCompleteWhenSettledRoutine));
        return;
    }
    completionConfirmed = true;
    // A pause in progress is undone.
    OrvexEngine::Time::set_timeScale(1.0f);
}

System::Collections::IEnumerator* LevelController::CompleteWhenSettled()
{
    return Quillomar::Routine(RunCompleteWhenSettled(this));
}

XELCOR_ITERATOR xelcor::Iterator LevelController::RunCompleteWhenSettled(LevelController* self)
{
    co_yield WaitSeconds(kSettlePause);
    while (self->cargoFalling || self->cargoCarried || self->attackRunning)
        co_yield nullptr;
    co_yield WaitSeconds(kSettlePause);
    self->completionConfirmed = true;
    self->CompleteLevel();
}
}

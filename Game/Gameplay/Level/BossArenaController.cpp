#include "Game/Gameplay/Level/BossArenaController.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BossArenaController, GameScripts::kGameAssemblyName, "", "BossArenaController", OrvexEngine::MonoBehaviour)
{
    using Game::BossArenaController;
    c.Flags(kTypeAttributePublic);
    c.Field<&BossArenaController::musicPlayer>("musicPlayer");
    c.Field<&BossArenaController::touchInput>("touchInput");
    c.Field<&BossArenaController::introAnimator>("introAnimator");
    c.Field<&BossArenaController::chargeSensor>("chargeSensor");
    c.Field<&BossArenaController::arenaCamera>("arenaCamera");
    c.Field<&BossArenaController::cameraShake>("cameraShake");
    c.Field<&BossArenaController::cameraFollow>("cameraFollow");
    c.Field<&BossArenaController::soundEffects>("soundEffects");
    c.Field<&BossArenaController::arrivalEffectPrefab>("arrivalEffectPrefab");
    c.Field<&BossArenaController::explosionPrefab>("explosionPrefab");
    c.Field<&BossArenaController::companions>("companions");
    c.Field<&BossArenaController::chargeRate>("chargeRate");
    c.Field<&BossArenaController::mainBoss>("mainBoss");
    c.Field<&BossArenaController::panel>("panel");
    c.Field<&BossArenaController::revealGroup>("revealGroup");
    c.Field<&BossArenaController::markerSprites>("markerSprites");
    c.Field<&BossArenaController::markers>("markers");
    c.Field<&BossArenaController::finaleObject>("finaleObject");
    c.Field<&BossArenaController::levelController>("levelController");
    c.Field<&BossArenaController::arrivalDriver>("arrivalDriver");
    c.Field<&BossArenaController::shipTransform>("shipTransform");
    c.Field<&BossArenaController::sequenceRunning>("sequenceRunning");
    c.Field<&BossArenaController::chargeStarted>("chargeStarted");
    c.Field<&BossArenaController::companion2Shown>("companion2Shown");
    c.Field<&BossArenaController::companion3Shown>("companion3Shown");
    c.Field<&BossArenaController::companion4Shown>("companion4Shown");
    c.Constructor<&BossArenaController::_ctor>();
    c.Method<&BossArenaController::StartArena>("StartArena");
}

namespace Game
{
void BossArenaController::_ctor()
{
    companions = System::Collections::Generic::List<OrvexEngine::MonoBehaviour*>::New();
    markerSprites = System::Collections::Generic::List<OrvexEngine::SpriteRenderer*>::New();
    markers = System::Collections::Generic::List<OrvexEngine::GameObject*>::New();
}
}

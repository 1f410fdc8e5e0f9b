#include "Game/Gameplay/Level/LevelObjective.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LevelObjective, GameScripts::kGameAssemblyName, "", "LevelObjective", OrvexEngine::MonoBehaviour)
{
    using Game::LevelObjective;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelObjective::gauge>("gauge");
    c.Field<&LevelObjective::framesLeft>("framesLeft");
    c.Field<&LevelObjective::totalFrames>("totalFrames");
    c.Field<&LevelObjective::minFrames>("minFrames");
    c.Field<&LevelObjective::maxFrames>("maxFrames");
    c.Field<&LevelObjective::targets>("targets");
    c.Field<&LevelObjective::lastTarget>("lastTarget");
    c.Field<&LevelObjective::shipObject>("shipObject");
    c.Field<&LevelObjective::levelController>("levelController");
    c.Field<&LevelObjective::marker>("marker");
    c.Field<&LevelObjective::targetDestroyed>("targetDestroyed");
    c.Field<&LevelObjective::timeUpEffectPrefab>("timeUpEffectPrefab");
    c.Field<&LevelObjective::countdownStarted>("countdownStarted", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&LevelObjective::_ctor>();
    c.Method<&LevelObjective::StartCountdown>("StartCountdown");
}

namespace Game
{
void LevelObjective::_ctor()
{
    minFrames = 1000.0f;
    maxFrames = 1500.0f;
    targets = System::Collections::Generic::List<OrvexEngine::GameObject*>::New();
}
}

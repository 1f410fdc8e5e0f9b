#include "Game/Gameplay/Level/CompanionArrival.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CompanionArrival, GameScripts::kGameAssemblyName, "", "CompanionArrival", OrvexEngine::MonoBehaviour)
{
    using Game::CompanionArrival;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionArrival::messagePanel>("messagePanel");
    c.Field<&CompanionArrival::tipMessages>("tipMessages");
    c.Field<&CompanionArrival::tipPictures>("tipPictures");
    c.Field<&CompanionArrival::touchInput>("touchInput");
    c.Field<&CompanionArrival::levelController>("levelController");
    c.Field<&CompanionArrival::arrivalEffectPrefab>("arrivalEffectPrefab");
    c.Field<&CompanionArrival::companionPrefab>("companionPrefab");
    c.Field<&CompanionArrival::companionBrain>("companionBrain");
    c.Constructor<&CompanionArrival::_ctor>();
    c.Method<&CompanionArrival::ShowTipAndSummon>("ShowTipAndSummon");
}

namespace Game
{
void CompanionArrival::_ctor()
{
    tipMessages = System::Collections::Generic::List<int32_t>::New();
    tipPictures = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
}

void CompanionArrival::ShowTipAndSummon()
{
    xelcor::NullCheck(levelController)->BeginPlay();
}
}

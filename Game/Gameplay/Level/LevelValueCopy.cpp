/*
 * Finds the level controller by its tag once, at Start, and copies its multiplier; until then the
 * constructor's 1 stands.
 */
#include "Game/Gameplay/Level/LevelValueCopy.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LevelValueCopy, GameScripts::kGameAssemblyName, "", "LevelValueCopy", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::LevelValueCopy::copiedValue>("copiedValue");
    c.Constructor<&Game::LevelValueCopy::_ctor>();
    c.Method<&Game::LevelValueCopy::Start>("Start", kMethodPrivate);
}

namespace Game
{
void LevelValueCopy::Start()
{
    OrvexEngine::GameObject* controller =
        OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag));
    // Both the tagged object and its LevelController must exist by now, as each is null-checked.
    // The float is copied, so later changes to the controller's multiplier do not reach this one.
    copiedValue = xelcor::NullCheck(xelcor::NullCheck(controller)->GetComponent<LevelController>())->sharedMultiplier;
}
}

/*
 * Finds the level controller by its tag when the object starts and copies the controller's tint to
 * the sprite on the same object.
 */
#include "Game/Gameplay/Effects/LevelTint.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LevelTint, GameScripts::kGameAssemblyName, "", "LevelTint", OrvexEngine::MonoBehaviour)
{
    using Game::LevelTint;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelTint::levelController>("levelController", kState);
    c.Field<&LevelTint::sprite>("sprite", kState);
    c.Method<&LevelTint::Start>("Start", kMethodPrivate);
}

namespace Game
{
void LevelTint::Start()
{
    using xelcor::NullCheck;
    // The lookup gives null when no active object carries the tag; the check on the next line then
    // raises before anything is coloured.
    OrvexEngine::GameObject* controller = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag));
    levelController = NullCheck(controller)->GetComponent<LevelController>();
    sprite = GetComponent<OrvexEngine::SpriteRenderer>();
    // The tint is copied once, so a later change to levelTint does not reach this sprite.
    NullCheck(sprite)->set_color(NullCheck(levelController)->levelTint);
}
}

/*
 * Passes a destroyed target's call on to the level controller, and does so once. The class and its
 * method are registered under the name constants DestructibleWithBar looks them up by.
 */
#include "Game/Gameplay/Scenery/LevelCoordinator.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LevelCoordinator, GameScripts::kGameAssemblyName, "", Game::Names::kLevelCoordinatorClass, OrvexEngine::MonoBehaviour)
{
    using Game::LevelCoordinator;
    c.Flags(kTypeAttributePublic);
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Field<&LevelCoordinator::levelController>("levelController");
    // Runtime state, so it is kept out of the serialized data.
    c.Field<&LevelCoordinator::ended>("ended", kState);
    c.Method<&LevelCoordinator::EndLevel>(Game::Names::kEndLevelMethod);
}

namespace Game
{
void LevelCoordinator::EndLevel()
{
    // A destroyed target goes on taking hits, and each last one tells again.
    if (ended)
        return;
    xelcor::NullCheck(levelController)->CompleteLevel();
    // Set only after CompleteLevel has returned, so a call that fails on the way leaves the
    // coordinator ready to try again.
    ended = true;
}
}

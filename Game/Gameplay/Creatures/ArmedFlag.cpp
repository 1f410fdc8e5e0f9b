/*
 * Registers a component that holds a single bool and has no methods of its own.
 */
#include "Game/Gameplay/Creatures/ArmedFlag.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ArmedFlag, GameScripts::kGameAssemblyName, "", "ArmedFlag", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::ArmedFlag::armed>("armed");
}

/*
 * Registers a public MonoBehaviour with the managed runtime, adding no fields or methods.
 */
#include "Game/Gameplay/Creatures/GroundWalk.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::GroundWalk, GameScripts::kGameAssemblyName, "", "GroundWalk", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

/*
 * Registers a public class that takes all its idle behaviour unchanged from CreatureAnimationBase.
 */
#include "Game/Gameplay/Creatures/LeechAnimation.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LeechAnimation, GameScripts::kGameAssemblyName, "", "LeechAnimation", Game::CreatureAnimationBase)
{
    c.Flags(kTypeAttributePublic);
}

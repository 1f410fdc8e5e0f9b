/*
 * Registers a component that only carries a number; TargetFollower reads it from its target on
 * every Update.
 */
#include "Game/Gameplay/Scenery/FollowBlend.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::FollowBlend, GameScripts::kGameAssemblyName, "", "FollowBlend", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::FollowBlend::blend>("blend");
}

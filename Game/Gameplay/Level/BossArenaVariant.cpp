/*
 * Registers BossArenaVariant with the game assembly as a public behaviour that adds nothing.
 */
#include "Game/Gameplay/Level/BossArenaVariant.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BossArenaVariant, GameScripts::kGameAssemblyName, "", "BossArenaVariant", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

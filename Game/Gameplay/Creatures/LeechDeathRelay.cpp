/*
 * Ends the leech's hold on the ship as part of its death. The mover is reached through the
 * LeechMotion on the same object, which must have run its Start to have found it.
 */
#include "Game/Gameplay/Creatures/LeechDeathRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/LeechMotion.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LeechDeathRelay, GameScripts::kGameAssemblyName, "", "LeechDeathRelay", Game::CreatureDeathRelay)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::LeechDeathRelay::Die>("Die");
}

namespace Game
{
void LeechDeathRelay::Die()
{
    Unregister();
    // Done before the reward's Die, so the speeds do not depend on what that call does to the
    // leech.
    xelcor::NullCheck(xelcor::NullCheck(GetComponent<LeechMotion>())->shipMover)->RestoreShipSpeed();
    xelcor::NullCheck(reward)->Die();
}
}

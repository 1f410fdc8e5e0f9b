/*
 * Passes the attacks' damage message to the damage receiver on the same object. The receiver is
 * looked up on each call, so no reference is kept, and a root without one fails the check.
 */
#include "Game/Gameplay/Creatures/CreatureRoot.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureRoot, GameScripts::kGameAssemblyName, "", "CreatureRoot", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureRoot;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureRoot::body>("body");
    c.Method<&CreatureRoot::TakeDamage>("TakeDamage");
}

namespace Game
{
void CreatureRoot::TakeDamage(float amount)
{
    xelcor::NullCheck(GetComponent<CreatureDamageReceiver>())->ApplyDamage(false, amount);
}
}

/*
 * Hands the brain a new chase speed in a single coroutine step, leaving its target and chasing
 * flag untouched.
 */
#include "Game/Gameplay/Bosses/CompanionSpeedAction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CompanionSpeedAction, GameScripts::kGameAssemblyName, "", "CompanionSpeedAction", Game::CompanionAction)
{
    using Game::CompanionSpeedAction;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&CompanionSpeedAction::Perform>("Perform");
}

namespace Game
{
System::Collections::IEnumerator* CompanionSpeedAction::Perform() { return Routine(RunPerform(this)); }

XELCOR_ITERATOR xelcor::Iterator CompanionSpeedAction::RunPerform(CompanionSpeedAction* self)
{
    // The value stays until another action overwrites it, and it also sets the force of the
    // brain's height push.
    xelcor::NullCheck(self->brain)->chaseSpeed = self->speed;
    co_yield nullptr;
}
}

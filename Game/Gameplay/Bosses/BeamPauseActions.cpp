/*
 * Waits out `delay` in a coroutine and then calls Finish; the idle and rest classes inherit this
 * unchanged.
 */
#include "Game/Gameplay/Bosses/BeamPauseActions.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamPauseAction, GameScripts::kGameAssemblyName, "", "BeamPauseAction", Game::BeamBossAction)
{
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Game::BeamPauseAction::Perform>("Perform");
}

XELCOR_DEFINE_CLASS(Game::BeamIdleAction, GameScripts::kGameAssemblyName, "", "BeamIdleAction", Game::BeamPauseAction)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(Game::BeamRestAction, GameScripts::kGameAssemblyName, "", "BeamRestAction", Game::BeamPauseAction)
{
    c.Flags(kTypeAttributePublic);
}

namespace Game
{
System::Collections::IEnumerator* BeamPauseAction::Perform()
{
    return Routine(RunPerform(this));
}

// The brain's `active` and `chaseSpeed` are not touched here, so a pause itself neither starts nor
// ends a chase. `running` is not tested after the wait, so clearing it does not shorten the pause.
XELCOR_ITERATOR xelcor::Iterator BeamPauseAction::RunPerform(BeamPauseAction* self)
{
    self->running = true;
    co_yield Waits::Seconds(self->delay);
    self->Finish();
}
}

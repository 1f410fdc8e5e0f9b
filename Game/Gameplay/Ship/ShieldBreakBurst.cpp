/*
 * Answers a broken shield through a coroutine instead of OnShieldBreak, which keeps the base's
 * empty body here.
 */
#include "Game/Gameplay/Ship/ShieldBreakBurst.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShieldBreakBurst, GameScripts::kGameAssemblyName, "", "ShieldBreakBurst", Game::ShieldBreakReaction)
{
    using Game::ShieldBreakBurst;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldBreakBurst::radialBurst>("radialBurst");
    c.Method<&ShieldBreakBurst::ShieldBreakResponse>(Game::Names::kShieldBreakRoutine);
}

namespace Game
{
System::Collections::IEnumerator* ShieldBreakBurst::ShieldBreakResponse() { return Routine(RunShieldBreakResponse(this)); }

XELCOR_ITERATOR xelcor::Iterator ShieldBreakBurst::RunShieldBreakResponse(ShieldBreakBurst* self)
{
    xelcor::NullCheck(self->radialBurst)->Fire();
    // The routine never waits, but a C++ function is a coroutine only if it holds a coroutine
    // keyword, and this is the one here.
    co_return;
}
}

/*
 * Registers an AttackCharges subclass whose launch routine yields once and ends.
 */
#include "Game/FrontEnd/AttackChargesStub.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"

XELCOR_DEFINE_CLASS(Game::AttackChargesStub, GameScripts::kGameAssemblyName, "", "AttackChargesStub", Game::AttackCharges)
{
    using Game::AttackChargesStub;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&AttackChargesStub::_ctor>();
    // The C++ methods are not virtual: FireVirtual reaches the stub's Fire through this entry,
    // while a direct call through an AttackCharges pointer runs the base version.
    c.Virtual<&AttackChargesStub::Fire>("Fire");
    c.Virtual<&AttackChargesStub::OnChargeSpent>("OnChargeSpent");
    c.Virtual<&AttackChargesStub::LaunchPrimaryRoutine>("LaunchPrimaryRoutine");
}

namespace Game
{
System::Collections::IEnumerator* AttackChargesStub::LaunchPrimaryRoutine() { return Routine(RunOneFrame()); }

XELCOR_ITERATOR xelcor::Iterator AttackChargesStub::RunOneFrame() { co_yield nullptr; }
}

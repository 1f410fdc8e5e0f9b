/*
 * Registers a component that holds two settings and a routine that writes one log line. Its Start
 * is empty, so ReportOnce runs when it is asked for, directly or by its registered name.
 */
#include "Game/Gameplay/Level/FlyingPursuerStub.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::FlyingPursuerStub, GameScripts::kGameAssemblyName, "", "FlyingPursuerStub", OrvexEngine::MonoBehaviour)
{
    using Game::FlyingPursuerStub;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlyingPursuerStub::climbForce>("climbForce");
    c.Field<&FlyingPursuerStub::wanderEnabled>("wanderEnabled");
    c.Constructor<&FlyingPursuerStub::_ctor>();
    c.Method<&FlyingPursuerStub::Start>("Start", kMethodPrivate);
    c.Method<&FlyingPursuerStub::ReportOnce>(FlyingPursuerStub::kReportRoutine);
}

namespace Game
{
void FlyingPursuerStub::_ctor()
{
    // The value comes from FlyingPursuer's own constant, so a change of that default reaches both
    // classes.
    climbForce = FlyingPursuer::kDefaultClimbForce;
    wanderEnabled = true;
}

System::Collections::IEnumerator* FlyingPursuerStub::ReportOnce()
{
    return Routine(ReportSteps());
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuerStub::ReportSteps()
{
    OrvexEngine::Debug::Log(System::String::FromUtf8(kReportLog));
    // Without a yield the body would be no coroutine and could not return an iterator.
    co_yield nullptr;
}
}

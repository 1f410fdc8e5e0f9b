/*
 * Runs an attack as a timed coroutine: Trigger starts LaunchRoutine by name, LaunchRoutine wraps
 * RunLaunch, and RunLaunch shows the flash, fires the ship's burst, waits and hides the flash. The
 * ship is looked up by tag at each launch, so no reference to it is kept between launches.
 */
#include "Game/FrontEnd/LaunchableAttack.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LaunchableAttack, GameScripts::kGameAssemblyName, "", "LaunchableAttack", OrvexEngine::MonoBehaviour)
{
    using Game::LaunchableAttack;
    c.Flags(kTypeAttributePublic);
    c.Field<&LaunchableAttack::flash>("flash");
    c.Field<&LaunchableAttack::flashSeconds>("flashSeconds");
    c.Constructor<&LaunchableAttack::_ctor>();
    c.Method<&LaunchableAttack::LaunchRoutine>("LaunchRoutine");
    c.Method<&LaunchableAttack::Trigger>("Trigger");
}

namespace Game
{
void LaunchableAttack::_ctor() { flashSeconds = 0.5f; }

System::Collections::IEnumerator* LaunchableAttack::LaunchRoutine() { return Routine(RunLaunch(this)); }

// The routine is started by its registered name, so the constant has to match the name given to
// LaunchRoutine in the class definition.
void LaunchableAttack::Trigger() { StartCoroutine(System::String::FromUtf8(Names::kLaunchRoutine)); }

namespace
{
// The ship's burst, when the ship carries one.
RadialBurst* ShipBurst()
{
    OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    return OrvexEngine::Object::op_Implicit(ship) ? ship->GetComponent<RadialBurst>() : nullptr;
}
}

XELCOR_ITERATOR xelcor::Iterator LaunchableAttack::RunLaunch(LaunchableAttack* attack)
{
    // Held in a local so that the object switched on is also the one switched off, even if flash
    // is reassigned during the wait.
    OrvexEngine::GameObject* shown = xelcor::NullCheck(attack->flash);
    shown->SetActive(true);
    if (RadialBurst* burst = ShipBurst(); OrvexEngine::Object::op_Implicit(burst))
        burst->Fire();
    co_yield Waits::Seconds(attack->flashSeconds);
    // The flash may have been destroyed with its scene meanwhile.
    if (OrvexEngine::Object::op_Implicit(shown))
        shown->SetActive(false);
}
}

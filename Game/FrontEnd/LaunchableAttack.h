#pragma once

// An attack the attack charges launch: its launch routine, started by name, shows its flash
// object for `flashSeconds` and fires the ship's radial burst, when the ship has one; its trigger
// does the same at once. Later attacks build on it.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct LaunchableAttack : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* flash;
    float flashSeconds;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    System::Collections::IEnumerator* LaunchRoutine();
    void Trigger();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLaunch(LaunchableAttack* attack);
};
}

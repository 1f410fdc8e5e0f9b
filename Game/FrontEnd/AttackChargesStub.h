#pragma once

// Attack charges that launch nothing: Fire and OnChargeSpent do nothing, and the primary launch
// routine only waits one frame.

#include "Game/FrontEnd/AttackCharges.h"

namespace Game
{
struct AttackChargesStub : AttackCharges
{
    XELCOR_MANAGED_CLASS();

    void _ctor() { AttackCharges::_ctor(); }
    void Fire() {}
    void OnChargeSpent() {}
    System::Collections::IEnumerator* LaunchPrimaryRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunOneFrame();
};
}

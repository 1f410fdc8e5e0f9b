#pragma once

// The drift chaser, an earlier form of the patrol shooter on a 3D body: on contact it chases the
// ship, turning its body smoothly, firing projectiles it makes itself and pushing its body up or
// down towards the ship while the ship is in front. Its shot cadence and muzzle come from the
// shot launcher beside it, and it logs its steps.

#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"

namespace Game
{
struct DriftChaserMotion : PatrolShooterMotion
{
    float turnSpeed;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Configure();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* Chase();
    System::Collections::IEnumerator* Volley();
    void FireVolleyShot();

private:
    // Near the ship the slower tuning, far from it the faster.
    void PickTuning();
    void PushTowardsAim();
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(DriftChaserMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunChase(DriftChaserMotion* self);
};
}

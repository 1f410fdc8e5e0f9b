#pragma once

// The cargo grabber's motion: it walks and climbs to the cargo its hit script found, lifts it
// off the ground and rises with it hanging one unit below, and dodges a close shot (sometimes),
// dropping the cargo and turning into its replacement kind. A cargo that disappears while lifted
// sends the creature back to its pool.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct CargoGrabberDeathRelay;
struct CargoGrabberHit;
struct DirectionalMover;

struct CargoGrabberMotion : CreatureMotionBase
{
    float walkSpeed;
    float climbForce;
    bool approaching;
    bool lifting;
    bool carrying;
    CargoGrabberHit* hit;
    CargoGrabberDeathRelay* deathRelay;
    DirectionalMover* mover;
    OrvexEngine::Rigidbody2D* body;
    OrvexEngine::Transform* bodyTransform;
    float dodgeImpulse;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Configure();
    void ResetState();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* ApproachCargo();
    System::Collections::IEnumerator* LiftCargo();
    void UpdateFacing();
    void Steer();
    void TurnStep();
    void ApplyFacing();
    void ReactToThreat(OrvexEngine::Vector3 point);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(CargoGrabberMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunApproachCargo(CargoGrabberMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunLiftCargo(CargoGrabberMotion* self);
    void LoseTarget();
    void Push(OrvexEngine::Vector3 direction, float force);
};
}

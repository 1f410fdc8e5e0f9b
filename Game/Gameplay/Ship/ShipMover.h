#pragma once

// Flies the ship by touch through its 2D rigid body: a push left or right while a finger is
// down, the speed damped when none is, the horizontal speed clamped, the height eased toward the
// touch height, and the sprite turned to face the flight. Its current speeds stay zero, so the
// ship cannot move, until ResetToBaseValues or RestoreShipSpeed gives them their base values.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct TouchInputController;

struct ShipMover : OrvexEngine::MonoBehaviour
{
    TouchInputController* input;
    OrvexEngine::GameObject* inputObject;
    OrvexEngine::GameObject* spriteObject;
    bool facingLeft;
    OrvexEngine::Vector3 facingEuler;
    float targetHeight;
    float climbSpeed;
    float baseClimbSpeed;
    float thrust;
    float baseThrust;
    float heightFactor;
    OrvexEngine::Vector3 velocity;
    float signedThrust;
    float damping;
    float maxSpeed;
    float baseMaxSpeed;
    bool thrusting;
    OrvexEngine::Rigidbody2D* body;
    bool holdHeight;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void ResetToBaseValues();
    // Sent by name by the cargo once it no longer slows the ship.
    void RestoreShipSpeed();
    void FixedUpdate();
    void UpdateFacing();
    void UpdateHeight();
    void ApplyThrust();
};
}

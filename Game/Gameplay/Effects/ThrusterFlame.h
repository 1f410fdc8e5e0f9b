#pragma once

// The ship's thruster flame: while the ship thrusts, its height is a wobble plus the thrust's
// share (at most 0.25 of the signed thrust, plus a five-hundredth of the thrust) and it shows;
// otherwise it hides.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Renderer;
}

namespace Game
{
struct ShipMover;

struct ThrusterFlame : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* shipObject;
    OrvexEngine::GameObject* flameObject;
    float flameLength;
    float thrustCopy;
    float wobbleLength;
    float wobbleSpeed;
    OrvexEngine::Renderer* flameRenderer;
    ShipMover* shipMover;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}

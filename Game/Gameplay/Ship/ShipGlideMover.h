#pragma once

// The ship's mover without physics: it moves the transform itself from the same touch values as
// ShipMover, turns the sprite smoothly toward the flight, and samples its own velocity once a
// frame for whoever reads it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct TouchInputController;

struct ShipGlideMover : OrvexEngine::MonoBehaviour
{
    TouchInputController* input;
    OrvexEngine::GameObject* inputObject;
    OrvexEngine::GameObject* spriteObject;
    bool facingLeft;
    OrvexEngine::Vector3 facingEuler;
    OrvexEngine::Vector3 currentEuler;
    float turnSpeed;
    float targetHeight;
    float climbSpeed;
    float speed;
    float heightFactor;
    float cameraDistance;
    OrvexEngine::Vector3 sampledVelocity;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    void UpdateFacing();
    void UpdateHeight();
    void MoveSideways();
    System::Collections::IEnumerator* SampleVelocity();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunSampleVelocity(ShipGlideMover* mover);
};
}

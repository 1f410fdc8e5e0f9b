#pragma once

// The cargo grabber's walk while it has no cargo in sight: a random side and pace, and a turn of
// the body towards that side.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DirectionalMover;

struct CargoGrabberAnimation : CreatureAnimationBase
{
    OrvexEngine::GameObject* root;
    float turnPause;
    float walkPace;
    float basePace;
    float baseTurnPause;
    OrvexEngine::Vector3 leftEuler;
    OrvexEngine::Vector3 rightEuler;
    bool facingLeft;
    OrvexEngine::Vector3 targetEuler;
    float turnSpeed;
    // Its game object is the body whose angles the turn starts from.
    OrvexEngine::Component* bodySource;
    DirectionalMover* mover;
    OrvexEngine::Transform* bodyTransform;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void OnActivate();
    void OnRandomize();
    System::Collections::IEnumerator* Animate();
    System::Collections::IEnumerator* Turn();

private:
    void PickSide();
    XELCOR_ITERATOR static xelcor::Iterator RunAnimate(CargoGrabberAnimation* self);
    XELCOR_ITERATOR static xelcor::Iterator RunTurn(CargoGrabberAnimation* self);
};
}

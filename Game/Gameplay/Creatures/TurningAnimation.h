#pragma once

// The patrol kinds' idle animation: after a pause it turns the creature's body smoothly to a
// random side, steering the walker that way. Each Animate hands the next contact's facing to the
// motion script, which takes it from `facingLeft`.

#include <cstdint>

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DirectionalMover;
struct PatrolShooterMotion;

struct TurningAnimation : CreatureAnimationBase
{
    OrvexEngine::GameObject* root;
    // Whole seconds before the turn.
    int32_t turnPause;
    bool facingLeft;
    OrvexEngine::Vector3 targetEuler;
    OrvexEngine::Vector3 leftEuler;
    OrvexEngine::Vector3 rightEuler;
    float turnSpeed;
    float turnRate;
    float idleTurnPause;
    PatrolShooterMotion* motionLink;
    OrvexEngine::Transform* bodyTransform;
    DirectionalMover* mover;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    System::Collections::IEnumerator* Animate();
    System::Collections::IEnumerator* IdleTurns();
    System::Collections::IEnumerator* Turn();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunAnimate(TurningAnimation* self);
    XELCOR_ITERATOR static xelcor::Iterator RunIdleTurns(TurningAnimation* self);
    XELCOR_ITERATOR static xelcor::Iterator RunTurn(TurningAnimation* self);
};
}

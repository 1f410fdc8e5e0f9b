#pragma once

// The particle effect the attack controller spawns when a charge begins: it lives while the fire
// finger is held and ramps its particles inward (falling start speed and lifetime) over
// `rampSteps` quarter seconds after `holdTicks` tenths. Disabling it stops the particles and
// clears the controller's reference to it.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct ParticleSystem;
}

namespace Game
{
struct PlayerAttackController;

struct ChargeEffect : OrvexEngine::MonoBehaviour
{
    float holdTicks;
    float baseLifetime;
    float rampSteps;
    float speed;
    float lifetime;
    float stepsLeft;
    OrvexEngine::ParticleSystem* particles;
    PlayerAttackController* attackController;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // The particles and the controller are taken here: the enable that starts the ramp comes
    // before Start.
    void Awake();
    void OnEnable();
    void Update();
    void OnDisable();
    void ResetValues();
    void StartRamp();
    System::Collections::IEnumerator* RampRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunRamp(ChargeEffect* effect);
};
}

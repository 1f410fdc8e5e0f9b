/*
 * Drives a particle system from two sides that share `speed` and `lifetime`: a coroutine changes
 * the numbers in timed steps, and Update writes them to the particles on each frame. Awake finds
 * the components both rely on, and each enable resets the numbers before it starts the coroutine.
 * Letting go of the fire press sends the object back to its pool.
 */
#include "Game/Gameplay/Effects/ChargeEffect.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ChargeEffect, GameScripts::kGameAssemblyName, "", "ChargeEffect", OrvexEngine::MonoBehaviour)
{
    using Game::ChargeEffect;
    // Fields with these flags are run-time state, filled in by Awake, ResetValues or the ramp; the
    // three without them are settings.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ChargeEffect::holdTicks>("holdTicks");
    c.Field<&ChargeEffect::baseLifetime>("baseLifetime");
    c.Field<&ChargeEffect::rampSteps>("rampSteps");
    c.Field<&ChargeEffect::speed>("speed", kState);
    c.Field<&ChargeEffect::lifetime>("lifetime", kState);
    c.Field<&ChargeEffect::stepsLeft>("stepsLeft", kState);
    c.Field<&ChargeEffect::particles>("particles", kState);
    c.Field<&ChargeEffect::attackController>("attackController", kState);
    c.Constructor<&ChargeEffect::_ctor>();
    c.Method<&ChargeEffect::Awake>("Awake");
    c.Method<&ChargeEffect::OnEnable>("OnEnable");
    c.Method<&ChargeEffect::Update>("Update");
    c.Method<&ChargeEffect::OnDisable>("OnDisable");
    c.Method<&ChargeEffect::ResetValues>("ResetValues");
    c.Method<&ChargeEffect::StartRamp>("StartRamp");
    c.Method<&ChargeEffect::RampRoutine>("RampRoutine");
}

namespace Game
{
namespace
{
constexpr float kHoldTickSeconds = 0.1f;
constexpr float kRampStepSeconds = 0.25f;
// With the default five steps the start speed runs 0, -4, -8 and so on to -20, one step each
// quarter second.
constexpr float kSpeedFallPerStep = 4.0f;
constexpr float kLifetimeFallPerStep = 0.25f;
}

void ChargeEffect::_ctor()
{
    baseLifetime = 0.3f;
    rampSteps = 5.0f;
}

void ChargeEffect::Awake()
{
    particles = GetComponent<OrvexEngine::ParticleSystem>();
    OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
    attackController = xelcor::NullCheck(ship)->GetComponent<PlayerAttackController>();
}

void ChargeEffect::OnEnable()
{
    // The reset has to come first: OnDisable leaves `stepsLeft` at zero, and a ramp started on
    // that value would end without a single step.
    ResetValues();
    StartRamp();
}

void ChargeEffect::ResetValues()
{
    speed = 0.0f;
    lifetime = baseLifetime;
    stepsLeft = rampSteps;
}

// Started by name, so the constant must match the name under which RampRoutine is registered
// above.
void ChargeEffect::StartRamp() { StartCoroutine(System::String::FromUtf8(Names::kRampRoutine)); }

System::Collections::IEnumerator* ChargeEffect::RampRoutine() { return Routine(RunRamp(this)); }

XELCOR_ITERATOR xelcor::Iterator ChargeEffect::RunRamp(ChargeEffect* effect)
{
    xelcor::NullCheck(effect->particles)->Play();
    // A count of 3 waits 0.3 s and 2.5 also takes three waits; at zero or less the ramp begins at
    // once.
    while (effect->holdTicks > 0.0f)
    {
        co_yield Waits::Seconds(kHoldTickSeconds);
        effect->holdTicks -= 1.0f;
    }
    // The change comes before the wait, so the first step shows as soon as the hold is over.
    while (effect->stepsLeft > 0.0f)
    {
        effect->speed -= kSpeedFallPerStep;
        effect->lifetime -= kLifetimeFallPerStep;
        co_yield Waits::Seconds(kRampStepSeconds);
        effect->stepsLeft -= 1.0f;
    }
}

void ChargeEffect::Update()
{
    // There is no return after the despawn, so the particle settings are still written in that
    // frame.
    if (!xelcor::NullCheck(attackController)->pressHeld)
        PoolNamed(Names::kSmokePool)->Despawn(get_transform());
    OrvexEngine::ParticleSystem* system = xelcor::NullCheck(particles);
    system->set_startSpeed(speed);
    system->set_startLifetime(lifetime);
}

void ChargeEffect::OnDisable()
{
    stepsLeft = 0.0f;
    xelcor::NullCheck(particles)->Stop();
    // The controller must not keep pointing at an instance that has gone out of use.
    xelcor::NullCheck(attackController)->chargeEffect = nullptr;
}
}

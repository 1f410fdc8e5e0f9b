/*
 * Plays a sound and steps a particle system's speed, lifetime and particle limit over a short
 * time. Each enable resets the working values and starts the routine; the routine changes only
 * fields, and Update copies three of them into the system.
 */
#include "Game/Gameplay/Effects/ParticleBurst.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ParticleBurst, GameScripts::kGameAssemblyName, "", "ParticleBurst", OrvexEngine::MonoBehaviour)
{
    using Game::ParticleBurst;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ParticleBurst::startSpeed>("startSpeed", kState);
    c.Field<&ParticleBurst::maxParticles>("maxParticles", kState);
    c.Field<&ParticleBurst::baseLifetime>("baseLifetime");
    c.Field<&ParticleBurst::lifetime>("lifetime", kState);
    c.Field<&ParticleBurst::baseSteps>("baseSteps");
    c.Field<&ParticleBurst::stepsLeft>("stepsLeft", kState);
    c.Field<&ParticleBurst::particles>("particles", kState);
    c.Field<&ParticleBurst::stepCount>("stepCount", kState);
    c.Constructor<&ParticleBurst::_ctor>();
    c.Method<&ParticleBurst::Awake>("Awake", kMethodPrivate);
    c.Method<&ParticleBurst::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&ParticleBurst::Update>("Update", kMethodPrivate);
    c.Method<&ParticleBurst::Begin>("Begin");
    c.Method<&ParticleBurst::ResetValues>("ResetValues");
    c.Method<&ParticleBurst::Replay>("Replay");
    c.Method<&ParticleBurst::BurstSteps>(Game::Names::kBurstStepsRoutine);
}

namespace Game
{
namespace
{
constexpr float kSpeedStep = 3.0f;
constexpr float kLifetimeStep = 0.25f;
constexpr int32_t kParticleStep = 3;
constexpr float kStepSeconds = 0.25f;

XELCOR_ITERATOR xelcor::Iterator RunBurstSteps(ParticleBurst* self)
{
    // The sound comes first, so an object without an audio source raises before any step is taken.
    xelcor::NullCheck(self->GetComponent<OrvexEngine::AudioSource>())->Play();
    // With baseSteps at 5 the speed goes from -3 to -15 and the particle limit from 3 to 15, in
    // 1.25 seconds.
    while (self->stepsLeft > 0.0f)
    {
        self->startSpeed -= kSpeedStep;
        self->lifetime -= kLifetimeStep;
        // Adding as unsigned makes an overflow wrap around instead of being undefined behaviour.
        self->maxParticles = int32_t(uint32_t(self->maxParticles) + uint32_t(kParticleStep));
        co_yield Waits::Seconds(kStepSeconds);
        // The counters move after the wait, so the last step's values also hold for a full quarter
        // second. ResetValues leaves stepCount alone: it starts at 1 and reads 11 after two full
        // bursts of five.
        self->stepCount = int32_t(uint32_t(self->stepCount) + 1u);
        self->stepsLeft -= 1.0f;
    }
}
}

void ParticleBurst::_ctor()
{
    baseLifetime = 0.3f;
    baseSteps = 5.0f;
    stepCount = 1;
}

void ParticleBurst::Awake() { particles = GetComponent<OrvexEngine::ParticleSystem>(); }

void ParticleBurst::Update()
{
    // This also runs after the burst has ended, so values set on the system from elsewhere are
    // overwritten on the next frame.
    OrvexEngine::ParticleSystem* system = xelcor::NullCheck(particles);
    system->set_startSpeed(startSpeed);
    system->set_startLifetime(lifetime);
    system->set_maxParticles(maxParticles);
}

void ParticleBurst::Begin()
{
    // The reset must come first, since the routine reads stepsLeft as soon as it starts. Replay on
    // its own after a finished burst finds no steps left and plays just the sound.
    ResetValues();
    Replay();
}

void ParticleBurst::ResetValues()
{
    startSpeed = 0.0f;
    lifetime = baseLifetime;
    maxParticles = 0;
    stepsLeft = baseSteps;
}

void ParticleBurst::Replay() { StartRoutineByName(this, Names::kBurstStepsRoutine); }

System::Collections::IEnumerator* ParticleBurst::BurstSteps() { return Routine(RunBurstSteps(this)); }
}

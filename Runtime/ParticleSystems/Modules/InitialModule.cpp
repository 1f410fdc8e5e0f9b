#include "Runtime/ParticleSystems/Modules/InitialModule.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kShortestLifetime = 1e-5f;
constexpr float kDeadOnArrivalInverseLifetime = 100000.0f;
constexpr float kMinAxisLength = 1e-5f;
constexpr float kMinGravityStepSquared = 9.999999e-9f;

bool gGravityWarningPosted = false;

Vector3f PhysicsGravity()
{
    if (IPhysics* physics = GetPhysicsInterface())
        return physics->GetGravity();
    if (!gGravityWarningPosted)
    {
        gGravityWarningPosted = true;
        WarningString("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a "
                      "default value for gravity. Disable stripping in Player Settings to fix this.");
    }
    return Vector3f(0.0f, InitialModule::kDefaultGravityY, 0.0f);
}

Vector3f FrameForwardAxis(const Matrix4x4f& frame)
{
    const Vector3f axis = frame.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const float length = Magnitude(axis);
    return length > kMinAxisLength ? axis / length : Vector3f(0.0f, 0.0f, 0.0f);
}
}  // namespace

bool& ParticleGravityWarningPosted()
{
    return gGravityWarningPosted;
}

InitialModule::InitialModule() : ParticleSystemModule(true)
{
    random.SeedExactly(0);
}

void InitialModule::CheckConsistency()
{
    startLifetime.SetScalar(ClampStoredFloat(startLifetime.scalar, kMinStartLifetime, kMaxStartLifetime));
    startSize.SetScalar(AtLeastStoredFloat(startSize.scalar, 0.0f));
    if (maxNumParticles < 0)
        maxNumParticles = 0;
    randomizeRotationDirection = ClampStoredFloat(randomizeRotationDirection, 0.0f, 1.0f);
}

Vector3f InitialModule::GetGravity(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime) const
{
    if (gravityModifier == 0.0f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f gravity = PhysicsGravity() * gravityModifier;
    if (main.moveWithTransform)
        return runtime.inverseEmitterMatrix.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::UpdateStep(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                               ParticleSystemParticles& particles, size_t first, size_t end,
                               bool rotationModuleEnabled, float dt) const
{
    const Vector3f dv = GetGravity(main, runtime) * dt;
    if (SqrMagnitude(dv) > kMinGravityStepSquared)
    {
        Vector3f* velocity = particles.velocity.data();
        for (size_t i = first; i < end; ++i)
        {
            velocity[i].x += dv.x;
            velocity[i].y += dv.y;
            velocity[i].z += dv.z;
        }
    }
    if (particles.animatedVelocityMayBeNonZero)
    {
        Vector3f* animated = particles.animatedVelocity.data();
        std::fill(animated + first, animated + end, Vector3f(0.0f, 0.0f, 0.0f));
        // Only a full pass leaves every particle cleared.
        if (first == 0 && end == particles.Count())
            particles.animatedVelocityMayBeNonZero = false;
    }
    if (!particles.HasRotationalSpeed() || !rotationModuleEnabled)
        return;
    for (size_t i = first; i < end; ++i)
        particles.angularVelocity[i] = 0.0f;
    if (particles.Has3DRotation())
        for (size_t i = first; i < end; ++i)
            particles.angularVelocityX[i] = particles.angularVelocityY[i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                          ParticleSystemParticles& particles, const Matrix4x4f& frame, size_t first, float time)
{
    const float t = time / main.lengthInSec;
    const Vector3f forward = FrameForwardAxis(frame);
    const Vector3f origin = frame.GetPosition();
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* colors = PrepareParticleGradient(startColor, forms);
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        const uint32_t d1 = random.NextU32();
        const float r2 = ParticleRandom::FloatFromDraw(random.NextU32());
        const float r3 = ParticleRandom::FloatFromDraw(random.NextU32());
        const float r4 = ParticleRandom::FloatFromDraw(random.NextU32());
        const uint32_t colour = SampleParticleGradient(startColor, colors, t,
                                                       ParticleRandom::ByteFromDraw(d1));
        const float size = startSize.Evaluate(t, r2);
        const float lifetime = startLifetime.Evaluate(t, r3);
        const uint32_t seed = random.NextU32();
        const float direction =
            RandomFloatFromSeed(seed, ParticleRandomOffset::kRotationDirection) <= randomizeRotationDirection ? -1.0f
                                                                                                            : 1.0f;
        particles.rotation[i] = direction * startRotation.Evaluate(t, r4);
        if (particles.Has3DRotation())
        {
            particles.rotationX[i] = rotation3D ? direction * startRotationX.Evaluate(t, r4) : 0.0f;
            particles.rotationY[i] = rotation3D ? direction * startRotationY.Evaluate(t, r4) : 0.0f;
        }
        particles.position[i] = origin;
        particles.velocity[i] = forward;
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.agePercent[i] = 0.0f;
        particles.invStartLifetime[i] = lifetime > kShortestLifetime ? 1.0f / lifetime : kDeadOnArrivalInverseLifetime;
        particles.startSize[i] = size > 0.0f ? size : 0.0f;
        particles.color[i] = colour;
        particles.randomSeed[i] = seed;
        if (particles.HasRotationalSpeed())
        {
            particles.angularVelocity[i] = 0.0f;
            if (particles.Has3DRotation())
                particles.angularVelocityX[i] = particles.angularVelocityY[i] = 0.0f;
        }
        if (particles.HasEmitterVelocity())
            particles.emitterVelocity[i] = runtime.emitterVelocity;
        if (particles.HasAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int k = 0; k < particles.ExtraChannelCount(); ++k)
            particles.extraChannels[k][i] = 0.0f;
    }
}

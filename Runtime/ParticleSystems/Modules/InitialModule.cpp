/*
 * Gives new particles their start values and, at each step, adds gravity and clears the
 * accumulators that other modules add to. Start fills slots the caller has already made, while
 * StartProcedural appends the survivors of a recorded batch; both go through DrawStartValues and
 * then FillStartedParticle. The two share one generator, so the order of particles and draws
 * decides every start value. UpdateStep has to run before the modules that add animated or angular
 * velocity, or their work would be wiped.
 */
#include "Runtime/ParticleSystems/Modules/InitialModule.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/State/EmissionBatchRecord.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kShortestLifetime = 1e-5f;
// Equals the inverse of kShortestLifetime, so lifetimes at or below that limit, zero included, get
// a large finite value.
constexpr float kDeadOnArrivalInverseLifetime = 100000.0f;
constexpr float kMinAxisLength = 1e-5f;
// Compared with a squared length, so velocity changes up to about 0.0001 are skipped. A modifier
// of 0.0005 with gravity 9.81 and a step of 0.02 gives 0.0000981 and adds nothing.
constexpr float kMinGravityStepSquared = 9.999999e-9f;
constexpr size_t kCapacityGranule = 64;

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
    // A frame flattened along Z has no usable direction and yields a zero vector, hence a zero
    // start velocity.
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
    // Only the scalars are limited here; an evaluated curve can still come out lower, so size and
    // lifetime are tested again when a particle starts.
    startLifetime.SetScalar(ClampStoredFloat(startLifetime.scalar, kMinStartLifetime, kMaxStartLifetime));
    startSize.SetScalar(AtLeastStoredFloat(startSize.scalar, 0.0f));
    // A stored -1 becomes 0 here, whereas ParticleLimit would read an unchecked -1 as 4294967295.
    if (maxNumParticles < 0)
        maxNumParticles = 0;
    randomizeRotationDirection = ClampStoredFloat(randomizeRotationDirection, 0.0f, 1.0f);
}

Vector3f InitialModule::GetGravity(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime) const
{
    // Leaving early also keeps a system without gravity from posting the physics warning.
    if (gravityModifier == 0.0f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f gravity = PhysicsGravity() * gravityModifier;
    // Gravity is a world vector, so particles simulated in the emitter's space need it taken
    // through the inverse matrix.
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
    // A step split into [0, 50) and [50, 100) leaves the flag set, which costs one more clear
    // later but never leaves old values behind.
    if (particles.animatedVelocityMayBeNonZero)
    {
        Vector3f* animated = particles.animatedVelocity.data();
        std::fill(animated + first, animated + end, Vector3f(0.0f, 0.0f, 0.0f));
        // Only a full pass leaves every particle cleared.
        if (first == 0 && end == particles.Count())
            particles.animatedVelocityMayBeNonZero = false;
    }
    // With the rotation module off, angular velocities keep their values from step to step.
    if (!particles.HasRotationalSpeed() || !rotationModuleEnabled)
        return;
    for (size_t i = first; i < end; ++i)
        particles.angularVelocity[i] = 0.0f;
    if (particles.Has3DRotation())
        for (size_t i = first; i < end; ++i)
            particles.angularVelocityX[i] = particles.angularVelocityY[i] = 0.0f;
}

InitialModule::StartValues InitialModule::DrawStartValues(float t, const OptimizedMinMaxGradient* colors)
{
    // The four draws are made in fixed order for colour, size, lifetime and rotation, even where a
    // curve is constant, so changing one curve's state doesn't shift the numbers the others get.
    const uint32_t d1 = random.NextU32();
    const float r2 = ParticleRandom::FloatFromDraw(random.NextU32());
    const float r3 = ParticleRandom::FloatFromDraw(random.NextU32());
    const float r4 = ParticleRandom::FloatFromDraw(random.NextU32());
    const float size = startSize.Evaluate(t, r2);
    // The comparison also turns a NaN size into 0.
    return {SampleParticleGradient(startColor, colors, t, ParticleRandom::ByteFromDraw(d1)), size > 0.0f ? size : 0.0f,
            startLifetime.Evaluate(t, r3), r4};
}

void InitialModule::FillStartedParticle(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                                        size_t i, float t, const StartValues& values, const Vector3f& position,
                                        const Vector3f& velocity, bool startRotation3D)
{
    // The fifth draw for this particle, made only for particles that are really started.
    const uint32_t seed = random.NextU32();
    // Derived from the seed, not from another draw, so it can be worked out again from the stored
    // seed. A setting of 0.25 reverses about a quarter of the particles.
    const float direction =
        RandomFloatFromSeed(seed, ParticleRandomOffset::kRotationDirection) <= randomizeRotationDirection ? -1.0f : 1.0f;
    // The three axes share one draw, so their curves blend at the same fraction.
    particles.rotation[i] = direction * startRotation.Evaluate(t, values.rotationDraw);
    if (particles.Has3DRotation())
    {
        particles.rotationX[i] = startRotation3D ? direction * startRotationX.Evaluate(t, values.rotationDraw) : 0.0f;
        particles.rotationY[i] = startRotation3D ? direction * startRotationY.Evaluate(t, values.rotationDraw) : 0.0f;
    }
    particles.position[i] = position;
    particles.velocity[i] = velocity;
    particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.startSize[i] = values.size;
    particles.color[i] = values.color;
    particles.randomSeed[i] = seed;
    // Optional channels exist only when the storage was set up for them, so each is tested before
    // it is written.
    if (particles.HasRotationalSpeed())
    {
        particles.angularVelocity[i] = 0.0f;
        if (particles.Has3DRotation())
            particles.angularVelocityX[i] = particles.angularVelocityY[i] = 0.0f;
    }
    // InheritVelocityModule reads this birth velocity in its initial mode with a curve.
    if (particles.HasEmitterVelocity())
        particles.emitterVelocity[i] = runtime.emitterVelocity;
    if (particles.HasAxisOfRotation())
        particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
    for (int k = 0; k < particles.ExtraChannelCount(); ++k)
        particles.extraChannels[k][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                          ParticleSystemParticles& particles, const Matrix4x4f& frame, size_t first, float time)
{
    // Start curves run over the emitter's cycle: 1.5 seconds into a cycle of 5 gives 0.3.
    const float t = time / main.lengthInSec;
    const Vector3f forward = FrameForwardAxis(frame);
    const Vector3f origin = frame.GetPosition();
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* colors = PrepareParticleGradient(startColor, forms);
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        // The velocity passed on is a bare direction of unit length; the start speed isn't applied
        // here.
        const StartValues values = DrawStartValues(t, colors);
        FillStartedParticle(runtime, particles, i, t, values, origin, forward, rotation3D);
        particles.agePercent[i] = 0.0f;
        particles.invStartLifetime[i] =
            values.lifetime > kShortestLifetime ? 1.0f / values.lifetime : kDeadOnArrivalInverseLifetime;
    }
}

void InitialModule::StartProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                    ParticleSystemParticles& particles, const Matrix4x4f& frame,
                                    const EmissionBatchRecord& record, dynamic_array<float>& lived)
{
    // Cleared before the empty-batch return, so ages from an earlier batch never remain.
    lived.clear();
    if (record.count <= 0)
        return;
    const float t = record.time / main.lengthInSec;
    // Keeps the frame's scale: a Z scale of 2 gives a velocity of length 2, where Start would give
    // 1.
    const Vector3f forward = frame.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const Vector3f origin = frame.GetPosition();
    OptimizedMinMaxGradient forms;
    const OptimizedMinMaxGradient* colors = PrepareParticleGradient(startColor, forms);
    const size_t first = particles.Count();
    const size_t end = first + size_t(record.count);
    // Capacity is rounded up to a multiple of 64: an end of 130 reserves 192, while 128 stays 128.
    particles.Reserve((end + kCapacityGranule - 1) / kCapacityGranule * kCapacityGranule);
    particles.Resize(end);
    lived.reserve(size_t(record.count));
    // Write position, separate from the batch index j, so particles that are skipped leave no
    // gaps.
    size_t made = first;
    for (int64_t j = 0; j < record.count; ++j)
    {
        const StartValues values = DrawStartValues(t, colors);
        const float age = record.TimeLived(j);
        const float remaining = values.lifetime - age;
        // Written as a negation so that a NaN is skipped too. With a non-negative age it also
        // guarantees a lifetime above zero for the divisions below. A skipped particle has used
        // four draws and a made one uses five, so three particles with one skipped take 14.
        if (!(remaining > 0.0f))
            continue;
        // A placed batch takes the X and Y start rotations wherever the storage keeps them.
        FillStartedParticle(runtime, particles, made, t, values, origin, forward, true);
        // Lifetime 5 and age 2 leave 3 seconds, which gives 40 percent.
        particles.agePercent[made] = (1.0f - remaining / values.lifetime) * 100.0f;
        particles.invStartLifetime[made] = 1.0f / values.lifetime;
        lived.push_back(age);
        ++made;
    }
    // Cuts off the slots reserved for particles that were not made; entry k of lived then belongs
    // to particle first + k.
    particles.Resize(made);
}

/*
 * Makes particles bounce off user-placed planes or off the world's colliders, and kills those that
 * become too old or too slow. PrepareForUpdate gathers the planes in world space,
 * PlanesToSimulationSpace converts them for local simulation, Update collides, and FinishUpdate
 * drops them. Both modes share ResolveCollision and ReflectParticle; world mode first collects one
 * query result per particle. Response values are drawn from the module's own generator, which
 * advances with each reflection.
 */
#include "Runtime/ParticleSystems/Modules/CollisionModule.h"

#include <algorithm>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystems/Modules/CollisionStepParameters.h"
#include "Runtime/ParticleSystems/Modules/ParticleSubEmission.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"
#include "Runtime/SceneGraph/Transform.h"

// The defaults give a perfect mirror bounce: no damping, full bounce, no lifetime lost. The fixed
// seed starts each new module on the same sequence.
CollisionModule::CollisionModule() : ParticleSystemModule(false)
{
    random.SeedExactly(0);
    m_Dampen.SetConstant(0.0f);
    m_Bounce.SetConstant(1.0f);
    m_EnergyLossOnCollision.SetConstant(0.0f);
}

void CollisionModule::CheckConsistency()
{
    m_Dampen.SetScalar(ClampStoredFloat(m_Dampen.scalar, 0.0f, 1.0f));
    // Bounce may exceed 1: at 2 a particle leaves the surface twice as fast along the normal as it
    // arrived.
    m_Bounce.SetScalar(ClampStoredFloat(m_Bounce.scalar, 0.0f, 2.0f));
    m_EnergyLossOnCollision.SetScalar(ClampStoredFloat(m_EnergyLossOnCollision.scalar, 0.0f, 1.0f));
    radiusScale = AtLeastStoredFloat(radiusScale, 0.01f);
}

namespace
{
constexpr int32_t kCollisionTypeWorld = 1;
constexpr float kCollisionEpsilon = 1.1920929e-7f;
constexpr float kWorldParticleRadius = 1e-5f;

// Scales the distance along with the normal, so normal (0, 2, 0) with distance -6 becomes (0, 1,
// 0) with -3, the same plane. The normal must not have zero length.
Plane NormalizedPlane(const Vector3f& normal, float distance)
{
    const float length = Magnitude(normal);
    return Plane(normal / length, distance / length);
}

// The ID may name any component; the transform is found through its game object. Gives null when
// the object is gone, is no component or has no game object.
Transform* PlaneTransform(int32_t instanceID)
{
    auto* component = dynamic_cast<Component*>(Object::IDToPointer(instanceID));
    GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Needs a unit normal: (1, -2, 0) against (0, 1, 0) becomes (1, 2, 0).
Vector3f MirrorThrough(const Vector3f& v, const Vector3f& n) { return v - n * (2.0f * Dot(n, v)); }

// A response curve's value at a collision, the constant read in place. Every collision still
// draws for each curve, so the module's sequence does not depend on the curves' states.
// The first plane the particle touches, or null.
const Plane* FirstTouchedPlane(const Plane* planes, size_t planeCount, const Vector3f& position, float radius)
{
    // The distance is signed, so a particle behind a plane also touches it. List order decides
    // between several planes, not depth.
    for (size_t p = 0; p < planeCount; ++p)
        if (planes[p].GetDistanceToPoint(position) <= radius)
            return &planes[p];
    return nullptr;
}

float ResponseValue(const MinMaxCurve& curve, float draw)
{
    // Curves are read at time 0, not at the particle's age; draw only picks between the two values
    // where a curve has them.
    return curve.minMaxState == kMinMaxScalar ? curve.scalar : curve.Evaluate(0.0f, draw);
}
}  // namespace


// Rebuilds the plane list for this update. World mode leaves it empty, and unset or vanished
// references are skipped, so indices need not match those in planes.
void CollisionModule::PrepareForUpdate(const ParticleSystemMainState&, ParticleSystemRuntimeState& runtime) const
{
    runtime.collisionPlanes.clear();
    if (type == kCollisionTypeWorld)
        return;
    for (const TransformReference& reference : planes)
    {
        Transform* transform = reference.instanceID != 0 ? PlaneTransform(reference.instanceID) : nullptr;
        if (transform == nullptr)
            continue;
        // A plane faces along its transform's up axis and passes through its position: at height
        // 3, unrotated, the distance is -3.
        const Vector3f normal = RotateVectorByQuaternion(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        runtime.collisionPlanes.push_back(NormalizedPlane(normal, -Dot(normal, transform->GetPosition())));
    }
}

// Call once after PrepareForUpdate; a second call would apply the matrix twice. World-space
// simulation needs no conversion.
void CollisionModule::PlanesToSimulationSpace(const ParticleSystemMainState& main,
                                              ParticleSystemRuntimeState& runtime) const
{
    if (type == kCollisionTypeWorld || !main.moveWithTransform)
        return;
    const Matrix4x4f& worldToLocal = runtime.inverseEmitterMatrix;
    for (Plane& plane : runtime.collisionPlanes)
    {
        const Vector3f normal = worldToLocal.MultiplyVector3(plane.m_Normal);
        // Normal times minus distance is the point of the plane nearest the origin. It is moved as
        // a point, and the distance is worked out again from it, since the matrix may shift and
        // scale.
        const Vector3f point = worldToLocal.MultiplyPoint3(plane.m_Normal * -plane.m_Distance);
        plane = NormalizedPlane(normal, -Dot(normal, point));
    }
}

void CollisionModule::FinishUpdate(ParticleSystemRuntimeState& runtime)
{
    // The planes last for one update only; the next must gather them again.
    runtime.collisionPlanes = dynamic_array<Plane>(kMemTempAlloc);
}

void CollisionModule::Update(const ParticleSystemMainState& main, ParticleSystemRuntimeState& runtime,
                             ParticleSystemParticles& particles, size_t first, float dt,
                             ParticleSubEmission* subEmission)
{
    if (first >= particles.Count())
        return;
    particles.SetCollisionEventsEnabled(collisionMessages);
    StepParameters step;
    step.worldMode = type == kCollisionTypeWorld;
    step.localSpace = main.moveWithTransform;
    // Squared once here to be compared with a squared speed, which saves a square root per
    // collision.
    step.minKillSpeedSquared = minKillSpeed * minKillSpeed;
    step.dt = dt;
    step.localToWorld = runtime.emitterMatrix;
    step.worldToLocal = runtime.inverseEmitterMatrix;
    step.useCache = quality > 0;
    // At most one of the two physics interfaces is set, chosen by the collision mode.
    step.raycast = collisionMode == 0 ? GetRaycastInterface() : nullptr;
    step.physics2D = collisionMode == 1 ? GetPhysics2DInterface() : nullptr;
    step.subEmission = subEmission;
    step.main = &main;
    step.runtime = &runtime;

    if (!step.worldMode)
    {
        CollideWithPlanes(step, runtime, particles, first);
    }
    else
    {
        dynamic_array<ParticleCollisionResult> results(kMemTempAlloc);
        // Sized for all particles so that results share their indices; entries before first are
        // not used.
        results.resize(particles.Count());
        if (!FindCollisions(step, runtime, particles, first, results.data()))
            return;
        ResolveCollisions(step, particles, first, results.data());
    }
    if (particles.CollisionEventsEnabled())
        particles.collisionEvents.SortCurrent();
}

bool CollisionModule::FindCollisions(const StepParameters& step, ParticleSystemRuntimeState& runtime,
                                     const ParticleSystemParticles& particles, size_t first,
                                     ParticleCollisionResult* results)
{
    // World queries need the physics module; without it the world has nothing to hit.
    if (step.raycast == nullptr && step.physics2D == nullptr)
        return false;
    return CollideWorld(step, runtime, particles, first, results) > 0;
}

void CollisionModule::CollideWithPlanes(const StepParameters& step, const ParticleSystemRuntimeState& runtime,
                                        ParticleSystemParticles& particles, size_t first)
{
    // The planes in locals: the particles' float stores could otherwise alias them.
    Plane planeCopies[kMaxPlanes];
    // Planes beyond kMaxPlanes are ignored, as the local array has no room for them.
    const size_t planeCount = std::min<size_t>(runtime.collisionPlanes.size(), kMaxPlanes);
    std::copy(runtime.collisionPlanes.begin(), runtime.collisionPlanes.begin() + planeCount, planeCopies);
    const float radiusFactor = 0.5f * radiusScale;
    size_t count = particles.Count();
    // The generator is worked on in a local copy and must be written back after the loop, or the
    // next update would repeat the same draws.
    ParticleRandom draws = random;
    ParticleCollisionResult result;
    // Zero flags mean no collider ID, so plane hits never add a collision event.
    result.flags = 0;
    result.otherID = 0;
    for (size_t i = first; i < count;)
    {
        // startSize is a diameter: size 2 with radiusScale 1 touches at distance 1.
        const Plane* touched = FirstTouchedPlane(planeCopies, planeCount, particles.position[i],
                                                 particles.startSize[i] * radiusFactor);
        if (touched == nullptr)
        {
            ++i;
            continue;
        }
        result.normal = touched->m_Normal;
        result.distance = touched->m_Distance;
        if (!ResolveCollision(step, particles, i, result, draws))
        {
            ++i;
            continue;
        }
        // The last live particle moves into i and is tested there in turn.
        KillCollided(step, particles, i, count - 1);
        --count;
    }
    random = draws;
    // Removal only moves particles, so the array is cut to the surviving count once, at the end.
    particles.Resize(count);
}

void CollisionModule::ResolveCollisions(const StepParameters& step, ParticleSystemParticles& particles, size_t first,
                                        ParticleCollisionResult* results)
{
    size_t count = particles.Count();
    ParticleRandom draws = random;
    for (size_t i = first; i < count;)
    {
        // Particles without a hit are skipped before any draw, so only reflections advance the
        // generator.
        if (results[i].distance == ParticleCollisionResult::kNoCollision ||
            !ResolveCollision(step, particles, i, results[i], draws))
        {
            ++i;
            continue;
        }
        // The result has to move along with the last particle; otherwise that particle would be
        // resolved with the dead one's hit.
        results[i] = results[count - 1];
        KillCollided(step, particles, i, count - 1);
        --count;
    }
    random = draws;
    particles.Resize(count);
}

void CollisionModule::KillCollided(const StepParameters& step, ParticleSystemParticles& particles, size_t i,
                                   size_t last)
{
    // Deaths are raised first, because RemoveAt overwrites particle i, which the sub-emission is
    // given.
    if (step.subEmission != nullptr)
        step.subEmission->RaiseDeaths(*step.main, *step.runtime, particles, i, step.runtime->queueSubEmissions);
    particles.RemoveAt(i, last);
}

// Forced inline, as ReflectParticle: both run once per colliding particle inside the walks, with
// the module's generator held in a local there.
[[gnu::always_inline]] inline bool CollisionModule::ResolveCollision(const StepParameters& step,
                                                                     ParticleSystemParticles& particles, size_t i,
                                                                     const ParticleCollisionResult& result,
                                                                     ParticleRandom& draws)
{
    // Finds the contact point, reflects the particle there and returns true when it must die.
    // False means that it either missed or survived the bounce.
    const Vector3f n = result.normal;
    const float d = result.distance;
    const Vector3f x = particles.position[i];
    const Vector3f motion = particles.velocity[i] + particles.animatedVelocity[i];
    Vector3f contact;
    if (step.worldMode)
    {
        const Vector3f s = motion * step.dt;
        const float e = Dot(n, s);
        const bool exact = (result.flags & ParticleCollisionResult::kExactQueryFlag) != 0;
        // Motion nearly parallel to the surface would divide by almost 0, and motion away from it
        // is no hit unless the query was exact.
        if (std::fabs(e) < kCollisionEpsilon || (e >= 0.0f && !exact))
            return false;
        // The position is already the moved one, so the step is traced from its start. With normal
        // up, distance 0, start height 3 and a step of -4, t is 0.75 and the contact lies at
        // height 0, lifted by a tiny radius to keep it off the surface.
        const Vector3f start = x - s;
        const float t = -(d + Dot(n, start)) / e;
        if (!exact && (t < 0.0f || t > 1.0f))
            return false;
        contact = start + s * t + n * kWorldParticleRadius;
    }
    else
    {
        const float radius = particles.startSize[i] * 0.5f * radiusScale;
        const float h = d + Dot(n, x);
        const float g = Dot(n, motion);
        // A particle resting in the plane without velocity is left where it is.
        if (radius < h || std::fabs(g) < kCollisionEpsilon)
            return false;
        // Slides the particle along its motion until its centre is one radius from the plane. With
        // radius 0.5, height 0.2 and normal speed -3 the time is -0.1 s, which brings the height
        // back to 0.5.
        contact = x + motion * (-(h - radius) / g);
    }
    ReflectParticle(step, particles, i, contact, result, draws);
    const Vector3f after = particles.velocity[i] + particles.animatedVelocity[i];
    // Checked after the reflection, so lifetime lost in this hit counts. A kill speed of 0 never
    // kills, since the comparison is strict.
    return particles.agePercent[i] > 100.0f || step.minKillSpeedSquared > SqrMagnitude(after);
}

[[gnu::always_inline]] inline void CollisionModule::ReflectParticle(const StepParameters& step,
                                                                    ParticleSystemParticles& particles, size_t i,
                                                                    const Vector3f& contact,
                                                                    const ParticleCollisionResult& result,
                                                                    ParticleRandom& draws)
{
    // The draw order of bounce, energy loss and dampen is part of the sequence; reordering these
    // lines changes the results for a given seed.
    const float bounce = ResponseValue(m_Bounce, draws.NextFloat());
    const float energyLoss = ResponseValue(m_EnergyLossOnCollision, draws.NextFloat());
    const float dampen = ResponseValue(m_Dampen, draws.NextFloat());
    const Vector3f n = result.normal;
    const Vector3f animated = particles.animatedVelocity[i];
    // Kept before the velocity is overwritten, because the event reports the speed of arrival.
    const Vector3f incoming = particles.velocity[i] + animated;

    // The distance travelled past the contact is mirrored too, then damped and scaled by bounce
    // like the velocity.
    const Vector3f offset = MirrorThrough(particles.position[i] - contact, n) * (1.0f - dampen);
    particles.position[i] = contact + offset - n * ((1.0f - bounce) * Dot(n, offset));
    const Vector3f damped = MirrorThrough(incoming, n) * (1.0f - dampen);
    // Dampen scales the whole mirrored velocity, bounce only its normal part. Incoming (3, -4, 0)
    // on an upward normal with both at 0.5 mirrors to (3, 4, 0), is damped to (1.5, 2, 0) and ends
    // as (1.5, 1, 0).
    particles.velocity[i] = damped - n * ((1.0f - bounce) * Dot(n, damped)) - animated;
    // Raised after position and velocity are updated but before the age changes, so sub-emission
    // is handed the bounced particle.
    if (step.subEmission != nullptr)
        step.subEmission->RaiseCollisions(*step.main, *step.runtime, particles, i, step.runtime->queueSubEmissions);
    // Energy loss is a share of the whole lifetime: 0.25 adds 25 points of age, and passing 100
    // makes ResolveCollision report a death.
    particles.agePercent[i] += energyLoss * 100.0f;

    // An arithmetic shift keeps the sign of the 31-bit instance ID.
    const int32_t colliderID = int32_t(result.flags) >> 1;
    if (!particles.CollisionEventsEnabled() || colliderID == 0)
        return;
    ParticleCollisionEvent event;
    // Events are given in world space, so local simulation converts the point, normal and
    // velocity.
    event.intersection = step.localSpace ? step.localToWorld.MultiplyPoint3(contact) : contact;
    event.normal = step.localSpace ? step.localToWorld.MultiplyVector3(n) : n;
    event.velocity = step.localSpace ? step.localToWorld.MultiplyVector3(incoming) : incoming;
    event.colliderInstanceID = colliderID;
    event.otherInstanceID = result.otherID;
    particles.collisionEvents.Add(event);
}

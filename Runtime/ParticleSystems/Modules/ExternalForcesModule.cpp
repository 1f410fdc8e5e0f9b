/*
 * Copies the scene's wind sources into records kept in the runtime state, then turns those records
 * into velocity changes for a range of particles. AllocateRecords sizes the array from the
 * engine's list, FillRecords writes placement and pulsed strength into it, and Update reads the
 * records without touching the list. ReleaseRecords empties the array afterwards. The calls must
 * come in that order, since FillRecords never grows the array.
 */
#include "Runtime/ParticleSystems/Modules/ExternalForcesModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/Sphere.h"
#include "Runtime/MeshesRenderers/WindSource.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int32_t kDirectionalZone = 0;
constexpr int32_t kSphericalZone = 1;
constexpr float kPulsePhaseScale = 3.1415927f;
constexpr float kMinPushLength = 1e-5f;

size_t CountWindZones()
{
    size_t count = 0;
    WindSourceListNode* head = GetWindSourceList();
    // The list is circular with the head as a sentinel that carries no source, so the walk starts
    // after it and stops on coming back. The null test also ends a chain that isn't closed.
    for (WindSourceListNode* node = head->next; node != nullptr && node != head; node = node->next)
        ++count;
    return count;
}

float PulsedStrength(const WindSource& source, float time)
{
    // At frequency 1 the fastest cosine repeats every 2 seconds; the other two run slower, so the
    // sum doesn't visibly repeat at that pace.
    const float a = time * kPulsePhaseScale * source.GetPulseFrequency();
    const float pulse = (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f;
    // At time 0 the pulse is 0.999, so strength 10 with pulse magnitude 0.5 gives about 15.
    return source.GetStrength() * (source.GetPulseMagnitude() * pulse + 1.0f);
}

void PushTowardCentre(ParticleSystemParticles& particles, size_t from, size_t to, const Vector3f& centre, float radius,
                      float strength, float dt)
{
    for (size_t i = from; i < to; ++i)
    {
        const Vector3f v = centre - particles.position[i];
        const float l = Magnitude(v);
        // The radius must be above zero, which Update checks. With radius 10, a particle 5 away
        // gets a falloff of 0.75, and one at 10 or beyond gets 0.
        const float g = std::clamp(l / radius, 0.0f, 1.0f);
        const float falloff = 1.0f - g * g;
        // At the centre there is no direction to normalise, so the particle gets no push instead
        // of a division by zero.
        const Vector3f u = l > kMinPushLength ? v / l : Vector3f(0.0f, 0.0f, 0.0f);
        particles.velocity[i] += u * strength * falloff * dt;
    }
}
}  // namespace

void ExternalForcesModule::AllocateRecords(ParticleSystemRuntimeState& runtime)
{
    runtime.windRecords.resize(CountWindZones());
}

void ExternalForcesModule::FillRecords(ParticleSystemRuntimeState& runtime)
{
    const TimeManager* time = GetTimeManagerPtr();
    const float now = time != nullptr ? float(time->GetTimeSinceSceneLoad()) : 0.0f;
    WindSourceListNode* head = GetWindSourceList();
    size_t filled = 0;
    // Sources added since AllocateRecords find no slot and are left out; if some went away, the
    // resize after the loop drops the unused tail.
    for (WindSourceListNode* node = head->next; node != nullptr && node != head && filled < runtime.windRecords.size();
         node = node->next)
    {
        const WindSource& source = *node->source;
        ParticleWindRecord& record = runtime.windRecords[filled++];
        record = ParticleWindRecord();
        if (const Transform* transform = source.GetTransform())
        {
            record.position = transform->GetPosition();
            // The matrix query only refreshes the transform's cached matrix.
            record.direction = const_cast<Transform*>(transform)->GetLocalToWorldMatrix().GetAxis(2);
        }
        record.kind = source.GetMode();
        record.radius = source.GetRadius();
        record.strength = PulsedStrength(source, now);
    }
    runtime.windRecords.resize(filled);
}

void ExternalForcesModule::ReleaseRecords(ParticleSystemRuntimeState& runtime)
{
    runtime.windRecords = dynamic_array<ParticleWindRecord>(kMemTempAlloc);
}

void ExternalForcesModule::Update(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                                  ParticleSystemParticles& particles, size_t from, size_t to, float dt) const
{
    const AABB bounds((runtime.boundsMin + runtime.boundsMax) * 0.5f, (runtime.boundsMax - runtime.boundsMin) * 0.5f);
    const Matrix4x4f q = main.moveWithTransform ? runtime.inverseEmitterMatrix : ParticleSystemRuntimeState::IdentityMatrix();
    for (const ParticleWindRecord& record : runtime.windRecords)
    {
        // The records hold strength without the multiplier, because the static FillRecords has no
        // module to read it from.
        const float strength = record.strength * multiplier;
        if (record.kind == kDirectionalZone)
        {
            const Vector3f push = q.MultiplyVector3(record.direction) * strength * dt;
            for (size_t i = from; i < to; ++i)
                particles.velocity[i] += push;
        }
        else if (record.kind == kSphericalZone && record.radius > 0.0f)
        {
            // A zone of no radius reaches nothing.
            const Vector3f centre = q.MultiplyPoint3(record.position);
            // Bounds and centre must share the simulation space. A zone that misses the bounds is
            // skipped for the whole range, so bounds that lag behind the particles would lose
            // pushes.
            if (IntersectAABBSphere(bounds, Sphere(centre, record.radius)))
                PushTowardCentre(particles, from, to, centre, record.radius, strength, dt);
        }
    }
}

#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class GameObject;

// One particle hitting a collider during an update; the collider's instance ID comes last.
struct ParticleCollisionEvent
{
    Vector3f intersection = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    int32_t otherInstanceID = 0;
    int32_t colliderInstanceID = 0;
};

// Two event lists: one filled by the running update, the other read by the messages after it.
class CollisionEventBuffer
{
public:
    void Add(const ParticleCollisionEvent& event) { m_Events[m_Current].push_back(event); }
    // The other list becomes current, emptied with its memory released.
    void Flip();
    void SortCurrent();
    void Clear();
    const dynamic_array<ParticleCollisionEvent>& Current() const { return m_Events[m_Current]; }
    const dynamic_array<ParticleCollisionEvent>& Previous() const { return m_Events[1 - m_Current]; }

private:
    dynamic_array<ParticleCollisionEvent> m_Events[2];
    int m_Current = 0;
};

// The particles of one system as parallel arrays ("channels") of one common length; a
// particle is only its index. Optional channel groups are switched on on demand and stay on.
class ParticleSystemParticles
{
public:
    static constexpr int kMaxExtraChannels = 2;

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> emitterVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotationX;
    dynamic_array<float> rotationY;
    dynamic_array<float> rotation;
    dynamic_array<float> angularVelocityX;
    dynamic_array<float> angularVelocityY;
    dynamic_array<float> angularVelocity;
    dynamic_array<float> startSize;
    dynamic_array<uint32_t> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> agePercent;
    dynamic_array<float> invStartLifetime;
    dynamic_array<float> extraChannels[kMaxExtraChannels];

    CollisionEventBuffer collisionEvents;
    // Set by whatever writes animated velocities; while clear they are all zero, and the step
    // neither clears nor adds them.
    bool animatedVelocityMayBeNonZero = false;
    // Holders of the storage and the render modules besides their system (geometry jobs).
    std::atomic<int32_t> sharedOwnerCount{1};

    size_t Count() const { return position.size(); }
    void Resize(size_t count);
    void Reserve(size_t count);
    // The last particle moves over index i; the caller then shrinks the count.
    void RemoveAt(size_t i);
    // The particle at `last` moves over index i: for passes that kill several particles and
    // shrink the storage once at their end, `last` is the pass's own last live particle.
    void RemoveAt(size_t i, size_t last);
    void Swap(size_t i, size_t j);
    // Copies every particle of source into [at, at + source count); the caller resized first.
    void AppendFrom(const ParticleSystemParticles& source, size_t at, bool withAxis, bool withExtra);

    bool HasAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool HasRotationalSpeed() const { return m_UsesRotationalSpeed; }
    bool Has3DRotation() const { return m_Uses3DRotation; }
    bool HasEmitterVelocity() const { return m_UsesEmitterVelocity; }
    int ExtraChannelCount() const { return m_ExtraChannelCount; }

    void EnableAxisOfRotation();
    void EnableRotationalSpeed();
    void Enable3DRotation();
    void EnableEmitterVelocity();
    void SetExtraChannelCount(int count);

    bool CollisionEventsEnabled() const { return m_CollisionEventsEnabled; }
    void SetCollisionEventsEnabled(bool enabled);
    // "OnParticleCollision" once per collider of the last update's events, to the system's game
    // object and then to the collider's.
    void DispatchParticleCollisionMessages(GameObject& systemGameObject) const;

private:
    template <class Visit>
    void ForEachPresentChannel(Visit visit);

    bool m_UsesAxisOfRotation = false;
    bool m_UsesRotationalSpeed = false;
    bool m_Uses3DRotation = false;
    bool m_UsesEmitterVelocity = false;
    bool m_CollisionEventsEnabled = false;
    int32_t m_ExtraChannelCount = 0;
};

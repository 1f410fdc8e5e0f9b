/*
 * Keeps the particles' parallel arrays at one common length and holds the collision events an
 * update produces. Resizing, removing and swapping go through ForEachPresentChannel, which visits
 * just the channels switched on, while AppendFrom names its channels itself. The Enable methods
 * set a group's flag and fill its arrays for the particles already there. Collision events are
 * added to the current list, sorted by collider, flipped and then read by
 * DispatchParticleCollisionMessages, which relies on that order.
 */
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

#include <algorithm>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
template <class T>
void FillChannel(dynamic_array<T>& channel, size_t count, const T& value)
{
    channel.resize(count);
    std::fill(channel.begin(), channel.end(), value);
}

// The target must already hold at + count elements; std::copy does not grow it.
template <class T>
void CopyChannel(dynamic_array<T>& target, const dynamic_array<T>& source, size_t at, size_t count)
{
    std::copy(source.begin(), source.begin() + count, target.begin() + at);
}

// Gives null when the ID finds no object or one that is not a component; the dispatch then skips
// the event.
GameObject* ColliderGameObject(int32_t colliderInstanceID)
{
    Object* object = Object::IDToPointer(colliderInstanceID);
    Component* collider = dynamic_cast<Component*>(object);
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

void SendParticleCollision(GameObject& receiver, GameObject& other)
{
    MessageData data = MessageData::With(kOnParticleCollision.parameterClassID, static_cast<Object*>(&other));
    receiver.SendMessageToComponents(kOnParticleCollision, data);
}
}  // namespace

void CollisionEventBuffer::Flip()
{
    m_Current = 1 - m_Current;
    m_Events[m_Current] = dynamic_array<ParticleCollisionEvent>();
}

// The dispatch compares neighbours only, so equal colliders must stand together: 7, 3, 7 would
// report collider 7 twice, while the sorted 3, 7, 7 reports it once. The call belongs before
// Flip(), as it sorts the list being filled.
void CollisionEventBuffer::SortCurrent()
{
    dynamic_array<ParticleCollisionEvent>& events = m_Events[m_Current];
    std::stable_sort(events.begin(), events.end(),
                     [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
                         return a.colliderInstanceID < b.colliderInstanceID;
                     });
}

void CollisionEventBuffer::Clear()
{
    m_Events[0] = dynamic_array<ParticleCollisionEvent>();
    m_Events[1] = dynamic_array<ParticleCollisionEvent>();
}

// The channel list behind Resize, Reserve, RemoveAt and Swap. A channel left out here would keep
// its old length and fall out of step with the particle indices. The X and Y angular velocities
// need both the rotational speed and the 3D flag.
template <class Visit>
void ParticleSystemParticles::ForEachPresentChannel(Visit visit)
{
    visit(position);
    visit(velocity);
    visit(animatedVelocity);
    if (m_UsesEmitterVelocity)
        visit(emitterVelocity);
    if (m_UsesAxisOfRotation)
        visit(axisOfRotation);
    if (m_Uses3DRotation)
    {
        visit(rotationX);
        visit(rotationY);
    }
    visit(rotation);
    if (m_UsesRotationalSpeed)
    {
        if (m_Uses3DRotation)
        {
            visit(angularVelocityX);
            visit(angularVelocityY);
        }
        visit(angularVelocity);
    }
    visit(startSize);
    visit(color);
    visit(randomSeed);
    visit(agePercent);
    visit(invStartLifetime);
    for (int i = 0; i < m_ExtraChannelCount; ++i)
        visit(extraChannels[i]);
}

void ParticleSystemParticles::Resize(size_t count)
{
    ForEachPresentChannel([count](auto& channel) { channel.resize(count); });
}

void ParticleSystemParticles::Reserve(size_t count)
{
    ForEachPresentChannel([count](auto& channel) { channel.reserve(count); });
}

// Needs at least one particle, since Count() - 1 wraps around at 0. With 5 particles, RemoveAt(1)
// copies particle 4 over 1 and leaves the length at 5; a loop must look at index 1 again.
void ParticleSystemParticles::RemoveAt(size_t i)
{
    RemoveAt(i, Count() - 1);
}

void ParticleSystemParticles::RemoveAt(size_t i, size_t last)
{
    ForEachPresentChannel([i, last](auto& channel) { channel[i] = channel[last]; });
}

void ParticleSystemParticles::Swap(size_t i, size_t j)
{
    ForEachPresentChannel([i, j](auto& channel) { std::swap(channel[i], channel[j]); });
}

// Optional channels are copied only if both sides have them; where only this side does, the new
// range is not written here. With at = 10 and 3 source particles, the caller has resized to 13 and
// indices 10 to 12 are filled.
void ParticleSystemParticles::AppendFrom(const ParticleSystemParticles& source, size_t at, bool withAxis,
                                         bool withExtra)
{
    const size_t n = source.Count();
    CopyChannel(position, source.position, at, n);
    CopyChannel(velocity, source.velocity, at, n);
    CopyChannel(animatedVelocity, source.animatedVelocity, at, n);
    // Or-ed, since either side may hold animated velocities; a lost flag would make the step
    // ignore them.
    animatedVelocityMayBeNonZero |= source.animatedVelocityMayBeNonZero;
    CopyChannel(rotation, source.rotation, at, n);
    if (m_Uses3DRotation && source.m_Uses3DRotation)
    {
        CopyChannel(rotationX, source.rotationX, at, n);
        CopyChannel(rotationY, source.rotationY, at, n);
    }
    if (m_UsesRotationalSpeed && source.m_UsesRotationalSpeed)
    {
        CopyChannel(angularVelocity, source.angularVelocity, at, n);
        if (m_Uses3DRotation && source.m_Uses3DRotation)
        {
            CopyChannel(angularVelocityX, source.angularVelocityX, at, n);
            CopyChannel(angularVelocityY, source.angularVelocityY, at, n);
        }
    }
    if (m_UsesEmitterVelocity && source.m_UsesEmitterVelocity)
        CopyChannel(emitterVelocity, source.emitterVelocity, at, n);
    CopyChannel(startSize, source.startSize, at, n);
    CopyChannel(color, source.color, at, n);
    CopyChannel(randomSeed, source.randomSeed, at, n);
    CopyChannel(agePercent, source.agePercent, at, n);
    CopyChannel(invStartLifetime, source.invStartLifetime, at, n);
    if (withAxis && m_UsesAxisOfRotation && source.m_UsesAxisOfRotation)
        CopyChannel(axisOfRotation, source.axisOfRotation, at, n);
    if (withExtra)
        for (int i = 0; i < std::min(m_ExtraChannelCount, source.m_ExtraChannelCount); ++i)
            CopyChannel(extraChannels[i], source.extraChannels[i], at, n);
}

// Fills the whole channel, so a repeated call also resets axes already set.
void ParticleSystemParticles::EnableAxisOfRotation()
{
    m_UsesAxisOfRotation = true;
    FillChannel(axisOfRotation, Count(), Vector3f(0.0f, 1.0f, 0.0f));
}

void ParticleSystemParticles::EnableRotationalSpeed()
{
    m_UsesRotationalSpeed = true;
    FillChannel(angularVelocity, Count(), 0.0f);
    if (m_Uses3DRotation)
    {
        FillChannel(angularVelocityX, Count(), 0.0f);
        FillChannel(angularVelocityY, Count(), 0.0f);
    }
}

void ParticleSystemParticles::Enable3DRotation()
{
    m_Uses3DRotation = true;
    FillChannel(rotationX, Count(), 0.0f);
    FillChannel(rotationY, Count(), 0.0f);
    // Rotational speed switched on earlier has no X and Y arrays yet; this second call creates
    // them, so the two groups can be enabled in either order.
    if (m_UsesRotationalSpeed)
        EnableRotationalSpeed();
}

void ParticleSystemParticles::EnableEmitterVelocity()
{
    m_UsesEmitterVelocity = true;
    FillChannel(emitterVelocity, Count(), Vector3f(0.0f, 0.0f, 0.0f));
}

void ParticleSystemParticles::SetExtraChannelCount(int count)
{
    count = std::clamp(count, 0, kMaxExtraChannels);
    // Only newly added channels are zeroed: going from 1 to 2 fills channel 1 and keeps channel 0.
    for (int i = m_ExtraChannelCount; i < count; ++i)
        FillChannel(extraChannels[i], Count(), 0.0f);
    m_ExtraChannelCount = count;
}

void ParticleSystemParticles::SetCollisionEventsEnabled(bool enabled)
{
    if (m_CollisionEventsEnabled && !enabled)
        collisionEvents.Clear();
    m_CollisionEventsEnabled = enabled;
}

void ParticleSystemParticles::DispatchParticleCollisionMessages(GameObject& systemGameObject) const
{
    const dynamic_array<ParticleCollisionEvent>& events = collisionEvents.Previous();
    for (size_t i = 0; i < events.size(); ++i)
    {
        const int32_t collider = events[i].colliderInstanceID;
        if (i > 0 && events[i - 1].colliderInstanceID == collider)
            continue;
        GameObject* other = ColliderGameObject(collider);
        if (other == nullptr)
            continue;
        SendParticleCollision(systemGameObject, *other);
        SendParticleCollision(*other, systemGameObject);
    }
}

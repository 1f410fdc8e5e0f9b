/*
 * Spawns legacy particles once a frame. UpdateAllEmitters walks a linked list of emitters; each
 * one refreshes its update data, works out how many particles are due, creates them and passes the
 * array to the animator on its game object. The reservation made at the start of emission caps
 * both the rate and the batch. World-space emitters keep two position samples, whose difference
 * gives new particles a share of the emitter's own motion.
 */
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kMaxLegacyEnergy = 1e20f;
constexpr float kMinFrameForEmitters = 1e-4f;
constexpr float kMinDeltaForVelocity = 1e-5f;
// The reservation of a continuous emitter may reach one more than the particle cap.
constexpr uint32_t kMaxLegacyReservation = kMaxLegacyParticles + 1;

ParticleEmitter* gFirstEmitter = nullptr;

// Keeps the energy within 0 to 1e20; a NaN fails both comparisons and comes out as 0.
float ClampedMaxEnergy(float energy)
{
    return energy >= kMaxLegacyEnergy ? kMaxLegacyEnergy : (energy > 0.0f ? energy : 0.0f);
}

Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m;
}
}  // namespace

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

ParticleEmitter::~ParticleEmitter()
{
    // Leaving the list here keeps the neighbours and gFirstEmitter from pointing at a destroyed
    // emitter.
    Unlink();
}

template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(ParticleEmitter)

void ParticleEmitter::InitializeClass()
{
    GetGlobalCallbacks().sceneLoaded.Register(&ReseedLegacyEmitterRandom);
}

void ParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks().sceneLoaded.Unregister(&ReseedLegacyEmitterRandom);
}

void ParticleEmitter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        Link();
}

void ParticleEmitter::Deactivate(int mode)
{
    Super::Deactivate(mode);
    Unlink();
}

void ParticleEmitter::Link()
{
    // Linking the head a second time would set m_Next to itself, and the walk in UpdateAllEmitters
    // would never end.
    if (m_Listed)
        return;
    m_Next = gFirstEmitter;
    m_Previous = nullptr;
    if (gFirstEmitter != nullptr)
        gFirstEmitter->m_Previous = this;
    gFirstEmitter = this;
    m_Listed = true;
}

void ParticleEmitter::Unlink()
{
    if (!m_Listed)
        return;
    // An emitter without a predecessor is the head, so the list start moves on instead.
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        gFirstEmitter = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Next = m_Previous = nullptr;
    m_Listed = false;
}

void ParticleEmitter::UpdateAllEmitters()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Written as a negated comparison so that a NaN delta is rejected too; a missing time manager
    // gives 0 and also stops here.
    if (!(dt >= kMinFrameForEmitters))
        return;
    for (ParticleEmitter* emitter = gFirstEmitter; emitter != nullptr;)
    {
        // Read before the update, because an emitter that unlinks itself during its update has
        // m_Next cleared.
        ParticleEmitter* next = emitter->m_Next;
        emitter->UpdateEmitter(dt);
        emitter = next;
    }
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    GameObject* gameObject = GetGameObject();
    // Depends on the game object, not on emit: an active emitter that stops emitting stays listed,
    // so its remaining particles still reach the animator.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        Link();
    else
        Unlink();
    // Samples are not refreshed while emission is off, so without this the distance moved
    // meanwhile would count as one frame's motion.
    if (emit)
        ResetPositionSamples();
}

Vector3f ParticleEmitter::WorldPosition() const
{
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void ParticleEmitter::ResetPositionSamples()
{
    m_Position = m_PreviousPosition = m_UseWorldSpace ? WorldPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void ParticleEmitter::SamplePositions()
{
    if (m_UseWorldSpace)
    {
        // The old sample has to be saved before the new one overwrites it.
        m_PreviousPosition = m_Position;
        m_Position = WorldPosition();
    }
    else
        m_Position = m_PreviousPosition = Vector3f(0.0f, 0.0f, 0.0f);
}

void ParticleEmitter::UpdateEmitter(float dt)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !m_Enabled)
        return;
    // The update data is filled before ShouldAutodestruct and UpdateParticles, which both receive
    // it. hasEmitted latches: once set, turning emission off does not clear it.
    m_UpdateData.maxSize = m_UpdateData.grownMaxSize = m_MaxSize;
    m_UpdateData.maxEnergy = ClampedMaxEnergy(m_MaxEnergy);
    m_UpdateData.worldSpace = m_UseWorldSpace;
    m_UpdateData.hasEmitted = m_UpdateData.hasEmitted || m_Emit;
    m_UpdateData.emitting = m_Emit;
    auto* animator = static_cast<ParticleAnimator*>(gameObject->FindComponentDerivedFrom(ParticleAnimator::kClassID));
    // A one-shot emitter whose particles are gone and whose game object is about to go emits no more.
    const bool finished =
        animator != nullptr && m_OneShot && m_Particles.empty() && animator->ShouldAutodestruct(m_UpdateData);
    if (m_Emit && !finished)
        EmitForFrame(dt);
    // Runs after emission, so new particles get their first update in the frame that spawned them.
    if (animator != nullptr)
        animator->UpdateParticles(m_Particles, m_UpdateData, dt);
}

// Reserves room and returns the particle limit for this frame. A one-shot emitter rounds its
// maximum emission to the nearest count, 2.5 giving 3. A continuous one uses rate times lifetime,
// the number alive at a steady maximum rate, with fractions rounded up: 0.25 gives 1, while 100 *
// 5 gives 501 because the float sum rounds up. Negative or NaN settings give 0.
uint32_t ParticleEmitter::ReserveForFrame()
{
    uint32_t capacity;
    if (m_OneShot)
        capacity = m_MaxEmission > float(kMaxLegacyParticles) ? kMaxLegacyParticles
                                                              : uint32_t(std::fmax(m_MaxEmission + 0.5f, 0.0f));
    else
    {
        const float product = m_MaxEmission * m_MaxEnergy;
        capacity = product > float(kMaxLegacyParticles) ? kMaxLegacyReservation
                                                         : uint32_t(std::fmax(product + 0.99999994f, 0.0f));
    }
    m_Particles.reserve(capacity);
    return capacity;
}

void ParticleEmitter::EmitForFrame(float dt)
{
    const uint32_t capacity = ReserveForFrame();
    const float u = LegacyEmitterRandom().NextFloat();
    // The draw weights the minimum: u = 0 gives the maximum rate and u near 1 the minimum.
    float rate = m_MinEmission * u + m_MaxEmission * (1.0f - u);
    if (rate > float(capacity))
        rate = float(capacity);
    uint32_t count = 0;
    // A one-shot emitter fires its whole batch only when no particle is left, and then does so
    // again while it keeps emitting.
    if (m_OneShot)
        count = m_Particles.empty() ? uint32_t(std::fmax(rate + 0.5f, 0.0f)) : 0;
    else
    {
        // The fraction is carried between frames: 75 per second at 0.02 s adds 1.5, so one
        // particle is due now and 0.5 waits, making two due next frame. The whole part is
        // subtracted even when the room below cuts the count, so particles that did not fit are
        // dropped, not owed.
        m_EmissionAccumulator = rate * dt + m_EmissionAccumulator;
        const float whole = std::fmax(std::floor(m_EmissionAccumulator), 0.0f);
        count = whole >= float(capacity) ? capacity : uint32_t(whole);
        m_EmissionAccumulator -= whole;
    }
    const uint32_t room = capacity > m_Particles.size() ? capacity - uint32_t(m_Particles.size()) : 0;
    count = std::min(count, room);
    // Sampled even when nothing is due, so the previous position is one emitting frame old when a
    // later batch needs it.
    SamplePositions();
    if (count >= 1)
        Emit(count, dt > kMinDeltaForVelocity ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::Emit(uint32_t count, float inverseDeltaTime)
{
    if (count == 0)
        return;
    if (m_ResetPositions)
    {
        // Makes both samples equal for the first batch, so the way from the initial zero position
        // does not count as emitter speed.
        ResetPositionSamples();
        m_ResetPositions = false;
    }
    const size_t first = m_Particles.size();
    const size_t size = std::min<size_t>(first + count, kMaxLegacyParticles);
    if (size == first)
        return;
    m_Particles.resize(size);
    // Gives the new slots default values before SetupNewParticles sees them; existing particles
    // before first are untouched.
    std::fill(m_Particles.begin() + first, m_Particles.end(), LegacyParticle{});
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    const Quaternionf worldRotation = transform != nullptr ? transform->GetRotation() : Quaternionf();
    Matrix3x3f rotation;
    Vector3f velocity;
    if (!m_UseWorldSpace)
    {
        rotation.SetIdentity();
        // Particles live in the emitter's space here, so the world velocity is turned by the
        // inverse rotation, and the emitter's motion adds nothing.
        velocity = m_LocalVelocity + RotateVectorByQuaternion(Conjugate(worldRotation), m_WorldVelocity);
    }
    else
    {
        m_Position = WorldPosition();
        rotation = RotationMatrix(worldRotation);
        // An emitter that moved 0.1 in 0.02 s has speed 0.1 * 50 = 5; with a scale of 0.05 it adds
        // 0.25 along its motion.
        velocity = rotation.MultiplyVector3(m_LocalVelocity) + m_WorldVelocity +
                   (m_Position - m_PreviousPosition) * inverseDeltaTime * m_EmitterVelocityScale;
    }
    SetupNewParticles(m_Particles, velocity, rotation, first);
}

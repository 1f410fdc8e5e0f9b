/*
 * Ages, moves, colours and removes legacy particles, one time step per call of UpdateParticles.
 * The call works in place on the particle array and, unless the simulation is stopped, leaves new
 * bounds and a grown maximum size in the update data. Settings come from Reset or Transfer, while
 * the random force draws from the shared animator generator. Autodestruct moves from on to
 * particles seen at the first non-empty update, and a later empty one destroys the game object
 * during play.
 */
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint32_t kAnimatorCurveFlags = 0x800;
constexpr uint32_t kAnimatorVectorFlags = 0x200000;
constexpr float kDestroyAtNextDelayedPass = -100.0f;
constexpr float kLastColorPosition = 4.0f - 1e-5f;
// Indexed from birth to death: the default white fades in from alpha 10 to 255 at mid-life and out
// again.
constexpr uint8_t kKeyAlphas[ParticleAnimator::kColorKeys] = {10, 180, 255, 180, 10};

// A colour key as the animator stores it: the packed word, its node hidden.
struct AnimatorColorKey
{
    // A reference, so that a value read by Transfer lands directly in the animator's own key.
    ColorRGBA32& color;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = color.Packed();
        transfer.Transfer(rgba, "rgba", kMetaFlagHidden);
        color = ColorRGBA32::FromPacked(rgba);
    }
};

// The packed colours a blended towards b by f / 256, two channels per lane.
uint32_t BlendLegacyColors(uint32_t a, uint32_t b, uint32_t f)
{
    // Negative differences wrap and come right under the mask, because f up to 256 keeps each
    // channel between its two ends.
    const uint32_t rb = ((a & 0xFF00FFu) + ((f * ((b & 0xFF00FFu) - (a & 0xFF00FFu))) >> 8)) & 0xFF00FFu;
    const uint32_t ga = ((a & 0xFF00FF00u) + f * (((b >> 8) & 0xFF00FFu) - ((a & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return rb | ga;
}

}  // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    Reset();
}

void ParticleAnimator::Reset()
{
    m_DoesAnimateColor = true;
    for (int k = 0; k < kColorKeys; ++k)
        m_ColorAnimation[k] = ColorRGBA32(255, 255, 255, kKeyAlphas[k]);
    m_WorldRotationAxis = m_LocalRotationAxis = m_RndForce = m_Force = Vector3f(0.0f, 0.0f, 0.0f);
    m_SizeGrow = 0.0f;
    m_Damping = 1.0f;
    m_StopSimulation = false;
    m_Autodestruct = kAutodestructOff;
}

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    static const char* const kColorNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                        "colorAnimation[3]", "colorAnimation[4]"};
    Super::Transfer(transfer);
    transfer.Transfer(m_DoesAnimateColor, "Does Animate Color?", kMetaFlagAlignBytes);
    for (int k = 0; k < kColorKeys; ++k)
    {
        AnimatorColorKey key{m_ColorAnimation[k]};
        transfer.Transfer(key, kColorNames[k], kAnimatorCurveFlags);
    }
    transfer.Transfer(m_WorldRotationAxis, "worldRotationAxis", kAnimatorVectorFlags);
    transfer.Transfer(m_LocalRotationAxis, "localRotationAxis", kAnimatorVectorFlags);
    transfer.Transfer(m_SizeGrow, "sizeGrow", kAnimatorCurveFlags);
    transfer.Transfer(m_RndForce, "rndForce", kAnimatorCurveFlags | kAnimatorVectorFlags);
    transfer.Transfer(m_Force, "force", kAnimatorCurveFlags | kAnimatorVectorFlags);
    transfer.Transfer(m_Damping, "damping", kAnimatorCurveFlags);
    // Kept inside [0, 1] by every transfer; not-a-number counts as 0.
    m_Damping = m_Damping >= 1.0f ? 1.0f : (m_Damping > 0.0f ? m_Damping : 0.0f);
    transfer.Transfer(m_StopSimulation, "stopSimulation", kMetaFlagHidden);
    // Stored as a bool; a stored true leaves "on" and "particles seen" as they are.
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    if (!autodestruct)
        m_Autodestruct = kAutodestructOff;
    else if (m_Autodestruct == kAutodestructOff)
        m_Autodestruct = kAutodestructOn;
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ParticleAnimator)

void ParticleAnimator::InitializeClass()
{
    // Every loaded scene restarts the draws from the same seed. CleanupClass has to name the same
    // function to take it off the list.
    GetGlobalCallbacks().sceneLoaded.Register(&ReseedLegacyAnimatorRandom);
}

void ParticleAnimator::CleanupClass()
{
    GetGlobalCallbacks().sceneLoaded.Unregister(&ReseedLegacyAnimatorRandom);
}

bool ParticleAnimator::ShouldAutodestruct(const LegacyParticleUpdateData& data) const
{
    // Asked only when no particles are left. Either some were seen earlier, or the emitter has
    // emitted and stopped; one that has not emitted yet keeps its object.
    return m_Autodestruct != kAutodestructOff && IsGamePlaying() &&
           (m_Autodestruct == kAutodestructSeenParticles || (data.hasEmitted && !data.emitting));
}

Vector3f ParticleAnimator::RotationAxis(bool worldSpace) const
{
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf();
    // Both axes are summed in the space the particles live in: the local one is turned to world,
    // or the world one back to local by the conjugate, which inverts a unit rotation.
    if (worldSpace)
        return m_WorldRotationAxis + RotateVectorByQuaternion(rotation, m_LocalRotationAxis);
    return RotateVectorByQuaternion(Conjugate(rotation), m_WorldRotationAxis) + m_LocalRotationAxis;
}

uint32_t ParticleAnimator::AnimatedColor(const LegacyParticle& particle) const
{
    // The quotient falls from 4 at birth to 0 at death. The cap just under 4 also catches the
    // infinity that a start energy of 0 produces, which could not be converted to int.
    float t = std::fmin(4.0f * particle.energy / particle.startEnergy, kLastColorPosition);
    if (!(t >= 0.0f))
        t = 0.0f;
    // Newborn particles (t near 4) show key 0, dying ones (t near 0) key 4.
    const int k = std::clamp(int(t), 0, 3);
    // At 90% energy t = 3.6, k = 3 and f = 153, so key 1 is blended toward key 0 by 153 / 256; at
    // half energy t = 2 gives key 2 exactly.
    const uint32_t f = uint32_t(std::clamp((t - float(k)) * 255.0f + 0.5f, 0.0f, 255.0f));
    return BlendLegacyColors(m_ColorAnimation[4 - k].Packed(), m_ColorAnimation[3 - k].Packed(), f);
}

void ParticleAnimator::UpdateParticles(LegacyParticleArray& particles, LegacyParticleUpdateData& data, float dt)
{
    if (particles.empty())
    {
        if (ShouldAutodestruct(data))
            DestroyObjectDelayed(GetGameObject(), kDestroyAtNextDelayedPass);
        return;
    }
    // Comes before the stop check, so a stopped animator still notes that particles existed.
    if (m_Autodestruct == kAutodestructOn)
        m_Autodestruct = kAutodestructSeenParticles;
    // While stopped, particles neither age nor move, and the bounds stay as they were passed in.
    if (m_StopSimulation)
        return;
    const float infinity = std::numeric_limits<float>::infinity();
    // Inverted bounds let the first survivor set both ends; if every particle dies in this step
    // they stay inverted.
    data.boundsMin = Vector3f(infinity, infinity, infinity);
    data.boundsMax = Vector3f(-infinity, -infinity, -infinity);
    const Vector3f axis = RotationAxis(data.worldSpace) * dt;
    // Powers of dt make damping and growth independent of the frame rate: a damping of 0.25 keeps
    // a quarter of the velocity per second, and two steps of 0.5 s keep half each.
    const float dampingFactor = std::pow(m_Damping, dt);
    const float growFactor = std::pow(m_SizeGrow + 1.0f, dt);
    ParticleRandom& random = LegacyAnimatorRandom();
    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& p = particles[i];
        p.energy -= dt;
        if (p.energy <= 0.0f)
        {
            // Filling the gap with the last particle avoids shifting the array but changes its
            // order. The index stays put so that the moved particle gets its own step.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (m_DoesAnimateColor)
            p.color = AnimatedColor(p);
        // Separate statements fix the draw order as x, y, z, since the order in which function
        // arguments are evaluated is unspecified. Each survivor takes three draws even without a
        // random force, so the shared sequence depends on the particle count.
        const float r1 = random.NextFloat();
        const float r2 = random.NextFloat();
        const float r3 = random.NextFloat();
        // The term 1 - 2r spreads a draw from [0, 1) over (-1, 1], so the random force pushes
        // either way along each axis.
        p.velocity = p.velocity * dampingFactor + m_Force * dt +
                     Vector3f(m_RndForce.x * dt * (1.0f - 2.0f * r1), m_RndForce.y * dt * (1.0f - 2.0f * r2),
                              m_RndForce.z * dt * (1.0f - 2.0f * r3));
        // A small-angle rotation: the axis already carries dt. It turns the velocity after the
        // forces are added, and the position below uses the turned result.
        p.velocity += Cross(axis, p.velocity);
        p.position += p.velocity * dt;
        p.size *= growFactor;
        data.boundsMin = Vector3f(std::fmin(data.boundsMin.x, p.position.x), std::fmin(data.boundsMin.y, p.position.y),
                                  std::fmin(data.boundsMin.z, p.position.z));
        data.boundsMax = Vector3f(std::fmax(data.boundsMax.x, p.position.x), std::fmax(data.boundsMax.y, p.position.y),
                                  std::fmax(data.boundsMax.z, p.position.z));
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Bounds a particle that grows for the whole maxEnergy: size 2, growth 0.5 and an energy of 2
    // give 2 x 1.5^2 = 4.5. With negative growth the starting size is already the largest.
    data.grownMaxSize = m_SizeGrow >= 0.0f ? data.maxSize * std::pow(m_SizeGrow + 1.0f, data.maxEnergy) : data.maxSize;
}

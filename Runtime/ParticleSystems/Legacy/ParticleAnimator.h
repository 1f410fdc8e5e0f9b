#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

// The older model's particle animator (class 12): ages, moves, spins, grows and colours the
// particles of the emitter on its game object, and can destroy the game object once they are gone.
class ParticleAnimator : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(ParticleAnimator, Component, 12)
public:
    static constexpr int kColorKeys = 5;
    enum AutodestructState : uint8_t
    {
        kAutodestructOff = 0,
        kAutodestructOn = 1,
        kAutodestructSeenParticles = 2,
    };

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;

    static void InitializeClass();
    static void CleanupClass();

    void UpdateParticles(LegacyParticleArray& particles, LegacyParticleUpdateData& data, float dt);
    bool ShouldAutodestruct(const LegacyParticleUpdateData& data) const;
    // The internal call's setting: on (also from "particles seen") or off.
    void SetAutodestruct(bool on) { m_Autodestruct = on ? kAutodestructOn : kAutodestructOff; }
    uint8_t GetAutodestructState() const { return m_Autodestruct; }

    bool m_DoesAnimateColor = true;
    ColorRGBA32 m_ColorAnimation[kColorKeys];
    Vector3f m_WorldRotationAxis = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LocalRotationAxis = Vector3f(0.0f, 0.0f, 0.0f);
    float m_SizeGrow = 0.0f;
    Vector3f m_RndForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Force = Vector3f(0.0f, 0.0f, 0.0f);
    float m_Damping = 1.0f;
    bool m_StopSimulation = false;

private:
    Vector3f RotationAxis(bool worldSpace) const;
    uint32_t AnimatedColor(const LegacyParticle& particle) const;

    uint8_t m_Autodestruct = kAutodestructOff;
};

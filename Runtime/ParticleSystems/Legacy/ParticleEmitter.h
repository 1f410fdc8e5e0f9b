#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

// The older model's emitter (class 88, abstract): owns the particle array, spawns particles at
// its rate or all at once, and hands them to the animator on its game object every frame.
// Placing new particles belongs to an emitter kind (SetupNewParticles); no kind exists here.
// Emitting emitters sit in one process-wide list, newest first, that UpdateAllEmitters walks.
class ParticleEmitter : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(ParticleEmitter, Component, 88)
public:
    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Listed while its game object is active, unlisted when deactivated.
    void AfterLoad(int mode) override;
    void Deactivate(int mode) override;

    static void InitializeClass();
    static void CleanupClass();
    // Every listed emitter's frame; nothing for a frame shorter than 1e-4 s.
    static void UpdateAllEmitters();

    void UpdateEmitter(float dt);
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    size_t GetParticleCount() const { return m_Particles.size(); }
    LegacyParticleArray& GetParticles() { return m_Particles; }
    bool IsListed() const { return m_Listed; }

    bool m_Enabled = true;
    bool m_OneShot = false;
    bool m_UseWorldSpace = true;
    float m_MinEmission = 50.0f;
    float m_MaxEmission = 100.0f;
    float m_MaxEnergy = 5.0f;
    float m_MaxSize = 1.0f;
    float m_EmitterVelocityScale = 0.05f;
    Vector3f m_WorldVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LocalVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_ResetPositions = true;

protected:
    // Places and initialises particles [first, count) of a new batch.
    virtual void SetupNewParticles(LegacyParticleArray& particles, const Vector3f& velocity,
                                   const Matrix3x3f& rotation, size_t first) = 0;

private:
    void EmitForFrame(float dt);
    uint32_t ReserveForFrame();
    void SamplePositions();
    void ResetPositionSamples();
    void Emit(uint32_t count, float inverseDeltaTime);
    Vector3f WorldPosition() const;
    void Link();
    void Unlink();

    LegacyParticleArray m_Particles{kMemParticles};
    bool m_Emit = true;
    float m_EmissionAccumulator = 0.0f;
    Vector3f m_Position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_PreviousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    LegacyParticleUpdateData m_UpdateData;
    ParticleEmitter* m_Next = nullptr;
    ParticleEmitter* m_Previous = nullptr;
    bool m_Listed = false;
};

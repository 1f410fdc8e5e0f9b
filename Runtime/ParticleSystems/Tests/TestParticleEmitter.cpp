/*
 * Builds a concrete emitter for the tests and puts its factory in the binding row of the base
 * emitter's class ID, so creation through that row yields the test kind.
 */
#include "Runtime/ParticleSystems/Tests/TestParticleEmitter.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Transform.h"

Object* TestParticleEmitter::Create(MemoryLabel label, ObjectCreationMode mode)
{
    auto* emitter = NewLabeled<TestParticleEmitter>(label, label, mode);
    if (emitter != nullptr)
        emitter->SetClassIDBits(kClassID);
    return emitter;
}

void TestParticleEmitter::SetupNewParticles(LegacyParticleArray& particles, const Vector3f& velocity,
                                            const Matrix3x3f&, size_t first)
{
    GameObject* gameObject = GetGameObject();
    const Vector3f at = m_UseWorldSpace && gameObject != nullptr
                            ? static_cast<Transform*>(gameObject->GetTransform())->GetPosition()
                            : Vector3f(0.0f, 0.0f, 0.0f);
    // Starts at first, so older particles keep their state; when first equals the size nothing is
    // written.
    for (size_t i = first; i < particles.size(); ++i)
        particles[i] = LegacyParticle{at, velocity, 1.0f, 0.0f, 0.0f, m_MaxEnergy, m_MaxEnergy, 0xFFFFFFFFu};
}

void RegisterTestParticleEmitter()
{
    const NativeClassBinding* binding = FindNativeClassBinding(ParticleEmitter::kClassID);
    // The whole row is replaced, so the previous initialize and cleanup hooks are carried over, or
    // left null when there was no row. The size must match the type the factory creates.
    SetNativeClassBinding(ParticleEmitter::kClassID,
                          NativeClassBinding{&TestParticleEmitter::Create, int(sizeof(TestParticleEmitter)),
                                             binding != nullptr ? binding->initialize : nullptr, nullptr,
                                             binding != nullptr ? binding->cleanup : nullptr});
}

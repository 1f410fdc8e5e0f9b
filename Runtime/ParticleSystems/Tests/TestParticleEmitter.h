#pragma once

#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

// The tests' emitter kind: new particles start at the emitter (its world position in world
// space, the origin in local space) with the emitter velocity, size 1, full energy and white.
class TestParticleEmitter : public ParticleEmitter
{
public:
    TestParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}
    static Object* Create(MemoryLabel label, ObjectCreationMode mode);

protected:
    void SetupNewParticles(LegacyParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                           size_t first) override;
};

// Gives the emitter row (88) the test kind's factory; before the class table is registered.
void RegisterTestParticleEmitter();

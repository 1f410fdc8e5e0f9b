#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"

// An emitter never holds more particles than this.
constexpr uint32_t kMaxLegacyParticles = 16250;

// One particle of the older emitter-and-animator model.
struct LegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    uint32_t color;  // red in the low byte
};

using LegacyParticleArray = dynamic_array<LegacyParticle>;

// What an emitter hands its animator every frame, and what the animator gives back.
struct LegacyParticleUpdateData
{
    Vector3f boundsMin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    float maxSize = 0.0f;
    float grownMaxSize = 0.0f;
    float maxEnergy = 0.0f;
    bool worldSpace = false;
    bool hasEmitted = false;
    bool emitting = false;
};

// The two process-wide generators of the legacy particles: the animator's (seeded with 2) and the
// emitter's (seeded with 5), seeded again whenever a scene has loaded.
ParticleRandom& LegacyAnimatorRandom();
ParticleRandom& LegacyEmitterRandom();
void ReseedLegacyAnimatorRandom();
void ReseedLegacyEmitterRandom();

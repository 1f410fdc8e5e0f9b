#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ParticleSystems/State/EmissionBatchRecord.h"

// How the emission count spreads new particles over a step: the time between two of them (as
// a fraction of the step) and the fraction of a particle carried into the next step.
struct ParticleEmissionPhase
{
    float interval = 0.0f;
    float carriedFraction = 0.0f;
};

// One wind zone as the external forces module sees it during one frame.
struct ParticleWindRecord
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f direction = Vector3f(0.0f, 0.0f, 0.0f);  // the zone's Z axis in world space, unnormalised
    int32_t kind = 0;  // 0 directional, 1 spherical; others push nothing
    float radius = 0.0f;
    float strength = 0.0f;  // pulse included
};

// The state a particle system keeps while it plays; nothing of it is stored.
struct ParticleSystemRuntimeState
{
    float accumulatedTime = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    int64_t raycastBudget = 0;
    // Where the next world-collision ray window starts; the particles take turns across steps.
    size_t collisionRayStart = 0;
    bool isSubEmitter = false;
    bool queueSubEmissions = false;
    bool proceduralCapable = true;
    bool proceduralInvalid = false;
    bool scalingChanged = false;
    bool culled = false;
    bool needDelayInit = true;
    double stopTime = 0.0;
    int64_t loopCount = 0;
    Matrix4x4f emitterMatrix = IdentityMatrix();
    Matrix4x4f inverseEmitterMatrix = IdentityMatrix();
    Vector3f previousEmitterPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f particleScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f boundsMin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    float cycleTime = 0.0f;
    ParticleEmissionPhase emissionPhase;
    // The wind zones of the current frame: sized before the update, filled by it, freed after.
    dynamic_array<ParticleWindRecord> windRecords{kMemTempAlloc};
    // The collision planes of the current update (unit normals), in simulation space once the
    // update job has started; filled before the update, freed after it.
    dynamic_array<Plane> collisionPlanes{kMemTempAlloc};
    // A procedural span's emission, recorded step by step and placed at its end; kept until Clear.
    dynamic_array<EmissionBatchRecord> emissionBatches{kMemDynamicArray};
    // The sum of the recorded batches' counts.
    int64_t emissionBatchParticles = 0;

    Vector3f EmitterPosition() const { return emitterMatrix.GetPosition(); }

    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }
};

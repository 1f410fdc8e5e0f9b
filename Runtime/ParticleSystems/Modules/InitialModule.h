#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct EmissionBatchRecord;
struct OptimizedMinMaxGradient;
struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;

// The start values of new particles, the gravity scale and the capacity of the system. Always
// runs; "enabled" is always written as true. Its generator gives every new particle its start
// values and its own random seed.
class InitialModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "InitialModule"; }
    // The gravity a system without a physics module falls with.
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr float kMinStartLifetime = 0.05f;
    static constexpr float kMaxStartLifetime = 100000.0f;

    InitialModule();

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotationX;
    MinMaxCurve startRotationY;
    MinMaxCurve startRotation;
    float randomizeRotationDirection = 0.0f;
    float gravityModifier = 0.0f;
    int32_t maxNumParticles = 1000;
    bool rotation3D = false;
    // Read from records of version 1 only; the system turns it into the inherit velocity module.
    float inheritVelocity = 0.0f;
    ParticleRandom random;

    void ResetSeed(uint32_t randomSeed) { random.Seed(randomSeed); }
    // The budget as the emitter compares it with particle counts: unsigned, so a negative value
    // a script stored lifts the cap instead of closing it.
    size_t ParticleLimit() const { return size_t(uint32_t(maxNumParticles)); }
    void CheckConsistency();

    // In simulation space, per second squared.
    Vector3f GetGravity(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime) const;
    // Gravity into the velocities, the per-step accumulators cleared, over [first, end).
    void UpdateStep(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                    ParticleSystemParticles& particles, size_t first, size_t end, bool rotationModuleEnabled,
                    float dt) const;
    // Start values for [first, count) at cycle time `time`; the frame's translation as position
    // and its unit Z axis as velocity.
    void Start(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
               ParticleSystemParticles& particles, const Matrix4x4f& frame, size_t first, float time);
    // The particles of one recorded batch, appended already aged by the time each has lived; one
    // whose life is over by then is not made (and draws no seed). The frame's translation as
    // position and its Z axis, unnormalised, as velocity. `lived` gets each made particle's age in
    // seconds, in storage order.
    void StartProcedural(const ParticleSystemMainState& main, const ParticleSystemRuntimeState& runtime,
                         ParticleSystemParticles& particles, const Matrix4x4f& frame,
                         const EmissionBatchRecord& record, dynamic_array<float>& lived);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotationX, "startRotationX");
        transfer.Transfer(startRotationY, "startRotationY");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(randomizeRotationDirection, "randomizeRotationDirection");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
        transfer.Transfer(rotation3D, "rotation3D", kMetaFlagAlignBytes);
        if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
            transfer.Transfer(inheritVelocity, "inheritVelocity");
    }

private:
    // A new particle's first four draws and the start values they give.
    struct StartValues
    {
        uint32_t color;
        float size;
        float lifetime;
        float rotationDraw;
    };
    StartValues DrawStartValues(float t, const OptimizedMinMaxGradient* colors);
    // Draws particle i's seed and writes its start values but its age and inverse lifetime.
    void FillStartedParticle(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles, size_t i,
                             float t, const StartValues& values, const Vector3f& position, const Vector3f& velocity,
                             bool startRotation3D);
};

// Whether the stripped-physics gravity warning was posted in this process; tests reset it.
bool& ParticleGravityWarningPosted();

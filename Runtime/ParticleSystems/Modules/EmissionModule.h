#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct ParticleEmissionPhase;

enum EmissionType : int32_t
{
    kEmissionOverTime = 0,
    kEmissionOverDistance = 1,
};

// How many particles a step creates: a rate per second of the cycle or per unit of distance the
// emitter travels, plus up to four bursts at fixed cycle times.
class EmissionModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "EmissionModule"; }
    static constexpr int kMaxBursts = 4;

    EmissionModule() : ParticleSystemModule(true) { random.SeedExactly(0); }

    int32_t m_Type = kEmissionOverTime;
    MinMaxCurve rate;
    uint16_t burstCount[kMaxBursts] = {30, 30, 30, 30};
    uint16_t burstCountMax[kMaxBursts] = {30, 30, 30, 30};
    float burstTime[kMaxBursts] = {};
    uint8_t m_BurstCount = 0;
    ParticleRandom random;

    void ResetSeed(uint32_t randomSeed) { random.Seed(randomSeed); }
    void CheckConsistency();

    // The particles to emit for a step from cycle time t0 to t1 (rate and bursts); rateCount
    // receives those of the rate alone. Draws from the module's generator.
    uint32_t Count(ParticleEmissionPhase& phase, uint32_t& rateCount, const Vector3f& emitterVelocity, float t0,
                   float t1, float dt, float lengthInSec);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    uint32_t BurstsInWindow(float lo, float hi);
};

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kCountNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kCountMaxNames[kMaxBursts] = {"cntmax0", "cntmax1", "cntmax2", "cntmax3"};
    static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    transfer.SetVersion(2);
    TransferEnabled(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(rate, "rate");
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstCount[i], kCountNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstCountMax[i], kCountMaxNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstTime[i], kTimeNames[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount", kMetaFlagAlignBytes);
    // Records of version 1 had one count per burst.
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
        for (int i = 0; i < kMaxBursts; ++i)
            burstCountMax[i] = burstCount[i];
}

/*
 * Turns a step of the emission cycle into a whole number of particles. Count integrates the rate,
 * carries the fraction over in the caller's phase, and for emission over time adds the bursts
 * whose times fall in the step. Rate and burst draws share one generator, so changing their order
 * changes the emitted sequence.
 */
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kMinAmountForInterval = 0.0001f;
constexpr float kWrapWindowSlack = 0.0001f;
// The most particles one count can ask for; larger amounts saturate here before becoming integers.
constexpr float kMaxEmissionAmount = 16777216.0f;

float NonNegativeRate(const MinMaxCurve& rate, float u, float r)
{
    // A NaN fails the comparison and becomes 0 too.
    const float value = rate.Evaluate(u, r);
    return value > 0.0f ? value : 0.0f;
}
}  // namespace

void EmissionModule::CheckConsistency()
{
    rate.SetScalar(AtLeastStoredFloat(rate.scalar, 0.0f));
    if (m_BurstCount > kMaxBursts)
        m_BurstCount = kMaxBursts;
    for (int k = 0; k < m_BurstCount; ++k)
    {
        // The negated test also resets a NaN time.
        if (!(burstTime[k] > 0.0f))
            burstTime[k] = 0.0f;
        burstCountMax[k] = std::max(burstCount[k], burstCountMax[k]);
    }
}

uint32_t EmissionModule::BurstsInWindow(float lo, float hi)
{
    uint32_t total = 0;
    const int bursts = std::min<int>(m_BurstCount, kMaxBursts);
    for (int k = 0; k < bursts; ++k)
    {
        const float time = burstTime[k];
        // The half-open window makes a burst on the border of two steps fire in the later one
        // only.
        if (!(lo <= time && time < hi))
            continue;
        const uint32_t low = burstCount[k];
        const uint32_t high = burstCountMax[k];
        // Equal counts skip the draw, which also avoids a modulo by zero.
        if (low < high)
            total += low + random.NextU32() % (high - low);
        else
            total += low;
    }
    return total;
}

uint32_t EmissionModule::Count(ParticleEmissionPhase& phase, uint32_t& rateCount, const Vector3f& emitterVelocity,
                               float t0, float t1, float dt, float lengthInSec)
{
    const float r = random.NextFloat();
    const bool overDistance = m_Type != kEmissionOverTime;
    const float a = std::max(t0, 0.0f);
    const float b = std::max(t1, 0.0f);
    float amount = 0.0f;
    if (overDistance)
        amount = NonNegativeRate(rate, t1 / lengthInSec, r) * dt * Magnitude(emitterVelocity);
    else if (b >= a)
        amount = (b - a) * NonNegativeRate(rate, b / lengthInSec, r);
    else
        amount = b * NonNegativeRate(rate, b / lengthInSec, r) + (lengthInSec - a) * NonNegativeRate(rate, 1.0f, r);

    if (!(amount >= 0.0f))
        amount = 0.0f;
    amount = std::min(amount, kMaxEmissionAmount);
    phase.interval = amount >= kMinAmountForInterval ? 1.0f / amount : 1.0f;
    // An amount of 0.6 with 0.6 carried emits 1 and carries about 0.2.
    const float x = amount + phase.carriedFraction;
    const float whole = std::trunc(x);
    phase.carriedFraction = x - whole;
    rateCount = uint32_t(whole);

    uint32_t total = rateCount;
    if (overDistance)
        return total;
    if (b < a)
    {
        total += BurstsInWindow(0.0f, b);
        // The slack lets a burst set exactly at the cycle's end pass the exclusive upper bound.
        total += BurstsInWindow(a, lengthInSec + kWrapWindowSlack);
    }
    else
    {
        total += BurstsInWindow(a, b);
    }
    return total;
}

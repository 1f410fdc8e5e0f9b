/*
 * Fills each probe's output record with a constant taken from the environment's mean colour,
 * without using the probe's position.
 */
#include "Platform/Enlighten/BaseProbeSet.h"

namespace Enlighten
{
void BaseProbeSet::Solve(const float environmentMean[3])
{
    if (outputs == nullptr)
        return;
    for (uint32_t probe = 0; probe < probeCount; ++probe)
    {
        float* record = outputs + size_t(probe) * kFloatsPerProbe;
        for (int channel = 0; channel < 3; ++channel)
        {
            // For probe 2, green starts at float 2 * 12 + 1 * 4 = 28.
            float* coefficients = record + channel * kCoefficientsPerChannel;
            coefficients[0] = environmentMean[channel];
            for (int i = 1; i < kCoefficientsPerChannel; ++i)
                coefficients[i] = 0.0f;
        }
    }
}
}  // namespace Enlighten

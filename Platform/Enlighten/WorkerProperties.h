#pragma once

#include <cstdint>

namespace Enlighten
{
// The solver settings the kit's worker runs with; the worker takes a copy of what it is sent.
struct UpdateManagerWorkerProperties
{
    int32_t state = 1;
    float indirectOutputScale = 1.0f;
    float bounceScale = 0.9f;
    float temporalCoherenceThreshold = 1.0f;
    float fifthValue = 0.0625f;
    float sixthValue = 1.0f;
    int32_t seventhValue = 0;
    bool flags[4] = {false, true, true, true};
    bool resend = false;
};

// The kit's light falloff: 16 samples over decreasing distance, entry 15 at distance 0.
struct LightFalloffTable
{
    static constexpr int kEntryCount = 16;

    // The kit's own curve until the host overwrites it: a straight ramp to 1.
    LightFalloffTable()
    {
        for (int i = 0; i < kEntryCount; ++i)
            entries[i] = float(i) / float(kEntryCount - 1);
    }

    // The distance of each entry as a share of the light's range; entries 0 and 1 both lie at
    // the range, entry 15 at the light.
    static constexpr float kSampleDistances[kEntryCount] = {
        1.0f,        1.0f,        0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f, 0.2857143f,
        0.25f,       0.21821789f, 0.18898223f, 0.1611646f,  0.13363062f, 0.10482848f, 0.071428575f, 0.0f};

    // The falloff at a distance given as a share of the range: linear between the two entries
    // around it, 0 at the range and beyond.
    float Sample(float rangeShare) const
    {
        if (!(rangeShare < kSampleDistances[0]))
            return 0.0f;
        if (rangeShare <= 0.0f)
            return entries[kEntryCount - 1];
        for (int i = 1; i < kEntryCount; ++i)
        {
            const float nearer = kSampleDistances[i];
            if (rangeShare < nearer)
                continue;
            const float farther = kSampleDistances[i - 1];
            const float t = (farther - rangeShare) / (farther - nearer);
            return entries[i - 1] + (entries[i] - entries[i - 1]) * t;
        }
        return entries[kEntryCount - 1];
    }

    float entries[kEntryCount];
};
}  // namespace Enlighten

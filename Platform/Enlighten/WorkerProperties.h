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

    float entries[kEntryCount];
};
}  // namespace Enlighten

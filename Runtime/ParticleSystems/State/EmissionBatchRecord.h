#pragma once

#include <cstdint>

// One step's emission as a procedural system records it instead of making the particles: they are
// made, already aged, only when the batches are placed after the span.
struct EmissionBatchRecord
{
    // Cycle time at the end of the emitting step, and the time since then.
    float time = 0.0f;
    float elapsed = 0.0f;
    // The emission phase's carried fraction then, and the time between two rate particles.
    float carriedFraction = 0.0f;
    float spacing = 0.0f;
    int64_t count = 0;
    // The first rateCount particles come from the rate; the rest are bursts, born at the step's end.
    int64_t rateCount = 0;

    // How long particle j of the batch has lived.
    float TimeLived(int64_t j) const
    {
        return j < rateCount ? elapsed + (float(j) + carriedFraction) * spacing : elapsed;
    }
};

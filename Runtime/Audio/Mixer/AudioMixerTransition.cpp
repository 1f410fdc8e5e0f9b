/*
 * Converts decibels to linear gain and blends a parameter between two snapshot values along one of
 * six curves.
 */
#include "Runtime/Audio/Mixer/AudioMixerTransition.h"

#include <algorithm>
#include <cmath>

float AudioMixerDecibelsToGain(float decibels)
{
    // Written as a negation so that NaN also ends in silence.
    if (!(decibels > -80.0f))
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

namespace
{
// Progress shaped by the curve; negative for a curve that does not exist.
float ShapeProgress(int32_t curve, float progress)
{
    switch (curve)
    {
    case 0:
        return progress;
    case 1:
    {
        // Clamped because the cubic turns back outside 0 to 1; a progress of 0.25 gives 0.15625.
        float p = std::clamp(progress, 0.0f, 1.0f);
        return 3.0f * p * p - 2.0f * p * p * p;
    }
    case 2:
        return progress * progress;
    case 3:
        return std::sqrt(std::max(progress, 0.0f));
    case 4:
        return progress > 1e-9f ? 1.0f : 0.0f;
    case 5:
        return progress >= 1.0f ? 1.0f : 0.0f;
    default:
        return -1.0f;
    }
}
}  // namespace

float AudioMixerTransitionValue(int32_t curve, float start, float target, float progress)
{
    if (curve < 0 || curve > 5)
        return 0.0f;
    if (start == target)
        return target;
    float shaped = ShapeProgress(curve, progress);
    // Returns the target itself, so a finished transition carries no rounding error and cannot
    // overshoot.
    if (shaped >= 1.0f)
        return target;
    return start + (target - start) * shaped;
}

#pragma once

#include <cstdint>

// The arithmetic of snapshot transitions and group levels, shared by the runtime's update and
// whatever measures it.

// -80 dB or lower is silence; else 10^(dB / 20).
float AudioMixerDecibelsToGain(float decibels);

// The value of a parameter at `progress` (0 to 1) of a transition from `start` to `target`:
// 0 linear, 1 smooth step, 2 square, 3 square root, 4 jumps to the target as soon as the
// transition has begun, 5 jumps only when it completes. Equal ends give the target; any other
// curve gives 0.
float AudioMixerTransitionValue(int32_t curve, float start, float target, float progress);

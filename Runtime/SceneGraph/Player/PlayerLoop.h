#pragma once

#include <cstdint>

// Host clock ticks spent in the phases of the current frame; the present step zeroes them.
struct PlayerLoopTimings
{
    uint64_t fixedBehaviourTicks;
    uint64_t physicsTicks;
    uint64_t behaviourTicks;
    uint64_t delayedCallTicks;
    uint64_t skinningTicks;
    uint64_t directorTicks;
    uint64_t renderingTicks;
    int32_t fixedStepCount;
};

// Runs one frame on the main thread.
void PlayerLoop();

// The pace handed to the time manager: vertical sync when the quality level asks for it,
// else the target frame rate, never above 1000 frames per second.
struct FrameRateForTime
{
    float frameRate;
    int syncRate;
};
FrameRateForTime ComputeFrameRateForTime();

int GetTargetFrameRate();
// Stored unchanged; the shell is told so it can re-time its display link.
void SetTargetFrameRate(int rate);
using TargetFrameRateChangedFunction = void (*)(int rate);
void SetTargetFrameRateChangedFunction(TargetFrameRateChangedFunction function);

const PlayerLoopTimings& GetPlayerLoopTimings();
// The fixed-step count of the last frame, kept after the present step zeroes the timings.
int32_t GetLastFrameFixedStepCount();

void RenderFrameForAllDisplays(bool present);
void SleepBetweenLoadingSteps();

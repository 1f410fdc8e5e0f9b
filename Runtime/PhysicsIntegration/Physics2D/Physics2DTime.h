#pragma once

// The time manager's values as 2D physics reads them; without a time manager the fixed step
// is the default 0.02 s and no time has passed.
float GetFixedDeltaTime2D();
// Current time minus the time of the last fixed step, each in single precision first.
float GetElapsedSinceFixedStep2D();
float GetInverseFrameDeltaTime2D();

// Fixed values in place of the time manager's (null restores it): tools and tests that step the
// world without running the player loop.
struct Physics2DClock
{
    float fixedDeltaTime;
    float elapsedSinceFixedStep;
    float inverseFrameDeltaTime;
};
void SetPhysics2DClockOverride(const Physics2DClock* clock);

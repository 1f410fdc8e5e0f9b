#pragma once

// What shaders read of the game's clock, from the time manager above this library: the time
// since the current level loaded and the delta and smoothed delta times of the frame.
struct BuiltinTimeReading
{
    double timeSinceLevelLoad = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
};
using BuiltinTimeQuery = BuiltinTimeReading (*)();
// Without a query the clock reads zero.
void SetBuiltinTimeQuery(BuiltinTimeQuery query);

// Fills the current device's built-in time vectors ("_Time", "_SinTime", "_CosTime",
// "_PiTime", "orvex_DeltaTime") for `time`, a negative time meaning the clock's, and the
// colour-space constants of the effective colour space. Called when graphics start and before
// each camera renders.
void SetBuiltinTimeValues(float time);

#pragma once

#include <cstdint>

class SharedLightData;

// The light falloff over x = squared distance / squared range: 1 / (1 + 25 x), faded linearly
// to 0 between 0.8 of the range and the range, so a light ends exactly at its range.
float LightAttenuationCurve(float x);
// False for point and spot lights too small to light anything.
bool LightHasExtent(const SharedLightData& light);

// The importance bias of a light's render mode: 0 automatic, +1000 important, -1000 not important.
float GetRenderModeImportanceBias(int32_t renderMode);
// 1 / (1 + 25 d2 / range^2).
float CalculateLightAttenuation(float distanceSquared, float range);

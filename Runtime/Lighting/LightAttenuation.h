#pragma once

class SharedLightData;

// The light falloff over x = squared distance / squared range: 1 / (1 + 25 x), faded linearly
// to 0 between 0.8 of the range and the range, so a light ends exactly at its range.
float LightAttenuationCurve(float x);
// False for point and spot lights too small to light anything.
bool LightHasExtent(const SharedLightData& light);

// GetRenderModeImportanceBias and CalculateLightAttenuation sit beside the light-list jobs that
// use them (Runtime/CameraRendering/ObjectLightLists.h).

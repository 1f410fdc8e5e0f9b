#pragma once

#include <cstdint>

class Material;
class RenderSettings;

// The sky material drawn into six r x r cube faces around the origin on the device, converted
// to linear float RGBA texels face-major in the order +X, -X, +Y, -Y, +Z, -Z and scaled by the
// ambient intensity. A six-pass sky draws only the pass of each face. False, with the device and
// the output as they were, without a device that renders to textures, in an invalid device
// state, or without a temporary render texture.
bool CaptureSkyboxEnvironment(const RenderSettings& settings, Material& sky, int32_t resolution, float* texels);

#pragma once

#include <cstdint>

// The environment as six r x r faces of float RGBA texels, face-major in the order +X, -X, +Y,
// -Y, +Z, -Z. Trilight ambience fills the faces with its sky, equator and ground colours, any
// other ambience without a sky material with the sky colour, a sky material through its capture
// on the device (GISkyboxCapture.h); false without output or when that capture fails.
bool CaptureGIEnvironment(int32_t resolution, float* texels);

#pragma once

#include <cstdint>

// The environment as six r x r faces of float RGBA texels, face-major in the order +X, -X, +Y,
// -Y, +Z, -Z. Trilight ambience fills the faces with its sky, equator and ground colours, any
// other ambience without a sky material with the sky colour; false without output or when the
// ambience is a sky material, whose capture is not available here.
bool CaptureGIEnvironment(int32_t resolution, float* texels);

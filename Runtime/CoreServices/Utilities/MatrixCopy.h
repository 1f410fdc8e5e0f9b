#pragma once

// Copies the 16 floats of a column-major 4x4 matrix.
void CopyMatrix4x4f(const float* source, float* destination);

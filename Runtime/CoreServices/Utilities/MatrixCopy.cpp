/*
 * Copies sixteen floats with memmove, so the two ranges may overlap.
 */
#include "Runtime/CoreServices/Utilities/MatrixCopy.h"

#include <cstring>

void CopyMatrix4x4f(const float* source, float* destination)
{
    memmove(destination, source, 16 * sizeof(float));
}

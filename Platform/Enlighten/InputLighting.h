#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
// A copy of a system's input lighting: the irradiance of each input sample point after the last
// pass, four floats per point (red, green, blue, 1). One block of the kit's allocator.
struct InputLightingBuffer
{
    uint32_t pointCount;
    float* values;
};

// What the input-lighting copy command is given: the system, and where the copy goes (null
// when the system is not live or has no points). The caller frees the copy.
struct CopyInputLightingBufferInfo
{
    Geo::GeoGuid systemId;
    InputLightingBuffer** destination = nullptr;
};

// Null for no points or when memory runs out.
InputLightingBuffer* CreateInputLightingBuffer(uint32_t pointCount);
void FreeInputLightingBuffer(InputLightingBuffer* buffer);
// The colour of one point; false for a missing buffer or an index past its points.
bool GetInputLightingValue(const InputLightingBuffer* buffer, uint32_t pointIndex, float rgb[3]);
}  // namespace Enlighten

#pragma once

#include <cstdint>

namespace Enlighten
{
// A system's new surface colours as the host hands them over: the albedo and emissive buffers
// (four floats per input sample point) between slots the stand-in leaves unused.
struct SystemAlbedoData
{
    const void* unused0 = nullptr;
    const void* unused1 = nullptr;
    const void* albedoBuffer = nullptr;
    const void* emissiveBuffer = nullptr;
    const void* unused2 = nullptr;
    bool updated = false;
    // The stand-in's own field: the items of each buffer, so that a queued command carries a copy
    // and the host may refill its buffers at once.
    uint32_t pointCount = 0;
};
}  // namespace Enlighten

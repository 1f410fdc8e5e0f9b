#pragma once

#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
class IGpuTexture;

// One GI system inside the kit's update manager: its GUID and its five output slots, each with
// the flag the kit sets when a pass wrote it. Hosts derive from it through the manager's system
// factory to give the outputs their memory.
class CpuSystem
{
public:
    static constexpr int kOutputCount = 5;

    virtual ~CpuSystem() = default;
    // Frees the system the way its factory made it.
    virtual void Release() { delete this; }
    // One pass of this system's work, on a thread-group worker.
    virtual void Solve() {}

    Geo::GeoGuid guid;
    IGpuTexture* outputs[kOutputCount] = {};
    bool outputUpdated[kOutputCount] = {};
};
}  // namespace Enlighten

#pragma once

#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
class IGpuTexture;
class IGpuTextureAllocator;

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
    // Gives one output its memory: asked on the host thread while the system is added, once
    // for each output the kit solves. Null leaves the output unsolved.
    virtual IGpuTexture* CreateOutputTexture(IGpuTextureAllocator*, int32_t /*outputIndex*/, int32_t /*format*/)
    {
        return nullptr;
    }
    // Asked on the host thread for every system during each update.
    virtual void OnOutputsUpdated() {}

    Geo::GeoGuid guid;
    IGpuTexture* outputs[kOutputCount] = {};
    bool outputUpdated[kOutputCount] = {};
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    // The precomputed data the system was allocated from; owned by the host.
    const RadSystemCore* core = nullptr;
    const InputWorkspace* inputWorkspace = nullptr;
    const VisibilityData* visibilityData = nullptr;
};
}  // namespace Enlighten

#pragma once

#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
// One probe set inside the update manager: each pass writes its probes' coefficients into the
// host's output memory, 12 floats per probe (red, green, blue, four coefficients each).
class BaseProbeSet
{
public:
    static constexpr int kFloatsPerProbe = 12;
    static constexpr int kCoefficientsPerChannel = 4;

    virtual ~BaseProbeSet() = default;
    virtual void Release() { delete this; }

    // Coefficient 0 of each channel is the environment's mean, the rest zero.
    void Solve(const float environmentMean[3]);
    // The target of the environment set-parameter command.
    void SetEnvironment(const Geo::GeoGuid& environmentGuid) { environment = environmentGuid; }

    Geo::GeoGuid guid;
    Geo::GeoGuid environment;
    const RadProbeSetCore* core = nullptr;
    uint32_t probeCount = 0;
    // Owned by the host, probeCount records long; the host keeps it in place while the set is
    // live, and adds the set again when the memory moves.
    float* outputs = nullptr;
};
}  // namespace Enlighten

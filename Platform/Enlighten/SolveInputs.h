#pragma once

#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/Lights.h"
#include "Platform/Enlighten/WorkerProperties.h"

namespace Enlighten
{
// What one update pass solves every system with; fixed for the pass.
struct SolveInputs
{
    std::vector<LightRecord> lights;
    // The mean colour of the environment, seen by the systems whose environment it is.
    Geo::GeoGuid environment;
    float environmentMean[3] = {0.0f, 0.0f, 0.0f};
    UpdateManagerWorkerProperties properties;
};
}  // namespace Enlighten

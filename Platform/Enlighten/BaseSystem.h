#pragma once

#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/SystemAlbedoData.h"

namespace Enlighten
{
// What every kit system has, whatever solves it: its GUID, the environment it sees and the
// surface colours of its input sample points. The setters are the targets of the manager's
// set-parameter commands and run on the update thread.
class BaseSystem
{
public:
    virtual ~BaseSystem() = default;

    // A new environment marks the system as seeing an environment change.
    void SetEnvironment(const Geo::GeoGuid& environmentGuid);
    // Takes a copy of both buffers; a buffer that is missing leaves its colours black.
    void SetAlbedoData(const SystemAlbedoData& data);

    Geo::GeoGuid guid;
    Geo::GeoGuid environment;
    bool environmentChanged = false;
    bool albedoChanged = false;

protected:
    // Four floats per input sample point; empty until the host sent albedo.
    std::vector<float> m_PointAlbedo;
    std::vector<float> m_PointEmission;
};
}  // namespace Enlighten

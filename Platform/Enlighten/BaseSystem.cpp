/*
 * Takes in a system's environment and point colours, copying the colours so the caller's buffers
 * are not needed afterwards, and raises flags for changes.
 */
#include "Platform/Enlighten/BaseSystem.h"

#include <cstddef>
#include <cstring>

namespace Enlighten
{
namespace
{
void CopyPointColours(const void* buffer, uint32_t pointCount, std::vector<float>& colours)
{
    // Zeroing first means a null buffer gives black points, not colours from an earlier call.
    colours.assign(size_t(pointCount) * 4, 0.0f);
    if (buffer != nullptr && pointCount > 0)
        std::memcpy(colours.data(), buffer, colours.size() * sizeof(float));
}
}  // namespace

void BaseSystem::SetEnvironment(const Geo::GeoGuid& environmentGuid)
{
    // Compared before the assignment; setting the same GUID again raises no flag, nor does it
    // clear one.
    if (environment != environmentGuid)
        environmentChanged = true;
    environment = environmentGuid;
}

void BaseSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    CopyPointColours(data.albedoBuffer, data.pointCount, m_PointAlbedo);
    CopyPointColours(data.emissiveBuffer, data.pointCount, m_PointEmission);
    albedoChanged = true;
}
}  // namespace Enlighten

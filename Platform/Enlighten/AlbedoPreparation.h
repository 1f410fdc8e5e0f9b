#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
// An RGBA 8-bit image of a system's albedo or emission, as the host rendered it.
struct SurfaceTexture
{
    const uint8_t* texels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// Fills the albedo buffer (four floats per input sample point, CalcAlbedoBufferSize bytes) with
// each point's texel of the albedo image, in [0, 1]. A point whose texel lies outside the image
// is black. False for a missing workspace, material data, image or buffer.
bool PrepareAlbedoBuffer(const InputWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                         const SurfaceTexture& albedo, void* albedoBuffer);
// The same for emission, except that a point of an instance whose emission was made dynamic
// takes the instance's colour from the dynamic material workspace.
bool PrepareEmissiveBuffer(const InputWorkspace* workspace, const void* dynamicMaterialWorkspace,
                           const ClusterAlbedoWorkspaceMaterialData* materialData, const SurfaceTexture& emission,
                           void* emissiveBuffer);

// The lookup from instance hash to instance index that the instance emission steps use: the
// caller allocates CalcMaterialGuidsLookupSize bytes and builds it once per change.
size_t CalcMaterialGuidsLookupSize(const ClusterAlbedoWorkspaceMaterialData* materialData);
bool BuildMaterialGuidsLookup(const ClusterAlbedoWorkspaceMaterialData* materialData, void* lookup);
// False when the instance is not one of the material data's.
bool SetInstanceEmissionDynamic(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                                void* dynamicMaterialWorkspace, const Geo::GeoGuid& instance);
bool SetInstanceEmissiveColour(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                               void* dynamicMaterialWorkspace, const Geo::GeoGuid& instance, const float colour[3]);
}  // namespace Enlighten

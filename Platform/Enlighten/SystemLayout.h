#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
// What the stand-in's stored blocks mean (see README.md): one input sample point of an "iws"
// block 0, one instance hash of a "caw" block B, and the fields of an "rsc" header.
constexpr size_t kInputSampleBytes = 28;
constexpr size_t kInstanceHashBytes = 16;
// Albedo and emissive buffers, and the dynamic material workspace, hold four floats per item.
constexpr size_t kMaterialItemBytes = 16;

uint32_t GetInputSampleCount(const InputWorkspace* workspace);
uint32_t GetInstanceCount(const ClusterAlbedoWorkspaceMaterialData* materialData);

// Zero for a missing object.
size_t CalcAlbedoBufferSize(const InputWorkspace* workspace);
size_t CalcEmissiveBufferSize(const InputWorkspace* workspace);
size_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData);

// The GUID in the first 16 header bytes of a system or probe-set core.
Geo::GeoGuid GetSystemGuid(const RadSystemCore& core);
Geo::GeoGuid GetProbeSetGuid(const RadProbeSetCore& core);
// The output and albedo image sizes stored after a system core's GUID; false for a missing core.
bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height);
bool GetAlbedoTextureSize(const RadSystemCore* core, int32_t& width, int32_t& height);
// The probe count in block 0 of a probe-set core; 0 for a missing core or a short block.
uint32_t GetProbeCount(const RadProbeSetCore* core);
}  // namespace Enlighten

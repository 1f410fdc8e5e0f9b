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

// "rsc" block 0: the input sample point each output texel shows, one int32 per texel (-1 none).
constexpr size_t kSystemTexelSamplesBlock = 0;
// "caw" block 1: each input sample point's instance index (int32); block 2 the instance hashes.
constexpr size_t kPointInstancesBlock = 1;
constexpr size_t kInstanceHashesBlock = 2;

struct InputSamplePoint
{
    float position[3];
    // A unit vector, or zero when the stored one has no length.
    float normal[3];
    uint16_t albedoTexelX;
    uint16_t albedoTexelY;
};

uint32_t GetInputSampleCount(const InputWorkspace* workspace);
// The index must lie below GetInputSampleCount.
InputSamplePoint GetInputSamplePoint(const InputWorkspace& workspace, uint32_t index);
// The instance index of a point from "caw" block 1; -1 when the block does not reach it or the
// index lies beyond the instances.
int32_t GetPointInstance(const ClusterAlbedoWorkspaceMaterialData* materialData, uint32_t pointIndex);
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

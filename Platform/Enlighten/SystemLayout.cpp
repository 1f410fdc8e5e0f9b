#include "Platform/Enlighten/SystemLayout.h"

#include <cstring>

namespace Enlighten
{
namespace
{
constexpr size_t kCoreOutputSizeOffset = 16;
constexpr size_t kCoreAlbedoSizeOffset = 24;
constexpr size_t kInputSamplesBlock = 0;
constexpr size_t kInstanceHashesBlock = 2;

uint32_t CountOf(const GeoBlock& block, size_t itemBytes)
{
    return block.length > 0 ? uint32_t(size_t(block.length) / itemBytes) : 0;
}

// Stored sizes are unsigned; one beyond int32 reads as none.
bool ReadCoreSize(const RadSystemCore* core, size_t offset, int32_t& width, int32_t& height)
{
    if (core == nullptr)
        return false;
    uint32_t stored[2];
    std::memcpy(stored, core->header + offset, sizeof(stored));
    width = stored[0] <= uint32_t(INT32_MAX) ? int32_t(stored[0]) : 0;
    height = stored[1] <= uint32_t(INT32_MAX) ? int32_t(stored[1]) : 0;
    return true;
}
}  // namespace

uint32_t GetInputSampleCount(const InputWorkspace* workspace)
{
    return workspace != nullptr ? CountOf(workspace->blocks[kInputSamplesBlock], kInputSampleBytes) : 0;
}

uint32_t GetInstanceCount(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    return materialData != nullptr ? CountOf(materialData->blocks[kInstanceHashesBlock], kInstanceHashBytes) : 0;
}

size_t CalcAlbedoBufferSize(const InputWorkspace* workspace)
{
    return size_t(GetInputSampleCount(workspace)) * kMaterialItemBytes;
}

size_t CalcEmissiveBufferSize(const InputWorkspace* workspace)
{
    return size_t(GetInputSampleCount(workspace)) * kMaterialItemBytes;
}

size_t CalcDynamicMaterialWorkspaceSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    return size_t(GetInstanceCount(materialData)) * kMaterialItemBytes;
}

Geo::GeoGuid GetSystemGuid(const RadSystemCore& core)
{
    Geo::GeoGuid guid;
    std::memcpy(&guid, core.header, sizeof(guid));
    return guid;
}

Geo::GeoGuid GetProbeSetGuid(const RadProbeSetCore& core)
{
    Geo::GeoGuid guid;
    std::memcpy(&guid, core.header, sizeof(guid));
    return guid;
}

bool GetOutputSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    return ReadCoreSize(core, kCoreOutputSizeOffset, width, height);
}

bool GetAlbedoTextureSize(const RadSystemCore* core, int32_t& width, int32_t& height)
{
    return ReadCoreSize(core, kCoreAlbedoSizeOffset, width, height);
}

uint32_t GetProbeCount(const RadProbeSetCore* core)
{
    if (core == nullptr || core->blocks[0].data == nullptr || core->blocks[0].length < int32_t(sizeof(uint32_t)))
        return 0;
    uint32_t count = 0;
    std::memcpy(&count, core->blocks[0].data, sizeof(count));
    return count;
}
}  // namespace Enlighten

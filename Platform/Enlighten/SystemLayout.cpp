/*
 * Reads counts, sizes, GUIDs and sample points out of the kit's raw memory blocks. Fields are
 * copied out by byte offset with memcpy, so the data needs no particular alignment. A null pointer
 * or an empty block reads as a count of zero, and the buffer sizes derived from such counts are
 * then zero too. GetInputSamplePoint is the exception: it checks neither block nor index, so
 * callers bound the index with GetInputSampleCount.
 */
#include "Platform/Enlighten/SystemLayout.h"

#include <cmath>
#include <cstring>

namespace Enlighten
{
namespace
{
// Each size is two 32-bit values, so the output size fills header bytes 16 to 23 and the albedo
// size bytes 24 to 31.
constexpr size_t kCoreOutputSizeOffset = 16;
constexpr size_t kCoreAlbedoSizeOffset = 24;
constexpr size_t kInputSamplesBlock = 0;

uint32_t CountOf(const GeoBlock& block, size_t itemBytes)
{
    // The sign is tested before the cast, which would turn a negative length into a huge one. A
    // partial last item is dropped: 10 bytes of 4-byte items count as 2.
    return block.length > 0 && block.data != nullptr ? uint32_t(size_t(block.length) / itemBytes) : 0;
}

// Stored sizes are unsigned; one beyond int32 reads as none.
bool ReadCoreSize(const RadSystemCore* core, size_t offset, int32_t& width, int32_t& height)
{
    // On null the caller's width and height keep their previous values, so the return value has to
    // be checked.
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

InputSamplePoint GetInputSamplePoint(const InputWorkspace& workspace, uint32_t index)
{
    InputSamplePoint point;
    const auto* record =
        static_cast<const uint8_t*>(workspace.blocks[kInputSamplesBlock].data) + size_t(index) * kInputSampleBytes;
    std::memcpy(point.position, record, sizeof(point.position));
    std::memcpy(point.normal, record + 12, sizeof(point.normal));
    std::memcpy(&point.albedoTexelX, record + 24, sizeof(uint16_t));
    std::memcpy(&point.albedoTexelY, record + 26, sizeof(uint16_t));
    // Taken before the loop overwrites the components: (0, 3, 4) has length 5 and becomes (0, 0.6,
    // 0.8). A zero, NaN or infinite length gives a zero normal instead of a division that spreads
    // NaN.
    const float length = std::sqrt(point.normal[0] * point.normal[0] + point.normal[1] * point.normal[1] +
                                   point.normal[2] * point.normal[2]);
    for (float& axis : point.normal)
        axis = length > 0.0f && std::isfinite(length) ? axis / length : 0.0f;
    for (float& axis : point.position)
        axis = std::isfinite(axis) ? axis : 0.0f;
    return point;
}

int32_t GetPointInstance(const ClusterAlbedoWorkspaceMaterialData* materialData, uint32_t pointIndex)
{
    if (materialData == nullptr)
        return -1;
    const GeoBlock& block = materialData->blocks[kPointInstancesBlock];
    if (pointIndex >= CountOf(block, sizeof(int32_t)) || block.data == nullptr)
        return -1;
    int32_t instance = -1;
    std::memcpy(&instance, static_cast<const uint8_t*>(block.data) + size_t(pointIndex) * sizeof(int32_t),
                sizeof(instance));
    // The stored index is checked against the instance table: with 3 instances, 2 is returned,
    // while 3 or a negative value gives -1.
    return instance >= 0 && uint32_t(instance) < GetInstanceCount(materialData) ? instance : -1;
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
    // Casting the size to int32_t keeps the comparison signed, so a negative length fails it too.
    if (core == nullptr || core->blocks[0].data == nullptr || core->blocks[0].length < int32_t(sizeof(uint32_t)))
        return 0;
    uint32_t count = 0;
    std::memcpy(&count, core->blocks[0].data, sizeof(count));
    return count;
}
}  // namespace Enlighten

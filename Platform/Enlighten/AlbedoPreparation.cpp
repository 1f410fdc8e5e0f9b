/*
 * Turns rendered albedo and emission images into per-sample-point colour buffers, and lets single
 * instances replace their emission with a colour set at run time. Points are filled from the image
 * first; the emissive pass then overwrites those whose instance is marked dynamic in the material
 * workspace. To address an instance by GUID, the lookup must be built first, then the instance
 * made dynamic, and only then given a colour. All buffers belong to the caller.
 */
#include "Platform/Enlighten/AlbedoPreparation.h"

#include <algorithm>
#include <cstring>

#include "Platform/Enlighten/SystemLayout.h"

namespace Enlighten
{
namespace
{
// One dynamic material workspace item: the instance's emissive colour and whether it is used.
struct DynamicInstanceItem
{
    float colour[3];
    // Greater than zero means dynamic; SetInstanceEmissionDynamic writes 1.
    float dynamic;
};
// The workspace is raw memory indexed as an array of this struct, so a different size would shift
// every item after the first.
static_assert(sizeof(DynamicInstanceItem) == kMaterialItemBytes, "one workspace item per instance");

struct LookupEntry
{
    Geo::GeoGuid instance;
    // The instance's position in the material data before sorting, which is also its item in the
    // dynamic workspace.
    uint32_t index;
    uint32_t unused;
};

// Orders by A, then by B. Sorting and searching must both use it, or the binary search misses
// entries.
bool GuidBefore(const Geo::GeoGuid& a, const Geo::GeoGuid& b)
{
    return a.A != b.A ? a.A < b.A : a.B < b.B;
}

bool UsableTexture(const SurfaceTexture& texture)
{
    // The pitch is in bytes and may exceed four per texel, for padded rows. The 64-bit product
    // matters for large widths: 600,000,000 * 4 does not fit in 32 bits.
    return texture.texels != nullptr && texture.width > 0 && texture.height > 0 &&
           int64_t(texture.pitch) >= int64_t(texture.width) * 4;
}

void TexelColour(const SurfaceTexture& texture, const InputSamplePoint& point, float item[4])
{
    // Zeroed first, so a point outside the image keeps 0 in all four channels, alpha included.
    std::fill(item, item + 4, 0.0f);
    if (point.albedoTexelX >= texture.width || point.albedoTexelY >= texture.height)
        return;
    const uint8_t* texel = texture.texels + size_t(point.albedoTexelY) * size_t(texture.pitch) +
                           size_t(point.albedoTexelX) * 4;
    for (int c = 0; c < 4; ++c)
        item[c] = float(texel[c]) / 255.0f;
}

bool FillFromTexture(const InputWorkspace* workspace, const SurfaceTexture& texture, void* buffer)
{
    if (workspace == nullptr || buffer == nullptr || !UsableTexture(texture))
        return false;
    auto* items = static_cast<float*>(buffer);
    const uint32_t count = GetInputSampleCount(workspace);
    for (uint32_t i = 0; i < count; ++i)
        TexelColour(texture, GetInputSamplePoint(*workspace, i), items + size_t(i) * 4);
    return true;
}

const LookupEntry* FindInstance(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                                const Geo::GeoGuid& instance)
{
    if (materialData == nullptr || lookup == nullptr)
        return nullptr;
    const auto* entries = static_cast<const LookupEntry*>(lookup);
    const uint32_t count = GetInstanceCount(materialData);
    // Gives the first entry not before the GUID, which may be the end or a different instance;
    // hence both tests below.
    const LookupEntry* found = std::lower_bound(
        entries, entries + count, instance, [](const LookupEntry& e, const Geo::GeoGuid& g) { return GuidBefore(e.instance, g); });
    return found != entries + count && found->instance == instance ? found : nullptr;
}

DynamicInstanceItem* InstanceItem(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                                  void* dynamicMaterialWorkspace, const Geo::GeoGuid& instance)
{
    const LookupEntry* entry = FindInstance(materialData, lookup, instance);
    if (entry == nullptr || dynamicMaterialWorkspace == nullptr)
        return nullptr;
    return static_cast<DynamicInstanceItem*>(dynamicMaterialWorkspace) + entry->index;
}
}  // namespace

bool PrepareAlbedoBuffer(const InputWorkspace* workspace, const ClusterAlbedoWorkspaceMaterialData* materialData,
                         const SurfaceTexture& albedo, void* albedoBuffer)
{
    // The material data is only required to be present; the colours depend on the workspace and
    // image alone.
    return materialData != nullptr && FillFromTexture(workspace, albedo, albedoBuffer);
}

bool PrepareEmissiveBuffer(const InputWorkspace* workspace, const void* dynamicMaterialWorkspace,
                           const ClusterAlbedoWorkspaceMaterialData* materialData, const SurfaceTexture& emission,
                           void* emissiveBuffer)
{
    if (materialData == nullptr || dynamicMaterialWorkspace == nullptr ||
        !FillFromTexture(workspace, emission, emissiveBuffer))
        return false;
    const auto* instances = static_cast<const DynamicInstanceItem*>(dynamicMaterialWorkspace);
    auto* items = static_cast<float*>(emissiveBuffer);
    const uint32_t count = GetInputSampleCount(workspace);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t instance = GetPointInstance(materialData, i);
        // A negative index means the point has no instance, and it must be tested before indexing.
        // Such points, and those of instances that are not dynamic, keep the image's colour.
        if (instance < 0 || !(instances[instance].dynamic > 0.0f))
            continue;
        std::copy(instances[instance].colour, instances[instance].colour + 3, items + size_t(i) * 4);
        items[size_t(i) * 4 + 3] = 1.0f;
    }
    return true;
}

size_t CalcMaterialGuidsLookupSize(const ClusterAlbedoWorkspaceMaterialData* materialData)
{
    return size_t(GetInstanceCount(materialData)) * sizeof(LookupEntry);
}

bool BuildMaterialGuidsLookup(const ClusterAlbedoWorkspaceMaterialData* materialData, void* lookup)
{
    const uint32_t count = GetInstanceCount(materialData);
    if (count == 0 || lookup == nullptr)
        return false;
    auto* entries = static_cast<LookupEntry*>(lookup);
    const auto* hashes = static_cast<const uint8_t*>(materialData->blocks[kInstanceHashesBlock].data);
    // Each entry records its index before the sort moves it: GUIDs in the order 9, 3, 5 end up as
    // 3, 5, 9 with indices 1, 2, 0.
    for (uint32_t i = 0; i < count; ++i)
    {
        // Copied bytewise, as the hash block is read as plain bytes with a stride of
        // kInstanceHashBytes.
        std::memcpy(&entries[i].instance, hashes + size_t(i) * kInstanceHashBytes, sizeof(Geo::GeoGuid));
        entries[i].index = i;
        entries[i].unused = 0;
    }
    std::sort(entries, entries + count,
              [](const LookupEntry& a, const LookupEntry& b) { return GuidBefore(a.instance, b.instance); });
    return true;
}

bool SetInstanceEmissionDynamic(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                                void* dynamicMaterialWorkspace, const Geo::GeoGuid& instance)
{
    DynamicInstanceItem* item = InstanceItem(materialData, lookup, dynamicMaterialWorkspace, instance);
    if (item == nullptr)
        return false;
    item->dynamic = 1.0f;
    return true;
}

bool SetInstanceEmissiveColour(const ClusterAlbedoWorkspaceMaterialData* materialData, const void* lookup,
                               void* dynamicMaterialWorkspace, const Geo::GeoGuid& instance, const float colour[3])
{
    DynamicInstanceItem* item = InstanceItem(materialData, lookup, dynamicMaterialWorkspace, instance);
    // A colour is refused until the instance has been made dynamic, since PrepareEmissiveBuffer
    // would ignore it.
    if (item == nullptr || !(item->dynamic > 0.0f))
        return false;
    std::copy(colour, colour + 3, item->colour);
    return true;
}
}  // namespace Enlighten

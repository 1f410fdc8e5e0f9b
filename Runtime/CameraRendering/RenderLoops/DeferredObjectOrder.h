#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"

class Material;
class Shader;
struct RenderObjectData;

// The order of the deferred G-buffer pass, first difference deciding: sorting key, queue, the
// coarse distance bucket (only when distances sort), lightmap word, static batch (descending),
// then material, and within one material the nearer object first. Distances compare under a
// total order (NaN after every number), so the comparison is a strict weak order for any input.
struct DeferredObjectLess
{
    bool distanceBuckets;
    bool operator()(const RenderObjectData& a, const RenderObjectData& b) const;
};

// The light pre-pass order: the deferred order, ties broken by the secondary sort value,
// descending.
struct PrePassObjectLess
{
    bool distanceBuckets;
    bool operator()(const RenderObjectData& a, const RenderObjectData& b) const;
};

// Whether the G-buffer sort uses distance buckets: sort mode 1 yes, 2 no, 0 unless the GPU
// removes hidden surfaces itself.
bool DeferredSortsByDistance(int32_t opaqueSortMode, bool hiddenSurfaceRemoval);

// Sorts the objects in place, handing large partitions to jobs; wait on `sorted` before
// reading them.
void SortDeferredObjects(RenderObjectData* objects, size_t count, bool distanceBuckets, JobWaitHandle& sorted);

// What consecutive G-buffer draws must share to stay in one batch. The "none" key (the
// defaults) differs from every real one.
struct DeferredStateKey
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int32_t customProperties = -1;
    // Bits 0-14 the sub-shader, bit 15 an odd negative scale.
    int32_t subShaderWithMirror = -1;
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    float lodFade = -1.0f;
};

// LOD fades break a batch when their sign class (negative, zero, positive) differs, when two
// negative fades differ by more than 1e-6, or when two others fall in different sixteenths.
bool DeferredStateKeyDiffers(const DeferredStateKey& a, const DeferredStateKey& b);

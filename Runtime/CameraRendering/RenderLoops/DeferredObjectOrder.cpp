/*
 * Orders objects for the deferred passes and decides when a batch must end. One three-way
 * comparison serves both comparators, and the pre-pass one only adds a tie-break. The sort brings
 * objects of like state together; the state key check then finds where neighbours stop sharing it.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
uint32_t DistanceBucketOf(float distance)
{
    // Keeps the sign and the top seven exponent bits, so a bucket spans a factor of four: 2.0 and
    // 7.9 both give 0x40, 8.0 gives 0x41. With the sign set, the bucket grows with magnitude: -1
    // (0xBF) sorts before -8 (0xC1), in step with the descending distance test that ends the
    // comparison.
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof(bits));
    return bits >> 24;
}

int32_t DeferredMaterialID(const Material* material)
{
    return material != nullptr ? material->GetInstanceID() : 0;
}

int LodFadeSignClass(float fade)
{
    if (fade < 0.0f)
        return -1;
    return fade == 0.0f ? 0 : 1;
}

bool LodFadesDiffer(float a, float b)
{
    // The class test comes first because 0 and 0.01 share a sixteenth yet must not batch. Past it,
    // 0.50 and 0.55 both floor to 8 and stay together, while 0.57 floors to 9.
    const int classA = LodFadeSignClass(a);
    if (classA != LodFadeSignClass(b))
        return true;
    if (classA < 0)
        return std::fabs(a - b) > 1e-6f;
    // NaN fades never compare equal, so they always break the batch.
    return !(std::floor(16.0f * a) == std::floor(16.0f * b));
}

// -1, 0 or 1 as a sorts before, with or after b in the deferred order.
int CompareDeferredObjects(const RenderObjectData& a, const RenderObjectData& b, bool distanceBuckets)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    if (distanceBuckets)
    {
        const uint32_t bucketA = DistanceBucketOf(a.sortDistance);
        const uint32_t bucketB = DistanceBucketOf(b.sortDistance);
        if (bucketA != bucketB)
            return bucketA < bucketB ? -1 : 1;
    }
    if (a.lightmapWord != b.lightmapWord)
        return a.lightmapWord < b.lightmapWord ? -1 : 1;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey ? -1 : 1;
    // Ordering by instance ID rather than by address keeps the result independent of where
    // materials were allocated.
    if (a.material != b.material)
        return DeferredMaterialID(a.material) < DeferredMaterialID(b.material) ? -1 : 1;
    if (FloatGreaterNaNLast(a.sortDistance, b.sortDistance))
        return -1;
    return FloatGreaterNaNLast(b.sortDistance, a.sortDistance) ? 1 : 0;
}
}  // namespace

bool DeferredObjectLess::operator()(const RenderObjectData& a, const RenderObjectData& b) const
{
    return CompareDeferredObjects(a, b, distanceBuckets) < 0;
}

bool PrePassObjectLess::operator()(const RenderObjectData& a, const RenderObjectData& b) const
{
    if (const int order = CompareDeferredObjects(a, b, distanceBuckets))
        return order < 0;
    return a.secondarySortValue > b.secondarySortValue;
}

bool DeferredSortsByDistance(int32_t opaqueSortMode, bool hiddenSurfaceRemoval)
{
    if (opaqueSortMode == 1)
        return true;
    if (opaqueSortMode == 2)
        return false;
    return !hiddenSurfaceRemoval;
}

void SortDeferredObjects(RenderObjectData* objects, size_t count, bool distanceBuckets, JobWaitHandle& sorted)
{
    ParallelSortRenderItems(objects, count, DeferredObjectLess{distanceBuckets}, sorted);
}

bool DeferredStateKeyDiffers(const DeferredStateKey& a, const DeferredStateKey& b)
{
    if (a.material != b.material || a.shader != b.shader || a.customProperties != b.customProperties ||
        a.subShaderWithMirror != b.subShaderWithMirror || a.lightmapIndices != b.lightmapIndices)
        return true;
    return LodFadesDiffer(a.lodFade, b.lodFade);
}

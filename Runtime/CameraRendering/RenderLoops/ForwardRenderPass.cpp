/*
 * Picks the sub-shader passes a forward call draws for each object and puts them in drawing order.
 * AppendAcceptedPasses runs a sub-shader's passes through IsForwardPassAccepted and packs each
 * accepted one, with its index, light mode and marks, into a RenderPassData that refers to its
 * object by index. The two comparison objects look that index up in the caller's object array, so
 * it has to match the array the passes were built for. The sort functions only hand the list to
 * the parallel sort.
 */
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/ParallelSortRenderItems.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// Three-way results, so that each comparison step reads as "first difference decides".
template <typename T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareUnsigned(uint32_t a, uint32_t b)
{
    return CompareValues(a, b);
}

int CompareSigned(int32_t a, int32_t b)
{
    return CompareValues(a, b);
}

// Every NaN after every number (NaNs equal among themselves), the numbers ascending or
// descending: a total order, so a NaN distance cannot make the sort's comparisons contradict
// each other.
template <bool kDescending>
int CompareFloatNaNLast(float a, float b)
{
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA || nanB)
        return nanA == nanB ? 0 : (nanA ? 1 : -1);
    // Descending swaps the operands instead of negating the result, which keeps NaN last in both
    // directions: for 3 and 5 it returns 1, while a number against NaN returns -1 either way.
    return kDescending ? CompareValues(b, a) : CompareValues(a, b);
}

int CompareFloat(float a, float b)
{
    return CompareFloatNaNLast<false>(a, b);
}

int CompareFloatDescending(float a, float b)
{
    return CompareFloatNaNLast<true>(a, b);
}

// Copies the bytes with memcpy, since reading a float through an integer pointer would break the
// aliasing rules.
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

int32_t InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// The first pass of its object sorts before the others.
int CompareFirstPass(const RenderPassData& a, const RenderPassData& b)
{
    const bool firstA = (a.flags & kRenderPassFirstOfObject) != 0;
    const bool firstB = (b.flags & kRenderPassFirstOfObject) != 0;
    return firstA == firstB ? 0 : (firstA ? -1 : 1);
}

// Pointers are compared only for equality; the order itself comes from instance IDs, so it does
// not depend on where the shaders and materials lie in memory. A null one ranks as ID 0.
int CompareShaderAndMaterial(const RenderObjectData& a, const RenderObjectData& b)
{
    if (a.shader != b.shader)
    {
        if (int c = CompareSigned(InstanceIDOf(a.shader), InstanceIDOf(b.shader)))
            return c;
    }
    if (a.material != b.material)
    {
        if (int c = CompareSigned(InstanceIDOf(a.material), InstanceIDOf(b.material)))
            return c;
    }
    return 0;
}
}  // namespace

bool IsForwardPassAccepted(uint32_t availableOptions, uint32_t requiredOptions, int32_t lightMode, bool lightmapped,
                           bool rgbmLightmapPasses, bool vertexLitMode, bool hasAdditiveLights)
{
    // Rejects a pass that requires a bit which is not available: required 1 with available 0
    // leaves 1 and fails, while required 0 passes whatever is available.
    if ((requiredOptions & ~availableOptions) != 0)
        return false;
    if (vertexLitMode)
    {
        // The lightmap flags split these modes so that an object takes exactly one of the three
        // vertex modes besides the "always" passes; additive lights play no part here.
        switch (lightMode)
        {
            case Tessarine::kLightModeAlways: return true;
            case Tessarine::kLightModeVertex: return !lightmapped;
            case Tessarine::kLightModeVertexLM: return lightmapped && !rgbmLightmapPasses;
            case Tessarine::kLightModeVertexLMRGBM: return lightmapped && rgbmLightmapPasses;
            default: return false;
        }
    }
    switch (lightMode)
    {
        case Tessarine::kLightModeAlways:
        case Tessarine::kLightModeForwardBase: return true;
        case Tessarine::kLightModeForwardAdd: return hasAdditiveLights;
        default: return false;
    }
}

void AppendAcceptedPasses(const Tessarine::SubShader& subShader, int32_t objectIndex, const ForwardPassFilter& filter,
                          dynamic_array<RenderPassData>& passes)
{
    // Only the pass index's eight bits address a pass; later passes cannot be drawn.
    const int32_t passCount = std::min<int32_t>(subShader.GetPassCount(), int32_t(kRenderPassIndexMask) + 1);
    // Shared by both loops, so that the count behind the "several" mark and the passes appended
    // follow the same test.
    auto accepted = [&filter](const Tessarine::Pass& pass) {
        const uint32_t required = pass.RequiresSoftVegetation() ? kForwardPassOptionSoftVegetation : 0;
        return IsForwardPassAccepted(filter.availableOptions, required, pass.GetState().GetLightMode(), filter.lightmapped,
                                     filter.rgbmLightmapPasses, filter.vertexLitMode, filter.hasAdditiveLights);
    };
    // Whether the object has several passes is all that matters: counting stops at two.
    int32_t acceptedCount = 0;
    for (int32_t p = 0; p < passCount && acceptedCount < 2; ++p)
        if (accepted(*subShader.GetPass(p)))
            ++acceptedCount;
    const uint32_t several = acceptedCount >= 2 ? kRenderPassObjectHasSeveral : 0;
    uint32_t first = kRenderPassFirstOfObject;
    for (int32_t p = 0; p < passCount; ++p)
    {
        Tessarine::Pass* pass = subShader.GetPass(p);
        if (!accepted(*pass))
            continue;
        RenderPassData data;
        data.pass = pass;
        data.objectIndex = objectIndex;
        // Pass 2 with light mode 4, as the first of several, becomes 0x03000402. Masking the light
        // mode to eight bits keeps it out of the marks in bits 24 and 25.
        data.flags = uint32_t(p) | (uint32_t(pass->GetState().GetLightMode() & 0xFF) << kRenderPassLightModeShift) | first |
                     several;
        // Cleared only after an accepted pass, so the mark goes to the first pass that is drawn
        // even when pass 0 was rejected.
        first = 0;
        passes.push_back(data);
    }
}

// The first key that differs decides. Because the first-pass mark ranks above lightmap, material
// and distance, the first passes of all objects with one sorting key and queue come before any of
// their later passes.
bool OpaqueRenderPassLess::operator()(const RenderPassData& a, const RenderPassData& b) const
{
    const RenderObjectData& objectA = objects[a.objectIndex];
    const RenderObjectData& objectB = objects[b.objectIndex];
    int c = CompareUnsigned(objectA.sortingKey, objectB.sortingKey);
    if (c == 0)
        c = CompareSigned(objectA.queue, objectB.queue);
    if (c == 0)
        c = CompareFirstPass(a, b);
    // The top eight bits are the sign and seven exponent bits, so one bucket spans a factor of
    // four: 0.5 up to 2 gives 0x3F, 2 up to 8 gives 0x40. Negative values have the top bit set and
    // rank by magnitude, -1 (0xBF) before -2 (0xC0).
    if (c == 0 && distanceBuckets)
        c = CompareUnsigned(FloatBits(objectA.sortDistance) >> 24, FloatBits(objectB.sortDistance) >> 24);
    if (c == 0)
        c = CompareUnsigned(objectA.lightmapWord, objectB.lightmapWord);
    if (c == 0)
        c = CompareSigned(objectB.staticBatchKey, objectA.staticBatchKey);
    if (c == 0)
        c = CompareShaderAndMaterial(objectA, objectB);
    // The pass index ranks above the exact distance, so the same pass of objects sharing a shader
    // and material stays together and distance only orders within that run.
    if (c == 0)
        c = CompareSigned(a.GetPassIndex(), b.GetPassIndex());
    if (c == 0)
        c = CompareFloatDescending(objectA.sortDistance, objectB.sortDistance);
    if (c == 0)
        c = CompareSigned(objectB.secondarySortValue, objectA.secondarySortValue);
    // Last tie-break: entries equal here too share both object and pass index, so the order of
    // different passes does not hang on the sort being stable.
    if (c == 0)
        c = CompareSigned(a.objectIndex, b.objectIndex);
    return c < 0;
}

// Distance ranks above the first-pass mark and the material here, so passes of objects at
// different distances never interleave, at the cost of more state changes. Distance and secondary
// value ascend, the reverse of the opaque tie-breaks.
bool TransparentRenderPassLess::operator()(const RenderPassData& a, const RenderPassData& b) const
{
    const RenderObjectData& objectA = objects[a.objectIndex];
    const RenderObjectData& objectB = objects[b.objectIndex];
    int c = CompareUnsigned(objectA.sortingKey, objectB.sortingKey);
    if (c == 0)
        c = CompareSigned(objectA.queue, objectB.queue);
    if (c == 0)
        c = CompareFloat(objectA.sortDistance, objectB.sortDistance);
    if (c == 0)
        c = CompareSigned(objectA.secondarySortValue, objectB.secondarySortValue);
    if (c == 0)
        c = CompareSigned(objectA.materialIndex, objectB.materialIndex);
    if (c == 0)
        c = CompareFirstPass(a, b);
    if (c == 0)
        c = CompareUnsigned(objectA.lightmapWord, objectB.lightmapWord);
    if (c == 0)
        c = CompareSigned(objectB.staticBatchKey, objectA.staticBatchKey);
    if (c == 0)
        c = CompareShaderAndMaterial(objectA, objectB);
    if (c == 0)
        c = CompareSigned(a.GetPassIndex(), b.GetPassIndex());
    if (c == 0)
        c = CompareSigned(a.objectIndex, b.objectIndex);
    return c < 0;
}

// The comparison keeps only the raw object pointer, so neither the object array nor the pass list
// may move or change until sortDone has been waited on.
void SortOpaqueRenderPasses(dynamic_array<RenderPassData>& passes, const RenderObjectData* objects,
                            JobWaitHandle& sortDone, bool distanceBuckets)
{
    ParallelSortRenderItems(passes.data(), passes.size(), OpaqueRenderPassLess{objects, distanceBuckets}, sortDone);
}

void SortTransparentRenderPasses(dynamic_array<RenderPassData>& passes, const RenderObjectData* objects,
                                 JobWaitHandle& sortDone)
{
    ParallelSortRenderItems(passes.data(), passes.size(), TransparentRenderPassLess{objects}, sortDone);
}

#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class BaseRenderer;
class RenderNodeQueue;
class ShaderPropertySheet;
class SharedMaterialData;
struct MeshBatchList;
struct VertexInputBindings;

using RenderNodeRenderCallback = void (*)(const RenderNodeQueue& queue, uint32_t nodeIndex,
                                          const VertexInputBindings& bindings, int32_t subsetIndex);
using RenderNodeCleanupCallback = void (*)(RenderNodeQueue& queue, uint32_t nodeIndex);
// Draws a run of entries whose node indices address this queue, batching what it can.
using RenderNodeBatchCallback = void (*)(const RenderNodeQueue& queue, const MeshBatchList& list,
                                         const VertexInputBindings& bindings, bool sharedProperties);

// Render-node flags.
enum RenderNodeFlags : uint8_t
{
    kRenderNodeCanBatch = 1 << 0,
    kRenderNodeTwoSidedShadows = 1 << 1,  // castShadows is 2
    kRenderNodeReceiveShadows = 1 << 2,
};

// A flat copy of what drawing needs of one renderer, so that queues can be sorted and drawn
// (also on other threads) while the scene changes. The material entries and subset indices
// live in the queue's byte buffer at materialsOffset and subsetsOffset.
struct RenderNode
{
    int32_t listIndex;
    int32_t nodeIndex;
    Matrix4x4f worldMatrix;
    int32_t transformType;
    int32_t materialCount;
    uint32_t customPropertiesHash;
    uint32_t reserved0;
    uint32_t reserved1;
    Vector4f lightmapScaleOffset;
    Vector4f realtimeLightmapScaleOffset;
    uint32_t lightmapIndices;
    uint32_t reflectionProbeUsage;
    int64_t reflectionProbeData;
    int32_t reflectionProbeIndex;
    AABB worldBounds;
    uint32_t materialsOffset;
    uint32_t subsetsOffset;
    int32_t unusedIndex;  // -1 at append
    RenderNodeRenderCallback renderCallback;
    RenderNodeCleanupCallback cleanupCallback;
    void* callbackData;
    uint8_t flags;
    uint32_t rendererType;
    int32_t unusedValue;  // 0 at append
    BaseRenderer* renderer;
    ShaderPropertySheet* customProperties;  // one reference held, or null
    // Set by renderers that keep a record of their own in the queue's byte buffer (null and 0
    // otherwise): the batch drawer, the record's offset, the geometry's pooled index (for a
    // sprite node, the sprite's instance ID) and the static-batch key (the combined mesh's ID, 0
    // when not statically batched).
    RenderNodeBatchCallback batchCallback;
    uint32_t rendererDataOffset;
    int32_t meshIndex;
    int32_t staticBatchKey;
};

// One material slot of a node: the material's drawing state (one reference held) and the
// material's value for the queue's tag, -1 when it has none or the slot is empty.
struct RenderNodeMaterial
{
    SharedMaterialData* sharedMaterialData;
    int32_t tagValue;
};
